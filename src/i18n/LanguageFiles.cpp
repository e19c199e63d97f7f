// Reading lang.dat and reading and writing currlang.dat.

#include "Strings.h"

#include "platform/Folders.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int Base64LineLength = 76;

QString besideApplicationFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

std::optional<QByteArray> readWhole(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// The language stored in a currlang.dat file, or no value when the file
// cannot be read or holds no language.
std::optional<QString> readLanguageNameFile(const QString &path)
{
    QString error;
    const std::optional<QByteArray> content = readWhole(path, &error);
    if (!content) {
        Log::debug(QStringLiteral("Cannot read the current-language file %1").arg(error));
        return std::nullopt;
    }
    std::optional<QString> name = Strings::parseLangFromDiskXML(Strings::readObfuscatedXML(*content));
    if (!name)
        Log::debug(QStringLiteral("The current-language file %1 holds no language").arg(path));
    return name;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString joinedPath(const QString &folder, const char *file)
{
    return folder + QLatin1Char('/') + QLatin1String(file);
}

} // namespace

namespace Strings {

LanguageFileFolders defaultLanguageFileFolders()
{
    return {Folders::resources(), Folders::userFolder(), besideApplicationFolder()};
}

bool parseLanguageFile(const QByteArray &content, QHash<QString, Dictionary> &tables, QString *error)
{
    // Qt's decoder skips every character outside the Base64 alphabet (line breaks included).
    const QByteArray xml = QByteArray::fromBase64(content);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, &message, &line, &column)) {
        if (error)
            *error =
                QStringLiteral("not an XML document (%1 at line %2, column %3)").arg(message).arg(line).arg(column);
        return false;
    }
    // The root is the document element, whatever comes before it (the XML
    // declaration, comments).
    const QDomElement root = document.documentElement();
    if (root.isNull()) {
        if (error)
            *error = QStringLiteral("the document has no root element");
        return false;
    }
    for (const QString &name : languageNames()) {
        if (!tables.contains(name))
            tables.insert(name, Dictionary());
    }
    for (QDomElement language = root.firstChildElement(); !language.isNull();
         language = language.nextSiblingElement()) {
        const auto table = tables.find(language.tagName());
        if (table == tables.end()) {
            Log::debug(QStringLiteral("Language file: skipping the element %1, which names no language")
                           .arg(language.tagName()));
            continue;
        }
        for (QDomElement key = language.firstChildElement(); !key.isNull(); key = key.nextSiblingElement())
            table->insert(key.tagName(), key.text());
    }
    return true;
}

QString loadLangFilesFromDisk()
{
    return loadLangFilesFromDisk(defaultLanguageFileFolders());
}

QString loadLangFilesFromDisk(const LanguageFileFolders &folders)
{
    QHash<QString, Dictionary> fresh;
    for (const QString &name : languageNames())
        fresh.insert(name, Dictionary());

    const QString languageFile = joinedPath(folders.resources, LanguageFileName);
    QString error;
    if (const std::optional<QByteArray> content = readWhole(languageFile, &error)) {
        if (!parseLanguageFile(*content, fresh, &error))
            Log::debug(QStringLiteral("The language file %1 is unreadable: %2; texts show their keys")
                           .arg(languageFile, error));
    } else {
        Log::debug(QStringLiteral("No language file: %1; texts show their keys").arg(error));
    }
    setTables(fresh);

    const QString English = QStringLiteral("English");
    if (!Folders::ensureFolder(folders.user))
        Log::debug(QStringLiteral("Cannot create the per-user folder %1").arg(folders.user));

    const QString current = joinedPath(folders.user, CurrentLanguageFileName);
    if (!QFileInfo::exists(current)) {
        QString language = English;
        const QString shipped = joinedPath(folders.besideApplication, CurrentLanguageFileName);
        if (QFileInfo::exists(shipped))
            language = readLanguageNameFile(shipped).value_or(English);
        // Without a per-user file the choice still holds for this run.
        if (!saveLangToDisk(language, folders.user))
            return language;
    }
    return readLanguageNameFile(current).value_or(English);
}

bool saveLangToDisk(const QString &name)
{
    return saveLangToDisk(name, Folders::userFolder());
}

bool saveLangToDisk(const QString &name, const QString &userFolder)
{
    if (!Folders::ensureFolder(userFolder)) {
        Log::debug(QStringLiteral("Cannot create the per-user folder %1").arg(userFolder));
        return false;
    }
    // Written beside and renamed over the old file, so a failed write keeps the old choice.
    QSaveFile file(joinedPath(userFolder, CurrentLanguageFileName));
    if (!file.open(QIODevice::WriteOnly)) {
        Log::debug(QStringLiteral("Cannot write the current-language file: %1").arg(file.errorString()));
        return false;
    }
    const QByteArray content = createObfuscatedXMLDoc(name);
    if (file.write(content) != content.size() || !file.commit()) {
        Log::debug(QStringLiteral("Cannot write the current-language file: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

QByteArray createObfuscatedXMLDoc(const QString &name)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Base"));
    document.appendChild(root);
    root.appendChild(document.createTextNode(name));

    const QByteArray base64 = document.toString(-1).toUtf8().toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < base64.size(); at += Base64LineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += base64.mid(at, Base64LineLength);
    }
    return QByteArray("0") + lines.toHex().toUpper();
}

QString readObfuscatedXML(const QByteArray &content)
{
    QByteArray base64;
    base64.reserve(content.size() / 2 + 1);
    for (qsizetype at = 1; at < content.size(); at += 2) {
        int code = 0;
        for (qsizetype i = at; i < std::min(at + 2, content.size()); ++i) { // a last single digit is read alone
            const int digit = hexDigit(content.at(i));
            if (digit < 0)
                return QString();
            code = code * 16 + digit;
        }
        base64 += char(code);
    }
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

std::optional<QString> parseLangFromDiskXML(const QString &xml)
{
    QDomDocument document;
    if (xml.isEmpty() || !document.setContent(xml))
        return std::nullopt;
    const QString name = document.documentElement().text();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace Strings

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
#include <QXmlStreamReader>

#include <algorithm>

namespace {

constexpr int Base64LineLength = 76;

// Bounds no real language file comes near (lang.dat is some 100 kB and three
// elements deep, currlang.dat a few hundred bytes and one deep). A file beyond
// them is malformed: read no further, so that a damaged or hostile file
// cannot hold up start-up.
constexpr qint64 MaxLanguageFileBytes = 16 * 1024 * 1024;
constexpr qint64 MaxCurrentLanguageFileBytes = 64 * 1024;
constexpr int MaxElementDepth = 32;

QString besideApplicationFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

// The whole file, when it is a plain file of at most `maxBytes` (a pipe or a
// device in its place would block start-up or never end). `cause` gets the
// reason the system gave, when it gave one.
std::optional<QByteArray> readWhole(const QString &path, qint64 maxBytes, QString *error, QString *cause = nullptr)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("%1: not a plain file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        if (cause)
            *cause = file.errorString();
        return std::nullopt;
    }
    QByteArray content;
    if (file.size() <= maxBytes)
        content = file.read(maxBytes + 1);
    if (file.size() > maxBytes || content.size() > maxBytes) {
        *error = QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes);
        return std::nullopt;
    }
    return content;
}

// Reads XML one token at a time and stops at the first element nested deeper
// than MaxElementDepth: a document of any size is read in one linear pass.
class BoundedXmlReader
{
public:
    template <typename Input> explicit BoundedXmlReader(const Input &input) : reader_(input) {}

    // The next token, or NoToken at the end or at the first error. depth() is
    // the number of open elements, the one just started included.
    QXmlStreamReader::TokenType next()
    {
        if (reader_.atEnd() || reader_.hasError())
            return QXmlStreamReader::NoToken;
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth_ > MaxElementDepth) {
            reader_.raiseError(QStringLiteral("elements nested more than %1 levels deep").arg(MaxElementDepth));
            return QXmlStreamReader::NoToken;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth_;
        return token == QXmlStreamReader::Invalid ? QXmlStreamReader::NoToken : token;
    }
    int depth() const { return depth_; }
    // Names and texts of the current token.
    const QXmlStreamReader &reader() const { return reader_; }

    // Whether the document was read to its end without an error; else why not.
    bool wellFormed(QString *error) const
    {
        if (!reader_.hasError())
            return true;
        if (error)
            *error = QStringLiteral("not an XML document (%1 at line %2, column %3)")
                         .arg(reader_.errorString())
                         .arg(reader_.lineNumber())
                         .arg(reader_.columnNumber());
        return false;
    }

private:
    QXmlStreamReader reader_;
    int depth_ = 0;
};

// The language stored in a currlang.dat file, or no value when the file
// cannot be read or holds no language.
std::optional<QString> readLanguageNameFile(const QString &path)
{
    QString error;
    const std::optional<QByteArray> content = readWhole(path, MaxCurrentLanguageFileBytes, &error);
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
    if (content.size() > MaxLanguageFileBytes) {
        if (error)
            *error = QStringLiteral("larger than %1 bytes").arg(MaxLanguageFileBytes);
        return false;
    }
    // Qt's decoder skips every character outside the Base64 alphabet (line breaks included).
    BoundedXmlReader xml(QByteArray::fromBase64(content));
    QHash<QString, Dictionary> read = tables;
    for (const QString &name : languageNames()) {
        if (!read.contains(name))
            read.insert(name, Dictionary());
    }
    // The root is the document element, whatever comes before it (the XML
    // declaration, comments); below it one element per language, below each
    // language one element per key, whose text (all text inside it) is the
    // translation.
    constexpr int LanguageDepth = 2;
    constexpr int KeyDepth = 3;
    Dictionary *table = nullptr;
    QString key;
    QString text;
    bool sawRoot = false;
    for (auto token = xml.next(); token != QXmlStreamReader::NoToken; token = xml.next()) {
        const QXmlStreamReader &r = xml.reader();
        switch (token) {
        case QXmlStreamReader::StartElement:
            sawRoot = true;
            if (xml.depth() == LanguageDepth) {
                const auto found = read.find(r.name().toString());
                table = found == read.end() ? nullptr : &*found;
                if (!table)
                    Log::debug(QStringLiteral("Language file: skipping the element %1, which names no language")
                                   .arg(r.name().toString()));
            } else if (xml.depth() == KeyDepth) {
                key = r.name().toString();
                text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            if (xml.depth() >= KeyDepth && table)
                text += r.text();
            break;
        case QXmlStreamReader::EndElement:
            // depth() already counts the closed element out.
            if (xml.depth() == KeyDepth - 1 && table)
                table->insert(key, text);
            else if (xml.depth() == LanguageDepth - 1)
                table = nullptr;
            break;
        default:
            break;
        }
    }
    if (!xml.wellFormed(error))
        return false;
    if (!sawRoot) {
        if (error)
            *error = QStringLiteral("the document has no root element");
        return false;
    }
    tables = std::move(read);
    return true;
}

QString loadLangFilesFromDisk(std::optional<LanguageFileFault> *fault)
{
    return loadLangFilesFromDisk(defaultLanguageFileFolders(), fault);
}

QString loadLangFilesFromDisk(const LanguageFileFolders &folders, std::optional<LanguageFileFault> *fault)
{
    QHash<QString, Dictionary> fresh;
    for (const QString &name : languageNames())
        fresh.insert(name, Dictionary());

    const QString languageFile = joinedPath(folders.resources, LanguageFileName);
    QString error;
    QString cause;
    bool read = false;
    if (const std::optional<QByteArray> content = readWhole(languageFile, MaxLanguageFileBytes, &error, &cause)) {
        read = parseLanguageFile(*content, fresh, &error);
        if (!read)
            Log::debug(QStringLiteral("The language file %1 is unreadable: %2; texts show their keys")
                           .arg(languageFile, error));
    } else {
        Log::debug(QStringLiteral("No language file: %1; texts show their keys").arg(error));
    }
    setTables(fresh);
    if (fault) {
        *fault = std::nullopt;
        if (!read)
            *fault = LanguageFileFault{languageFile, cause};
    }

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
    if (xml.isEmpty())
        return std::nullopt;
    // The text inside the root element, all of it, as the name.
    BoundedXmlReader reader(xml);
    QString name;
    for (auto token = reader.next(); token != QXmlStreamReader::NoToken; token = reader.next()) {
        if (token == QXmlStreamReader::Characters && reader.depth() >= 1)
            name += reader.reader().text();
    }
    if (!reader.wellFormed(nullptr) || name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace Strings

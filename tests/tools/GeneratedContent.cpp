/*
 * Gives the content tests one way into the generated resource folder: it opens the databases with
 * the password from that folder's settings, reads rows into plain containers and decodes the
 * language file. integers() and the helpers built on it report a failed query as a test failure
 * that does not stop the test, then return an empty or -1 result, so callers still have to check
 * what they get.
 */
#include "GeneratedContent.h"

#include "TestFolders.h"
#include "platform/Settings.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace GeneratedContent {

QString folder()
{
    return TestFolders::sampleResources();
}

QString password()
{
    return Settings::load(folder(), QString()).databasePassword();
}

// A failed connection is reported, but the Database is returned all the same.
Database open(const QString &file)
{
    Database db(folder() + QLatin1Char('/') + file, password());
    EXPECT_TRUE(db.connect()) << file.toStdString() << ": " << db.errorMessage().toStdString();
    return db;
}

std::vector<qint64> integers(Database &db, const Sql &sql, const QVariantList &params)
{
    std::vector<qint64> values;
    auto rs = db.select(sql, params);
    EXPECT_TRUE(rs.has_value()) << sql.text() << ": " << db.errorMessage().toStdString();
    if (!rs)
        return values;
    for (; !rs->eof(); rs->moveNext())
        values.push_back(rs->idxField(0).integerValue());
    return values;
}

std::set<qint64> integerSet(Database &db, const Sql &sql, const QVariantList &params)
{
    const std::vector<qint64> v = integers(db, sql, params);
    return std::set<qint64>(v.begin(), v.end());
}

// Further rows are ignored. A result of -1 can mean no row, a failed query or a stored -1.
qint64 single(Database &db, const Sql &sql, const QVariantList &params)
{
    const std::vector<qint64> v = integers(db, sql, params);
    return v.empty() ? -1 : v.front();
}

// Types are put in upper case, so tests can compare them whatever case the schema uses. SQLite
// returns no rows for an unknown table, which gives an empty map.
QHash<QString, QString> columns(Database &db, const QString &table)
{
    QHash<QString, QString> result;
    // The table names come from the tests' own fixed lists.
    auto rs = db.select(Sql::trusted("PRAGMA table_info(" + table.toStdString() + ")"));
    for (; rs && !rs->eof(); rs->moveNext())
        result.insert(rs->field(QStringLiteral("name")).stringValue(),
                      rs->field(QStringLiteral("type")).stringValue().toUpper());
    return result;
}

// Both queries run before the loop starts, and a row in image wins over one in background. A
// select that fails, for instance because the table is absent, is passed over.
Picture picture(Database &db, qint64 id)
{
    for (auto rs : {db.select("SELECT image FROM image WHERE id = ?", {id}),
                    db.select("SELECT image FROM background WHERE id = ?", {id})}) {
        if (rs && !rs->eof())
            return Picture::fromData(rs->field(QStringLiteral("image")).blobValue());
    }
    return Picture();
}

// error must point to a string; it is set only on failure. The XML is read as root, language, key:
// a root holding English, which holds VERSION with the text Version, gives the table English an
// entry VERSION with the value Version.
std::optional<Dictionaries> decodeLanguageFile(const QByteArray &fileContent, QString *error)
{
    // Base64 with line breaks (anything outside the alphabet is skipped), then XML.
    QByteArray base64;
    for (char c : fileContent) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
            c == '=')
            base64 += c;
    }
    // Strict decoding would stop at a line break, so it relies on the filter above: QU, a line
    // break and I= become QUI=, which decodes to AB.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        *error = QStringLiteral("not Base64");
        return std::nullopt;
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(*decoded, &message, &line)) {
        *error = QStringLiteral("XML: %1 (line %2)").arg(message).arg(line);
        return std::nullopt;
    }
    Dictionaries result;
    for (QDomNode lang = doc.firstChild(); !lang.isNull(); lang = lang.nextSibling()) {
        if (!lang.isElement())
            continue;
        for (QDomNode l = lang.firstChild(); !l.isNull(); l = l.nextSibling()) {
            if (!l.isElement())
                continue;
            // Creates the table even for a language without keys. A language that occurs twice is
            // merged, and the later value wins for the same key.
            QHash<QString, QString> &table = result[l.nodeName()];
            for (QDomNode k = l.firstChild(); !k.isNull(); k = k.nextSibling()) {
                if (k.isElement())
                    table.insert(k.nodeName(), k.firstChild().nodeValue());
            }
        }
        break; // the first element is the root
    }
    return result;
}

// Decoded once, on the first call, and kept for the rest of the run. A file that cannot be opened
// or decoded gives an empty result and the error text is dropped.
const Dictionaries &languageFile()
{
    static const Dictionaries tables = [] {
        QFile file(folder() + QStringLiteral("/lang.dat"));
        if (!file.open(QIODevice::ReadOnly))
            return Dictionaries();
        QString error;
        return decodeLanguageFile(file.readAll(), &error).value_or(Dictionaries());
    }();
    return tables;
}

// This list, textFiles() and pictureFiles() match by position: index 3 is Français, tu-fr.dat and
// hinh-fr.dat. A language added to one needs the same place in the others.
const QStringList &languages()
{
    static const QStringList names = {QStringLiteral("English"), QStringLiteral("Español"), QStringLiteral("Deutsch"),
                                      QStringLiteral("Français"), QStringLiteral("Português")};
    return names;
}

const QStringList &textFiles()
{
    static const QStringList files = {QStringLiteral("tu.dat"), QStringLiteral("tu-es.dat"),
                                      QStringLiteral("tu-de.dat"), QStringLiteral("tu-fr.dat"),
                                      QStringLiteral("tu-bp.dat")};
    return files;
}

const QStringList &pictureFiles()
{
    static const QStringList files = {QStringLiteral("hinh-en.dat"), QStringLiteral("hinh-es.dat"),
                                      QStringLiteral("hinh-de.dat"), QStringLiteral("hinh-fr.dat"),
                                      QStringLiteral("hinh-bp.dat")};
    return files;
}

} // namespace GeneratedContent

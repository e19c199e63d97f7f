/*
 * Builds and inspects the encrypted databases of the tests. The helpers that read a database open
 * a connection of their own, so they report what is stored in the file and not what the
 * application's connection holds.
 */
#include "DatabaseFixtures.h"

#include "platform/Settings.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace Fixtures {

void installSettings(const QString &resourcesFolder, const QString &password)
{
    Settings::writeShipped(resourcesFolder + QStringLiteral("/settings.ini"), password, QString(), QString());
    // Without the reload the program would go on with the password it read earlier.
    Settings::reload();
}

bool createDatabase(const QString &path, const QStringList &statements, const QString &password)
{
    Database db(path, password, true);
    if (!db.createDatabaseFile())
        return false;
    for (const QString &statement : statements) {
        // Stops at the first statement that fails; the file made so far stays on disk.
        if (!db.execute(Sql::trusted(statement.toStdString())))
            return false;
    }
    return true;
}

QString recordedStatement(const QString &path, const QString &table, const QString &password)
{
    Database db(path, password, true);
    if (!db.connect())
        return QString();
    const auto rows = db.select("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
    // A failed query and a table that is not recorded both give the empty string.
    return rows && !rows->eof() ? rows->field(QStringLiteral("sql")).stringValue() : QString();
}

QStringList tableNames(const QString &path, const QString &password)
{
    QStringList names;
    Database db(path, password, true);
    if (!db.connect())
        return names;
    // The filter leaves out SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT
    // brings along, so counts cover the program's tables only. The order is fixed so that lists
    // can be compared.
    auto rows = db.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY name");
    for (; rows && !rows->eof(); rows->moveNext())
        names << rows->field(QStringLiteral("name")).stringValue();
    return names;
}

QByteArray png(int width)
{
    QImage image(width, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace Fixtures

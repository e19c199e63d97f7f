/*
 * Finds library points under a pixel by asking one database for the ids whose area covers it and a
 * second one whether each id lies on the surface shown, while a third supplies names by id.
 */
#include "editors/HoverQueries.h"

#include "platform/Database.h"

namespace HoverQueries {

std::vector<qint64> pointsOnSurfaceAt(Database &pixelDB, Database &imgLocDB, qint64 column, qint64 row, bool posterior)
{
    std::vector<qint64> points;
    std::optional<RecordSet> pixels =
        pixelDB.select("SELECT pointID FROM pixels WHERE x_coord = ? AND y_coord = ?", {column, row});
    if (!pixels)
        return points;
    const QString surface = posterior ? QStringLiteral("1") : QStringLiteral("0");
    for (; !pixels->eof(); pixels->moveNext()) {
        const FieldValue id = pixels->field(QStringLiteral("pointID"));
        // The count must be exactly 1: an id with no location on this surface, or with two, is
        // left out, and a failed count drops that id alone.
        const std::optional<RecordSet> count = imgLocDB.select(
            "SELECT count(*) AS count FROM PointLoc WHERE id = ? AND is_posterior = ?", {id.stringValue(), surface});
        if (count && !count->eof() && count->field(QStringLiteral("count")).integerValue() == 1)
            points.push_back(id.integerValue());
    }
    return points;
}

std::optional<QString> libraryPointName(Database &txtDB, qint64 id)
{
    const std::optional<RecordSet> rows = txtDB.select("SELECT name FROM PointInfo WHERE id = ?", {id});
    if (!rows || rows->eof())
        return std::nullopt;
    return rows->field(QStringLiteral("name")).stringValue();
}

} // namespace HoverQueries

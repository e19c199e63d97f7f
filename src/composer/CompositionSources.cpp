/*
 * Turns rows of five databases into small value structs for the drawing steps. Each reader sends
 * its statement through select, which logs a failure, so callers see a failed read just as an
 * empty one. List readers walk the record set to its end, while single-row readers take the row it
 * stands on after the select. Link rows give the point ids, whose places and names are looked up
 * by further calls, and nothing is kept between calls.
 */
#include "CompositionSources.h"

#include "layout/StoredPlace.h"
#include "platform/Database.h"
#include "platform/Log.h"

namespace CompositionSources {

namespace {

// A select whose failure reads as no rows, with a line for the log.
std::optional<RecordSet> select(Database &db, const Sql &sql, const QVariantList &params, const char *what)
{
    std::optional<RecordSet> rows = db.select(sql, params);
    if (!rows)
        Log::debug(
            QStringLiteral("Ear picture: %1 could not be read: %2").arg(QString::fromLatin1(what), db.errorMessage()));
    return rows;
}

// Both a failed select and one without rows give false, so the field reads that follow a true have
// a row to read.
bool hasRow(const std::optional<RecordSet> &rows)
{
    return rows && !rows->eof();
}

QString idText(qint64 id)
{
    return QString::number(id);
}

qint64 integerOf(const RecordSet &rows, const char *column)
{
    return rows.field(QString::fromLatin1(column)).integerValue();
}

QString textOf(const RecordSet &rows, const char *column)
{
    return rows.field(QString::fromLatin1(column)).stringValue();
}

// Takes the record set by value because moveNext moves its cursor; a failed select gives an empty
// list.
std::vector<PointRow> pointRows(std::optional<RecordSet> rows)
{
    std::vector<PointRow> points;
    if (!rows)
        return points;
    // Only the protocol statement selects isSecondary, so the column is looked for once before the
    // loop and the points of maps and charts get 0.
    const bool hasSecondary = rows->hasField(QStringLiteral("isSecondary"));
    for (; !rows->eof(); rows->moveNext())
        points.push_back(
            {integerOf(*rows, "id"), textOf(*rows, "name"), hasSecondary ? integerOf(*rows, "isSecondary") : 0});
    return points;
}

qint64 placeOf(const RecordSet &rows, const char *column)
{
    // Coordinates go through StoredPlace::of rather than integerValue, so library and custom
    // points have their places read by one rule.
    return StoredPlace::of(rows.field(QString::fromLatin1(column)));
}

Location locationOf(const RecordSet &rows)
{
    return {integerOf(rows, "id"), placeOf(rows, "x_coord"), placeOf(rows, "y_coord"), integerOf(rows, "point_type")};
}

} // namespace

// The join gives one row per link, so a point linked twice is returned twice, and a link without a
// PointInfo row returns nothing.
std::vector<PointRow> protocolPoints(const Sources &sources, qint64 protocolID)
{
    return pointRows(select(sources.txtDB,
                            "select p.id, p.image_id, p.name, ptp.isSecondary from PointInfo p, protocolToPoint ptp "
                            "where ptp.protocol_id = ? and ptp.point_id = p.id",
                            {idText(protocolID)}, "the points of a protocol"));
}

std::vector<PointRow> interactivePoints(const Sources &sources, qint64 mapID)
{
    return pointRows(select(sources.txtDB,
                            "select p.id, p.image_id, p.name from PointInfo p, interactivesToPoint ptp "
                            "where ptp.interactives_id = ? and ptp.point_id = p.id",
                            {idText(mapID)}, "the points of an interactive map"));
}

std::vector<PointRow> chartPoints(const Sources &sources, qint64 chartID)
{
    return pointRows(select(sources.txtDB,
                            "select p.id, p.image_id, p.name from PointInfo p, chartToPoint ctp "
                            "where ctp.chart_id = ? and ctp.point_id = p.id",
                            {idText(chartID)}, "the points of a chart"));
}

std::optional<Location> libraryLocation(const Sources &sources, const QString &pointID, const QString &surface)
{
    // Id and surface must both match: a point stored only with is_posterior "1" gives none for
    // surface "0". singlePoint then draws no marker, while stockPoints skips the point.
    const std::optional<RecordSet> rows = select(
        sources.imgLocDB, "select id, x_coord, y_coord, point_type from PointLoc where id = ? and is_posterior = ?",
        {pointID, surface}, "a point location");
    if (!hasRow(rows))
        return std::nullopt;
    return locationOf(*rows);
}

std::optional<LibraryPoint> libraryPoint(const Sources &sources, const QString &pointID)
{
    // No surface is asked for here, so customProtocol needs a libraryLocation as well before it
    // makes a point.
    const std::optional<RecordSet> rows =
        select(sources.txtDB, "select id, name from PointInfo where id = ?", {pointID}, "a point");
    if (!hasRow(rows))
        return std::nullopt;
    return LibraryPoint{integerOf(*rows, "id"), textOf(*rows, "name")};
}

std::optional<CustomPoint> customPoint(const Sources &sources, const QString &pointID, const QString &surface)
{
    const std::optional<RecordSet> rows =
        select(sources.customDataDB,
               "select id, name, x_coord, y_coord, point_type from PointInfoCustom where id = ? and is_posterior = ?",
               {pointID, surface}, "a custom point");
    if (!hasRow(rows))
        return std::nullopt;
    // One row holds both place and name, so a custom point takes one read where a library point in
    // a custom protocol takes two.
    return CustomPoint{locationOf(*rows), textOf(*rows, "name")};
}

std::vector<ProtocolLink> customProtocolLinks(const Sources &sources, qint64 protocolID)
{
    std::vector<ProtocolLink> links;
    std::optional<RecordSet> rows =
        select(sources.customDataDB,
               "select ptp.point_id, ptp.isSecondary, ptp.isCustom from protocolToPointCustom ptp "
               "where ptp.protocol_id = ?",
               {idText(protocolID)}, "the points of a custom protocol");
    if (!rows)
        return links;
    for (; !rows->eof(); rows->moveNext()) {
        // Null, 0 and 2 all mark a library point, only 1 a custom one. The flag decides in which
        // tables customProtocol then looks up point_id.
        const FieldValue isCustom = rows->field(QStringLiteral("isCustom"));
        links.push_back({textOf(*rows, "point_id"), integerOf(*rows, "isSecondary"),
                         !isCustom.isNull() && isCustom.integerValue() == 1});
    }
    return links;
}

std::optional<ChartPictureIDs> chartPictureIDs(const Sources &sources, qint64 chartID)
{
    const std::optional<RecordSet> rows =
        select(sources.txtDB, "select ant_left_image_id, ant_right_image_id from ChartInfo where id = ?",
               {idText(chartID)}, "a chart's pictures");
    if (!hasRow(rows))
        return std::nullopt;
    // The texts are passed on as stored; chartPicture trims the one it gets and takes an empty
    // text or "0" as no picture.
    return ChartPictureIDs{textOf(*rows, "ant_left_image_id"), textOf(*rows, "ant_right_image_id")};
}

bool chartPictureExists(const Sources &sources, const ChartPictureIDs &ids)
{
    // The language's database is asked first and a hit there ends the search. A failed read counts
    // as no row, so the common database is still tried.
    for (Database *db : {&sources.imgDBLocalized, &sources.imgDB}) {
        if (hasRow(select(*db, "select file_name from image where id = ? or id = ?", {ids.antLeft, ids.antRight},
                          "the chart picture table")))
            return true;
    }
    return false;
}

} // namespace CompositionSources

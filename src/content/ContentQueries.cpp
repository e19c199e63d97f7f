/*
 * Reads names and descriptive texts by id from two databases, txtDB and customDataDB, and copies
 * the rows into plain Qt and standard containers. Most functions pass the result of one select
 * straight to a small converter that walks the record set to its end. A failed select becomes an
 * empty list for descriptions and fields, but stays "no value" for point lists, so callers can
 * tell a failure from a list without points. Custom protocol points need a second lookup per link,
 * because their rows may lie in either database.
 */
#include "ContentQueries.h"

#include "app/App.h"
#include "platform/Database.h"

namespace ContentQueries {

namespace {

QString text(const RecordSet &rs, const char *column)
{
    return rs.field(QString::fromLatin1(column)).stringValue();
}

// A row with an empty description still adds an empty entry; the chart page depends on that entry
// to switch to its point list.
QStringList descriptions(std::optional<RecordSet> rs)
{
    QStringList out;
    if (!rs)
        return out;
    for (; !rs->eof(); rs->moveNext())
        out << text(*rs, "description");
    return out;
}

// The own flag keeps its default of false here, so these texts are later treated as library HTML.
std::optional<std::vector<NamedText>> namedTexts(std::optional<RecordSet> rs)
{
    if (!rs)
        return std::nullopt;
    std::vector<NamedText> out;
    for (; !rs->eof(); rs->moveNext())
        out.push_back({text(*rs, "name"), text(*rs, "description")});
    return out;
}

// The order of the column names fixes the array index: a becomes entry 0 and d entry 3, whatever
// order the statement selects them in.
std::vector<Fields> fields(std::optional<RecordSet> rs, const char *a, const char *b, const char *c, const char *d)
{
    std::vector<Fields> out;
    if (!rs)
        return out;
    for (; !rs->eof(); rs->moveNext())
        out.push_back({text(*rs, a), text(*rs, b), text(*rs, c), text(*rs, d)});
    return out;
}

} // namespace

QStringList chartDescriptions(qint64 chartID)
{
    return descriptions(app().txtDB.select("SELECT description FROM chartInfo WHERE id = ?", {chartID}));
}

QStringList interactiveDescriptions(qint64 mapID)
{
    return descriptions(app().txtDB.select("select description from interactives where id = ?", {mapID}));
}

QStringList interactivePrintDescriptions(qint64 mapID)
{
    return descriptions(app().txtDB.select("SELECT description FROM InteractiveInfo WHERE id = ?", {mapID}));
}

// The join drops a link whose point is not in PointInfo, unlike customProtocolPoints, which keeps
// an empty entry for it.
std::optional<std::vector<NamedText>> chartPoints(qint64 chartID)
{
    return namedTexts(app().txtDB.select("SELECT pi.name, pi.description FROM ChartToPoint ctp, PointInfo pi "
                                         "WHERE ctp.chart_id = ? AND pi.id = ctp.point_id order by pi.name asc",
                                         {chartID}));
}

std::optional<std::vector<NamedText>> protocolPoints(qint64 protocolID)
{
    return namedTexts(app().txtDB.select("SELECT pi.name, pi.description FROM ProtocolToPoint ptp, PointInfo pi "
                                         "WHERE ptp.protocol_id = ? AND pi.id = ptp.point_id order by pi.name asc",
                                         {protocolID}));
}

std::optional<std::vector<NamedText>> customProtocolPoints(qint64 protocolID)
{
    std::optional<RecordSet> links = app().customDataDB.select(
        "select point_id, isCustom from ProtocolToPointCustom where protocol_id = ?", {protocolID});
    if (!links)
        return std::nullopt;
    std::vector<NamedText> out;
    for (; !links->eof(); links->moveNext()) {
        const qint64 pointID = links->field(QStringLiteral("point_id")).integerValue();
        const bool custom = links->field(QStringLiteral("isCustom")).integerValue() != 0;
        // A link holds only an id and a flag, so the same id can mean different points in the two
        // databases; the flag must choose the database.
        std::optional<RecordSet> point =
            custom ? app().customDataDB.select("select name, description from PointInfoCustom where id = ?", {pointID})
                   : app().txtDB.select("select name, description from PointInfo where id = ?", {pointID});
        NamedText entry;
        // If the lookup fails or finds no row, the entry stays empty with own false, but is still
        // added, so the result has one entry per link.
        if (point && !point->eof())
            entry = {text(*point, "name"), text(*point, "description"), custom};
        out.push_back(entry);
    }
    return out;
}

// The column order must match the heading keys in appendProtocol, which pairs them by index.
std::vector<Fields> protocolFields(qint64 protocolID, bool custom)
{
    std::optional<RecordSet> rs =
        custom
            ? app().customDataDB.select("SELECT description, causes, treatment, complications "
                                        "FROM ProtocolInfoCustom WHERE id = ?",
                                        {protocolID})
            : app().txtDB.select("SELECT description, causes, treatment, complications FROM ProtocolInfo WHERE id = ?",
                                 {protocolID});
    return fields(std::move(rs), "description", "causes", "treatment", "complications");
}

// The order must match the keys in appendPoint in the same way.
std::vector<Fields> pointFields(qint64 pointID, bool custom)
{
    std::optional<RecordSet> rs =
        custom ? app().customDataDB.select("SELECT description, tcm, aka, emotions FROM PointInfoCustom WHERE id = ?",
                                           {pointID})
               : app().txtDB.select("SELECT description, tcm, aka, emotions FROM PointInfo WHERE id = ?", {pointID});
    return fields(std::move(rs), "description", "tcm", "aka", "emotions");
}

} // namespace ContentQueries

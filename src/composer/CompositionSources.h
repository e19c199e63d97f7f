#pragma once

#include <QString>
#include <QtGlobal>

class Database;

#include <optional>
#include <vector>

// The reads of a composition, on the databases it is given. Every value is bound; ids
// travel as the decimal text they always were quoted as, so an INTEGER column
// matches them as a number and nothing read from a file can change a
// statement. A statement that fails is logged and reads as no rows.
namespace CompositionSources {

// The databases a composition reads: the texts of the current language, the
// point locations, the user's custom data and the two picture databases
// (common and the language's). The composer passes the application's.
struct Sources
{
    Database &txtDB;
    Database &imgDB;
    Database &imgDBLocalized;
    Database &imgLocDB;
    Database &customDataDB;
};

// One point of a protocol, interactive map or chart (PointInfo joined with
// the item's link table).
struct PointRow
{
    qint64 id = 0;
    QString name;
    qint64 isSecondary = 0; // protocols only; 0 for maps and charts
};
std::vector<PointRow> protocolPoints(const Sources &sources, qint64 protocolID);
std::vector<PointRow> interactivePoints(const Sources &sources, qint64 mapID);
std::vector<PointRow> chartPoints(const Sources &sources, qint64 chartID);

// A point's place on the unscaled ear background of one surface.
struct Location
{
    qint64 id = 0;
    qint64 x = 0;
    qint64 y = 0;
    qint64 pointType = 1;
};
// The first PointLoc row of the point on the surface ("0" anterior, "1"
// posterior); none when the point has no place there.
std::optional<Location> libraryLocation(const Sources &sources, const QString &pointID, const QString &surface);

// The name and id of a library point (PointInfo), whatever its surface.
struct LibraryPoint
{
    qint64 id = 0;
    QString name;
};
std::optional<LibraryPoint> libraryPoint(const Sources &sources, const QString &pointID);

// One of the user's points (PointInfoCustom) on the surface.
struct CustomPoint
{
    Location location;
    QString name;
};
std::optional<CustomPoint> customPoint(const Sources &sources, const QString &pointID, const QString &surface);

// One row of a custom protocol (ProtocolToPointCustom), in stored order.
struct ProtocolLink
{
    QString pointID;
    qint64 isSecondary = 0;
    bool customPoint = false; // isCustom is exactly 1
};
std::vector<ProtocolLink> customProtocolLinks(const Sources &sources, qint64 protocolID);

// A chart's own pictures (ChartInfo.ant_left_image_id, ant_right_image_id) as
// text; none when the chart has no ChartInfo row.
struct ChartPictureIDs
{
    QString antLeft;
    QString antRight;
};
std::optional<ChartPictureIDs> chartPictureIDs(const Sources &sources, qint64 chartID);
// Whether table `image` of the language's picture database, else of the
// common one, holds a row for either id.
bool chartPictureExists(const Sources &sources, const ChartPictureIDs &ids);

} // namespace CompositionSources

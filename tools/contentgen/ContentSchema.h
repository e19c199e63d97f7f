#pragma once

// The tables of the read-only content databases, and small helpers to fill
// them. The sample-content generator writes the shipped content set with it,
// and tests build their own small fixtures with it instead of copying files.
//
// Files and what they hold:
//   text databases "tu.dat", "tu-es.dat", "tu-de.dat", "tu-fr.dat", "tu-bp.dat"
//       imageText, interactives, InteractiveInfo, interactivesToPoint,
//       chartInfo, ChartToPoint, ProtocolInfo, ProtocolToPoint, PointInfo
//   point locations "imgloc.dat"        PointLoc
//   pixel-to-point map "pixels.dat"     pixels
//   pictures "hinh.dat", "hinh-<lang>.dat"   image, background
//
// Every id and link column is declared INTEGER, so a row is found both by
// `id = 5` and by `id = '5'`. The link tables are indexed on their first column
// and on point_id, PointLoc on id, pixels on (x_coord, y_coord), the picture
// tables on file_name.
//
// Typical fixture:
//
//     auto txt = ContentSchema::createDatabase(dir + "/tu.dat", password, ContentSchema::Kind::Text);
//     ContentSchema::insertPoint(*txt, {.id = 152, .name = "Shen Men"});
//     ContentSchema::insertProtocol(*txt, {.id = 3, .name = "Insomnia"}, {{152}, {34, true}});
//     auto loc = ContentSchema::createDatabase(dir + "/imgloc.dat", password, ContentSchema::Kind::PointLocations);
//     ContentSchema::insertPointLocation(*loc, {.id = 152, .x = 700, .y = 420, .pointType = 1});
//
// Connections come back with automatic commit on (each insert is durable at
// once). For many rows, call `db.setAutoCommit(false)` first and `db.commit()`
// at the end: the inserts then run in one transaction.
//
// Every function returns false (or no value) when a statement fails; the
// database's errorMessage() then says why.

#include "platform/Database.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ContentSchema {

enum class Kind {
    Text,           // a "tu*.dat" file
    PointLocations, // "imgloc.dat"
    Pixels,         // "pixels.dat"
    Pictures,       // "hinh.dat" and "hinh-<lang>.dat"
};

// Creates the database file (replacing any file of that name), keyed with the
// password, with the tables and indexes of its kind. No value on failure, with
// the reason in `error` when given.
std::optional<Database> createDatabase(const QString &file, const QString &password, Kind kind,
                                       QString *error = nullptr);

// The tables (and indexes) of one kind, created in an open, empty database.
bool createTables(Database &db, Kind kind);
bool createTextTables(Database &db);
bool createPointLocTable(Database &db);
bool createPixelTable(Database &db);
bool createPictureTables(Database &db);

// ---- text databases ----

// A library point (PointInfo). Descriptive texts are HTML fragments.
struct Point
{
    qint64 id = 0;
    QString name{};
    QString description{};
    QString tcm{};
    QString aka{};
    QString emotions{};
    qint64 imageId = 0; // 0: no picture of its own
};
bool insertPoint(Database &txt, const Point &point);

// One point of a protocol (ProtocolToPoint).
struct ProtocolPoint
{
    qint64 pointId = 0;
    bool secondary = false;
};

// Picture ids of the four views (0 = none), as chartInfo and ProtocolInfo store them.
struct ViewPictures
{
    qint64 antLeft = 0;
    qint64 antRight = 0;
    qint64 postLeft = 0;
    qint64 postRight = 0;
};

struct Protocol
{
    qint64 id = 0;
    QString name{};
    QString description{};
    QString causes{};
    QString treatment{};
    QString complications{};
    ViewPictures pictures{};
};
// The ProtocolInfo row and one ProtocolToPoint row per point, in the order given.
bool insertProtocol(Database &txt, const Protocol &protocol, const std::vector<ProtocolPoint> &points);

struct Chart
{
    qint64 id = 0;
    QString name{};
    QString description{}; // empty: the program lists the chart's points instead
    ViewPictures pictures{};
};
// The chartInfo row and one ChartToPoint row per point id.
bool insertChart(Database &txt, const Chart &chart, const std::vector<qint64> &pointIds);

struct InteractiveMap
{
    qint64 id = 0;
    QString name{};
    QString description{};      // shown on screen (interactives.description)
    QString printDescription{}; // for printing (InteractiveInfo); empty: the same as description
    bool anterior = true;       // ant_background_id 1 (anterior) or 2 (posterior)
};
// The interactives row, its InteractiveInfo row and one interactivesToPoint row per point id.
bool insertInteractiveMap(Database &txt, const InteractiveMap &map, const std::vector<qint64> &pointIds);

// A fixed page of imageText ("Disclaimer" is the information page).
bool insertImageText(Database &txt, const QString &name, const QString &html);

// ---- point locations ----

struct PointLocation
{
    qint64 id = 0; // PointInfo.id
    int x = 0;     // pixels of the unmirrored ear background ("Ant" or "Post")
    int y = 0;
    int pointType = 1; // 1 circle, 2 triangle, 3 square, 4 area point
    bool posterior = false;
};
bool insertPointLocation(Database &loc, const PointLocation &location);

// ---- pixel-to-point map ----

// Column x of the pixel in the wide composed picture, that is the location
// column plus the ear background's left edge there (211 for the 1268-pixel
// wide sample backgrounds).
bool insertPixel(Database &pixels, qint64 pointId, int x, int y);
// Many pixels of one point at once, each (x, y) already in the wide frame.
bool insertPixels(Database &pixels, qint64 pointId, const std::vector<std::pair<int, int>> &xy);
// Many pixels of any points. Rows sorted by (x, y) go into the index fastest.
struct Pixel
{
    qint64 pointId = 0;
    int x = 0;
    int y = 0;
};
bool insertPixels(Database &pixels, const std::vector<Pixel> &rows);

// ---- pictures ----

enum class PictureTable { Image, Background };

// One picture row; the bytes are a PNG file. Ids should be unique across both
// tables of every picture database.
bool insertPicture(Database &pictures, PictureTable table, qint64 id, const QString &fileName, const QByteArray &png);
// The same, encoding the picture as PNG first.
bool insertPicture(Database &pictures, PictureTable table, qint64 id, const QString &fileName, const Picture &picture);

} // namespace ContentSchema

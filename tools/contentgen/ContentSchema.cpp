/*
 * Creates the content databases and writes their rows through parameterised SQL. A caller first
 * makes a file with createDatabase, which picks the table set by kind, then passes the open
 * database to the insert functions that match those tables. Failure travels upwards as false, or
 * as an empty optional with a message, and the first failing statement ends the function that ran
 * it. No function here opens a transaction, so grouping inserts and rolling back are left to the
 * caller.
 */
#include "ContentSchema.h"

#include <QFile>

namespace ContentSchema {

namespace {

// Runs the statements in list order and stops at the first failure. The order matters, since a
// CREATE INDEX needs its table to exist already.
bool executeAll(Database &db, std::initializer_list<Sql> statements)
{
    for (const Sql &sql : statements) {
        if (!db.execute(sql))
            return false;
    }
    return true;
}

QVariant text(const QString &s)
{
    // Empty texts are stored as "" rather than NULL, as the shipped content does.
    return s.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(s);
}

} // namespace

// On failure the result is empty and, if error is not null, it receives the reason. On success the
// returned database already has its tables and is ready for inserts.
std::optional<Database> createDatabase(const QString &file, const QString &password, Kind kind, QString *error)
{
    // The old file has to go first: the CREATE TABLE statements have no IF NOT EXISTS, so they
    // would fail on a database that already holds these tables.
    if (QFile::exists(file) && !QFile::remove(file)) {
        if (error)
            *error = QStringLiteral("Cannot replace %1").arg(file);
        return std::nullopt;
    }
    Database db(file, password, true);
    if (!db.createDatabaseFile() || !createTables(db, kind)) {
        // The message is read here because db is destroyed when the function returns.
        if (error)
            *error = db.errorMessage();
        return std::nullopt;
    }
    return db;
}

// The kinds have separate table sets, so an insert function works only on a database created with
// the matching kind.
bool createTables(Database &db, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return createTextTables(db);
    case Kind::PointLocations:
        return createPointLocTable(db);
    case Kind::Pixels:
        return createPixelTable(db);
    case Kind::Pictures:
        return createPictureTables(db);
    }
    // Reached only if kind holds a value outside the enumerators handled above. Leaving out a
    // default case lets compilers warn when a new kind is not handled.
    return false;
}

// Link tables carry an index on each of their two id columns, so they can be searched from either
// side, for example the points of a protocol or the protocols of a point. They have no unique
// constraint: inserting the same pair twice gives two rows.
bool createTextTables(Database &db)
{
    return executeAll(
        db, {
                "CREATE TABLE imageText (id INTEGER PRIMARY KEY, name TEXT, text TEXT)",
                "CREATE TABLE interactives (id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
                "ant_background_id INTEGER)",
                "CREATE TABLE InteractiveInfo (id INTEGER PRIMARY KEY, description TEXT)",
                "CREATE TABLE interactivesToPoint (interactives_id INTEGER NOT NULL, point_id INTEGER NOT NULL)",
                "CREATE INDEX interactivesToPoint_interactives_id ON interactivesToPoint (interactives_id)",
                "CREATE INDEX interactivesToPoint_point_id ON interactivesToPoint (point_id)",
                "CREATE TABLE chartInfo (id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
                "ant_left_image_id INTEGER, ant_right_image_id INTEGER, post_left_image_id INTEGER, "
                "post_right_image_id INTEGER)",
                "CREATE TABLE ChartToPoint (chart_id INTEGER NOT NULL, point_id INTEGER NOT NULL)",
                "CREATE INDEX ChartToPoint_chart_id ON ChartToPoint (chart_id)",
                "CREATE INDEX ChartToPoint_point_id ON ChartToPoint (point_id)",
                "CREATE TABLE ProtocolInfo (id INTEGER PRIMARY KEY, name TEXT, description TEXT, causes TEXT, "
                "treatment TEXT, complications TEXT, ant_left_image_id INTEGER, ant_right_image_id INTEGER, "
                "post_left_image_id INTEGER, post_right_image_id INTEGER)",
                "CREATE TABLE ProtocolToPoint (protocol_id INTEGER NOT NULL, point_id INTEGER NOT NULL, "
                "isSecondary INTEGER NOT NULL DEFAULT 0)",
                "CREATE INDEX ProtocolToPoint_protocol_id ON ProtocolToPoint (protocol_id)",
                "CREATE INDEX ProtocolToPoint_point_id ON ProtocolToPoint (point_id)",
                "CREATE TABLE PointInfo (id INTEGER PRIMARY KEY, name TEXT, description TEXT, tcm TEXT, aka TEXT, "
                "emotions TEXT, image_id INTEGER NOT NULL DEFAULT 0)",
                "CREATE INDEX PointInfo_name ON PointInfo (name)",
            });
}

// The index starts with id, so it serves a search by id alone as well as one by id and surface.
bool createPointLocTable(Database &db)
{
    // Not a primary key: a fixture may give one point a row on each surface.
    return executeAll(db, {
                              "CREATE TABLE PointLoc (id INTEGER NOT NULL, x_coord INTEGER NOT NULL, "
                              "y_coord INTEGER NOT NULL, point_type INTEGER NOT NULL, is_posterior INTEGER NOT NULL)",
                              "CREATE INDEX PointLoc_id ON PointLoc (id, is_posterior)",
                          });
}

// The index runs from coordinates to rows, which suits finding the point under a given pixel. It
// is not unique, so several points may claim the same pixel.
bool createPixelTable(Database &db)
{
    return executeAll(db, {
                              "CREATE TABLE pixels (pointID INTEGER NOT NULL, x_coord INTEGER NOT NULL, "
                              "y_coord INTEGER NOT NULL)",
                              "CREATE INDEX pixels_xy ON pixels (x_coord, y_coord)",
                          });
}

// Both tables have the same columns, and each checks id uniqueness only within itself. Keeping an
// id unique across the two is up to whoever assigns the ids.
bool createPictureTables(Database &db)
{
    return executeAll(db, {
                              "CREATE TABLE image (id INTEGER PRIMARY KEY, file_name TEXT, image BLOB)",
                              "CREATE INDEX image_file_name ON image (file_name)",
                              "CREATE TABLE background (id INTEGER PRIMARY KEY, file_name TEXT, image BLOB)",
                              "CREATE INDEX background_file_name ON background (file_name)",
                          });
}

// Values are bound by position, so their order has to follow the column list; a new column needs a
// change in the table, the list, the placeholders and the values.
bool insertPoint(Database &txt, const Point &point)
{
    return txt.execute("INSERT INTO PointInfo (id, name, description, tcm, aka, emotions, image_id) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {point.id, text(point.name), text(point.description), text(point.tcm), text(point.aka),
                        text(point.emotions), point.imageId});
}

// Writes the protocol row and then one link row per point. If a link fails, the rows written
// before it remain unless the caller rolls back.
bool insertProtocol(Database &txt, const Protocol &protocol, const std::vector<ProtocolPoint> &points)
{
    const ViewPictures &v = protocol.pictures;
    if (!txt.execute("INSERT INTO ProtocolInfo (id, name, description, causes, treatment, complications, "
                     "ant_left_image_id, ant_right_image_id, post_left_image_id, post_right_image_id) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {protocol.id, text(protocol.name), text(protocol.description), text(protocol.causes),
                      text(protocol.treatment), text(protocol.complications), v.antLeft, v.antRight, v.postLeft,
                      v.postRight}))
        return false;
    // An empty list is valid and leaves the protocol without links. Point ids are not checked
    // against PointInfo, so points may be inserted before or after.
    for (const ProtocolPoint &p : points) {
        if (!txt.execute("INSERT INTO ProtocolToPoint (protocol_id, point_id, isSecondary) VALUES (?, ?, ?)",
                         {protocol.id, p.pointId, p.secondary ? 1 : 0}))
            return false;
    }
    return true;
}

// Works like insertProtocol, but chart links have no secondary flag.
bool insertChart(Database &txt, const Chart &chart, const std::vector<qint64> &pointIds)
{
    const ViewPictures &v = chart.pictures;
    if (!txt.execute(
            "INSERT INTO chartInfo (id, name, description, ant_left_image_id, ant_right_image_id, "
            "post_left_image_id, post_right_image_id) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {chart.id, text(chart.name), text(chart.description), v.antLeft, v.antRight, v.postLeft, v.postRight}))
        return false;
    for (qint64 pointId : pointIds) {
        if (!txt.execute("INSERT INTO ChartToPoint (chart_id, point_id) VALUES (?, ?)", {chart.id, pointId}))
            return false;
    }
    return true;
}

bool insertInteractiveMap(Database &txt, const InteractiveMap &map, const std::vector<qint64> &pointIds)
{
    // The print text falls back to the screen description when it is null or empty, so
    // InteractiveInfo gets a row for the map either way.
    const QString printed = map.printDescription.isEmpty() ? map.description : map.printDescription;
    // The background ids 1 and 2 must equal PictureIds::Anterior and PictureIds::Posterior in
    // Catalogue.h, as they refer to those background pictures.
    if (!txt.execute("INSERT INTO interactives (id, name, description, ant_background_id) VALUES (?, ?, ?, ?)",
                     {map.id, text(map.name), text(map.description), map.anterior ? 1 : 2}))
        return false;
    if (!txt.execute("INSERT INTO InteractiveInfo (id, description) VALUES (?, ?)", {map.id, text(printed)}))
        return false;
    for (qint64 pointId : pointIds) {
        if (!txt.execute("INSERT INTO interactivesToPoint (interactives_id, point_id) VALUES (?, ?)",
                         {map.id, pointId}))
            return false;
    }
    return true;
}

// No id is given, so SQLite assigns one to the INTEGER PRIMARY KEY. The name has no unique
// constraint, and a repeated name adds a second row.
bool insertImageText(Database &txt, const QString &name, const QString &html)
{
    return txt.execute("INSERT INTO imageText (name, text) VALUES (?, ?)", {text(name), text(html)});
}

bool insertPointLocation(Database &loc, const PointLocation &location)
{
    return loc.execute("INSERT INTO PointLoc (id, x_coord, y_coord, point_type, is_posterior) VALUES (?, ?, ?, ?, ?)",
                       {location.id, location.x, location.y, location.pointType, location.posterior ? 1 : 0});
}

bool insertPixel(Database &pixels, qint64 pointId, int x, int y)
{
    return pixels.execute("INSERT INTO pixels (pointID, x_coord, y_coord) VALUES (?, ?, ?)", {pointId, x, y});
}

// Attaches the one point id to each coordinate pair and hands the rows to the batching overload
// below.
bool insertPixels(Database &pixels, qint64 pointId, const std::vector<std::pair<int, int>> &xy)
{
    std::vector<Pixel> rows;
    rows.reserve(xy.size());
    for (const auto &[x, y] : xy)
        rows.push_back({pointId, x, y});
    return insertPixels(pixels, rows);
}

// Full batches go first and the remainder row by row: 150 rows become two statements of 64 and 22
// single inserts. An empty list runs nothing and returns true.
bool insertPixels(Database &pixels, const std::vector<Pixel> &rows)
{
    // Many rows per statement: execute() prepares its statement on every call.
    // The statement is our fixed text repeated; every value is still bound.
    constexpr size_t Batch = 64;
    // Built once, on the first call. The text already contains one group of placeholders, so the
    // loop starts at 1 and ends with 64 groups, or 192 parameters, well below SQLite's default
    // limit.
    static const Sql batchInsert = [] {
        std::string text = "INSERT INTO pixels (pointID, x_coord, y_coord) VALUES (?, ?, ?)";
        for (size_t i = 1; i < Batch; ++i)
            text += ", (?, ?, ?)";
        return Sql::trusted(text);
    }();
    size_t i = 0;
    QVariantList values;
    // Adding Batch to i, rather than subtracting it from the size, avoids unsigned wrap-around
    // when there are fewer than 64 rows.
    for (; i + Batch <= rows.size(); i += Batch) {
        // Emptied for each batch, because the number of values has to match the 192 placeholders
        // exactly.
        values.clear();
        values.reserve(int(Batch) * 3);
        for (size_t k = i; k < i + Batch; ++k)
            values << rows[k].pointId << rows[k].x << rows[k].y;
        if (!pixels.execute(batchInsert, values))
            return false;
    }
    // Continues from where the batches stopped, so at most 63 rows are left.
    for (; i < rows.size(); ++i) {
        if (!insertPixel(pixels, rows[i].pointId, rows[i].x, rows[i].y))
            return false;
    }
    return true;
}

// A table name cannot be a bound parameter, hence one fixed statement per table. The bytes are
// stored as given, without checking that they are PNG data.
bool insertPicture(Database &pictures, PictureTable table, qint64 id, const QString &fileName, const QByteArray &png)
{
    if (table == PictureTable::Image)
        return pictures.execute("INSERT INTO image (id, file_name, image) VALUES (?, ?, ?)", {id, fileName, png});
    return pictures.execute("INSERT INTO background (id, file_name, image) VALUES (?, ?, ?)", {id, fileName, png});
}

bool insertPicture(Database &pictures, PictureTable table, qint64 id, const QString &fileName, const Picture &picture)
{
    // A null picture is refused before encoding, so no row with an empty image is written. No
    // statement runs in this case, so the database has no error to report for it.
    if (picture.isNull())
        return false;
    return insertPicture(pictures, table, id, fileName, picture.toPNG());
}

} // namespace ContentSchema

/*
 * Stores, loads and deletes the user's own points, reads library points and checks whether a name
 * is taken. Saving runs in one transaction that first finds out whether the row exists and then
 * updates or inserts it. A library point is put together from two databases, its texts from one
 * and its location from the other. Failures are reported through return values, with a message in
 * the error text where a function takes one.
 */
#include "editors/CustomPointStore.h"

#include "editors/StoreSupport.h"

#include "layout/StoredPlace.h"
#include "platform/Database.h"

namespace CustomPointStore {

namespace {

using StoreSupport::storedText;

// The order must match the column lists of both the UPDATE and the INSERT in save, as the values
// are bound by position.
QVariantList columnValues(const CustomPointDescriptor &point)
{
    return {storedText(point.name),        storedText(point.description), storedText(point.tcm),
            storedText(point.aka),         storedText(point.emotions),    QString::number(point.pointType),
            storedText(point.IsPosterior), QString::number(point.x),      QString::number(point.y)};
}

} // namespace

bool save(Database &db, CustomPointDescriptor &point, QString *error)
{
    StoreSupport::Transaction transaction(db, error);
    if (!transaction.begun())
        return false;
    bool update = false;
    // An id of 0 or less marks a point not stored yet. A positive id whose row is gone also leads
    // to an insert, and the point then receives a new id.
    if (point.id > 0) {
        const std::optional<bool> exists =
            StoreSupport::rowExists(db, "SELECT id FROM PointInfoCustom WHERE id = ?", point.id);
        // No value means that the lookup itself failed, which is not the same as a missing row;
        // going on would risk inserting a duplicate.
        if (!exists)
            return transaction.fail();
        update = *exists;
    }

    QVariantList values = columnValues(point);
    qint64 id = point.id;
    if (update) {
        // The id goes last because WHERE id = ? is the tenth placeholder, after the nine column
        // values.
        values << point.id;
        if (!db.execute("UPDATE PointInfoCustom SET name = ?, description = ?, tcm = ?, aka = ?, emotions = ?, "
                        "point_type = ?, is_posterior = ?, x_coord = ?, y_coord = ? WHERE id = ?",
                        values))
            return transaction.fail();
    } else {
        if (!db.execute("INSERT INTO PointInfoCustom (name, description, tcm, aka, emotions, point_type, "
                        "is_posterior, x_coord, y_coord) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        values))
            return transaction.fail();
        // Has to be read before any other insert on this connection, which would replace the
        // value.
        id = db.lastRowID();
    }
    if (!transaction.commit())
        return false;
    // Set only after the commit, so a failed save leaves the caller's point with its old id and a
    // later attempt starts from the same state.
    point.id = id;
    return true;
}

// An unreadable table and an unknown id both give no value, so the caller cannot tell them apart.
std::optional<CustomPointDescriptor> load(Database &db, qint64 id)
{
    const std::optional<RecordSet> rows =
        db.select("SELECT id, name, description, tcm, aka, emotions, point_type, is_posterior, x_coord, y_coord "
                  "FROM PointInfoCustom WHERE id = ?",
                  {id});
    if (!rows || rows->eof())
        return std::nullopt;
    CustomPointDescriptor point;
    point.id = rows->field(QStringLiteral("id")).integerValue();
    point.name = rows->field(QStringLiteral("name")).stringValue();
    point.description = rows->field(QStringLiteral("description")).stringValue();
    point.tcm = rows->field(QStringLiteral("tcm")).stringValue();
    point.aka = rows->field(QStringLiteral("aka")).stringValue();
    point.emotions = rows->field(QStringLiteral("emotions")).stringValue();
    point.pointType = rows->field(QStringLiteral("point_type")).integerValue();
    point.IsPosterior = rows->field(QStringLiteral("is_posterior")).stringValue();
    // Coordinates go through StoredPlace::of, here and for library points, instead of being read
    // as integers like the point type.
    point.x = StoredPlace::of(rows->field(QStringLiteral("x_coord")));
    point.y = StoredPlace::of(rows->field(QStringLiteral("y_coord")));
    point.isCustom = true;
    return point;
}

// The two halves are read independently, and either may be missing. A caller has to look at
// hasTexts and hasLocation before using the fields, since those of a missing half keep their
// defaults.
LibraryPoint libraryPoint(Database &txtDB, Database &imgLocDB, qint64 id)
{
    LibraryPoint point;
    const std::optional<RecordSet> texts =
        txtDB.select("SELECT name, description, tcm, aka, emotions FROM PointInfo WHERE id = ?", {id});
    if (texts && !texts->eof()) {
        point.hasTexts = true;
        point.name = texts->field(QStringLiteral("name")).stringValue();
        point.description = texts->field(QStringLiteral("description")).stringValue();
        point.tcm = texts->field(QStringLiteral("tcm")).stringValue();
        point.aka = texts->field(QStringLiteral("aka")).stringValue();
        point.emotions = texts->field(QStringLiteral("emotions")).stringValue();
    }
    const std::optional<RecordSet> location =
        imgLocDB.select("SELECT x_coord, y_coord, point_type, is_posterior FROM PointLoc WHERE id = ?", {id});
    if (location && !location->eof()) {
        point.hasLocation = true;
        point.x = StoredPlace::of(location->field(QStringLiteral("x_coord")));
        point.y = StoredPlace::of(location->field(QStringLiteral("y_coord")));
        point.pointType = location->field(QStringLiteral("point_type")).integerValue();
        point.isPosterior = location->field(QStringLiteral("is_posterior")).stringValue();
    }
    return point;
}

// Deleting an id that has no row still succeeds, because a DELETE that touches nothing is not an
// error in SQL.
bool remove(Database &db, qint64 id, QString *error)
{
    if (db.execute("DELETE FROM PointInfoCustom WHERE id = ?", {id}))
        return true;
    // The caller may pass null for error when it needs no message.
    if (error)
        *error = db.errorMessage();
    return false;
}

std::optional<bool> nameInUse(Database &txtDB, Database &customDB, const QString &name)
{
    // The same name is looked up in the library and among the user's points. Both statements give
    // their number under the column name count, so the results can be read alike.
    return StoreSupport::nameInUse(txtDB, "SELECT count(*) AS count FROM PointInfo WHERE name = ?", customDB,
                                   "SELECT count(*) AS count FROM PointInfoCustom WHERE name = ?", name);
}

} // namespace CustomPointStore

/*
 * Maps a protocol to its rows and back. `save` looks for the row to choose between update and
 * insert, then clears and refills the point links, so the id has to be settled before any link is
 * written. `remove` deletes the links and the row together, and `load` fills one structure from
 * either the custom or the built-in pair of tables. In the two writing functions the transaction
 * opens first and commits last, and the caller's protocol is changed only after the commit.
 */
#include "editors/CustomProtocolStore.h"

#include "editors/StoreSupport.h"

#include "platform/Database.h"

namespace CustomProtocolStore {

namespace {

using StoreSupport::storedText;

// The background columns: the view id of a surface that has points, else ''.
QVariant backgroundValue(bool hasPoints, qint64 id)
{
    // The literal is an empty text and not a null one, so the column receives '' and not NULL.
    return hasPoints ? QVariant(id) : QVariant(QStringLiteral(""));
}

QString textOf(const RecordSet &rows, const char *column)
{
    return rows.field(QString::fromLatin1(column)).stringValue();
}

} // namespace

bool save(Database &db, CustomProtocolDescriptor &protocol, QString *error)
{
    StoreSupport::Transaction transaction(db, error);
    if (!transaction.begun())
        return false;

    bool update = false;
    // An id of 0 or less goes straight to the insert. An id such as 12 whose row has been deleted
    // ends there too, and the protocol then takes the id the insert yields.
    if (protocol.ID > 0) {
        const std::optional<bool> exists =
            StoreSupport::rowExists(db, "SELECT id FROM ProtocolInfoCustom WHERE id = ?", protocol.ID);
        // No value means the lookup itself failed. Treating that as "no such row" could store the
        // protocol a second time.
        if (!exists)
            return transaction.fail();
        update = *exists;
    }
    // The order has to match the placeholders of both statements below; the update appends the id
    // as an eighth value for its WHERE.
    QVariantList values = {storedText(protocol.Name),
                           storedText(protocol.Description),
                           storedText(protocol.Causes),
                           storedText(protocol.Treatment),
                           storedText(protocol.Complications),
                           backgroundValue(protocol.hasAnteriorPoints, 1),
                           backgroundValue(protocol.hasPosteriorPoints, 2)};
    qint64 id = protocol.ID;
    if (update) {
        values << protocol.ID;
        if (!db.execute("UPDATE ProtocolInfoCustom SET name = ?, description = ?, causes = ?, treatment = ?, "
                        "complications = ?, ant_background_id = ?, post_background_id = ? WHERE id = ?",
                        values))
            return transaction.fail();
    } else {
        if (!db.execute("INSERT INTO ProtocolInfoCustom (name, description, causes, treatment, complications, "
                        "ant_background_id, post_background_id) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        values))
            return transaction.fail();
        // Read before the links are inserted, because those inserts move the last row id on.
        id = db.lastRowID();
    }

    // The old links go first, so points taken out or reordered in the editor leave nothing behind.
    if (!db.execute("DELETE FROM ProtocolToPointCustom WHERE protocol_id = ?", {id}))
        return transaction.fail();
    // The order of these inserts carries the order of the points, since `load` sorts custom links
    // by their id. Null entries are skipped without failing the save.
    for (const ListItemPtr &point : protocol.Points) {
        if (!point)
            continue;
        if (!db.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isSecondary, isCustom) "
                        "VALUES (?, ?, 0, ?)",
                        {id, point->ID, point->isCustom ? 1 : 0}))
            return transaction.fail();
    }
    if (!transaction.commit())
        return false;
    // Set only after the commit: when a new protocol fails to save it keeps id 0, and another
    // attempt inserts it afresh.
    protocol.ID = id;
    return true;
}

bool remove(Database &db, qint64 id, QString *error)
{
    StoreSupport::Transaction transaction(db, error);
    // The chain stops at the first step that fails, so the commit is reached only when both
    // deletes went through.
    if (transaction.begun() && db.execute("DELETE FROM ProtocolToPointCustom WHERE protocol_id = ?", {id}) &&
        db.execute("DELETE FROM ProtocolInfoCustom WHERE id = ?", {id}) && transaction.commit())
        return true;
    // A reason that is already recorded is kept; `fail` is called only when there is none yet.
    if (transaction.error().isEmpty())
        transaction.fail();
    return false;
}

std::optional<bool> nameInUse(Database &txtDB, Database &customDB, const QString &name)
{
    return StoreSupport::nameInUse(txtDB, "SELECT count(*) AS count FROM ProtocolInfo WHERE name = ?", customDB,
                                   "SELECT count(*) AS count FROM ProtocolInfoCustom WHERE name = ?", name);
}

std::optional<StoredProtocol> load(Database &db, qint64 id, bool custom)
{
    const std::optional<RecordSet> row =
        custom ? db.select("SELECT id, name, description, causes, treatment, complications FROM ProtocolInfoCustom "
                           "WHERE id = ?",
                           {id})
               : db.select("SELECT id, name, description, causes, treatment, complications FROM ProtocolInfo "
                           "WHERE id = ?",
                           {id});
    // Built-in links are read without an ORDER BY, so their order is whatever the database
    // returns.
    std::optional<RecordSet> links =
        custom
            ? db.select("SELECT point_id, isCustom FROM ProtocolToPointCustom WHERE protocol_id = ? ORDER BY id", {id})
            : db.select("SELECT point_id FROM ProtocolToPoint WHERE protocol_id = ?", {id});
    if (!row || !links)
        return std::nullopt;

    StoredProtocol stored;
    stored.found = !row->eof();
    if (stored.found) {
        stored.id = row->field(QStringLiteral("id")).integerValue();
        stored.name = textOf(*row, "name");
        stored.description = textOf(*row, "description");
        stored.causes = textOf(*row, "causes");
        stored.treatment = textOf(*row, "treatment");
        stored.complications = textOf(*row, "complications");
    }
    for (; !links->eof(); links->moveNext()) {
        const qint64 pointID = links->field(QStringLiteral("point_id")).integerValue();
        // `custom` is tested first because the built-in query selects no isCustom column.
        const bool customPoint = custom && links->field(QStringLiteral("isCustom")).integerValue() == 1;
        stored.points.push_back({pointID, customPoint});
    }
    return stored;
}

} // namespace CustomProtocolStore

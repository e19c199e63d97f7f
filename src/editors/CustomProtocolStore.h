#pragma once

#include "content/ListItem.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class Database;

// A custom protocol as the protocol editor holds it: its name and four texts,
// its included points (point items: `ID` and `isCustom` name the point) in the
// editor's order, its row id in ProtocolInfoCustom (0 until it is stored) and
// the surfaces its points lie on.
struct CustomProtocolDescriptor
{
    ListItemList Points;
    QString Name;
    qint64 ID = 0;
    QString Description;
    QString Causes;
    QString Treatment;
    QString Complications;
    bool hasAnteriorPoints = false;
    bool hasPosteriorPoints = false;
};

// The tables ProtocolInfoCustom (one row per custom protocol) and
// ProtocolToPointCustom (one row per included point, in the protocol's order)
// of the user's "custom.db", and the reads of a protocol, custom or built in,
// that the editor loads. Every statement binds its values; a save or a delete
// runs in one transaction, so a failure part way leaves every row as it was.
namespace CustomProtocolStore {

// Writes the protocol and all its point rows: a protocol with an id updates
// the row of that id, one without an id (or whose row is gone) becomes a new
// row; its point rows are rewritten whole. `ant_background_id` is 1 or '',
// `post_background_id` 2 or ''. False (with the database's reason in `error`)
// when a statement failed: nothing is changed, in the tables or in `protocol`.
bool save(Database &db, CustomProtocolDescriptor &protocol, QString *error = nullptr);

// Removes the protocol's point rows and its row together. False when a
// statement failed (then both stay).
bool remove(Database &db, qint64 id, QString *error = nullptr);

// Whether a built-in protocol of the text database (ProtocolInfo) or a custom
// protocol bears the name (without surrounding white space). No value when a
// table cannot be read: the caller must not take the name as free.
std::optional<bool> nameInUse(Database &txtDB, Database &customDB, const QString &name);

// One point row of a stored protocol.
struct PointLink
{
    qint64 pointID = 0;
    bool custom = false;
    bool operator==(const PointLink &) const = default;
};

// A stored protocol as the editor loads it.
struct StoredProtocol
{
    bool found = false; // the protocol's own row exists (its links are read either way)
    qint64 id = 0;
    QString name;
    QString description;
    QString causes;
    QString treatment;
    QString complications;
    std::vector<PointLink> points; // in stored order
};
// A custom protocol (ProtocolInfoCustom and ProtocolToPointCustom of `customDB`;
// a link is custom when its isCustom is 1) or a built-in one (ProtocolInfo and
// ProtocolToPoint of `txtDB`; every link built in). No value when a statement
// failed.
std::optional<StoredProtocol> load(Database &db, qint64 id, bool custom);

} // namespace CustomProtocolStore

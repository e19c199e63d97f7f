#pragma once

#include "layout/PointDescriptor.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// A custom point as the point editor holds it: a drawn point (id = its row in
// PointInfoCustom, 0 while it has none; x and y a pixel of its surface's ear
// background as shipped, never mirrored; the box set when the user places it)
// with its four texts, its point type (1, 2 or 3; 0 until the form sets it) and
// its surface ("1" posterior, "0" anterior).
struct CustomPointDescriptor : PointDescriptor
{
    QString description;
    QString tcm;
    QString aka;
    QString emotions;
    qint64 pointType = 0;
    QString IsPosterior;

    bool operator==(const CustomPointDescriptor &) const = default;
};

// The table PointInfoCustom of the user's "custom.db": one row per custom
// point, every value stored as text (numbers as decimal text, empty texts as
// '' never NULL), texts without surrounding white space. Every statement binds
// its values; a save runs in one transaction and leaves nothing half written.
namespace CustomPointStore {

// Writes the point: a point with an id updates the row of that id; a point
// without one, or whose row is gone, becomes a new row and takes its id. False
// (with the database's reason in `error`) when a statement failed: then
// nothing is changed, in the table or in `point`.
bool save(Database &db, CustomPointDescriptor &point, QString *error = nullptr);

// The stored point of that id (its box 0 x 0, its place read through
// StoredPlace); no value when there is no such row or it cannot be read. A
// save of it writes that place.
std::optional<CustomPointDescriptor> load(Database &db, qint64 id);

// A library point as the editor copies it: its texts (PointInfo of the text
// database) and its first location (PointLoc, its place read through
// StoredPlace), each when it has one.
struct LibraryPoint
{
    bool hasTexts = false;
    QString name;
    QString description;
    QString tcm;
    QString aka;
    QString emotions;
    bool hasLocation = false;
    qint64 x = 0;
    qint64 y = 0;
    qint64 pointType = 0;
    QString isPosterior;
};
LibraryPoint libraryPoint(Database &txtDB, Database &imgLocDB, qint64 id);

// Removes the row of that id. False when the statement failed.
bool remove(Database &db, qint64 id, QString *error = nullptr);

// Whether a library point (PointInfo of the text database) or a custom point
// bears the name, both compared without surrounding white space and with
// letter case. No value when either table cannot be read: the caller must not
// take the name as free.
std::optional<bool> nameInUse(Database &txtDB, Database &customDB, const QString &name);

} // namespace CustomPointStore

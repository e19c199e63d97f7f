#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class Database;

// What the editors' hover asks the content databases. Every value is bound; a
// statement that fails reads as no rows.
namespace HoverQueries {

// The library points whose clickable area (table `pixels`) holds the pixel
// at (column, row) of the main window's wide picture and that have exactly one
// location (PointLoc) on the surface shown, in the order the table gives them.
std::vector<qint64> pointsOnSurfaceAt(Database &pixelDB, Database &imgLocDB, qint64 column, qint64 row, bool posterior);

// The name of a library point (PointInfo of the current language); no value
// when it has no row there or the table cannot be read.
std::optional<QString> libraryPointName(Database &txtDB, qint64 id);

} // namespace HoverQueries

#pragma once

#include "editors/CustomPointStore.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// What the protocol editor's preview reads of an included point. Every value
// is bound; a statement that fails reads as no row.
namespace PreviewPoints {

// The point as the preview draws it: its location, type and surface (its
// PointInfoCustom row for one of the user's points, its first PointLoc row for
// a library point) and its name (empty when it has none), with a 20 x 20 box
// around the location. No value when the point has no location.
std::optional<CustomPointDescriptor> describe(Database &customDB, Database &imgLocDB, Database &txtDB, qint64 id,
                                              bool custom);

// The picture id of a library area point (PointInfo.image_id); empty when it has none.
QString areaPictureID(Database &txtDB, qint64 id);

} // namespace PreviewPoints

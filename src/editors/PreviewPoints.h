#pragma once

#include "editors/CustomPointStore.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// What the protocol editor's preview reads of an included point. Every value
// is bound; a statement that fails reads as no row.
namespace PreviewPoints {

// An included point as the preview draws it.
struct PreviewPoint
{
    // Its location, type and surface (its PointInfoCustom row for one of the
    // user's points, its first PointLoc row for a library point; the place read
    // through StoredPlace) and its name (empty when it has none), with a
    // 20 x 20 box around the location.
    CustomPointDescriptor point;
    // A library point's picture id (PointInfo.image_id), the picture an area
    // point lays over the ear; empty when it has none.
    QString areaPictureID;
};
// No value when the point has no location.
std::optional<PreviewPoint> describe(Database &customDB, Database &imgLocDB, Database &txtDB, qint64 id, bool custom);

} // namespace PreviewPoints

/*
 * Gathers what the preview needs about one included point. A custom point comes whole from a
 * single row of customDB, while a library point takes its place from imgLocDB and then its name
 * and picture id from txtDB under the same id.
 */
#include "editors/PreviewPoints.h"

#include "layout/StoredPlace.h"
#include "platform/Database.h"

namespace PreviewPoints {

std::optional<PreviewPoint> describe(Database &customDB, Database &imgLocDB, Database &txtDB, qint64 id, bool custom)
{
    const std::optional<RecordSet> location =
        custom ? customDB.select(
                     "SELECT x_coord, y_coord, point_type, is_posterior, name FROM PointInfoCustom WHERE id = ?", {id})
               : imgLocDB.select("SELECT x_coord, y_coord, point_type, is_posterior FROM PointLoc WHERE id = ?", {id});
    // A failed select and an empty result end the lookup alike, and this must come before the
    // field reads below.
    if (!location || location->eof())
        return std::nullopt;
    PreviewPoint described;
    CustomPointDescriptor &point = described.point;
    point.id = id;
    point.isCustom = custom;
    point.x = StoredPlace::of(location->field(QStringLiteral("x_coord")));
    point.y = StoredPlace::of(location->field(QStringLiteral("y_coord")));
    point.width = point.height = 20;
    point.pointType = location->field(QStringLiteral("point_type")).integerValue();
    point.IsPosterior = location->field(QStringLiteral("is_posterior")).stringValue();
    if (custom) {
        point.name = location->field(QStringLiteral("name")).stringValue();
    } else {
        const std::optional<RecordSet> info = txtDB.select("SELECT name, image_id FROM PointInfo WHERE id = ?", {id});
        // Missing text does not reject a library point: its location is already known, so it is
        // still returned.
        if (info && !info->eof()) {
            point.name = info->field(QStringLiteral("name")).stringValue();
            described.areaPictureID = info->field(QStringLiteral("image_id")).stringValue();
        }
    }
    return described;
}

} // namespace PreviewPoints

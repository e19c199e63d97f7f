#include "editors/PointEditorRules.h"

namespace PointEditorRules {

std::optional<qint64> pointTypeOfRow(int row)
{
    if (row < 0 || row > 2)
        return std::nullopt;
    return row + 1;
}

std::optional<int> rowOfPointType(qint64 pointType)
{
    if (pointType < 1 || pointType > 3)
        return std::nullopt;
    return int(pointType - 1);
}

EarCanvasRules::ButtonPictures showAllPictures(bool allPointsShown)
{
    if (allPointsShown)
        return {QStringLiteral("edit_hide_all"), QStringLiteral("edit_hide_all_over")};
    return {QStringLiteral("edit_show_all"), QStringLiteral("edit_show_all_over")};
}

} // namespace PointEditorRules

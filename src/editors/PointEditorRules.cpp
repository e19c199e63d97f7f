/*
 * Answers the point editor's questions from its arguments alone and keeps no state. The save check
 * runs the shared name rules before it looks at the placement, and the two type conversions undo
 * each other over rows 0 to 2 and types 1 to 3.
 */
#include "editors/PointEditorRules.h"

#include "editors/EditorRules.h"

namespace PointEditorRules {

QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse, bool placed,
                    const QString &failureKey)
{
    if (const QString refusal = EditorRules::nameRefusal(name, id, nameInUse, failureKey); !refusal.isEmpty())
        return refusal;
    if (!placed)
        return QStringLiteral("PLEASE_CLICK_ON_THE_EAR_TO_PLACE_THE_POINT");
    return QString();
}

std::optional<qint64> pointTypeOfRow(int row)
{
    // Row -1 gives no value here; without the check it would become type 0.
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

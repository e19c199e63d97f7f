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

QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    const QString &failureKey)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME");
    if (id < 1) {
        const std::optional<bool> used = nameInUse();
        if (!used)
            return failureKey;
        if (*used)
            return QStringLiteral("SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT");
    }
    return QString();
}

Pictures showAllPictures(bool allPointsShown)
{
    if (allPointsShown)
        return {QStringLiteral("edit_hide_all"), QStringLiteral("edit_hide_all_over")};
    return {QStringLiteral("edit_show_all"), QStringLiteral("edit_show_all_over")};
}

} // namespace PointEditorRules

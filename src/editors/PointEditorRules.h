#pragma once

#include "editors/EarCanvasRules.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The point editor's rules, free of widgets: what a save is refused for, the
// point-type rows and the pictures of its show/hide-all button.
namespace PointEditorRules {

// What a save is refused for, as the message key shown; empty when it may go
// on. In this order: the name's refusals (`EditorRules::nameRefusal`); a
// point that was never placed on the ear (a new point before its first click,
// where it would be stored at 0, 0).
QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse, bool placed,
                    const QString &failureKey);

// The type pop-up lists "RAISED_OR_DEEP_SURFACE_POINT", "HIDDEN_SURFACE_POINT"
// and "COVERED_SURFACE_POINT" in this order; row r stands for type r + 1 (the
// circle, the triangle and the square), both ways.
inline constexpr const char *PointTypeKeys[] = {"RAISED_OR_DEEP_SURFACE_POINT", "HIDDEN_SURFACE_POINT",
                                                "COVERED_SURFACE_POINT"};
// The type of a row; no value for a row that is not one of the three.
std::optional<qint64> pointTypeOfRow(int row);
// The row of a type; no value for a type other than 1, 2 and 3.
std::optional<int> rowOfPointType(qint64 pointType);

// The show/hide-all button offers the state not in force.
EarCanvasRules::ButtonPictures showAllPictures(bool allPointsShown);

} // namespace PointEditorRules

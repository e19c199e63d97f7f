#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The point editor's rules, free of widgets: the point-type rows, the order of
// the save's checks and the pictures of its buttons.
namespace PointEditorRules {

// The type pop-up lists "RAISED_OR_DEEP_SURFACE_POINT", "HIDDEN_SURFACE_POINT"
// and "COVERED_SURFACE_POINT" in this order; row r stands for type r + 1 (the
// circle, the triangle and the square), both ways.
inline constexpr const char *PointTypeKeys[] = {"RAISED_OR_DEEP_SURFACE_POINT", "HIDDEN_SURFACE_POINT",
                                                "COVERED_SURFACE_POINT"};
// The type of a row; no value for a row that is not one of the three.
std::optional<qint64> pointTypeOfRow(int row);
// The row of a type; no value for a type other than 1, 2 and 3.
std::optional<int> rowOfPointType(qint64 pointType);

// What a save is refused for, as the message key shown; empty when it may go
// on. In this order: a name that is blank once trimmed; for a point that has
// no row yet, a name in use ("name in use" asked only then, and a check that
// could not be made refuses with `failureKey`).
QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    const QString &failureKey);

// The English pictures of a button in a state: normal, then mouse-over.
struct Pictures
{
    QString icon;
    QString over;
};
// The show/hide-all button offers the state not in force.
Pictures showAllPictures(bool allPointsShown);

} // namespace PointEditorRules

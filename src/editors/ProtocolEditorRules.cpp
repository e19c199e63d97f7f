/*
 * Holds the protocol editor's decisions as stateless functions of their arguments. Painting and
 * clicking share the same indent and icon width, so the area that takes a click follows the place
 * where the icon is drawn.
 */
#include "editors/ProtocolEditorRules.h"

#include "editors/EditorRules.h"

#include "layout/PointMapper.h"

#include <cmath>

namespace ProtocolEditorRules {

QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    size_t pointCount, const QString &failureKey)
{
    if (const QString refusal = EditorRules::nameRefusal(name, id, nameInUse, failureKey); !refusal.isEmpty())
        return refusal;
    if (pointCount == 0)
        return QStringLiteral("SORRY_YOU_NEED_TO_ADD_POINTS_TO_SAVE");
    return QString();
}

QColor includedRowBackground(qint64 row)
{
    return row % 2 == 1 ? QColor(240, 240, 255) : QColor(255, 255, 255);
}

QColor libraryRowBackground(qint64 row, LibraryRow kind)
{
    // Rows count from 0, so the first tinted row is the second one.
    if (row % 2 == 1) {
        if (kind == LibraryRow::Point)
            return QColor(240, 240, 255);
        if (kind == LibraryRow::Protocol)
            return QColor(240, 255, 240);
    }
    return QColor(255, 255, 255);
}

QColor customItemColour()
{
    return QColor(20, 20, 200);
}

int iconTop(int cellHeight, int iconHeight)
{
    // Halves are cut towards zero: a cell of 22 with an icon of 15 gives 3.5, so the top is 3.
    return int(std::trunc(double(cellHeight) / 2 - double(iconHeight) / 2));
}

int textLeft(int iconWidth)
{
    return iconWidth + IndentWidth + TextGap;
}

bool onIcon(qint64 x, int iconWidth)
{
    // The indent left of the icon counts too: with an icon 12 wide, x from 0 to 20 hits, and the
    // text starts at 23.
    return x <= qint64(iconWidth) + IndentWidth;
}

std::optional<QColor> markerFill(qint64 pointType)
{
    // The main window's markers of the three kinds; an area point has none.
    if (pointType < 1 || pointType > 3)
        return std::nullopt;
    return PointMapper::markerColour(pointType, 0);
}

} // namespace ProtocolEditorRules

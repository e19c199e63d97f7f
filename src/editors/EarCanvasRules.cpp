/*
 * Computes where the editors' ear picture, markers and hover label go, from plain numbers and
 * without any state. A mouse position passes through `placement` and `pixelAt` to become a picture
 * pixel, which the hit tests can compare with boxes given by their centre. Placement, table
 * margin, marker boxes and the label's horizontal position are taken from the main canvas's rules,
 * so a change there shows up here as well.
 */
#include "editors/EarCanvasRules.h"

#include "mainwindow/CanvasRules.h"

#include "composer/CompositionRules.h"
#include "layout/PointMapper.h"

#include <algorithm>
#include <cmath>

namespace EarCanvasRules {

namespace {

// A whole number from a computed value that may lie far outside any canvas.
qint64 truncated(double value)
{
    // NaN and infinity give 0. The clamp below is needed because converting a double beyond the
    // 64-bit range is undefined in C++.
    if (!std::isfinite(value))
        return 0;
    return qint64(std::clamp(std::trunc(value), -1e15, 1e15));
}

} // namespace

std::optional<DisplayRules::Placement> placement(qint64 canvasWidth, qint64 canvasHeight, qint64 pictureWidth,
                                                 qint64 pictureHeight, qint64 zoom, qint64 offsetX, qint64 offsetY)
{
    DisplayRules::PlacementInput in;
    in.targetWidth = double(canvasWidth);
    in.targetHeight = double(canvasHeight);
    in.pictureWidth = double(pictureWidth);
    in.pictureHeight = double(pictureHeight);
    in.zoom = zoom;
    in.offsetX = offsetX;
    in.offsetY = offsetY;
    return DisplayRules::placePicture(in);
}

Pixel pixelAt(const DisplayRules::Placement &placement, qint64 pictureWidth, qint64 pictureHeight, qint64 x, qint64 y)
{
    // Written as "not greater than 0" so that a NaN size is turned away along with zero and
    // negative ones; the divisions below rely on it.
    if (pictureWidth < 1 || pictureHeight < 1 || !(placement.width > 0) || !(placement.height > 0))
        return {};
    // With the picture drawn at x = -10.5 and 250 pixels spread over 500, mouse x 100 gives 110.5,
    // cut to 110, and then column 55. One canvas pixel left of the picture gives -0.5, which is
    // cut to column 0 and not -1.
    const double dx = std::trunc(double(x) - placement.x);
    const double dy = std::trunc(double(y) - placement.y);
    return {truncated(dx / (placement.width / double(pictureWidth))),
            truncated(dy / (placement.height / double(pictureHeight)))};
}

qint64 pixelTableMargin(qint64 backgroundWidth)
{
    return CompositionRules::canvasGeometry(backgroundWidth, true).leftEdge;
}

ButtonPictures surfaceButtonPictures(bool showingPosterior)
{
    if (showingPosterior)
        return {QStringLiteral("anterior_icon"), QStringLiteral("anterior_over")};
    return {QStringLiteral("posterior_icon"), QStringLiteral("posterior_over")};
}

MarkerShape markerShape(qint64 pointType)
{
    switch (pointType) {
    case 1:
        return MarkerShape::Circle;
    case 2:
        return MarkerShape::Triangle;
    case 3:
        return MarkerShape::Square;
    default:
        return MarkerShape::None;
    }
}

// The editors' markers have the size of the main canvas's (PointMapper's
// markers of point width 10).
constexpr qint64 MarkerPointWidth = 10;

QRectF markerBox(qint64 x, qint64 y)
{
    const MarkerBox box = PointMapper::markerBox(x, y, 1, MarkerPointWidth);
    return QRectF(double(box.x), double(box.y), double(box.width), double(box.height));
}

QPolygonF markerTriangle(qint64 x, qint64 y)
{
    // Drawn from the box, whose edges fit the 64-bit numbers wherever the centre lies.
    const MarkerBox box = PointMapper::markerBox(x, y, 2, MarkerPointWidth);
    const double left = double(box.x), top = double(box.y), side = double(box.width);
    // For a centre of (50, 50) the box starts at (37, 37) with side 26, which gives (37, 63), (50,
    // 37) and (63, 63).
    return QPolygonF({QPointF(left, top + side), QPointF(left + side / 2, top), QPointF(left + side, top + side)});
}

bool insideEditedPoint(qint64 x, qint64 y, qint64 width, qint64 height, qint64 px, qint64 py)
{
    // Width 5 around x 10 reaches from 7.5 to 12.5 and holds pixels 8 to 12; whole-number halves
    // would lose pixel 12. With width 4 the open right edge leaves exactly 8 to 11.
    const double halfW = double(width) / 2, halfH = double(height) / 2;
    return double(x) - halfW <= double(px) && double(px) < double(x) + halfW && double(y) - halfH <= double(py) &&
           double(py) < double(y) + halfH;
}

bool insideCentredBox(qint64 x, qint64 y, qint64 width, qint64 height, qint64 px, qint64 py)
{
    // Both edges are open, so width 4 around x 10 holds only 9, 10 and 11, one pixel fewer than in
    // `insideEditedPoint`.
    const double halfW = double(width) / 2, halfH = double(height) / 2;
    return double(x) - halfW < double(px) && double(px) < double(x) + halfW && double(y) - halfH < double(py) &&
           double(py) < double(y) + halfH;
}

QString pixelTableTitle(const QString &current, const QString &name, const QString &shown)
{
    // Take A and B, tested in that order, both under the mouse. While A is shown, A equals the
    // title shown and gives way to B; while B is shown, A differs from it and stays.
    return current.isEmpty() || current == shown ? name : current;
}

Label hoverLabel(qint64 x, qint64 y, qint64 textWidth, double textHeight, double ascent, qint64 canvasWidth)
{
    Label label;
    label.textLeft = CanvasRules::bubbleLeft(x, textWidth, canvasWidth);
    label.baseline = y - 20;
    // The text reaches up from its baseline by the ascent. For mouse y 100, ascent 12 and height
    // 16, the baseline is 80 and the box runs from 63 to 89.
    label.box = QRectF(double(label.textLeft - 5), double(label.baseline) - ascent - 5, double(textWidth + 10),
                       textHeight + 10);
    return label;
}

} // namespace EarCanvasRules

#pragma once

#include "layout/PointDescriptor.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The ear canvas's input arithmetic, free of widgets: the zoom buttons, the
// Shift-drag zoom, the pan, the drag redraw throttle, and the hit tests of the
// click and the hover (canvas to picture pixel, the box test, the column of
// the pixel table, the name bubble's place).
namespace CanvasRules {

// ---- zoom and pan ----

// The slider's value after the zoom-in button: ten levels more, at most the maximum.
qint64 zoomInValue(qint64 value, qint64 maximum);
// The slider's value after the zoom-out button: ten levels less while that
// stays above the minimum, else the minimum.
qint64 zoomOutValue(qint64 value, qint64 minimum);

// The slider's value after a Shift-drag event at (x, y): a tenth of the
// distance from the press point added, or taken off when the pointer moved
// left since the last handled drag event (in floating point, truncated).
qint64 shiftDragZoomValue(qint64 value, qint64 mouseDownX, qint64 mouseDownY, qint64 lastDragX, qint64 x, qint64 y);

struct Offsets
{
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const Offsets &) const = default;
};
// The pan offsets after a drag to (x, y): the picture follows the pointer
// from where it stood at the press. Not limited: the renderer keeps the
// picture in view.
Offsets panOffsets(qint64 mouseDownX, qint64 mouseDownY, qint64 startOriginX, qint64 startOriginY, qint64 x, qint64 y);

// Drag redraws are at least this far apart, in microseconds.
inline constexpr double DragRedrawInterval = 100000;
// Whether a drag event may redraw: strictly more than the interval since the
// end of the last drag redraw.
bool dragRedrawDue(double nowMicroseconds, double lastDrawMicroseconds);

// ---- hit tests ----

struct PicturePixel
{
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const PicturePixel &) const = default;
};

// The picture pixel under a canvas position, through the rectangle where the
// picture was drawn last: (X - drawX) / (drawWidth / pictureWidth), likewise
// for y, each truncated toward zero. No value while nothing was drawn (a drawn
// or picture width or height below 1).
std::optional<PicturePixel> canvasToPicture(qint64 canvasX, qint64 canvasY, qint64 drawX, qint64 drawY,
                                            qint64 drawWidth, qint64 drawHeight, qint64 pictureWidth,
                                            qint64 pictureHeight);

// Whether a picture pixel lies strictly inside a point's box.
bool insideBox(const PointDescriptor &box, const PicturePixel &pixel);

// The column to look up in the pixel table, whose columns count in the
// unmirrored picture: the picture's width minus the column on a mirrored view.
qint64 pixelTableColumn(qint64 pictureColumn, qint64 pictureWidth, bool flipped);

// Whether a click or a move is hit-tested: pictures whose points carry no
// labels, that is more than 20 boxes, and interactive maps.
inline constexpr size_t LabelledPointLimit = 20;
bool hitTestApplies(size_t boxCount, bool interactiveMap);

// The first box of a library point with this id (pixel rows name library
// points only); no value when none.
std::optional<size_t> firstLibraryBox(const std::vector<PointDescriptor> &boxes, qint64 pointID);

// What a click found under the mouse. The box test comes first, box by box;
// then the pixel rows, each naming the first library box of its point. Every
// point is listed once, in the order it was first found (a point found by
// its box and by its pixel rows, or by several rows, is described once).
struct FoundPoint
{
    qint64 id = 0;
    bool custom = false;
    QString name; // the name its box carries
    bool operator==(const FoundPoint &) const = default;
};
struct ClickFindings
{
    bool hit = false;
    std::vector<FoundPoint> points;
    // The last box hit names the bubble; with none, the first pixel row that
    // names a drawn point does.
    QString bubble;
    // The id of every box hit, in box order.
    std::vector<qint64> boxIDs;
};
ClickFindings pointsUnderClick(const std::vector<PointDescriptor> &boxes, const PicturePixel &pixel,
                               const std::vector<qint64> &pixelRowIDs);

// The left edge of the name bubble's text: right of the pointer, else left of
// it, else centred on the canvas.
qint64 bubbleLeft(qint64 canvasX, qint64 textWidth, qint64 canvasWidth);

} // namespace CanvasRules

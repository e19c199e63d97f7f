/*
 * Computes zoom values, pan offsets, redraw timing, hit tests and the bubble position for a
 * picture on a canvas. No function keeps state: the caller passes in the press point, starting
 * offsets and last draw time with each call. For a click, canvasToPicture yields the picture pixel
 * that pointsUnderClick tests against the boxes, merging in the ids of the pixel rows it is given.
 */
#include "mainwindow/CanvasRules.h"

#include <algorithm>
#include <cmath>

namespace CanvasRules {

// ---- zoom and pan ----

qint64 zoomInValue(qint64 value, qint64 maximum)
{
    // With a maximum of 100, 85 becomes 95 and 95 becomes 100; a value already above the maximum
    // drops to it.
    return value < maximum - 10 ? value + 10 : maximum;
}

qint64 zoomOutValue(qint64 value, qint64 minimum)
{
    return minimum + 10 < value ? value - 10 : minimum;
}

qint64 shiftDragZoomValue(qint64 value, qint64 mouseDownX, qint64 mouseDownY, qint64 lastDragX, qint64 x, qint64 y)
{
    const double dx = double(x - mouseDownX), dy = double(y - mouseDownY);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Only horizontal movement picks the sign, so a purely vertical move zooms in; 30 across and
    // 40 down from the press point is distance 50, a step of 5.
    const double step = lastDragX - x > 0 ? -distance / 10 : distance / 10;
    const double result = std::trunc(double(value) + step);
    // Beyond any slider's range; the slider keeps its own limits.
    if (!std::isfinite(result) || std::fabs(result) > 1e15)
        return value;
    return qint64(result);
}

Offsets panOffsets(qint64 mouseDownX, qint64 mouseDownY, qint64 startOriginX, qint64 startOriginY, qint64 x, qint64 y)
{
    // Pressed at 100 with offset 5, a drag to 130 gives -25: a smaller offset moves the picture
    // right, with the pointer.
    return {mouseDownX + startOriginX - x, mouseDownY + startOriginY - y};
}

bool dragRedrawDue(double nowMicroseconds, double lastDrawMicroseconds)
{
    return nowMicroseconds - lastDrawMicroseconds > DragRedrawInterval;
}

// ---- hit tests ----

std::optional<PicturePixel> canvasToPicture(qint64 canvasX, qint64 canvasY, qint64 drawX, qint64 drawY,
                                            qint64 drawWidth, qint64 drawHeight, qint64 pictureWidth,
                                            qint64 pictureHeight)
{
    // Sizes of at least 1 keep both scales above zero, so the divisions below are defined.
    if (drawWidth < 1 || drawHeight < 1 || pictureWidth < 1 || pictureHeight < 1)
        return std::nullopt;
    const double scaleX = double(drawWidth) / double(pictureWidth);
    const double scaleY = double(drawHeight) / double(pictureHeight);
    const double px = std::trunc(double(canvasX - drawX) / scaleX);
    const double py = std::trunc(double(canvasY - drawY) / scaleY);
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e15 || std::fabs(py) > 1e15)
        return std::nullopt;
    return PicturePixel{qint64(px), qint64(py)};
}

bool insideBox(const PointDescriptor &box, const PicturePixel &pixel)
{
    // Edges are excluded: x 10 with width 5 accepts 11 to 14, and a width of 1 accepts nothing.
    return box.x < pixel.x && pixel.x < box.x + box.width && box.y < pixel.y && pixel.y < box.y + box.height;
}

qint64 pixelTableColumn(qint64 pictureColumn, qint64 pictureWidth, bool flipped)
{
    return flipped ? pictureWidth - pictureColumn : pictureColumn;
}

bool hitTestApplies(size_t boxCount, bool interactiveMap)
{
    return boxCount > LabelledPointLimit || interactiveMap;
}

std::optional<size_t> firstLibraryBox(const std::vector<PointDescriptor> &boxes, qint64 pointID)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].id == pointID && !boxes[i].isCustom)
            return i;
    }
    return std::nullopt;
}

ClickFindings pointsUnderClick(const std::vector<PointDescriptor> &boxes, const PicturePixel &pixel,
                               const std::vector<qint64> &pixelRowIDs)
{
    ClickFindings found;
    auto add = [&found](qint64 id, bool custom, const QString &name) {
        const bool listed = std::any_of(found.points.begin(), found.points.end(), [&](const FoundPoint &point) {
            // A library point and a custom point may share an id, so both parts must match.
            return point.id == id && point.custom == custom;
        });
        if (!listed)
            found.points.push_back({id, custom, name});
    };
    for (const PointDescriptor &box : boxes) {
        if (!insideBox(box, pixel))
            continue;
        found.hit = true;
        add(box.id, box.isCustom, box.name);
        found.bubble = box.name;
        // Unlike the points, these ids are not checked for duplicates.
        found.boxIDs.push_back(box.id);
    }
    for (qint64 id : pixelRowIDs) {
        const std::optional<size_t> index = firstLibraryBox(boxes, id);
        // A row whose point has no library box is not a hit.
        if (!index)
            continue;
        found.hit = true;
        const QString &name = boxes[*index].name;
        if (found.bubble.isEmpty())
            found.bubble = name;
        add(id, false, name);
    }
    return found;
}

qint64 bubbleLeft(qint64 canvasX, qint64 textWidth, qint64 canvasWidth)
{
    qint64 left = canvasX + 10;
    if (canvasWidth - left < textWidth) {
        // Canvas 300, text 80, pointer 250: 260 leaves only 40, so the text starts at 150.
        left = canvasX - textWidth - 20;
        if (left < 1)
            left = qint64(std::trunc(double(canvasWidth) / 2 - double(textWidth) / 2));
    }
    return left;
}

} // namespace CanvasRules

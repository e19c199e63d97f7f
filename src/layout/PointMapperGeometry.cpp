// The pure geometry of the point-label layout: frame, centroid, quadrant
// split, y-sort, label columns and the untangling of leader lines.

#include "PointMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Real-valued positions become pixels by truncation toward zero.
qint64 toPixel(double value)
{
    return static_cast<qint64>(value);
}

} // namespace

LayoutFrame PointMapper::layoutFrame(qint64 pictureWidth, qint64 pictureHeight)
{
    LayoutFrame frame;
    frame.left = toPixel(double(pictureWidth) / 4);
    frame.top = toPixel(double(pictureHeight) / 4);
    frame.width = toPixel(double(pictureWidth) - 2 * (double(pictureWidth) / 4));
    frame.height = toPixel(double(pictureHeight) - 2 * (double(pictureHeight) / 4));
    return frame;
}

LayoutOrigin PointMapper::centroid(const PointInfoList &points)
{
    LayoutOrigin origin;
    if (points.empty())
        return origin;
    qint64 sumX = 0;
    qint64 sumY = 0;
    for (const PointInfoRef &point : points) {
        sumX += point->x_coord;
        sumY += point->y_coord;
    }
    const auto count = qint64(points.size());
    // Integer division truncates toward zero, as the real quotient would be.
    origin.x = sumX / count;
    origin.y = sumY / count;
    return origin;
}

int PointMapper::quadrantOf(qint64 x, qint64 y, const LayoutOrigin &origin)
{
    const qint64 dx = x - origin.x;
    const qint64 dy = origin.y - y; // upwards
    if (dx >= 0)
        return dy >= 0 ? TopRight : BottomRight;
    return dy >= 0 ? TopLeft : BottomLeft;
}

QuadrantLists PointMapper::splitIntoQuadrants(const PointInfoList &points, const LayoutOrigin &origin)
{
    QuadrantLists lists;
    for (const PointInfoRef &point : points)
        lists[quadrantOf(point->x_coord, point->y_coord, origin)].push_back(point);
    return lists;
}

bool PointMapper::isCapitalisedID(qint64 id)
{
    static constexpr qint64 ids[] = {8, 67, 152, 153, 156, 198, 223, 242, 249, 276};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

PointInfoList &PointMapper::sortByYValue(PointInfoList &list, const QString &order)
{
    const bool ascending = order == QLatin1String("asc");
    if (!ascending && order != QLatin1String("desc"))
        return list;
    if (list.size() < 2)
        return list;
    // Exchanges against the element now at position i, pass after pass, until
    // a pass exchanges nothing; equal values are never exchanged with each
    // other but may still change their order through a third element.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const bool outOfOrder =
                    ascending ? list[j]->y_coord < list[i]->y_coord : list[i]->y_coord < list[j]->y_coord;
                if (outOfOrder) {
                    std::swap(list[i], list[j]);
                    exchanged = true;
                }
            }
        }
    }
    return list;
}

qint64 PointMapper::labelRow(qint64 index, qint64 count, const LabelColumn &column)
{
    const double n = double(count);
    const double i = double(index);
    const double originY = double(column.originY);
    switch (column.quadrant) {
    case TopRight:
    case TopLeft:
        // The band from the top edge down to the origin's row.
        if (count >= 3)
            return toPixel((originY / n) * (i + 0.5));
        return toPixel((originY / (n + 1)) * (i + 1));
    case BottomLeft:
    case BottomRight: {
        // The band from the origin's row down to the bottom edge; with three
        // or more labels the first sits on the origin's row itself.
        const double band = double(column.pictureHeight) - originY;
        if (count >= 3)
            return toPixel((band / n) * (i + 0) + originY);
        return toPixel((band / (n + 1)) * (i + 1) + originY);
    }
    default:
        return 0;
    }
}

PointInfoList &PointMapper::CalculateLabelCoords(PointInfoList &list, const LabelColumn &column)
{
    const auto count = qint64(list.size());
    const bool known = column.quadrant >= TopRight && column.quadrant <= BottomRight;
    const bool rightColumn = column.quadrant == TopRight || column.quadrant == BottomRight;
    const qint64 labelX = !known ? 0 : rightColumn ? column.pictureWidth - column.inset : column.inset;
    for (qint64 i = 0; i < count; ++i) {
        PointInfo &point = *list[std::size_t(i)];
        point.labelX = labelX;
        point.labelY = labelRow(i, count, column);
    }
    return list;
}

double PointMapper::lineMagnitude(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

bool PointMapper::DetectNearMiss(qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 px, qint64 py, qint64 pointWidth)
{
    const qint64 dx = x2 - x1;
    const qint64 dy = y2 - y1;
    const qint64 squaredLength = dx * dx + dy * dy;
    if (squaredLength == 0)
        return false;
    const double distance = double(std::llabs(dx * (y1 - py) - (x1 - px) * dy)) / std::sqrt(double(squaredLength));
    // The foot of the perpendicular, 0 at the first end and 1 at the second;
    // the squared length is taken exactly so that an end is exactly 0 or 1.
    const double u = double((px - x1) * dx + (py - y1) * dy) / double(squaredLength);
    if (u < 0 || u > 1)
        return false;
    return distance <= double(pointWidth + 3);
}

int PointMapper::DetectSegmentIntersection(qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 x3, qint64 y3, qint64 x4,
                                           qint64 y4, qint64 &ix, qint64 &iy)
{
    const double ax = double(x2 - x1);
    const double ay = double(y2 - y1);
    const double bx = double(x4 - x3);
    const double by = double(y4 - y3);
    const double d = ax * by - ay * bx;
    if (d == 0)
        return 0;
    const double cx = double(x3 - x1);
    const double cy = double(y3 - y1);
    const double u = (cx * by - cy * bx) / d;
    if (u < 0 || u > 1)
        return 0;
    const double v = (cx * ay - cy * ax) / d;
    if (v < 0 || v > 1)
        return 0;
    ix = toPixel(double(x1) + u * ax);
    iy = toPixel(double(y1) + u * ay);
    return 1;
}

namespace {

// Two leader lines conflict when they cross or one runs over the other's point.
bool leadersConflict(const PointInfo &p, const PointInfo &q, qint64 pointWidth)
{
    qint64 ix = 0;
    qint64 iy = 0;
    if (PointMapper::DetectSegmentIntersection(p.x_coord, p.y_coord, p.labelX, p.labelY, q.x_coord, q.y_coord, q.labelX,
                                               q.labelY, ix, iy) == 1)
        return true;
    if (PointMapper::DetectNearMiss(q.x_coord, q.y_coord, q.labelX, q.labelY, p.x_coord, p.y_coord, pointWidth))
        return true;
    return PointMapper::DetectNearMiss(p.x_coord, p.y_coord, p.labelX, p.labelY, q.x_coord, q.y_coord, pointWidth);
}

} // namespace

PointInfoList &PointMapper::attemptToRemoveIntersections(PointInfoList &list, const LabelColumn &column,
                                                         qint64 highestPointIndex, qint64 pointWidth)
{
    if (list.empty())
        return list;
    CalculateLabelCoords(list, column);
    if (list.size() < 2)
        return list;

    // After an exchange the scan starts again from the top, but only so often:
    // later exchanges just end the pass for their entry, so the loop ends.
    qint64 exchanges = 0;
    const auto last = qint64(list.size()) - 1;
    for (qint64 i = 0; i <= last; ++i) {
        for (qint64 j = i + 1; j <= last; ++j) {
            if (!leadersConflict(*list[std::size_t(i)], *list[std::size_t(j)], pointWidth))
                continue;
            std::swap(list[std::size_t(i)], list[std::size_t(j)]);
            ++exchanges;
            const bool restart = exchanges < highestPointIndex;
            CalculateLabelCoords(list, column);
            if (restart)
                i = -1;
            break;
        }
    }
    return list;
}

/*
 * Lays out points on a picture and draws them with markers and labels. mapPoints() checks the
 * input, layOutQuadrants() works out the geometry, separateLabels() moves labels apart, and
 * drawLayout() draws the four quadrants in turn. The steps pass on the same shared point records,
 * so a label text or place written by one is what the next one reads. A picture must be set before
 * the text size, the mirroring or the layout; without one these change nothing.
 */
#include "PointMapper.h"

#include "i18n/Strings.h"
#include "platform/Log.h"

#include <cstdlib>

namespace {

// More points than this are drawn as markers only.
constexpr std::size_t MaxLabelledPoints = 20;
// The one layout type the program uses: quadrants without overlapping labels.
constexpr qint64 QuadrantLayoutType = 2;
// Points of one type closer than this in x and y are one marker.
constexpr qint64 MergeDistance = 3;
// Text size of a mapper's first picture.
constexpr qint64 DefaultTextSize = 16;

} // namespace

// ---- QuadrantLists ----

PointInfoList &QuadrantLists::operator[](int quadrant)
{
    switch (quadrant) {
    case TopLeft:
        return topLeft;
    case BottomLeft:
        return bottomLeft;
    case BottomRight:
        return bottomRight;
    default:
        return topRight;
    }
}

const PointInfoList &QuadrantLists::operator[](int quadrant) const
{
    // The other overload only picks a member and writes nothing, so casting const away leaves the
    // lists unchanged.
    return const_cast<QuadrantLists &>(*this)[quadrant];
}

std::size_t QuadrantLists::totalSize() const
{
    return topRight.size() + topLeft.size() + bottomLeft.size() + bottomRight.size();
}

// ---- set-up ----

void PointMapper::setImage(const Picture &picture)
{
    qint64 size = DefaultTextSize;
    // The size is read before the assignment below replaces the old picture. Setting a null
    // picture loses it, and the picture after that starts at 16 again.
    if (!myImage_.isNull())
        size = static_cast<qint64>(myImage_.graphicsState().textSize);
    myImage_ = picture;
    if (!myImage_.isNull())
        setFontSize(size);
}

void PointMapper::setFontSize(qint64 size)
{
    if (myImage_.isNull()) {
        Log::debug(QStringLiteral("PointMapper.setFontSize: no picture to set the text size on"));
        return;
    }
    GraphicsState &state = myImage_.graphicsState();
    state.textSize = double(float(size)); // a text size is a single-precision value
    state.textFont = labelFont_;
}

void PointMapper::flipXCoords()
{
    if (points.empty())
        return;
    if (myImage_.isNull()) {
        Log::debug(QStringLiteral("PointMapper.flipXCoords: no picture to mirror the points across"));
        return;
    }
    const qint64 width = myImage_.width();
    // On a picture 800 wide, x 100 becomes 700, and a second call brings it back to 100. Label
    // places are not mirrored, so this belongs before mapPoints(), which works them out from the
    // new x.
    for (const PointInfoRef &point : points)
        point->x_coord = width - point->x_coord;
}

void PointMapper::addPointInfo(const PointInfoRef &point)
{
    if (!point) {
        Log::debug(QStringLiteral("PointMapper.addPointInfo: no point given"));
        return;
    }
    for (const PointInfoRef &existing : points) {
        // The limit is inclusive: circles at (100, 50) and (103, 47) merge, one at (104, 50) stays
        // apart. The earlier record keeps its place and id, and the new point's id is dropped.
        // Later points are compared with that unchanged place, so a merged marker does not drift.
        if (existing->pointType == point->pointType && std::abs(existing->x_coord - point->x_coord) <= MergeDistance &&
            std::abs(existing->y_coord - point->y_coord) <= MergeDistance) {
            existing->pointLabel = existing->pointLabel + QLatin1Char(' ') +
                                   Strings::translate(QStringLiteral("WORD_OR")) + QLatin1Char(' ') + point->pointLabel;
            return;
        }
    }
    points.push_back(point);
}

// ---- the layout ----

bool PointMapper::mapPoints(qint64 layoutType, bool drawGuides, bool labelsWanted)
{
    Q_UNUSED(drawGuides);
    // No points counts as success whatever the layout type, and the descriptors of the last
    // drawing stay.
    if (points.empty())
        return true;
    if (myImage_.isNull()) {
        Log::debug(
            QStringLiteral("PointMapper.mapPoints: %1 points but no picture to draw them on").arg(points.size()));
        return false;
    }
    // 20 points still get labels; with 21 the request is overruled and only markers are drawn.
    if (points.size() > MaxLabelledPoints)
        labelsWanted = false;
    if (layoutType != QuadrantLayoutType) {
        Log::debug(QStringLiteral("PointMapper.mapPoints: unknown layout type %1").arg(layoutType));
        return false;
    }
    mapPointsQuadrantNoOverlap(labelsWanted);
    return true;
}

void PointMapper::mapPointsQuadrantNoOverlap(bool labelsWanted)
{
    QuadrantLayout layout =
        layOutQuadrants(points, protocolID, labelsWanted, myImage_.width(), myImage_.height(), point_width);
    // One measure for keeping the labels apart and for drawing them, so each
    // label is measured once.
    const Graphics g = myImage_.graphics();
    const TextMeasure measure = TextMeasure::of(g);
    // Runs after the quadrants have their label places, since it only shifts the labelY values set
    // there.
    if (labelsWanted && !layout.singleLabel)
        separateLabels(layout.lists, myImage_.width(), myImage_.height(), measure);
    drawLayout(layout, labelsWanted, measure);
}

void PointMapper::drawLayout(const QuadrantLayout &layout, bool labelsWanted)
{
    if (myImage_.isNull()) {
        Log::debug(QStringLiteral("PointMapper.drawLayout: no picture to draw on"));
        return;
    }
    const Graphics g = myImage_.graphics();
    drawLayout(layout, labelsWanted, TextMeasure::of(g));
}

void PointMapper::drawLayout(const QuadrantLayout &layout, bool labelsWanted, const TextMeasure &measure)
{
    singleLabel = layout.singleLabel;
    originX = layout.origin.x;
    originY = layout.origin.y;

    // Emptied first, so that the descriptors of an earlier drawing do not mix with those of this
    // one.
    pointDescriptors_.clear();
    const QColor black(0, 0, 0);
    for (int quadrant : {TopRight, TopLeft, BottomLeft, BottomRight})
        drawQuadPointsToImageWithCoordTranslation(layout.lists[quadrant], black, quadrant, labelsWanted, measure);
}

QuadrantLayout PointMapper::layOutQuadrants(const PointInfoList &points, qint64 protocolID, bool labelsWanted,
                                            qint64 pictureWidth, qint64 pictureHeight, qint64 pointWidth)
{
    QuadrantLayout layout;
    // A lone point with a protocol id other than -1 is not a single label and is laid out like the
    // rest.
    layout.singleLabel = points.size() == 1 && protocolID == -1;
    layout.origin = centroid(points);

    if (labelsWanted) {
        for (const PointInfoRef &point : points) {
            // The text is changed in the shared record, so the capitals also show in `points` and
            // remain after the layout.
            point->pointLabel = hyphenate(point->pointLabel);
            if (isCapitalisedID(point->ID))
                point->pointLabel = point->pointLabel.toUpper();
        }
    }
    layout.lists = splitIntoQuadrants(points, layout.origin);
    // Without labels the work ends here: the lists keep the order of the split, and labelX and
    // labelY keep their former values.
    if (!labelsWanted)
        return layout;

    // The list starts with one entry, the id 0. As a recorded id does not move, points left at the
    // default id 0 stay in their quadrant.
    MovedPointIDs movedPointIDs{0};
    applyLabelAdjustments(protocolID, points, layout.lists, movedPointIDs);

    // Sorting follows the moves because a moved point lands at the end of its new list, while
    // label rows are given by position in the list.
    for (int quadrant : {TopRight, TopLeft, BottomLeft, BottomRight})
        sortByYValue(layout.lists[quadrant], QStringLiteral("asc"));

    const LayoutFrame frame = layoutFrame(pictureWidth, pictureHeight);
    const qint64 highestPointIndex = qint64(points.size()) - 1;
    for (int quadrant : {TopRight, TopLeft, BottomRight, BottomLeft}) {
        // The inset is a quarter of the width, rounded down: a picture 1002 pixels wide has its
        // label columns 250 pixels from the edges.
        const LabelColumn column{quadrant, frame.left, layout.origin.y, pictureWidth, pictureHeight};
        attemptToRemoveIntersections(layout.lists[quadrant], column, highestPointIndex, pointWidth);
    }
    return layout;
}

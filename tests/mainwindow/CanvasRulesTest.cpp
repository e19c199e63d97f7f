/*
 * Pins down the arithmetic behind the picture canvas: zoom steps, panning, mapping a canvas
 * position to a picture pixel, finding the points under a click and placing the name bubble. The
 * rules are plain functions that get their whole state as arguments, so no window is needed.
 * Expected values sit on both sides of each limit, because rounding and strict comparisons decide
 * the result there.
 */
#include "mainwindow/CanvasRules.h"

#include <gtest/gtest.h>

using namespace CanvasRules;

namespace {

// x and y are the upper left corner in picture pixels. Fields not set here, such as the name, keep
// their defaults.
PointDescriptor box(qint64 id, qint64 x, qint64 y, qint64 width, qint64 height, bool custom = false)
{
    PointDescriptor d;
    d.id = id;
    d.x = x;
    d.y = y;
    d.width = width;
    d.height = height;
    d.isCustom = custom;
    return d;
}

} // namespace

TEST(CanvasZoom, ButtonsStepTenLevelsWithinTheSlidersRange)
{
    // 90 is the last value that gets a full step; 95 would reach 105 and stops at the maximum
    // passed in, 100.
    const std::pair<qint64, qint64> zoomIn[] = {{85, 95}, {89, 99}, {90, 100}, {95, 100}, {100, 100}, {0, 10}};
    for (const auto &[from, to] : zoomIn)
        EXPECT_EQ(zoomInValue(from, 100), to) << "zoom in from " << from;
    // Zooming out never goes below the minimum and never zooms in.
    const std::pair<qint64, qint64> zoomOut[] = {{25, 15}, {11, 1}, {10, 0}, {5, 0}, {1, 0}, {0, 0}, {100, 90}};
    for (const auto &[from, to] : zoomOut)
        EXPECT_EQ(zoomOutValue(from, 0), to) << "zoom out from " << from;
}

TEST(CanvasZoom, ShiftDragZoomsByATenthOfTheDistanceFromThePress)
{
    // Press at (100, 100) after a drag that ended there; drags to the right,
    // then back left.
    qint64 value = 0, lastDragX = 100;
    std::vector<qint64> values;
    for (qint64 x : {110, 120, 130, 125}) {
        // Each step is a tenth of the distance from the press at 100, not from the previous drag:
        // 10, 20 and 30 pixels add 1, 2 and 3. The move back to 125 takes 2.5 from 6 and gives 3,
        // so the fraction is not dropped before the subtraction, which would give 4.
        value = shiftDragZoomValue(value, 100, 100, lastDragX, x, 100);
        lastDragX = x;
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<qint64>{1, 3, 6, 3}));
}

TEST(CanvasZoom, ShiftDragStraightUpOrDownZoomsIn)
{
    // With x equal to the last drag's x the zoom goes in, and the distance counts without a sign:
    // 60 pixels up or down add 6 to 10.
    EXPECT_EQ(shiftDragZoomValue(10, 100, 100, 100, 100, 40), 16);
    EXPECT_EQ(shiftDragZoomValue(10, 100, 100, 100, 100, 160), 16);
    // The direction comes from the last handled drag, not from the press.
    EXPECT_EQ(shiftDragZoomValue(10, 100, 100, 300, 200, 100), 0);
}

TEST(CanvasPan, PictureFollowsThePointerFromThePress)
{
    // Offsets grow as the pointer moves left or up: 30 + (200 - 180) = 50 and -10 + (150 - 170) =
    // -30. Both are counted from the offsets at the press, so small moves do not add up errors.
    EXPECT_EQ(panOffsets(200, 150, 30, -10, 180, 170), (Offsets{50, -30}));
    EXPECT_EQ(panOffsets(200, 150, 30, -10, 200, 150), (Offsets{30, -10}));
}

TEST(CanvasPan, DragRedrawsAreMoreThanATenthOfASecondApart)
{
    // Times are in microseconds, the current one first and the last redraw second. A gap of
    // exactly 100000 is not yet enough.
    EXPECT_TRUE(dragRedrawDue(100001, 0));
    EXPECT_FALSE(dragRedrawDue(100000, 0));
    EXPECT_FALSE(dragRedrawDue(1050000, 1000000));
    EXPECT_TRUE(dragRedrawDue(1150000, 1000000));
}

TEST(CanvasHitTest, CanvasPositionMapsThroughTheDrawnRectangleTruncatingTowardZero)
{
    // Two canvas pixels per picture pixel, drawn from (10, 20).
    EXPECT_EQ(canvasToPicture(10, 20, 10, 20, 400, 200, 200, 100), (PicturePixel{0, 0}));
    EXPECT_EQ(canvasToPicture(9, 19, 10, 20, 400, 200, 200, 100), (PicturePixel{0, 0})); // -0.5 -> 0
    // (7 - 10) * 200 / 400 is -1.5 and becomes -1. Positions outside the drawn rectangle are not
    // clamped, so callers can get negative pixels.
    EXPECT_EQ(canvasToPicture(7, 17, 10, 20, 400, 200, 200, 100), (PicturePixel{-1, -1}));
    EXPECT_EQ(canvasToPicture(215, 125, 10, 20, 400, 200, 200, 100), (PicturePixel{102, 52}));
    // Width and height scale apart (a zoomed box out of proportion).
    EXPECT_EQ(canvasToPicture(100, 100, 0, 0, 300, 100, 100, 100), (PicturePixel{33, 100}));
}

TEST(CanvasHitTest, NothingDrawnMapsToNoPixel)
{
    // The result is empty, not pixel (0, 0), when a drawn side or the picture's width is zero or a
    // drawn width is negative. This also keeps the scaling from dividing by zero.
    EXPECT_FALSE(canvasToPicture(5, 5, 0, 0, 0, 100, 100, 100));
    EXPECT_FALSE(canvasToPicture(5, 5, 0, 0, 100, 0, 100, 100));
    EXPECT_FALSE(canvasToPicture(5, 5, 0, 0, 100, 100, 0, 100));
    EXPECT_FALSE(canvasToPicture(5, 5, 0, 0, -4, 100, 100, 100));
}

TEST(CanvasHitTest, BoxEdgesAreStrict)
{
    const PointDescriptor b = box(1, 100, 50, 20, 20);
    for (qint64 x = 95; x <= 125; ++x)
        EXPECT_EQ(insideBox(b, {x, 60}), x >= 101 && x <= 119) << "x " << x;
    for (qint64 y = 45; y <= 75; ++y)
        EXPECT_EQ(insideBox(b, {110, y}), y >= 51 && y <= 69) << "y " << y;
    // A side of 0 or 1 leaves no whole number strictly between the edges, so such a box can never
    // be hit.
    for (qint64 side : {0, 1}) {
        const PointDescriptor thin = box(2, 100, 50, side, side);
        for (qint64 x = 99; x <= 102; ++x)
            EXPECT_FALSE(insideBox(thin, {x, 50 + side / 2}));
    }
}

TEST(CanvasHitTest, MirroredViewLooksUpTheMirroredColumn)
{
    EXPECT_EQ(pixelTableColumn(0, 1333, true), 1333);
    // The column is taken from the width itself: 1333 - 400 = 933, with no further 1 subtracted.
    EXPECT_EQ(pixelTableColumn(400, 1333, true), 933);
    EXPECT_EQ(pixelTableColumn(400, 1333, false), 400);
}

TEST(CanvasHitTest, OnlyUnlabelledPicturesAreHitTested)
{
    EXPECT_FALSE(hitTestApplies(20, false));
    // Without the flag the first argument must be above 20; with it even 0 is enough.
    EXPECT_TRUE(hitTestApplies(21, false));
    EXPECT_TRUE(hitTestApplies(0, true));
    EXPECT_FALSE(hitTestApplies(0, false));
}

TEST(CanvasHitTest, PixelRowsNameTheFirstLibraryBoxOfTheirPoint)
{
    const std::vector<PointDescriptor> boxes = {box(7, 0, 0, 20, 20, true), box(5, 0, 0, 20, 20), box(7, 30, 0, 20, 20),
                                                box(7, 60, 0, 20, 20)};
    // The result is an index into the list. Box 0 has the right id but is a custom one, and box 3
    // comes later, so 7 gives 2.
    EXPECT_EQ(firstLibraryBox(boxes, 7), std::optional<size_t>(2));
    EXPECT_EQ(firstLibraryBox(boxes, 5), std::optional<size_t>(1));
    EXPECT_FALSE(firstLibraryBox(boxes, 9));
    EXPECT_FALSE(firstLibraryBox({box(3, 0, 0, 20, 20, true)}, 3)); // a custom point has no pixel rows
}

TEST(CanvasHitTest, ClickListsEachPointOnceInTheOrderFirstFound)
{
    auto named = [](PointDescriptor d, const char *name) {
        d.name = QString::fromLatin1(name);
        return d;
    };
    // All but the last box hold the pixel (10, 10).
    const std::vector<PointDescriptor> boxes = {
        named(box(7, 0, 0, 20, 20), "Seven"),       named(box(5, 0, 0, 20, 20, true), "Mine"),
        named(box(7, 5, 5, 20, 20), "Seven again"), named(box(3, 0, 0, 20, 20), "Three"),
        named(box(5, 0, 0, 20, 20), "Five"),        named(box(9, 50, 50, 20, 20), "Nine"),
    };
    const PicturePixel at{10, 10};
    using Found = std::vector<FoundPoint>;
    const struct
    {
        const char *name;
        std::vector<PointDescriptor> boxes;
        std::vector<qint64> rows;
        Found points;
        QString bubble;
        std::vector<qint64> boxIDs;
    } cases[] = {
        {"box and pixel rows find the same point", {boxes[0]}, {7, 7}, {{7, false, "Seven"}}, "Seven", {7}},
        {"two boxes of one point", {boxes[0], boxes[2]}, {}, {{7, false, "Seven"}}, "Seven again", {7, 7}},
        {"a pixel row first finds a point after the boxes",
         {boxes[0], boxes[5]},
         {9, 7},
         {{7, false, "Seven"}, {9, false, "Nine"}},
         "Seven",
         {7}},
        {"the user's point and the library point of the same id are two points",
         {boxes[1], boxes[4]},
         {5},
         {{5, true, "Mine"}, {5, false, "Five"}},
         "Five",
         {5, 5}},
        {"pixel rows alone, repeated and without a box",
         {boxes[3], boxes[5]},
         {9, 4, 9, 3},
         {{3, false, "Three"}, {9, false, "Nine"}},
         "Three",
         {3}},
        {"nothing", {boxes[5]}, {4}, {}, "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are searched before pixel rows, and a point counts as the same only if both id and
        // custom flag agree. The list keeps the name from the first find, while the bubble takes
        // the last box hit: "Seven" against "Seven again". `boxIDs` has one entry per box hit,
        // repeats included. A row id without a library box, such as 4, is dropped.
        const ClickFindings found = pointsUnderClick(c.boxes, at, c.rows);
        EXPECT_EQ(found.points, c.points);
        EXPECT_EQ(found.bubble, c.bubble);
        EXPECT_EQ(found.boxIDs, c.boxIDs);
        EXPECT_EQ(found.hit, !c.points.empty());
    }
}

TEST(CanvasBubble, TextGoesRightOfThePointerThenLeftThenCentred)
{
    EXPECT_EQ(bubbleLeft(100, 80, 493), 110);
    // The offsets differ by side: 10 pixels to the right of the pointer, 20 to the left, hence 450
    // - 20 - 80 = 350.
    EXPECT_EQ(bubbleLeft(450, 80, 493), 350); // 493 - 460 < 80: ends 20 pixels left of the pointer
    // 100 + 400 passes 493 and 90 - 20 - 400 is negative, so (493 - 400) / 2 = 46.5 is cut to 46.
    EXPECT_EQ(bubbleLeft(90, 400, 493), 46);  // neither fits: centred on the canvas
    EXPECT_EQ(bubbleLeft(403, 80, 493), 413); // exactly fits at the right
}

/*
 * Checks the calculations behind the ear editors with fixed numbers: where a picture lies on the
 * canvas, which of its pixels is under a canvas position, how markers, boxes and hover labels are
 * laid out, and why a save is refused. The rules take plain values and return plain values, so no
 * window or database is needed. The one question they put to the outside, whether a name is in
 * use, is handed in as a callback that the tests can count.
 */
#include "editors/EarCanvasRules.h"
#include "editors/EditorRules.h"
#include "editors/PointEditorRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace EarCanvasRules;

namespace {

constexpr qint64 CanvasWidth = 377;
constexpr qint64 CanvasHeight = 520;

TEST(EarCanvasPlacement, TheEditorsFrameAndItsInverseOnTheCanvas)
{
    const struct
    {
        // At zoom 5 a picture of 400 by 500 gets 25 pixels more on each side: 377 + 50 = 427 wide,
        // and 427 * 500 / 400 = 533.75 high. The height exceeds the canvas by 13.75, half of it
        // above, so the top is -6.875. At zoom 0 it is 377 by 471.25 and stands on the bottom
        // edge: 520 - 471.25 = 48.75.
        qint64 pictureWidth, pictureHeight, zoom, offsetX, offsetY;
        // A narrow picture is fitted to the height first: 300 by 500 becomes 312 by 520, then 50
        // is added both ways, giving 362 by 570. Its left edge is (377 - 362) / 2 = 7.5.
        double left, top, width, height;
        bool resetsOffsetY;
        // Whole pixels, cut toward zero and not rounded down: -6.875 becomes -6 and 533.75 becomes
        // 533.
        DisplayRules::DrawnRect drawn;
        std::vector<std::pair<Pixel, Pixel>> positions; // canvas position -> picture pixel
    } cases[] = {
        {400, 500, 5, 0, 0, -25, -6.875, 427, 533.75, false, {-25, -6, 427, 533}, {{{100, 200}, {117, 192}}}},
        // Dragged down past the top edge: the top edge stays on the canvas's top.
        {400,
         500,
         5,
         0,
         -40,
         -25,
         0,
         427,
         533.75,
         false,
         {-25, 0, 427, 533},
         {{{100, 200}, {117, 187}}, {{10, 20}, {32, 18}}}},
        // A narrow picture: centred, and the same 50 pixels on both sides.
        {300,
         500,
         5,
         0,
         0,
         7.5,
         -25,
         362,
         570,
         false,
         {7, -25, 362, 570},
         {{{100, 200}, {76, 197}}, {{6, 0}, {0, 21}}, {{5, 0}, {-1, 21}}}},
        // Fits the height: any pan across is ignored, the picture sits on the bottom edge.
        {400, 500, 0, 30, 10, 0, 48.75, 377, 471.25, true, {0, 48, 377, 471}, {{{100, 200}, {106, 160}}}},
        // The protocol preview's examples.
        {300, 600, 5, 0, 0, 33.5, -25, 310, 570, false, {33, -25, 310, 570}, {}},
        {600, 800, 5, 0, 0, -25, -24.6667, 427, 569.3333, false, {-25, -24, 427, 569}, {}},
        {600, 800, 0, 0, 0, 0, 17.3333, 377, 502.6667, true, {0, 17, 377, 502}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " zoom " << c.zoom);
        const std::optional<DisplayRules::Placement> p =
            placement(CanvasWidth, CanvasHeight, c.pictureWidth, c.pictureHeight, c.zoom, c.offsetX, c.offsetY);
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->x, c.left);
        // Top and height get a tolerance because some of them are thirds, written in the table
        // with four decimals, such as 569.3333.
        EXPECT_NEAR(p->y, c.top, 0.001);
        EXPECT_DOUBLE_EQ(p->width, c.width);
        EXPECT_NEAR(p->height, c.height, 0.001);
        EXPECT_EQ(p->resetOffsetY, c.resetsOffsetY);
        EXPECT_EQ(DisplayRules::drawnRect(*p), c.drawn);
        for (const auto &[canvas, pixel] : c.positions)
            EXPECT_EQ(pixelAt(*p, c.pictureWidth, c.pictureHeight, canvas.x, canvas.y), pixel)
                << canvas.x << "," << canvas.y;
    }
    // A picture or canvas without width has no scale, so there is no placement at all.
    EXPECT_FALSE(placement(CanvasWidth, CanvasHeight, 0, 500, 5, 0, 0));
    EXPECT_FALSE(placement(0, CanvasHeight, 400, 500, 5, 0, 0));
}

TEST(EarCanvasPlacement, PositionsBesideThePictureGivePixelsBesideIt)
{
    // The picture covers canvas rows from 48.75 down, so row 10 lies above it, and column 407 lies
    // right of its edge at 377. The result is not clamped to the picture, which lets a caller tell
    // a miss from a hit on the border.
    const DisplayRules::Placement p = *placement(CanvasWidth, CanvasHeight, 400, 500, 0, 0, 0);
    const Pixel above = pixelAt(p, 400, 500, 0, 10);
    EXPECT_LT(above.y, 0);
    const Pixel right = pixelAt(p, 400, 500, CanvasWidth + 30, 300);
    EXPECT_GT(right.x, 400);
}

TEST(EarCanvasRules, ThePixelTablesMargin)
{
    // A sixth of the picture's width, cut to a whole number: 1268 / 6 = 211.33 gives 211 and 1000
    // / 6 = 166.67 gives 166.
    EXPECT_EQ(pixelTableMargin(1268), 211) << "the shipped backgrounds";
    EXPECT_EQ(pixelTableMargin(1000), 166);
    EXPECT_EQ(pixelTableMargin(400), 66);
}

TEST(EarCanvasRules, MarkersByPointType)
{
    EXPECT_EQ(markerShape(1), MarkerShape::Circle);
    EXPECT_EQ(markerShape(2), MarkerShape::Triangle);
    EXPECT_EQ(markerShape(3), MarkerShape::Square);
    for (qint64 other : {0, 4, 5, -1})
        EXPECT_EQ(markerShape(other), MarkerShape::None);
    // The box reaches 10 pixels from the point each way, the triangle 13, with its tip upward.
    EXPECT_EQ(markerBox(100, 200), QRectF(90, 190, 20, 20));
    EXPECT_EQ(markerTriangle(100, 200), QPolygonF({QPointF(87, 213), QPointF(100, 187), QPointF(113, 213)}));
}

TEST(EarCanvasRules, AMarkerFarOutStaysOnItsSideAndWithinItsSize)
{
    // At the ends of the 64-bit range, adding or subtracting the marker's half size in integers
    // would overflow and could throw the marker to the opposite side.
    constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 Highest = std::numeric_limits<qint64>::max();
    const struct
    {
        qint64 x;
        qint64 y;
    } cases[] = {{Highest, 200}, {Lowest, 200}, {100, Highest}, {100, Lowest}, {Highest, Lowest}, {Lowest, Highest}};
    for (const auto &c : cases) {
        // Far from 0 the corners are only as exact as a double, so the sizes
        // are checked against the marker's with that rounding allowed for.
        const double slack = std::max(std::abs(double(c.x)), std::abs(double(c.y))) * 1e-15;
        for (const QRectF &box : {markerBox(c.x, c.y), markerTriangle(c.x, c.y).boundingRect()}) {
            // 26 is the triangle's size, twice 13; the box with its 20 stays below it.
            EXPECT_LE(box.width(), 26 + slack) << c.x << ", " << c.y;
            EXPECT_LE(box.height(), 26 + slack) << c.x << ", " << c.y;
            EXPECT_EQ(box.left() < 0, c.x < 0) << c.x << ", " << c.y;
            EXPECT_EQ(box.top() < 0, c.y < 0) << c.x << ", " << c.y;
        }
    }
}

TEST(EarCanvasRules, BoxEdges)
{
    // The edited point: lower edges in, upper edges out.
    for (qint64 px = 40; px <= 60; ++px)
        EXPECT_EQ(insideEditedPoint(50, 50, 10, 10, px, 50), px >= 45 && px <= 54) << px;
    for (qint64 px = 40; px <= 60; ++px)
        EXPECT_EQ(insideEditedPoint(50, 50, 11, 11, px, 50), px >= 45 && px <= 55) << px;
    EXPECT_FALSE(insideEditedPoint(0, 0, 0, 0, 0, 0)) << "a point not placed yet is never under the mouse";

    // A protocol point's box around its centre: all edges out.
    for (qint64 px = 285; px <= 315; ++px)
        EXPECT_EQ(insideCentredBox(300, 200, 20, 20, px, 200), px >= 291 && px <= 309) << px;
    // The vertical edge counts as outside too: 200 - 10 = 190.
    EXPECT_FALSE(insideCentredBox(300, 200, 20, 20, 300, 190));
}

TEST(EarCanvasRules, TheHoverTitleAlternatesBetweenTwoPoints)
{
    // The arguments are the name of the box under the mouse, the name from the pixel table, and
    // the title now shown. Without a box the table's name is taken whatever is shown; with both,
    // the one not shown wins, so repeated calls reach both points.
    EXPECT_EQ(pixelTableTitle(QString(), "Table", "Box"), "Table");
    EXPECT_EQ(pixelTableTitle("Box", "Table", "Box"), "Table") << "the box's name is shown: take the other";
    EXPECT_EQ(pixelTableTitle("Box", "Table", "Table"), "Box");
    EXPECT_EQ(pixelTableTitle("Box", "Table", QString()), "Box");
}

TEST(EarCanvasRules, TheHoverLabelStaysBesideTheMouse)
{
    // Right of the mouse when there is room.
    Label label = hoverLabel(100, 200, 80, 17, 13, CanvasWidth);
    // The text starts 10 right of the mouse with its baseline 20 above it. The box adds 5 on each
    // side: 80 + 10 wide, 17 + 10 high, its top at 180 - 13 - 5 = 162.
    EXPECT_EQ(label.textLeft, 110);
    EXPECT_EQ(label.baseline, 180);
    EXPECT_EQ(label.box, QRectF(105, 180 - 13 - 5, 90, 27));
    // Left of it near the right edge; centred when neither side has room.
    EXPECT_EQ(hoverLabel(300, 200, 80, 17, 13, CanvasWidth).textLeft, 200);
    EXPECT_EQ(hoverLabel(350, 200, 60, 17, 13, CanvasWidth).textLeft, 270);
    EXPECT_EQ(hoverLabel(200, 200, 300, 17, 13, CanvasWidth).textLeft, 38);
    EXPECT_EQ(hoverLabel(50, 200, 400, 17, 13, CanvasWidth).textLeft, -11);
    // Near the top the label is not kept inside.
    EXPECT_EQ(hoverLabel(100, 5, 80, 17, 13, CanvasWidth).baseline, -15);
}

TEST(EarCanvasRules, TheSurfaceButtonOffersTheOtherSurface)
{
    // The argument says whether the posterior surface is showing; the pictures are those of the
    // surface a press would lead to.
    EXPECT_EQ(surfaceButtonPictures(false).icon, QStringLiteral("posterior_icon"));
    EXPECT_EQ(surfaceButtonPictures(false).over, QStringLiteral("posterior_over"));
    EXPECT_EQ(surfaceButtonPictures(true).icon, QStringLiteral("anterior_icon"));
    EXPECT_EQ(surfaceButtonPictures(true).over, QStringLiteral("anterior_over"));
}

TEST(PointEditorRules, TypeRowsAndCodesCorrespondBothWays)
{
    // Rows count from 0 and stored codes from 1, so a value outside either range has no partner
    // and yields an empty optional, not a default type.
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(PointEditorRules::pointTypeOfRow(row));
        EXPECT_EQ(PointEditorRules::rowOfPointType(*PointEditorRules::pointTypeOfRow(row)), row);
    }
    EXPECT_EQ(PointEditorRules::pointTypeOfRow(1), 2) << "the hidden kind is the triangle";
    EXPECT_EQ(PointEditorRules::pointTypeOfRow(2), 3) << "the covered kind is the square";
    EXPECT_FALSE(PointEditorRules::pointTypeOfRow(-1));
    EXPECT_FALSE(PointEditorRules::pointTypeOfRow(3));
    EXPECT_FALSE(PointEditorRules::rowOfPointType(0));
    EXPECT_FALSE(PointEditorRules::rowOfPointType(4));
}

TEST(EditorRules, TheSaveChecksTheNameFirstAndItsUseOnlyForANewItem)
{
    int asked = 0;
    // Builds a callback that gives a fixed answer and counts its calls, so the tests can see
    // whether the name check was run at all.
    auto answer = [&](std::optional<bool> inUse) {
        return [&asked, inUse] {
            ++asked;
            return inUse;
        };
    };
    const QString failed = QStringLiteral("FAILED");
    EXPECT_EQ(EditorRules::nameRefusal(" \t\n", 0, answer(false), failed), "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME");
    EXPECT_EQ(asked, 0) << "a blank name is refused before anything is asked";
    EXPECT_EQ(EditorRules::nameRefusal("Taken", 0, answer(true), failed),
              "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT");
    EXPECT_EQ(EditorRules::nameRefusal("Free", 0, answer(false), failed), QString());
    EXPECT_EQ(EditorRules::nameRefusal("Unknown", 0, answer(std::nullopt), failed), failed)
        << "a check that could not be made does not count as free";
    asked = 0;
    // A non-zero ID means the item is stored already. Its own name would be found in use, so
    // asking would refuse each later save under an unchanged name.
    EXPECT_EQ(EditorRules::nameRefusal("Taken", 4, answer(true), failed), QString());
    EXPECT_EQ(asked, 0) << "a stored point keeps whatever name it is given";
}

TEST(PointEditorRules, APointNeverPlacedIsRefusedOnceItsNameWouldPass)
{
    // Each row fails one check more than the row after it, which fixes the order: blank name, name
    // in use, then missing place. The second row is both taken and unplaced and must report the
    // name.
    const struct
    {
        const char *name;
        bool inUse;
        bool placed;
        const char *refusal;
    } cases[] = {
        {"  ", false, false, "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME"},
        {"Taken", true, false, "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT"},
        {"Free", false, false, "PLEASE_CLICK_ON_THE_EAR_TO_PLACE_THE_POINT"},
        {"Free", false, true, ""},
    };
    for (const auto &c : cases) {
        const std::optional<bool> inUse = c.inUse;
        EXPECT_EQ(PointEditorRules::saveRefusal(
                      QString::fromLatin1(c.name), 0, [&] { return inUse; }, c.placed, QStringLiteral("FAILED")),
                  QString::fromLatin1(c.refusal))
            << c.name << " placed " << c.placed;
    }
}

} // namespace

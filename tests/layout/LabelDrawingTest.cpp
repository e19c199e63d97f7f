#include "LayoutTestSupport.h"

#include <QRect>

#include <algorithm>
#include <limits>
#include <ostream>

namespace {

struct PlacementCase
{
    const char *name;
    QString label;
    int quadrant;
    qint64 labelX, labelY, pictureWidth;
    qint64 x, baseline, wrap;
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(PlacementTest, LabelSitsBesideItsColumn)
{
    const PlacementCase &c = GetParam();
    FakeFont font;
    const LabelPlacement place =
        PointMapper::placeLabel(c.label, c.quadrant, c.labelX, c.labelY, c.pictureWidth, font.measure());
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.baseline, c.baseline);
    EXPECT_EQ(place.wrapWidth, c.wrap);
    EXPECT_GE(font.narrowestWrap, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        // Right column: 5 px right of the anchor, wrapping the margin (12 px)
        // short of the picture's edge; one line sits a third of its height
        // (20 / 3 -> 6) below the anchor.
        PlacementCase{"RightOneLine", "ABC", TopRight, 600, 100, 800, 605, 106, 183},
        // 90 px on one line would reach 5 px short of the edge, into the
        // margin: two lines, lifted by a third of their height (40 / 3 -> 13).
        PlacementCase{"RightWrapsShortOfTheMarginAndIsLifted", "AAAA BBBB", BottomRight, 600, 300, 700, 605, 287, 83},
        // Left column: one line ends 5 px left of the anchor.
        PlacementCase{"LeftOneLine", "ABCD", TopLeft, 200, 100, 800, 155, 106, 183},
        // Two lines: a block as wide as its widest line (90), ending 5 px left
        // of the anchor, lifted by a third of its height.
        PlacementCase{"LeftBlock", "AAAAAA BBBBBBBBB", BottomLeft, 112, 300, 800, 17, 287, 100},
        // One line of 90 would start 7 px from the edge, within the margin: a
        // block of two lines instead.
        PlacementCase{"LeftBlockShortOfTheMargin", "AAAA BBBB", TopLeft, 100, 100, 800, 55, 87, 50},
        // A single word too wide for the column stands alone; the block starts
        // at the margin of the picture's left edge, over its column.
        PlacementCase{"LeftWideWord", "WWWWWWWWWW X", TopLeft, 50, 100, 800, 12, 87, 110},
        // A word too wide for the room right of the column ends at the margin.
        PlacementCase{"RightWideWord", "WWWWWWWWWWWW", TopRight, 600, 100, 700, 568, 106, 83},
        // Columns at or inside the gap: wrap widths never drop below 1 pixel,
        // and the text stays on the picture, the margins shrunk alike.
        PlacementCase{"RightNoRoom", "A", TopRight, 15, 10, 20, 5, 16, 1},
        PlacementCase{"RightPastTheEdge", "A B", BottomRight, 30, 10, 20, 5, -3, 1},
        PlacementCase{"LeftNoRoom", "AB", TopLeft, 3, 10, 20, 0, 16, 1}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

TEST(MeasureLinesTest, WordsFillLinesWithinTheLimit)
{
    const auto width = [](const QString &text) { return 10.0 * text.size(); };
    EXPECT_EQ(PointMapper::measureLines(QStringLiteral("aa bb cc dd"), 50, width),
              (QStringList{QStringLiteral("aa bb"), QStringLiteral("cc dd")}));
    EXPECT_EQ(PointMapper::measureLines(QStringLiteral("aaaaaaaa b"), 50, width),
              (QStringList{QStringLiteral("aaaaaaaa"), QStringLiteral("b")}));
    EXPECT_EQ(PointMapper::measureLines(QStringLiteral("a b"), -10, width),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(MarkerTest, BoxesAndColoursByType)
{
    EXPECT_EQ(PointMapper::markerBox(100, 200, 1, 10), (MarkerBox{90, 190, 20, 20}));
    EXPECT_EQ(PointMapper::markerBox(100, 200, 2, 10), (MarkerBox{87, 187, 26, 26}));
    EXPECT_EQ(PointMapper::markerBox(100, 200, 3, 10), (MarkerBox{90, 190, 20, 20}));
    EXPECT_EQ(PointMapper::markerBox(100, 200, 4, 10), (MarkerBox{}));
    EXPECT_EQ(PointMapper::markerBox(100, 200, 9, 10), (MarkerBox{}));
    EXPECT_EQ(PointMapper::markerColour(1, 2), QColor(0, 0, 255)); // only 1 means secondary
    EXPECT_EQ(PointMapper::markerColour(1, 1), QColor(255, 255, 255));
}

TEST(MarkerTest, ABoxFarOutKeepsItsSizeAndItsSide)
{
    constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 Highest = std::numeric_limits<qint64>::max();
    const struct
    {
        qint64 x;
        qint64 y;
    } centres[] = {{Lowest, Highest}, {Lowest + 5, Highest - 5}, {Highest - 5, Lowest + 5}, {Highest, Lowest}};
    for (qint64 type : {1, 2, 3}) {
        const qint64 side = PointMapper::markerBox(0, 0, type, 10).width;
        for (const auto &c : centres) {
            const MarkerBox box = PointMapper::markerBox(c.x, c.y, type, 10);
            EXPECT_EQ(box.width, side) << type << ": " << c.x;
            EXPECT_EQ(box.height, side) << type << ": " << c.x;
            // Both edges of each side are whole numbers on the centre's side of the picture.
            EXPECT_EQ(box.x < 0, c.x < 0) << type << ": " << c.x;
            EXPECT_EQ(box.y < 0, c.y < 0) << type << ": " << c.x;
            EXPECT_LE(box.x, Highest - box.width) << type << ": " << c.x;
            EXPECT_LE(box.y, Highest - box.height) << type << ": " << c.x;
        }
    }
}

// ---- drawing on a real picture ----

using DrawingTest = LayoutTest;

bool isDark(const QColor &c)
{
    return c.alpha() > 128 && c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

TEST_F(DrawingTest, MarkersShowTheirTypeColourAndRecordTheirBoxes)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(600, 300));
    const PointInfoList points = {makePointInfo(100, 100, QStringLiteral("circle"), 0, 1, 11),
                                  makePointInfo(200, 100, QStringLiteral("hollow"), 1, 1, 12),
                                  makePointInfo(300, 100, QStringLiteral("triangle"), 0, 2, 13),
                                  makePointInfo(400, 100, QStringLiteral("square"), 0, 3, 14),
                                  makePointInfo(500, 100, QStringLiteral("area"), 0, 4, 15),
                                  makePointInfo(200, 200, QStringLiteral("hollow square"), 1, 3, 16)};
    mapper.points = points;
    ASSERT_TRUE(mapper.mapPoints(2, false, false));
    const Picture &pic = mapper.myImage();

    EXPECT_EQ(pic.pixel(100, 100), QColor(0, 0, 255));
    EXPECT_EQ(pic.pixel(200, 100), QColor(255, 255, 255));
    EXPECT_EQ(pic.pixel(300, 100), QColor(0, 255, 0));
    EXPECT_EQ(pic.pixel(400, 100), QColor(255, 113, 0));
    EXPECT_EQ(pic.pixel(500, 100).alpha(), 0); // area points have no marker
    EXPECT_EQ(pic.pixel(200, 200), QColor(255, 255, 255));
    // Black outlines: the square's lies inside its box; the circle's on its rim.
    EXPECT_EQ(pic.pixel(390, 100), QColor(0, 0, 0));
    EXPECT_EQ(pic.pixel(409, 95), QColor(0, 0, 0));
    EXPECT_TRUE(isDark(pic.pixel(90, 100)));
    EXPECT_TRUE(isDark(pic.pixel(190, 100)));
    // The triangle's base runs along y 113, over nothing below it.
    EXPECT_GT(pic.pixel(300, 113).alpha(), 0);
    EXPECT_EQ(pic.pixel(300, 113).rgb() & 0xffffff, 0u);
    EXPECT_EQ(pic.pixel(300, 115).alpha(), 0);
    EXPECT_EQ(pic.pixel(400, 112).alpha(), 0);

    const auto &descriptors = mapper.pointDescriptors();
    ASSERT_EQ(descriptors.size(), points.size());
    auto find = [&](qint64 id) {
        return *std::find_if(descriptors.begin(), descriptors.end(),
                             [id](const PointDescriptor &d) { return d.id == id; });
    };
    const PointDescriptor circle = find(11);
    EXPECT_EQ(circle.name, QStringLiteral("circle"));
    EXPECT_EQ(QRect(circle.x, circle.y, circle.width, circle.height), QRect(90, 90, 20, 20));
    const PointDescriptor triangle = find(13);
    EXPECT_EQ(QRect(triangle.x, triangle.y, triangle.width, triangle.height), QRect(287, 87, 26, 26));
    const PointDescriptor square = find(14);
    EXPECT_EQ(QRect(square.x, square.y, square.width, square.height), QRect(390, 90, 20, 20));
    const PointDescriptor area = find(15);
    EXPECT_EQ(area.name, QStringLiteral("area"));
    EXPECT_EQ(area.x + area.y + area.width + area.height, 0);
}

// Extent of the ink in a region of the picture: leftmost and rightmost column.
std::pair<int, int> inkColumns(const Picture &pic, const QRect &region)
{
    int left = -1, right = -1;
    for (int x = region.left(); x <= region.right(); ++x)
        for (int y = region.top(); y <= region.bottom(); ++y)
            if (x >= 0 && y >= 0 && x < pic.width() && y < pic.height() && pic.pixel(x, y).alpha() > 0) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

TEST_F(DrawingTest, LabelsStandBesideTheirColumnsAndLeadersEndBelowTheAnchor)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(1200, 1000));
    mapper.setFontSize(30);
    mapper.protocolID = 4;
    const PointInfoRef left = makePointInfo(500, 300, QStringLiteral("Hegu"), 0, 1, 1);
    const PointInfoRef right = makePointInfo(700, 700, QStringLiteral("Zusanli"), 0, 3, 2);
    mapper.points = {left, right};
    ASSERT_TRUE(mapper.mapPoints(2, false, true));
    const Picture &pic = mapper.myImage();

    // Origin (600, 500): the left point's label in the left column (x 300),
    // the right point's in the right column (x 900).
    ASSERT_EQ(left->labelX, 300);
    ASSERT_EQ(left->labelY, 250);
    ASSERT_EQ(right->labelX, 900);
    ASSERT_EQ(right->labelY, 750);

    // Text rows: from a line above the anchor to the baseline a third below.
    const auto [leftFrom, leftTo] = inkColumns(pic, QRect(0, 200, 298, 70));
    EXPECT_LE(leftTo, 300 - 5);
    EXPECT_GE(leftTo, 300 - 5 - 4);
    EXPECT_GT(leftFrom, 200);
    const auto [rightFrom, rightTo] = inkColumns(pic, QRect(902, 700, 298, 70));
    EXPECT_GE(rightFrom, 900 + 5);
    EXPECT_LE(rightFrom, 900 + 5 + 4);
    EXPECT_LT(rightTo, 1100);

    // The leaders end 8 pixels below the anchors.
    EXPECT_TRUE(isDark(pic.pixel(301, 258)) || isDark(pic.pixel(300, 258)));
    EXPECT_TRUE(isDark(pic.pixel(899, 758)) || isDark(pic.pixel(900, 758)));
    EXPECT_EQ(pic.pixel(300, 250 + 14).alpha(), 0);
}

TEST_F(DrawingTest, SinglePointWithoutProtocolGetsItsMarkerOnly)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(300, 300));
    mapper.points = {makePointInfo(150, 150, QString(), 0, 2, 40)};
    ASSERT_TRUE(mapper.mapPoints(2, false, true));
    EXPECT_EQ(mapper.myImage().pixel(150, 150), QColor(0, 255, 0));
    // Nothing but the triangle (137..163, smoothed by a pixel at most).
    const auto [from, to] = inkColumns(mapper.myImage(), QRect(0, 0, 300, 300));
    EXPECT_GE(from, 136);
    EXPECT_LE(to, 164);
    ASSERT_EQ(mapper.pointDescriptors().size(), 1u);
    EXPECT_EQ(mapper.pointDescriptors()[0].width, 26);
}

} // namespace

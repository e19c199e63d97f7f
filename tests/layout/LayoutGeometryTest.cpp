#include "LayoutTestSupport.h"

namespace {

TEST(LayoutGeometryTest, FrameIsQuarterInsetOfThePicture)
{
    const LayoutFrame frame = PointMapper::layoutFrame(1171, 1519);
    EXPECT_EQ(frame.left, 292);
    EXPECT_EQ(frame.top, 379);
    EXPECT_EQ(frame.width, 585);
    EXPECT_EQ(frame.height, 759);
}

struct SplitCase
{
    const char *name;
    std::vector<std::pair<qint64, qint64>> points;
    qint64 originX, originY;
    std::vector<int> quadrants;
};

class SplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTest, PointsGoToTheirQuadrantAroundTheTruncatedCentroid)
{
    PointInfoList points;
    qint64 id = 1;
    for (const auto &[x, y] : GetParam().points)
        points.push_back(point(x, y, id++));
    const LayoutOrigin origin = PointMapper::centroid(points);
    EXPECT_EQ(origin.x, GetParam().originX);
    EXPECT_EQ(origin.y, GetParam().originY);

    const QuadrantLists lists = PointMapper::splitIntoQuadrants(points, origin);
    EXPECT_EQ(lists.totalSize(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(quadrantHolding(lists, qint64(i) + 1), GetParam().quadrants[i]) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(SplitCase{"SinglePointIsOnTheOriginInQuadrant1", {{50, 60}}, 50, 60, {1}},
                      SplitCase{"Diagonal", {{10, 10}, {20, 20}}, 15, 15, {2, 4}},
                      // Sums 2 and 1 over 3 truncate to (0, 0); ties go right and up.
                      SplitCase{"TruncatedOrigin", {{0, 0}, {1, 0}, {1, 1}}, 0, 0, {1, 1, 4}},
                      // -1 / 2 truncates toward zero, not down to -1.
                      SplitCase{"NegativeSumTruncatesTowardZero", {{-1, -1}, {0, 0}}, 0, 0, {2, 1}},
                      SplitCase{"FourCorners", {{0, 0}, {100, 0}, {0, 100}, {100, 100}}, 50, 50, {2, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(LayoutGeometryTest, PointsOnTheAxesCountAsRightAndUpper)
{
    const LayoutOrigin origin{100, 100};
    EXPECT_EQ(PointMapper::quadrantOf(100, 100, origin), TopRight);    // on the origin
    EXPECT_EQ(PointMapper::quadrantOf(100, 40, origin), TopRight);     // straight above
    EXPECT_EQ(PointMapper::quadrantOf(100, 160, origin), BottomRight); // straight below
    EXPECT_EQ(PointMapper::quadrantOf(40, 100, origin), TopLeft);      // straight left
    EXPECT_EQ(PointMapper::quadrantOf(160, 100, origin), TopRight);    // straight right
    EXPECT_EQ(PointMapper::quadrantOf(99, 101, origin), BottomLeft);
}

TEST(LayoutGeometryTest, SplitKeepsTheOrderOfThePoints)
{
    const PointInfoList points = {point(10, 10, 1), point(5, 5, 2), point(1, 30, 3), point(8, 1, 4)};
    const QuadrantLists lists = PointMapper::splitIntoQuadrants(points, {20, 40});
    EXPECT_EQ(idsOf(lists.topLeft), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(lists.topLeft[0], points[0]); // the same records, not copies
}

PointInfoList withYs(std::initializer_list<qint64> ys)
{
    PointInfoList list;
    qint64 id = 1;
    for (qint64 y : ys)
        list.push_back(point(0, y, id++));
    return list;
}

TEST(LayoutGeometryTest, SortByYValue)
{
    PointInfoList empty;
    EXPECT_TRUE(PointMapper::sortByYValue(empty, QStringLiteral("asc")).empty());

    PointInfoList one = withYs({7});
    EXPECT_EQ(idsOf(PointMapper::sortByYValue(one, QStringLiteral("asc"))), (std::vector<qint64>{1}));

    // Equal values are never exchanged directly, but the exchange with C
    // reverses A and B.
    PointInfoList abc = withYs({5, 5, 3});
    PointInfoList &sorted = PointMapper::sortByYValue(abc, QStringLiteral("asc"));
    EXPECT_EQ(&sorted, &abc);
    EXPECT_EQ(idsOf(abc), (std::vector<qint64>{3, 2, 1}));

    PointInfoList two = withYs({3, 5});
    EXPECT_EQ(idsOf(PointMapper::sortByYValue(two, QStringLiteral("desc"))), (std::vector<qint64>{2, 1}));

    PointInfoList mixed = withYs({40, 10, 30, 20, 10});
    PointMapper::sortByYValue(mixed, QStringLiteral("asc"));
    std::vector<qint64> ys;
    for (const PointInfoRef &p : mixed)
        ys.push_back(p->y_coord);
    EXPECT_EQ(ys, (std::vector<qint64>{10, 10, 20, 30, 40}));

    PointInfoList unordered = withYs({9, 1, 5});
    PointMapper::sortByYValue(unordered, QString());
    EXPECT_EQ(idsOf(unordered), (std::vector<qint64>{1, 2, 3}));
}

struct RowsCase
{
    const char *name;
    int quadrant;
    qint64 originY, height, count;
    std::vector<qint64> rows;
};

class LabelRowsTest : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(LabelRowsTest, RowsSpreadOverTheQuadrantsBand)
{
    const RowsCase &c = GetParam();
    PointInfoList list;
    for (qint64 i = 0; i < c.count; ++i)
        list.push_back(point(0, i, i));
    const LabelColumn column{c.quadrant, 200, c.originY, 1000, c.height};
    PointMapper::CalculateLabelCoords(list, column);
    std::vector<qint64> rows;
    for (const PointInfoRef &p : list)
        rows.push_back(p->labelY);
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelRowsTest,
                         ::testing::Values(RowsCase{"UpperOne", TopLeft, 300, 900, 1, {150}},
                                           RowsCase{"UpperTwo", TopRight, 300, 900, 2, {100, 200}},
                                           RowsCase{"UpperThreeTruncated", TopLeft, 100, 900, 3, {16, 50, 83}},
                                           RowsCase{"UpperFour", TopRight, 400, 800, 4, {50, 150, 250, 350}},
                                           RowsCase{"LowerOne", BottomLeft, 300, 900, 1, {600}},
                                           RowsCase{"LowerTwo", BottomRight, 300, 900, 2, {500, 700}},
                                           // From three labels on the first sits on the origin's row.
                                           RowsCase{"LowerThree", BottomLeft, 300, 900, 3, {300, 500, 700}},
                                           RowsCase{"LowerFour", BottomRight, 400, 800, 4, {400, 500, 600, 700}}),
                         [](const ::testing::TestParamInfo<RowsCase> &info) { return std::string(info.param.name); });

TEST(LayoutGeometryTest, LabelColumnsStandAtTheInsetFromEitherEdge)
{
    for (int quadrant : {1, 2, 3, 4, 0}) {
        PointInfoList list = {point(0, 0), point(0, 1)};
        PointMapper::CalculateLabelCoords(list, {quadrant, 333, 300, 1333, 900});
        const qint64 expected = quadrant == 1 || quadrant == 4 ? 1000 : quadrant == 0 ? 0 : 333;
        EXPECT_EQ(list[0]->labelX, expected) << quadrant;
        EXPECT_EQ(list[1]->labelX, expected) << quadrant;
        if (quadrant == 0) {
            EXPECT_EQ(list[1]->labelY, 0);
        }
    }
}

TEST(LayoutGeometryTest, LineMagnitude)
{
    EXPECT_DOUBLE_EQ(PointMapper::lineMagnitude(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(PointMapper::lineMagnitude(2, 2, 2, 2), 0.0);
}

struct NearMissCase
{
    qint64 x1, y1, x2, y2, px, py;
    bool near;
};

TEST(LayoutGeometryTest, NearMissIsPerpendicularWithinPointWidthPlusThree)
{
    const NearMissCase cases[] = {
        {0, 0, 100, 0, 50, 13, true},  // 13 px = 10 + 3
        {0, 0, 100, 0, 50, 14, false}, // one pixel more
        {0, 0, 100, 0, 50, -13, true}, // either side of the line
        {0, 0, 100, 0, 100, 5, true},  // foot on the end (u = 1)
        {0, 0, 100, 0, 0, 5, true},    // foot on the start (u = 0)
        {0, 0, 100, 0, 101, 0, false}, // beyond the end, however close
        {0, 0, 100, 0, -1, 0, false},  // before the start
        {5, 5, 5, 5, 5, 5, false},     // zero-length segment
        {0, 0, 60, 80, 30, 40, true},  // on a slanted line
        {0, 0, 60, 80, 38, 34, true},  // 10 px off it: |60*(0-34) - (0-38)*80| / 100 = 10
        {0, 0, 60, 80, 44, 26, false}, // 19.6 px off it
    };
    for (const NearMissCase &c : cases)
        EXPECT_EQ(PointMapper::DetectNearMiss(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 10), c.near)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " point " << c.px << "," << c.py;
    EXPECT_TRUE(PointMapper::DetectNearMiss(0, 0, 100, 0, 50, 23, 20)); // the reach follows the marker size
}

TEST(LayoutGeometryTest, SegmentIntersection)
{
    qint64 ix = -7;
    qint64 iy = -7;
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 10, 10, 0, 10, 10, 0, ix, iy), 1);
    EXPECT_EQ(ix, 5);
    EXPECT_EQ(iy, 5);

    ix = iy = -7;
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 10, 0, 0, 5, 10, 5, ix, iy), 0); // parallel
    EXPECT_EQ(ix, -7);
    EXPECT_EQ(iy, -7);
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 10, 0, 5, 0, 20, 0, ix, iy), 0); // collinear, overlapping
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(3, 3, 3, 3, 0, 0, 10, 10, ix, iy), 0); // zero length
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 10, 0, 5, 1, 5, 10, ix, iy), 0); // would meet beyond B
    EXPECT_EQ(ix, -7);

    // Touching at an end point counts as meeting.
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 10, 0, 10, 0, 10, 10, ix, iy), 1);
    EXPECT_EQ(ix, 10);
    EXPECT_EQ(iy, 0);
    // The meeting point is truncated toward zero.
    EXPECT_EQ(PointMapper::DetectSegmentIntersection(0, 0, 3, 1, 0, 1, 3, 0, ix, iy), 1);
    EXPECT_EQ(ix, 1);
    EXPECT_EQ(iy, 0);
}

// Right-hand upper quadrant of an 800 x 800 picture: the column stands at
// x 600; two labels take rows 133 and 266 above an origin at y 400.
const LabelColumn upperRight{TopRight, 200, 400, 800, 800};

TEST(CrossingRemovalTest, EmptyAndSingleLists)
{
    PointInfoList empty;
    EXPECT_TRUE(PointMapper::attemptToRemoveIntersections(empty, upperRight, 0, 10).empty());

    PointInfoList one = {point(300, 200, 1)};
    PointMapper::attemptToRemoveIntersections(one, upperRight, 0, 10);
    EXPECT_EQ(one[0]->labelX, 600);
    EXPECT_EQ(one[0]->labelY, 200);
}

TEST(CrossingRemovalTest, LeaderLinesThatStayApartKeepTheirPlaces)
{
    PointInfoList list = {point(300, 100, 1), point(300, 300, 2)};
    PointMapper::attemptToRemoveIntersections(list, upperRight, 1, 10);
    EXPECT_EQ(idsOf(list), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(list[0]->labelY, 133);
    EXPECT_EQ(list[1]->labelY, 266);
}

TEST(CrossingRemovalTest, CrossingLeaderLinesExchangeTheirLabels)
{
    // The upper point lies far from the column, the lower one close to it:
    // the upper leader runs under the lower point and crosses its leader.
    PointInfoList list = {point(250, 120, 1), point(580, 125, 2)};
    qint64 ix = 0, iy = 0;
    ASSERT_EQ(PointMapper::DetectSegmentIntersection(250, 120, 600, 133, 580, 125, 600, 266, ix, iy), 1);
    PointMapper::attemptToRemoveIntersections(list, upperRight, 1, 10);
    EXPECT_EQ(idsOf(list), (std::vector<qint64>{2, 1}));
    EXPECT_EQ(list[0]->labelY, 133);
    EXPECT_EQ(list[1]->labelY, 266);
}

TEST(CrossingRemovalTest, LeaderPassingThirteenPixelsFromAPointIsAConflictFourteenIsNot)
{
    // The first leader runs along y 133 from x 100 to the column; the second
    // point sits 13 or 14 pixels below it, its own leader going down-right.
    for (const auto &[offset, exchanged] : {std::pair{13, true}, std::pair{14, false}}) {
        PointInfoList list = {point(100, 133, 1), point(300, 133 + offset, 2)};
        PointMapper::attemptToRemoveIntersections(list, upperRight, 1, 10);
        EXPECT_EQ(idsOf(list), exchanged ? (std::vector<qint64>{2, 1}) : (std::vector<qint64>{1, 2})) << offset;
    }
}

// Points at one place conflict in every arrangement (their leaders share a
// start), so the outcome shows exactly how often the scan restarts.
PointInfoList coincident(int count)
{
    PointInfoList list;
    for (int i = 1; i <= count; ++i)
        list.push_back(point(300, 200, i));
    return list;
}

TEST(CrossingRemovalTest, TwoPointsExchangeOnceWithoutRetesting)
{
    PointInfoList list = coincident(2);
    PointMapper::attemptToRemoveIntersections(list, upperRight, 1, 10);
    EXPECT_EQ(idsOf(list), (std::vector<qint64>{2, 1}));
}

TEST(CrossingRemovalTest, ThreePointsRestartOnceThenOnlyEndThePass)
{
    // 1,2,3 -> 2,1,3 (restart) -> 1,2,3 (no restart, next entry) -> 1,3,2.
    PointInfoList list = coincident(3);
    PointMapper::attemptToRemoveIntersections(list, upperRight, 2, 10);
    EXPECT_EQ(idsOf(list), (std::vector<qint64>{1, 3, 2}));
    EXPECT_EQ(list[0]->labelY, 66);
    EXPECT_EQ(list[2]->labelY, 333);
}

TEST(CrossingRemovalTest, RestartsAreBoundedByThePointsOfTheWholePicture)
{
    // Twenty points that always conflict end; the bound is the picture's
    // highest index, not the list's.
    PointInfoList list = coincident(20);
    PointMapper::attemptToRemoveIntersections(list, upperRight, 19, 10);
    EXPECT_EQ(list.size(), 20u);

    PointInfoList small = coincident(3);
    PointMapper::attemptToRemoveIntersections(small, upperRight, 1, 10);
    // No restart at all: 2,1,3 -> pass goes on with i = 1 -> 2,3,1.
    EXPECT_EQ(idsOf(small), (std::vector<qint64>{2, 3, 1}));
}

} // namespace

/*
 * Checks how points move between the four quadrant lists, first by single swaps and then through
 * the table that applies such swaps per protocol. Each test builds its lists, hands them to
 * PointMapper together with a record of moved ids, and compares the ids left in the lists and,
 * where it matters, the record. The record starts out holding id 0, and an id found in it cannot
 * move again until it is released. Order within a list counts too, because a moved point goes to
 * the end of the list it enters.
 */
#include "LayoutTestSupport.h"

#include <algorithm>
#include <ostream>

namespace {

using Ids = std::vector<qint64>;

// Lists holding points with the given ids, quadrant by quadrant.
QuadrantLists listsWith(const Ids &topLeft, const Ids &topRight, const Ids &bottomLeft, const Ids &bottomRight)
{
    QuadrantLists lists;
    // The points share the coordinates (0, 0), so the tests tell them apart by id, list and
    // position alone. Ids are appended in the order given, which makes the order in a test's
    // braces the order in the list.
    auto fill = [](PointInfoList &list, const Ids &ids) {
        for (qint64 id : ids)
            list.push_back(point(0, 0, id));
    };
    fill(lists.topLeft, topLeft);
    fill(lists.topRight, topRight);
    fill(lists.bottomLeft, bottomLeft);
    fill(lists.bottomRight, bottomRight);
    return lists;
}

// Collects the entries into a list of its own, so a caller can pass it beside the quadrant lists
// and moves made there do not disturb it. The quadrant lists are indexed from 1 to 4, not from 0.
PointInfoList allOf(const QuadrantLists &lists)
{
    PointInfoList all;
    for (int q = 1; q <= 4; ++q)
        all.insert(all.end(), lists[q].begin(), lists[q].end());
    return all;
}

TEST(QuadrantMovesTest, SwapLeftRightTakesThePointToTheEndOfTheOtherSide)
{
    QuadrantLists lists = listsWith({1, 2, 3}, {9}, {}, {4});
    // The braces make a record with one entry, the id 0, and not an empty one; the comparison with
    // {0, 2} below relies on that.
    MovedPointIDs moved{0};
    EXPECT_TRUE(PointMapper::swapLeftRight(moved, 2, lists));
    EXPECT_EQ(idsOf(lists.topLeft), (Ids{1, 3}));
    // 2 comes in behind 9, and the list it left closes up to {1, 3}. A swap keeps the order of the
    // points that stay.
    EXPECT_EQ(idsOf(lists.topRight), (Ids{9, 2}));
    EXPECT_EQ(moved, (Ids{0, 2}));

    // The direction follows from where the point is found: 2 went from left to right, while 4 goes
    // from right to left and stays in the lower half.
    EXPECT_TRUE(PointMapper::swapLeftRight(moved, 4, lists));
    EXPECT_TRUE(lists.bottomRight.empty());
    EXPECT_EQ(idsOf(lists.bottomLeft), (Ids{4}));
}

TEST(QuadrantMovesTest, AMovedIdIsBlockedForEveryMove)
{
    QuadrantLists lists = listsWith({7}, {}, {}, {});
    MovedPointIDs moved{0};
    ASSERT_TRUE(PointMapper::swapLeftRight(moved, 7, lists));
    // 7 now lies in the top right list and could cross back or go down, but its recorded id
    // refuses both. A refused move changes neither the lists nor the record.
    EXPECT_FALSE(PointMapper::swapLeftRight(moved, 7, lists));
    EXPECT_FALSE(PointMapper::swapTopToBottom(moved, 7, lists));
    EXPECT_EQ(idsOf(lists.topRight), (Ids{7}));
    EXPECT_EQ(moved, (Ids{0, 7}));

    // Id 0 is recorded from the start.
    QuadrantLists zero = listsWith({0}, {}, {}, {});
    EXPECT_FALSE(PointMapper::swapLeftRight(moved, 0, zero));
    EXPECT_EQ(idsOf(zero.topLeft), (Ids{0}));

    // A release lets the point move again.
    PointMapper::releaseMovedID(moved, 7);
    PointMapper::releaseMovedID(moved, 99); // not there: nothing happens
    EXPECT_EQ(moved, (Ids{0}));
    // 7 is still in the top right list from its first swap, so going down takes it to the bottom
    // right and not below its starting place.
    EXPECT_TRUE(PointMapper::swapTopToBottom(moved, 7, lists));
    EXPECT_EQ(idsOf(lists.bottomRight), (Ids{7}));
}

TEST(QuadrantMovesTest, VerticalMovesLeaveAPointAlreadyInTheirTargetHalfUnrecorded)
{
    QuadrantLists lists = listsWith({1}, {}, {2}, {});
    MovedPointIDs moved{0};
    EXPECT_FALSE(PointMapper::swapTopToBottom(moved, 2, lists));
    EXPECT_FALSE(PointMapper::swapBottomToTop(moved, 1, lists));
    EXPECT_EQ(moved, (Ids{0}));
    EXPECT_EQ(idsOf(lists.topLeft), (Ids{1}));
    EXPECT_EQ(idsOf(lists.bottomLeft), (Ids{2}));
    // Not recorded, so a later move still takes place.
    EXPECT_TRUE(PointMapper::swapLeftRight(moved, 2, lists));
    EXPECT_EQ(idsOf(lists.bottomRight), (Ids{2}));
}

TEST(QuadrantMovesTest, AbsentIdsAndEmptyListsChangeNothing)
{
    QuadrantLists lists = listsWith({1}, {2}, {3}, {4});
    MovedPointIDs moved{0};
    EXPECT_FALSE(PointMapper::swapLeftRight(moved, 5, lists));
    EXPECT_FALSE(PointMapper::swapTopToBottom(moved, 5, lists));
    EXPECT_FALSE(PointMapper::swapBottomToTop(moved, 5, lists));
    EXPECT_EQ(moved, (Ids{0}));
    // The total alone would not notice a point that changed lists; the unchanged record above is
    // what shows that no move took place.
    EXPECT_EQ(lists.totalSize(), 4u);

    QuadrantLists empty;
    EXPECT_FALSE(PointMapper::swapLeftRight(moved, 1, empty));
    EXPECT_EQ(empty.totalSize(), 0u);
}

TEST(QuadrantMovesTest, SharedIdsMoveOnlyTheFirstFoundInTheSearchOrder)
{
    // Left-right searches top left, bottom left, top right, bottom right.
    QuadrantLists lists = listsWith({}, {5}, {5}, {});
    MovedPointIDs moved{0};
    // The copy in the bottom left list is found before the one in the top right, so it crosses to
    // the bottom right and the other copy stays.
    ASSERT_TRUE(PointMapper::swapLeftRight(moved, 5, lists));
    EXPECT_EQ(idsOf(lists.bottomRight), (Ids{5}));
    EXPECT_EQ(idsOf(lists.topRight), (Ids{5}));
    EXPECT_TRUE(lists.bottomLeft.empty());
    // The copy in the top right list has not moved, yet it is refused: the record works by id, not
    // by entry, so one move blocks every point with that id.
    EXPECT_FALSE(PointMapper::swapLeftRight(moved, 5, lists));

    // Top-to-bottom searches the right side first; bottom-to-top likewise.
    QuadrantLists down = listsWith({6}, {6}, {}, {});
    MovedPointIDs movedDown{0};
    // Both upper lists hold a 6. The right one goes down and the left one stays, the reverse of
    // the left-right search, which starts on the left.
    ASSERT_TRUE(PointMapper::swapTopToBottom(movedDown, 6, down));
    EXPECT_EQ(idsOf(down.bottomRight), (Ids{6}));
    EXPECT_EQ(idsOf(down.topLeft), (Ids{6}));

    QuadrantLists up = listsWith({}, {}, {8}, {8});
    MovedPointIDs movedUp{0};
    ASSERT_TRUE(PointMapper::swapBottomToTop(movedUp, 8, up));
    EXPECT_EQ(idsOf(up.topRight), (Ids{8}));
    EXPECT_EQ(idsOf(up.bottomLeft), (Ids{8}));

    // Within one list the first entry moves.
    PointInfoList sameList = {point(1, 1, 4), point(2, 2, 4)};
    QuadrantLists one;
    one.topLeft = sameList;
    MovedPointIDs movedOne{0};
    PointMapper::swapLeftRight(movedOne, 4, one);
    ASSERT_EQ(one.topRight.size(), 1u);
    // Both entries have id 4, so ids could not show which one moved. The element itself is
    // compared with the first entry, the one made at (1, 1).
    EXPECT_EQ(one.topRight[0], sameList[0]);
}

// ---- the adjustment table ----

struct Outcome
{
    // A row says that a point alone in list `start` must be found in list `end` once the table has
    // run for this protocol. Equal start and end cover a point that stays as well as one that
    // leaves and comes back.
    qint64 protocolID;
    qint64 pointID;
    int start;
    int end;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print a failing
// parameter. It has to stay in the namespace of Outcome, or the failure text falls back to a dump
// of bytes.
void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << "protocol " << o.protocolID << ", point " << o.pointID << " from quadrant " << o.start << " to " << o.end;
}

// Runs the table on a single point and returns the quadrant that holds it afterwards. Since no
// other point is present, steps that need a second point cannot be covered this way; Row1Test and
// the tests after the table use several points.
int runTable(const Outcome &o)
{
    QuadrantLists lists;
    lists[o.start].push_back(point(0, 0, o.pointID));
    MovedPointIDs moved{0};
    PointMapper::applyLabelAdjustments(o.protocolID, allOf(lists), lists, moved);
    // The point must be neither lost nor doubled on its way; the returned quadrant alone would not
    // show a second copy left behind.
    EXPECT_EQ(lists.totalSize(), 1u);
    return quadrantHolding(lists, o.pointID);
}

class AdjustmentOutcomeTest : public ::testing::TestWithParam<Outcome>
{
};

TEST_P(AdjustmentOutcomeTest, PointEndsInItsQuadrant)
{
    EXPECT_EQ(runTable(GetParam()), GetParam().end);
}

// Fields are protocol, point, start and end. Several starts for one pair show how the end depends
// on the start: 35 for protocol 136 goes from top left to bottom right, but from bottom right it
// only has to cross, to bottom left. Pairs of rows such as 84 and 99 with point 235 show an
// exclusion, where one stays in the top left and the other crosses to the top right.
INSTANTIATE_TEST_SUITE_P(Table, AdjustmentOutcomeTest,
                         ::testing::Values(
                             // 147 crosses for 21, 22 and 119 and then stays in its half ...
                             Outcome{21, 147, TopLeft, TopRight}, Outcome{22, 147, TopRight, TopLeft},
                             Outcome{119, 147, BottomLeft, BottomRight},
                             // ... for anything else it goes down on its side.
                             Outcome{99, 147, TopLeft, BottomLeft}, Outcome{-1, 147, TopRight, BottomRight},
                             Outcome{99, 147, BottomLeft, BottomLeft},
                             // Always: 300 up, 34, 273 across; 235 and 31 across unless excluded.
                             Outcome{-1, 300, BottomLeft, TopLeft}, Outcome{-1, 300, TopRight, TopRight},
                             Outcome{-1, 34, TopLeft, TopRight}, Outcome{-1, 273, BottomRight, BottomLeft},
                             Outcome{99, 235, TopLeft, TopRight}, Outcome{84, 235, TopLeft, TopLeft},
                             Outcome{84, 67, TopRight, TopLeft}, Outcome{99, 67, TopRight, TopRight},
                             Outcome{99, 31, TopLeft, TopRight}, Outcome{87, 31, TopLeft, TopLeft},
                             Outcome{148, 31, BottomLeft, BottomLeft}, Outcome{86, 31, TopLeft, TopLeft},
                             // 31 for 140: across, released, back; for 3 only across once.
                             Outcome{140, 31, TopLeft, TopLeft}, Outcome{140, 31, BottomRight, BottomRight},
                             Outcome{3, 31, TopLeft, TopRight},
                             // 34 for 50 ends in the upper list of the side it started on.
                             Outcome{50, 34, TopLeft, TopLeft}, Outcome{50, 34, BottomLeft, TopLeft},
                             Outcome{50, 34, BottomRight, TopRight}, Outcome{50, 34, TopRight, TopRight},
                             // 35 for 136 and 204 for 153 end low on the opposite side.
                             Outcome{136, 35, TopLeft, BottomRight}, Outcome{136, 35, BottomRight, BottomLeft},
                             Outcome{136, 35, TopRight, BottomLeft}, Outcome{153, 204, TopRight, BottomLeft},
                             Outcome{153, 204, BottomLeft, BottomRight},
                             // 223 for 52 alone crosses in row 23; elsewhere alone it stays.
                             Outcome{52, 223, TopLeft, TopRight}, Outcome{99, 223, TopLeft, TopLeft},
                             // A sample of the single-protocol rows.
                             Outcome{158, 204, BottomLeft, BottomRight}, Outcome{118, 204, TopRight, TopLeft},
                             Outcome{88, 72, TopRight, BottomRight}, Outcome{46, 72, TopLeft, BottomLeft},
                             Outcome{140, 95, BottomRight, TopRight}, Outcome{140, 177, TopLeft, TopRight},
                             Outcome{145, 254, BottomLeft, TopLeft}, Outcome{136, 142, TopRight, BottomRight},
                             Outcome{153, 192, TopRight, BottomRight}, Outcome{139, 253, TopLeft, TopRight},
                             Outcome{73, 123, TopLeft, TopRight}, Outcome{99, 123, TopLeft, TopLeft},
                             // Every other step of the table once.
                             Outcome{86, 32, TopLeft, TopRight}, Outcome{99, 32, TopLeft, TopLeft},
                             Outcome{87, 85, TopLeft, TopRight}, Outcome{87, 247, TopLeft, TopRight},
                             Outcome{5, 85, TopLeft, TopRight}, Outcome{172, 85, BottomLeft, BottomRight},
                             Outcome{88, 287, TopLeft, TopRight}, Outcome{22, 249, TopLeft, TopRight},
                             Outcome{119, 249, TopRight, TopLeft}, Outcome{36, 121, TopLeft, TopRight},
                             Outcome{36, 156, TopRight, TopLeft}, Outcome{100, 137, TopLeft, TopRight},
                             Outcome{136, 123, TopRight, BottomRight}, Outcome{136, 30, TopLeft, BottomLeft},
                             Outcome{136, 143, TopRight, BottomRight}, Outcome{156, 278, TopLeft, TopRight},
                             Outcome{50, 198, BottomLeft, TopLeft}, Outcome{52, 245, TopLeft, TopRight},
                             Outcome{70, 102, TopLeft, TopRight}, Outcome{96, 121, BottomRight, BottomLeft},
                             Outcome{105, 234, TopLeft, TopRight}, Outcome{118, 106, TopLeft, TopRight},
                             Outcome{145, 255, BottomRight, TopRight}, Outcome{145, 275, TopLeft, TopRight}));

TEST(AdjustmentTableTest, Point31ForProtocol140EndsLastInItsOwnList)
{
    QuadrantLists lists = listsWith({31, 1, 2}, {3}, {}, {});
    MovedPointIDs moved{0};
    PointMapper::applyLabelAdjustments(140, allOf(lists), lists, moved);
    // The table rows for 140 see 31 in its starting list and could not tell this from no move at
    // all. The order does: 31 goes behind 3, is released, and returns behind 1 and 2, so {31, 1,
    // 2} becomes {1, 2, 31}.
    EXPECT_EQ(idsOf(lists.topLeft), (Ids{1, 2, 31}));
    EXPECT_EQ(idsOf(lists.topRight), (Ids{3}));
}

TEST(AdjustmentTableTest, Row23LeavesPoint223WhenRow1MovedIt)
{
    QuadrantLists lists = listsWith({223}, {81}, {}, {});
    MovedPointIDs moved{0};
    PointMapper::applyLabelAdjustments(52, allOf(lists), lists, moved);
    // Alone, 223 crosses for protocol 52 through row 23. Here 81 is present as well, so row 1 has
    // already taken it across; a second crossing would put it back in the top left.
    EXPECT_EQ(quadrantHolding(lists, 223), TopRight);
    // A second entry for 223 would mean that a later step had moved it again, even if it ended in
    // the right list.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), 223), 1);
}

struct Row1Case
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char *name;
    Ids present; // all start in the upper-left list
    // The ids expected in the upper right list, in the order in which they arrive there.
    Ids crossed;
};

class Row1Test : public ::testing::TestWithParam<Row1Case>
{
};

TEST_P(Row1Test, TwoOf223_81_125MoveOnly223And125)
{
    QuadrantLists lists = listsWith(GetParam().present, {}, {}, {});
    MovedPointIDs moved{0};
    PointMapper::applyLabelAdjustments(99, allOf(lists), lists, moved);
    EXPECT_EQ(idsOf(lists.topRight), GetParam().crossed);
}

// One of the three points alone moves nothing, two entries are enough, and 81 itself stays. 223
// crosses before 125 whatever their order in the list: {125, 223} arrives as {223, 125}. Two
// entries of 223 also meet the condition, but only one of them crosses, because the first move
// records the id and blocks the other.
INSTANTIATE_TEST_SUITE_P(Combinations, Row1Test,
                         ::testing::Values(Row1Case{"Only223", {223}, {}}, Row1Case{"Only125", {125}, {}},
                                           Row1Case{"With81", {223, 81}, {223}}, Row1Case{"81And125", {81, 125}, {125}},
                                           Row1Case{"223And125", {125, 223}, {223, 125}},
                                           Row1Case{"AllThree", {81, 125, 223}, {223, 125}},
                                           Row1Case{"Twice223", {223, 223}, {223}}),
                         [](const ::testing::TestParamInfo<Row1Case> &info) { return std::string(info.param.name); });

TEST(AdjustmentTableTest, ProtocolWithoutPoint204StillMoves192)
{
    QuadrantLists lists = listsWith({}, {192, 5}, {}, {});
    MovedPointIDs moved{0};
    PointMapper::applyLabelAdjustments(153, allOf(lists), lists, moved);
    // 204, which this protocol also moves, is absent here. Its step must leave no trace in the
    // record and must not keep the step for 192 from running.
    EXPECT_EQ(idsOf(lists.bottomRight), (Ids{192}));
    EXPECT_EQ(idsOf(lists.topRight), (Ids{5}));
    EXPECT_EQ(moved, (Ids{0, 192}));
}

TEST(AdjustmentTableTest, MovesChangeListsOnlyNeverThePoints)
{
    const PointInfoRef p = makePointInfo(12, 34, QStringLiteral("label"), 1, 3, 273);
    p->labelX = 5;
    QuadrantLists lists;
    lists.topLeft.push_back(p);
    MovedPointIDs moved{0};
    // The same point is passed in the flat list and held in the quadrant list, so a change made
    // through either would show in `p`. Point 273 crosses for every protocol in the table, which
    // guarantees that a move takes place.
    PointMapper::applyLabelAdjustments(-1, {p}, lists, moved);
    ASSERT_EQ(lists.topRight.size(), 1u);
    EXPECT_EQ(lists.topRight[0], p);
    EXPECT_EQ(p->x_coord, 12);
    EXPECT_EQ(p->y_coord, 34);
    EXPECT_EQ(p->pointLabel, QStringLiteral("label"));
    EXPECT_EQ(p->labelX, 5);
}

} // namespace

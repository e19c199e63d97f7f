// Keeping the labels of a side column apart and inside the picture's margins,
// measured with the monospaced stand-in font (one-line labels are 20 pixels
// high and reach from 10 above their anchor to 10 below it).

#include "LayoutTestSupport.h"

#include <QRect>

namespace {

constexpr qint64 Width = 800;
constexpr qint64 LeftColumn = 200;
constexpr qint64 RightColumn = 600;

// A label anchored in the column of its quadrant at `labelY`.
PointInfoRef anchored(int quadrant, qint64 labelY, const QString &label, qint64 id)
{
    PointInfoRef p = makePointInfo(400, 400, label, 0, 1, id);
    p->labelX = quadrant == TopLeft || quadrant == BottomLeft ? LeftColumn : RightColumn;
    p->labelY = labelY;
    return p;
}

struct Placed
{
    int quadrant;
    qint64 labelY;
    const char *label;
};

struct SpacingCase
{
    const char *name;
    qint64 pictureHeight;
    std::vector<Placed> labels;
    std::vector<qint64> labelYs;     // after separating, in the order given
    bool roomForAll = true;          // else they overlap, but still in order
    qint64 margin = LabelEdgeMargin; // kept from the top and the bottom edge
};

void PrintTo(const SpacingCase &c, std::ostream *os)
{
    *os << c.name;
}

class LabelSpacingTest : public ::testing::TestWithParam<SpacingCase>
{
};

TEST_P(LabelSpacingTest, ColumnsKeepApartInOrderInsideThePicture)
{
    const SpacingCase &c = GetParam();
    FakeFont font;
    const TextMeasure measure = font.measure();
    QuadrantLists lists;
    PointInfoList all;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        const Placed &p = c.labels[i];
        all.push_back(anchored(p.quadrant, p.labelY, QString::fromUtf8(p.label), qint64(i)));
        lists[p.quadrant].push_back(all.back());
    }
    PointMapper::separateLabels(lists, Width, c.pictureHeight, measure);

    std::vector<qint64> labelYs;
    for (const PointInfoRef &p : all)
        labelYs.push_back(p->labelY);
    EXPECT_EQ(labelYs, c.labelYs);

    // Whatever the case: inside the picture's margins (with no room for all,
    // inside the picture), and in each column every box ends where the next
    // begins or above it (or, with no room for all, at least begins below the
    // one before).
    const qint64 margin = c.roomForAll ? c.margin : 0;
    const QRect picture = QRect(0, 0, int(Width), int(c.pictureHeight)).adjusted(margin, margin, -margin, -margin);
    for (const auto &column : {std::pair{TopLeft, BottomLeft}, std::pair{TopRight, BottomRight}}) {
        QRect previous;
        for (int quadrant : {column.first, column.second}) {
            for (const PointInfoRef &p : lists[quadrant]) {
                const QRect box = PointMapper::labelBox(p->pointLabel, quadrant, p->labelX, p->labelY, Width, measure);
                EXPECT_TRUE(picture.contains(box)) << p->ID;
                if (!previous.isNull()) {
                    EXPECT_LE(c.roomForAll ? previous.bottom() : previous.top(), box.top() - 1) << p->ID;
                }
                previous = box;
            }
        }
    }
}

const char *Long = "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC"; // three lines in the right column

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSpacingTest,
    ::testing::Values(
        // Labels that neither overlap nor leave the picture stay where they are,
        // also when they touch.
        SpacingCase{"ApartStayPut",
                    1000,
                    {{TopRight, 100, "A"}, {TopRight, 120, "B"}, {BottomRight, 600, "C"}, {TopLeft, 100, "D"}},
                    {100, 120, 600, 100}},
        // Two labels 10 pixels into each other move 5 pixels apart each.
        SpacingCase{"OverlapSplitsTheMove", 1000, {{TopRight, 100, "A"}, {TopRight, 110, "B"}}, {95, 115}},
        // The last label of the upper quadrant and the first of the lower one
        // share their column.
        SpacingCase{"AcrossTheOriginRow", 1000, {{TopLeft, 290, "A"}, {BottomLeft, 300, "B"}}, {285, 305}},
        // A block lifted by a third of its height above the top edge comes down
        // to the margin (its box starts 36 above the anchor).
        SpacingCase{"LiftedBlockComesIn", 1000, {{TopRight, 20, Long}}, {48}},
        // A label past the bottom edge comes up to the margin; the one above
        // makes room.
        SpacingCase{"BottomEdge", 200, {{BottomLeft, 175, "A"}, {BottomLeft, 195, "B"}}, {158, 178}},
        // Two labels in a picture 60 high leave 10 pixels at each edge.
        SpacingCase{"ShortPictureShrinksTheMargin", 60, {{TopLeft, 5, "A"}, {BottomLeft, 50, "B"}}, {20, 40}, true, 10},
        // A run of three crowded labels spreads around its middle one.
        SpacingCase{"CrowdSpreadsAroundItsMiddle",
                    1000,
                    {{TopRight, 100, "A"}, {TopRight, 100, "B"}, {TopRight, 100, "C"}},
                    {80, 100, 120}},
        // More than the picture holds: stacked from the top, each covering the
        // next by the same share (6 x 20 in 100: 4 each).
        SpacingCase{"NoRoomStacksFromTheTop",
                    100,
                    {{TopRight, 10, "A"},
                     {TopRight, 20, "B"},
                     {TopRight, 30, "C"},
                     {BottomRight, 60, "D"},
                     {BottomRight, 70, "E"},
                     {BottomRight, 80, "F"}},
                    {10, 26, 42, 58, 74, 90},
                    false}),
    [](const ::testing::TestParamInfo<SpacingCase> &info) { return std::string(info.param.name); });

} // namespace

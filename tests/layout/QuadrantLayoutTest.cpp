/*
 * Runs whole layouts and checks them from three sides: the label positions and texts written back
 * into the point records, the list of descriptors, and the pixels drawn. A test gives a mapper its
 * picture first, then the font size and points, and calls mapPoints, whose result says whether a
 * layout was carried out. One test calls layOutQuadrants directly to look at the quadrant lists.
 * The records are shared by reference, so changes made during layout are visible through the list
 * that was passed in.
 */
#include "LayoutTestSupport.h"

#include <QtMath>

namespace {

using QuadrantLayoutTest = LayoutTest;

// `count` points on a circle around (600, 600) of a 1200 x 1200 picture, with
// ids 1..count and labels "point <id>".
PointMapper mapperWithRing(int count, qint64 protocolID = 7)
{
    // The picture has to be set before the font size, which is kept in the picture's graphics
    // state. Points go straight into the list, bypassing the merging in addPointInfo.
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(1200, 1200));
    mapper.setFontSize(20);
    mapper.protocolID = protocolID;
    for (int i = 0; i < count; ++i) {
        // The half step turns the ring off the axes for 20 points: angles run 9, 27, 45 degrees
        // and so on, which puts five points in each quadrant around (600, 600).
        const double angle = 2 * M_PI * (i + 0.5) / count;
        mapper.points.push_back(makePointInfo(600 + qint64(300 * std::cos(angle)), 600 + qint64(300 * std::sin(angle)),
                                              QStringLiteral("point %1").arg(i + 1), 0, 1, i + 1));
    }
    return mapper;
}

// Any pixel that is not fully transparent counts as ink, so the picture must start out
// transparent. An empty QRect contains no pixel, which turns the call into "is anything drawn at
// all".
bool pictureHasInkOutside(const Picture &picture, const QRect &allowed)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!allowed.contains(x, y) && picture.pixel(x, y).alpha() > 0)
                return true;
    return false;
}

TEST_F(QuadrantLayoutTest, TwentyPointsAreLabelledTwentyOneAreMarkersOnly)
{
    PointMapper twenty = mapperWithRing(20);
    ASSERT_TRUE(twenty.mapPoints(2, false, true));
    EXPECT_EQ(twenty.pointDescriptors().size(), 20u);
    // The label columns stand a quarter of the width in from either edge: 1200 / 4 = 300 and 1200
    // - 300 = 900.
    for (const PointInfoRef &p : twenty.points)
        EXPECT_TRUE(p->labelX == 300 || p->labelX == 900) << p->ID << " at " << p->labelX;

    PointMapper twentyOne = mapperWithRing(21);
    ASSERT_TRUE(twentyOne.mapPoints(2, false, true));
    EXPECT_EQ(twentyOne.pointDescriptors().size(), 21u);
    // One point over the limit drops the labels of the whole picture, not just the last one:
    // labelX keeps its initial 0 everywhere, while the descriptors are still complete.
    for (const PointInfoRef &p : twentyOne.points)
        EXPECT_EQ(p->labelX, 0) << p->ID;
}

TEST_F(QuadrantLayoutTest, MergedPointsCountOnceTowardsTheLabelLimit)
{
    PointMapper mapper = mapperWithRing(20);
    // One pixel to the right is within merging reach, so the list stays at 20 and the labels are
    // kept; counted separately, the twin would make 21 and switch them off.
    mapper.addPointInfo(
        makePointInfo(mapper.points[0]->x_coord + 1, mapper.points[0]->y_coord, QStringLiteral("twin")));
    ASSERT_EQ(mapper.points.size(), 20u);
    mapper.mapPoints(2, false, true);
    EXPECT_NE(mapper.points[0]->labelX, 0);
    EXPECT_EQ(mapper.points[0]->pointLabel, QStringLiteral("point 1 or twin"));
}

TEST_F(QuadrantLayoutTest, WithoutLabelsNothingIsSortedOrMovedOrCapitalised)
{
    // 147 would move down and 34 across with labels; 152 would be capitalised.
    const PointInfoList points = {point(10, 50, 147, 1, QStringLiteral("a")), point(20, 40, 34, 1, QStringLiteral("b")),
                                  point(30, 30, 152, 1, QStringLiteral("c")),
                                  point(200, 200, 1, 1, QStringLiteral("d"))};
    // The unlabelled run must come first, as the labelled one below changes the same records. The
    // origin is the truncated mean: 260 / 4 = 65 and 320 / 4 = 80.
    const QuadrantLayout layout = PointMapper::layOutQuadrants(points, -1, false, 400, 400, 10);
    EXPECT_EQ(layout.origin.x, 65);
    EXPECT_EQ(layout.origin.y, 80);
    // The y values fall from 50 to 30 in this order, so sorting from top to bottom would have
    // reversed the ids.
    EXPECT_EQ(idsOf(layout.lists.topLeft), (std::vector<qint64>{147, 34, 152}));
    EXPECT_EQ(idsOf(layout.lists.bottomRight), (std::vector<qint64>{1}));
    EXPECT_EQ(points[2]->pointLabel, QStringLiteral("c"));
    EXPECT_EQ(points[0]->labelY, 0);

    // The same points with labels: moved, sorted top to bottom, capitalised.
    const QuadrantLayout labelled = PointMapper::layOutQuadrants(points, -1, true, 400, 400, 10);
    // By position alone both points belong to the top left; the labelled layout moves them by
    // their ids, 147 down and 34 across.
    EXPECT_EQ(quadrantHolding(labelled.lists, 147), BottomLeft);
    EXPECT_EQ(quadrantHolding(labelled.lists, 34), TopRight);
    EXPECT_EQ(points[2]->pointLabel, QStringLiteral("C"));
    EXPECT_EQ(points[0]->pointLabel, QStringLiteral("a"));
}

TEST_F(QuadrantLayoutTest, CapitalisedIdsWithLabels)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(400, 400));
    mapper.points = {point(100, 100, 152, 1, QStringLiteral("shén mén")),
                     point(300, 300, 151, 1, QStringLiteral("lung")),
                     point(300, 100, 276, 1, QStringLiteral("Zero Point"))};
    mapper.mapPoints(2, false, true);
    // Capitals depend on the id: 152 and 276 get them, 151 does not. The accented letters show
    // that the conversion goes beyond ASCII.
    EXPECT_EQ(mapper.points[0]->pointLabel, QStringLiteral("SHÉN MÉN"));
    EXPECT_EQ(mapper.points[1]->pointLabel, QStringLiteral("lung"));
    EXPECT_EQ(mapper.points[2]->pointLabel, QStringLiteral("ZERO POINT"));
    EXPECT_EQ(mapper.pointDescriptors()[0].name, QStringLiteral("ZERO POINT")); // quadrant 1 is drawn first
}

TEST_F(QuadrantLayoutTest, SingleLabelOnlyForOnePointWithoutProtocol)
{
    PointMapper single(LabelFamily);
    single.setImage(Picture(200, 200));
    single.points = {point(100, 100, 5, 1, QStringLiteral("Shen Men"))};
    ASSERT_TRUE(single.mapPoints(2, false, true));
    // Both conditions are needed: exactly one point, and no protocolID set. The second mapper
    // below differs only in its protocolID of 12 and gets ink outside the marker's box.
    EXPECT_TRUE(single.singleLabel);
    EXPECT_EQ(single.originX, 100);
    // Marker only: no ink outside its box, no leader line, no text.
    EXPECT_FALSE(pictureHasInkOutside(single.myImage(), QRect(90, 90, 20, 20)));
    ASSERT_EQ(single.pointDescriptors().size(), 1u);
    // The descriptor carries the name even though no text is drawn in the picture.
    EXPECT_EQ(single.pointDescriptors()[0].name, QStringLiteral("Shen Men"));

    PointMapper ofProtocol(LabelFamily);
    ofProtocol.setImage(Picture(200, 200));
    ofProtocol.protocolID = 12;
    ofProtocol.points = {point(100, 100, 5, 1, QStringLiteral("Shen Men"))};
    ofProtocol.mapPoints(2, false, true);
    EXPECT_FALSE(ofProtocol.singleLabel);
    EXPECT_TRUE(pictureHasInkOutside(ofProtocol.myImage(), QRect(90, 90, 20, 20)));
}

TEST_F(QuadrantLayoutTest, DescriptorsFollowQuadrantOrderAndReplaceThoseOfEarlierLayouts)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(400, 400));
    // Origin (200, 200): ids 1 bottom right, 2 bottom left, 3 top left, 4 top right.
    mapper.points = {point(300, 300, 1), point(100, 300, 2), point(100, 100, 3), point(300, 100, 4)};
    ASSERT_TRUE(mapper.mapPoints(2, false, false));
    std::vector<qint64> ids;
    for (const PointDescriptor &d : mapper.pointDescriptors())
        ids.push_back(d.id);
    // Quadrants run 1 top right, 2 top left, 3 bottom left, 4 bottom right, the reverse of the
    // order in which these points were listed.
    EXPECT_EQ(ids, (std::vector<qint64>{4, 3, 2, 1}));

    mapper.points.pop_back();
    ASSERT_TRUE(mapper.mapPoints(2, false, false));
    // Descriptors are rebuilt on each layout; if they accumulated, there would be 4 + 3 = 7.
    EXPECT_EQ(mapper.pointDescriptors().size(), 3u);
}

TEST_F(QuadrantLayoutTest, MapperWithoutPointsLeavesEverythingAsItWas)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(50, 50));
    // QImage copies share their pixels until one is written to, so this copy keeps the old content
    // even if the layout draws.
    const QImage before = mapper.myImage().image();
    // Having nothing to lay out counts as success, unlike a missing picture or an unknown layout
    // type, which return false.
    EXPECT_TRUE(mapper.mapPoints(2, false, true));
    EXPECT_EQ(mapper.myImage().image(), before);
    EXPECT_TRUE(mapper.pointDescriptors().empty());
}

TEST_F(QuadrantLayoutTest, UnknownLayoutTypeDrawsNothing)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(50, 50));
    mapper.points = {point(10, 10, 1)};
    EXPECT_FALSE(mapper.mapPoints(1, false, true));
    EXPECT_TRUE(mapper.pointDescriptors().empty());
    EXPECT_FALSE(pictureHasInkOutside(mapper.myImage(), QRect()));
}

TEST_F(QuadrantLayoutTest, TinyPictureIsLaidOutWithoutFault)
{
    // Label columns and wrap widths collapse to nothing on a few pixels.
    for (int side : {1, 4, 9, 23}) {
        PointMapper mapper(LabelFamily);
        mapper.setImage(Picture(side, side));
        mapper.setFontSize(46);
        mapper.protocolID = 1;
        // Points at `side` lie one past the last pixel, and with side 1 the third point falls on
        // the first, as 1 / 2 is 0. All four must still get a descriptor.
        mapper.points = {point(0, 0, 1, 1, QStringLiteral("a long label with words")), point(side, side, 2, 2, "b"),
                         point(side / 2, 0, 3, 3, QStringLiteral("c d")), point(0, side, 4, 4, QStringLiteral("e"))};
        EXPECT_TRUE(mapper.mapPoints(2, false, true)) << side;
        EXPECT_EQ(mapper.pointDescriptors().size(), 4u) << side;
    }
}

} // namespace

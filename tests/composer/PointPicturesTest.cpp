// Pictures with points: a single point, protocols (built in and custom),
// interactive maps and charts, area pictures, labels and the recorded boxes.

#include "ComposerFixture.h"

#include <algorithm>

namespace {

using namespace FixtureColours;

// Fill colours expected at the centre of a circle, of a square and of a secondary point's marker.
const QColor Circle(0, 0, 255);
const QColor Square(255, 113, 0);
const QColor White(255, 255, 255);

// Tests compose an item and then read two results: pixels of the returned picture, and the point
// boxes the composition left in the application object.
class PointPicturesTest : public ComposerFixture
{
protected:
    // A box is given by its top-left corner, so a marker of side 20 centred on (666, 300) is
    // box(id, 656, 290).
    static PointDescriptor box(qint64 id, qint64 x, qint64 y, qint64 side = 20) { return pointBox(id, x, y, side); }
    // The recorded boxes without their names, sorted by id then x.
    std::vector<PointDescriptor> boxes() const
    {
        // Works on a copy, so the recorded names stay available to tests that check them. Without
        // names the descriptors can be compared whole with those of box(), and sorting makes the
        // order of drawing irrelevant. The x value settles ties, because a custom and a library
        // point can share an id.
        std::vector<PointDescriptor> result = application.currImagePointDescriptors;
        for (PointDescriptor &d : result)
            d.name.clear();
        std::sort(result.begin(), result.end(), [](const PointDescriptor &a, const PointDescriptor &b) {
            return std::tie(a.id, a.x) < std::tie(b.id, b.x);
        });
        return result;
    }
};

TEST_F(PointPicturesTest, SinglePointIsMarkedAtItsShiftedCentre)
{
    // The wide canvas shifts point 1 from x 500 to 500 + 166 = 666; the narrow one has no bands
    // and leaves it at 500. A mirrored centre is the canvas width less x, so only the wide case
    // moves, by one pixel.
    const struct
    {
        qint64 view;
        bool wide;
        int centreX;
        PointDescriptor box;
    } cases[] = {
        {0, true, 666, box(1, 656, 290)},
        {1, true, 667, box(1, 657, 290)}, // 1333 - 666
        {0, false, 500, box(1, 490, 290)},
        {1, false, 500, box(1, 490, 290)}, // 1000 - 500
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.wide ? " wide" : " narrow"));
        const Picture picture = compose(makeItem("POINTS", 1, c.view), false, c.wide);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(sameColour(picture.pixel(c.centreX, 300), Circle)) << describe(picture.pixel(c.centreX, 300));
        EXPECT_EQ(boxes(), std::vector<PointDescriptor>{c.box});
        EXPECT_EQ(application.imageIsFlipped, c.view == 1);
    }
}

// The view selects the surface, and the surface selects which stored location is used: anterior x
// 200 becomes 366 and its box starts at 356, posterior x 600 becomes 766 and its box starts at
// 756.
TEST_F(PointPicturesTest, SinglePointUsesThePlaceOnTheShownSurface)
{
    // Point 2 has a place on each surface.
    ASSERT_FALSE(compose(makeItem("POINTS", 2, 0)).isNull());
    EXPECT_EQ(boxes(), std::vector<PointDescriptor>{box(2, 356, 190)});
    const Picture posterior = compose(makeItem("POINTS", 2, 3));
    ASSERT_FALSE(posterior.isNull());
    EXPECT_TRUE(sameColour(posterior.pixel(766, 500), Square)) << describe(posterior.pixel(766, 500));
    EXPECT_EQ(boxes(), std::vector<PointDescriptor>{box(2, 756, 490)});
    ASSERT_FALSE(compose(makeItem("POINTS", 2, 2)).isNull());
    EXPECT_EQ(boxes(), std::vector<PointDescriptor>{box(2, 557, 490)}); // 1333 - 766 - 10

    // Point 3 lies on the posterior surface only: the anterior views show the
    // ear without a marker, not the posterior place drawn on the wrong ear.
    const Picture anterior = compose(makeItem("POINTS", 3, 0));
    ASSERT_FALSE(anterior.isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    EXPECT_TRUE(sameColour(anterior.pixel(566, 400), Anterior)) << describe(anterior.pixel(566, 400));

    // Point 4 has no place at all.
    LogCapture log;
    // A point without a location still yields the ear picture and is not logged as a failure.
    EXPECT_FALSE(compose(makeItem("POINTS", 4, 0)).isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    EXPECT_TRUE(log.lines.filter(QStringLiteral("not composed")).isEmpty());
}

// With mapPoints off a point item gives a null picture in all four views. The made-up box put in
// beforehand shows that the recorded boxes are emptied even when no picture results.
TEST_F(PointPicturesTest, PointWithoutMapPointsHasNoPicture)
{
    for (qint64 view : {0, 1, 2, 3}) {
        application.currImagePointDescriptors = {box(9, 0, 0)};
        EXPECT_TRUE(compose(makeItem("POINTS", 1, view), false, true, false).isNull()) << view;
        EXPECT_TRUE(application.currImagePointDescriptors.empty());
    }
}

TEST_F(PointPicturesTest, CustomPointIsReadFromTheUsersPointsAndMarkedCustom)
{
    // Custom point 1 and library point 1 share an id but not a place: 250 + 166 = 416 against 500
    // + 166 = 666. Checking both pixels proves which table was read.
    const Picture picture = compose(makeItem("POINTS", 1, 0, true));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(sameColour(picture.pixel(416, 450), Square)) << describe(picture.pixel(416, 450));
    EXPECT_TRUE(sameColour(picture.pixel(666, 300), Anterior)) << "not the library point of the same id";
    ASSERT_EQ(application.currImagePointDescriptors.size(), 1u);
    const PointDescriptor d = application.currImagePointDescriptors.front();
    EXPECT_EQ((std::array<qint64, 5>{d.id, d.x, d.y, d.width, d.height}), (std::array<qint64, 5>{1, 406, 440, 20, 20}));
    EXPECT_TRUE(d.isCustom);

    ASSERT_FALSE(compose(makeItem("POINTS", 2, 0, true)).isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty()) << "custom point 2 lies on the posterior surface";
    ASSERT_FALSE(compose(makeItem("POINTS", 2, 3, true)).isNull());
    ASSERT_EQ(application.currImagePointDescriptors.size(), 1u);
    EXPECT_TRUE(application.currImagePointDescriptors.front().isCustom);
}

// The lowest value shows the danger: shifted it is -2^63 + 166, and 1333 less that is 2^63 + 1167,
// which no longer fits in 64 bits and would wrap to the far left in plain integer arithmetic.
TEST_F(PointPicturesTest, PlacesFarOutsideThePictureStayOnTheirOwnSide)
{
    // A damaged custom.db: a custom point stored near the ends of the number
    // range (values a double holds exactly). Shifted into the wide canvas and
    // mirrored, it must stay beyond the edge it lies past, never wrap round
    // onto the other side.
    const struct
    {
        const char *x;
        bool beyondRight; // in view 0; view 1 mirrors it to the other side
    } cases[] = {{"9223372036854774784", true}, {"99999999999", true}, {"-9223372036854775808", false}};
    for (const auto &c : cases) {
        // Each case overwrites the same row. The fixture is built anew for each test, so the
        // changed coordinate does not reach the others.
        ASSERT_TRUE(application.customDataDB.execute("UPDATE PointInfoCustom SET x_coord = ? WHERE id = 1",
                                                     {QString::fromLatin1(c.x)}));
        for (qint64 view : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << " view " << view);
            // The same custom point is reached by two routes, as a single item and as a row of
            // custom protocol 40, and both must keep it on its side.
            for (const ListItemPtr &item : {makeItem("POINTS", 1, view, true), makeItem("PROTOCOLS", 40, view, true)}) {
                const Picture picture = compose(item);
                ASSERT_FALSE(picture.isNull());
                // Protocol 40 also holds library point 1, so the id alone would not identify the
                // custom one.
                const auto own = std::find_if(application.currImagePointDescriptors.begin(),
                                              application.currImagePointDescriptors.end(),
                                              [](const PointDescriptor &d) { return d.id == 1 && d.isCustom; });
                ASSERT_NE(own, application.currImagePointDescriptors.end());
                // Mirroring swaps the sides: a point past the right edge in view 0 lies past the
                // left one in view 1, and the other way round.
                const bool right = c.beyondRight == (view == 0);
                // The whole box has to be outside, so its left edge is tested against the width on
                // the right and its right edge against 0 on the left.
                if (right)
                    EXPECT_GE(own->x, picture.width()) << own->x;
                else
                    EXPECT_LE(own->x + own->width, 0) << own->x;
            }
        }
    }
}

TEST_F(PointPicturesTest, SingleAreaPointDrawsItsPictureAndKeepsABox)
{
    const Picture picture = compose(makeItem("POINTS", 5, 0));
    ASSERT_FALSE(picture.isNull());
    // Area picture 5 is 100 x 70 with its top-left 10 x 7 filled; stretched
    // over the 1001 x 700 ear box from x 166.
    EXPECT_TRUE(sameColour(picture.pixel(170, 5), Area)) << describe(picture.pixel(170, 5));
    // The filled tenth covers about 100 of the 1001 columns and 70 of the 700 rows, so x 166 to
    // 266 and y 0 to 70: (250, 60) is just inside, (280, 80) just outside.
    EXPECT_TRUE(sameColour(picture.pixel(250, 60), Area));
    EXPECT_TRUE(sameColour(picture.pixel(280, 80), Anterior));
    ASSERT_EQ(application.currImagePointDescriptors.size(), 1u);
    EXPECT_EQ(application.currImagePointDescriptors.front().id, 5);

    // Capturing starts after the first composition, so only lines from the failing one are
    // counted.
    LogCapture log;
    EXPECT_TRUE(compose(makeItem("POINTS", 6, 0)).isNull());
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines.first().contains(QStringLiteral("area picture of point 6")));
}

// Point 7 is secondary in protocol 10: its centre is white, but its box has the same side of 20 as
// that of a primary point.
TEST_F(PointPicturesTest, SecondaryPointIsHollow)
{
    const Picture picture = compose(makeItem("PROTOCOLS", 10, 0));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(sameColour(picture.pixel(616, 350), White)) << describe(picture.pixel(616, 350));
    EXPECT_TRUE(sameColour(picture.pixel(666, 300), Circle)) << describe(picture.pixel(666, 300));
    EXPECT_EQ(boxes(), (std::vector<PointDescriptor>{box(1, 656, 290), box(7, 606, 340)}));
    EXPECT_FALSE(application.imageIsFlipped);
}

// Twenty is the last count that gets labels, so 20 and 21 are tested next to each other. The map
// has only 10 points and still gets none, which shows that its kind decides and not the count.
TEST_F(PointPicturesTest, LabelsForAtMostTwentyPointsAndNeverOnMaps)
{
    const struct
    {
        const char *kind;
        qint64 id;
        size_t points;
        bool labelled;
    } cases[] = {
        {"PROTOCOLS", 11, 20, true},
        {"PROTOCOLS", 12, 21, false},
        {"INTERACTIVE", 20, 10, false},
    };
    for (const auto &c : cases) {
        for (qint64 view : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.kind << " " << c.id << " view " << view);
            const Picture picture = compose(makeItem(c.kind, c.id, view));
            ASSERT_FALSE(picture.isNull());
            // Boxes are recorded for all the points whether or not labels are drawn.
            EXPECT_EQ(application.currImagePointDescriptors.size(), c.points);
            const int dark = darkPixelsOutsidePointBoxes(picture);
            if (c.labelled)
                EXPECT_GT(dark, 500);
            else
                EXPECT_EQ(dark, 0);
        }
    }
}

TEST_F(PointPicturesTest, MissingAreaPictureFailsWithOneLogLine)
{
    // This also leaves two recorded boxes behind, so the check for none at the end shows that a
    // failed composition clears them.
    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 10, 0)).isNull()); // the backgrounds are loaded
    LogCapture log;
    // Point 1 of this protocol could be drawn, yet one missing area picture makes the whole
    // composition fail instead of giving a partial picture.
    EXPECT_TRUE(compose(makeItem("PROTOCOLS", 13, 0)).isNull());
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines.first().contains(QStringLiteral("area picture of point 6")))
        << log.lines.first().toStdString();
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
}

TEST_F(PointPicturesTest, AreaPicturesAreMirroredWithTheEar)
{
    const Picture left = compose(makeItem("PROTOCOLS", 15, 0));
    ASSERT_FALSE(left.isNull());
    EXPECT_TRUE(sameColour(left.pixel(170, 5), Area));
    EXPECT_EQ(boxes().size(), 2u);
    const Picture right = compose(makeItem("PROTOCOLS", 15, 1));
    ASSERT_FALSE(right.isNull());
    // A pixel column mirrors to the last column less x, 1332 - 170 = 1162, whereas a marker's
    // centre mirrors to 1333 - 666 = 667.
    EXPECT_TRUE(sameColour(right.pixel(1162, 5), Area)) << describe(right.pixel(1162, 5));
    EXPECT_FALSE(sameColour(right.pixel(170, 5), Area));
    EXPECT_TRUE(sameColour(right.pixel(667, 300), Circle)) << "the marker stands at the mirrored place";
}

// Protocol 10 comes first only to leave two boxes, which the empty anterior view of protocol 14
// must not keep.
TEST_F(PointPicturesTest, OnlyThePointsOfTheShownSurface)
{
    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 10, 0)).isNull());
    ASSERT_EQ(application.currImagePointDescriptors.size(), 2u);
    const Picture anterior = compose(makeItem("PROTOCOLS", 14, 0));
    ASSERT_FALSE(anterior.isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty()) << "whatever the previous picture recorded";
    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 14, 3)).isNull());
    // The triangle's box is 26 wide and still centred on the point: 400 + 166 - 13 = 553 and 400 -
    // 13 = 387.
    EXPECT_EQ(boxes(), std::vector<PointDescriptor>{box(3, 553, 387, 26)}); // a triangle's box
}

// Unlike a single point, a protocol ignores the mapPoints argument: both pictures are equal and
// the second composition still records its two boxes.
TEST_F(PointPicturesTest, MapPointsOnlyConcernsPointItems)
{
    const Picture with = compose(makeItem("PROTOCOLS", 10, 1), false, true, true);
    const Picture without = compose(makeItem("PROTOCOLS", 10, 1), false, true, false);
    ASSERT_FALSE(with.isNull());
    EXPECT_TRUE(with.image() == without.image());
    EXPECT_EQ(application.currImagePointDescriptors.size(), 2u);
}

// The order of steps matters: the ear is mirrored first and the chart picture laid over it
// afterwards. Mirrored along with the ear, the coloured strip would cover about x 1117 to 1167,
// which is why x 1150 must not show it.
TEST_F(PointPicturesTest, ChartPictureIsDrawnUnmirroredOverTheMirroredEar)
{
    // Chart pictures are 100 x 70 with their five left columns filled; over the
    // ear box they cover x 166 to about 216.
    const Picture right = compose(makeItem("CHARTS", 30, 1));
    ASSERT_FALSE(right.isNull());
    EXPECT_TRUE(sameColour(right.pixel(180, 300), Chart)) << describe(right.pixel(180, 300));
    // The red first column stands at x 166 before mirroring and at 1332 - 166 = 1166 after it.
    EXPECT_TRUE(sameColour(right.pixel(1166, 300), Mark)) << "the background is mirrored";
    EXPECT_FALSE(sameColour(right.pixel(1150, 300), Chart));
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    // The flag follows the view, even though the chart picture itself is not mirrored.
    EXPECT_TRUE(application.imageIsFlipped);

    const Picture left = compose(makeItem("CHARTS", 30, 0));
    EXPECT_TRUE(sameColour(left.pixel(180, 300), Chart));

    const Picture posterior = compose(makeItem("CHARTS", 30, 2));
    ASSERT_FALSE(posterior.isNull());
    EXPECT_TRUE(sameColour(posterior.pixel(180, 300), Posterior)) << "no chart picture on the posterior views";
    EXPECT_TRUE(application.currImagePointDescriptors.empty()) << "and no points either";
}

// View 0 shows that a picture absent from the language's database is still found in the common
// one. View 1 has no picture, and the ear is then shown plain without a failure being logged.
TEST_F(PointPicturesTest, ChartPictureOfOneSideOnly)
{
    // Chart 31's only picture is in the common picture database.
    const Picture left = compose(makeItem("CHARTS", 31, 0));
    ASSERT_FALSE(left.isNull());
    EXPECT_TRUE(sameColour(left.pixel(180, 300), Chart));

    LogCapture log;
    const Picture right = compose(makeItem("CHARTS", 31, 1));
    ASSERT_FALSE(right.isNull()) << "the ear without the chart picture, not a failed composition";
    EXPECT_TRUE(sameColour(right.pixel(1166, 300), Mark));
    EXPECT_TRUE(sameColour(right.pixel(180, 300), Anterior)) << describe(right.pixel(180, 300));
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    EXPECT_TRUE(log.lines.filter(QStringLiteral("not composed")).isEmpty());
}

// Chart 32 names pictures that do not exist, so its points are drawn instead. Chart 33 has a point
// row but no ChartInfo row; it still gives a picture, with no points on it.
TEST_F(PointPicturesTest, ChartWithoutPicturesIsDrawnFromItsPoints)
{
    ASSERT_FALSE(compose(makeItem("CHARTS", 32, 0)).isNull());
    EXPECT_EQ(boxes(), (std::vector<PointDescriptor>{box(1, 656, 290), box(7, 606, 340)}));
    ASSERT_FALSE(compose(makeItem("CHARTS", 33, 0)).isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty()) << "no ChartInfo row: no points";
}

TEST_F(PointPicturesTest, CustomProtocolMixesLibraryAndOwnPoints)
{
    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 40, 0, true)).isNull());
    // Custom 1, library 1 and library 7; custom 2 is posterior, custom 99 is
    // gone, and the row whose point id holds quotes finds nothing.
    std::vector<PointDescriptor> drawn = application.currImagePointDescriptors;
    ASSERT_EQ(drawn.size(), 3u);
    // Two of the three boxes have id 1, so they are ordered by x: 406 is the custom point, 606
    // library point 7 and 656 library point 1.
    std::sort(drawn.begin(), drawn.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
    EXPECT_EQ((std::array<qint64, 3>{drawn[0].id, drawn[0].x, drawn[0].y}), (std::array<qint64, 3>{1, 406, 440}));
    EXPECT_TRUE(drawn[0].isCustom);
    EXPECT_EQ(drawn[0].name, QStringLiteral("Mine ")) << "the posterior marker is left out of labels";
    EXPECT_EQ((std::array<qint64, 3>{drawn[1].id, drawn[1].x, drawn[1].y}), (std::array<qint64, 3>{7, 606, 340}));
    // The row for point 7 has NULL in isCustom and counts as a library point.
    EXPECT_FALSE(drawn[1].isCustom);
    EXPECT_EQ((std::array<qint64, 3>{drawn[2].id, drawn[2].x, drawn[2].y}), (std::array<qint64, 3>{1, 656, 290}));
    EXPECT_FALSE(drawn[2].isCustom);

    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 40, 2, true)).isNull());
    // Exactly one box matters here: custom point 2 lies on this surface, so the row with quotes in
    // its point id could add it a second time if that text were taken as part of the query.
    ASSERT_EQ(application.currImagePointDescriptors.size(), 1u);
    const PointDescriptor back = application.currImagePointDescriptors.front();
    // Stored at (700, 600), the point shifts to 866, mirrors to 1333 - 866 = 467 and has its box
    // 10 pixels further left and up, at (457, 590).
    EXPECT_EQ((std::array<qint64, 3>{back.id, back.x, back.y}), (std::array<qint64, 3>{2, 457, 590}));
    EXPECT_TRUE(back.isCustom);
    EXPECT_TRUE(application.imageIsFlipped);
}

} // namespace

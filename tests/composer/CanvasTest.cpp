// The frame of a composition: canvas and geometry, mirroring, the overlay,
// the legend and header rows, the background caches, the published state.

#include "ComposerFixture.h"

#include "composer/PictureStateGuard.h"
#include "contentgen/ContentSchema.h"

#include <QPainter>

namespace {

using namespace FixtureColours;

// Googletest builds a new fixture and runs SetUp for each test, so a test below may delete
// database rows without affecting the next one.
class CanvasTest : public ComposerFixture
{
};

// Protocol 14 has its only point on the posterior surface: on the anterior
// views it is the bare canvas.
ListItemPtr bareAnterior(qint64 view)
{
    return ComposerFixture::makeItem("PROTOCOLS", 14, view);
}

// The ear background is 1000 wide on a 1333-wide canvas, which leaves 333 columns for the bands.
// Integer halving gives 166 on the left and 167 on the right, so the background covers columns 166
// to 1165 and its red first column lands at 166.
TEST_F(CanvasTest, WideCanvasCentresTheEarOnTransparentBands)
{
    const Picture picture = compose(bareAnterior(0));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 1333);
    EXPECT_EQ(picture.height(), 700);
    EXPECT_EQ(application.earBackgroundLeftEdge, 166);
    EXPECT_FALSE(application.imageIsFlipped);
    for (int y : {0, 350, 699}) {
        EXPECT_TRUE(isTransparent(picture, 0, y));
        EXPECT_TRUE(isTransparent(picture, 165, y));
        EXPECT_TRUE(sameColour(picture.pixel(166, y), Mark)) << describe(picture.pixel(166, y));
        EXPECT_TRUE(sameColour(picture.pixel(167, y), Anterior));
        EXPECT_TRUE(sameColour(picture.pixel(1165, y), Anterior));
        EXPECT_TRUE(isTransparent(picture, 1166, y)); // the right band is 167 wide
        EXPECT_TRUE(isTransparent(picture, 1332, y));
    }
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
}

// Without the bands the published left edge must be 0, and background column x is canvas column x.
TEST_F(CanvasTest, NarrowCanvasIsTheBackground)
{
    const Picture picture = compose(bareAnterior(0), false, false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 1000);
    EXPECT_EQ(application.earBackgroundLeftEdge, 0);
    EXPECT_TRUE(sameColour(picture.pixel(0, 10), Mark));
    EXPECT_TRUE(sameColour(picture.pixel(999, 10), Anterior));
}

// A mirrored view flips the whole 1333-wide canvas, bands included: the mark at column 166 moves
// to 1332 - 166 = 1166, not to 1165, and the 167-wide band comes to the left. The mark therefore
// tells both which way round the ear is and whether the bands moved with it.
TEST_F(CanvasTest, ViewsChooseSurfaceAndMirror)
{
    const struct
    {
        qint64 view;
        QColor surface;
        int markColumn;
        bool flipped;
    } cases[] = {
        {0, Anterior, 166, false},  {1, Anterior, 1166, true},   {2, Posterior, 1166, true},
        {3, Posterior, 166, false}, {-1, Posterior, 166, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        // Starting from the opposite value makes the check below prove that the composition wrote
        // the flag, rather than finding it right by chance.
        application.imageIsFlipped = !c.flipped;
        const Picture picture = compose(makeItem("CHARTS", 33, c.view)); // no ChartInfo row: the canvas alone
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(sameColour(picture.pixel(c.markColumn, 300), Mark)) << describe(picture.pixel(c.markColumn, 300));
        const int other = c.markColumn == 166 ? 1166 : 166;
        EXPECT_TRUE(isTransparent(picture, other, 300));
        EXPECT_TRUE(sameColour(picture.pixel(600, 300), c.surface));
        EXPECT_EQ(application.imageIsFlipped, c.flipped);
        EXPECT_TRUE(application.currImagePointDescriptors.empty()) << "the chart's points are not drawn";
    }
}

// Column 124 of the background lies at 166 + 124 = 290 on the wide canvas and at 1332 - 290 = 1042
// when mirrored. View -1 shows the overlay although its surface is the posterior one, so it does
// not behave like view 3 here.
TEST_F(CanvasTest, OverlayShowsOnTheAnteriorViewsWhenSwitchedOn)
{
    // The zone square stands at (100..149, 100..149) of the background.
    const struct
    {
        qint64 view;
        bool on;
        int x; // where the square's column 124 lands
        bool shown;
    } cases[] = {
        {0, true, 290, true},  {1, true, 1042, true},  {2, true, 1042, false},  {3, true, 290, false},
        {-1, true, 290, true}, {0, false, 290, false}, {1, false, 1042, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.on ? " on" : " off"));
        const Picture picture = compose(makeItem("CHARTS", 33, c.view), c.on);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(sameColour(picture.pixel(c.x, 124), Zone), c.shown) << describe(picture.pixel(c.x, 124));
    }
    // The single-point branch draws it the same way.
    EXPECT_TRUE(sameColour(compose(makeItem("POINTS", 1, 0), true).pixel(290, 124), Zone));
    EXPECT_FALSE(sameColour(compose(makeItem("POINTS", 2, 3), true).pixel(290, 124), Zone));
}

// With drawBackground off even the red column at 166 must stay clear: the zone square is painted
// alone, at the place it would have over the ear.
TEST_F(CanvasTest, OverlayWithoutBackgroundLiesOnTheTransparentCanvas)
{
    const Picture picture = compose(bareAnterior(0), true, true, true, false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(sameColour(picture.pixel(290, 124), Zone));
    EXPECT_TRUE(isTransparent(picture, 600, 300));
    EXPECT_TRUE(isTransparent(picture, 166, 300));
}

TEST_F(CanvasTest, OverlayIsLoadedOnceAndKept)
{
    EXPECT_TRUE(application.overlayImage.isNull());
    compose(bareAnterior(0), false);
    EXPECT_TRUE(application.overlayImage.isNull()) << "not loaded while switched off";
    compose(bareAnterior(0), true);
    ASSERT_FALSE(application.overlayImage.isNull());
    const qint64 key = application.overlayImage.image().cacheKey();
    // With the row gone a second load would fail, so an unchanged cache key and a visible square
    // can only come from the image already held.
    ASSERT_TRUE(application.imgDB.execute("DELETE FROM background WHERE file_name = 'Frequency Zones'"));
    const Picture again = compose(bareAnterior(0), true);
    EXPECT_EQ(application.overlayImage.image().cacheKey(), key);
    EXPECT_TRUE(sameColour(again.pixel(290, 124), Zone));
}

// The overlay is optional: when it cannot be loaded, the composition still returns a picture with
// both points of protocol 10, logs one line about the overlay and does not count as failed.
TEST_F(CanvasTest, MissingOverlayLeavesTheEarWithoutIt)
{
    ASSERT_TRUE(application.imgDB.execute("DELETE FROM background WHERE file_name = 'Frequency Zones'"));
    LogCapture log;
    const Picture picture = compose(makeItem("PROTOCOLS", 10, 0), true);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(sameColour(picture.pixel(290, 124), Anterior));
    EXPECT_EQ(application.currImagePointDescriptors.size(), 2u);
    EXPECT_EQ(log.lines.filter(QStringLiteral("overlay")).size(), 1);
    EXPECT_TRUE(log.lines.filter(QStringLiteral("not composed")).isEmpty());
}

// The 600-wide legend sits on a 799-wide canvas: (799 - 600) / 2 rounds down to 99, so it fills
// columns 99 to 698 and leaves 100 columns on the right.
TEST_F(CanvasTest, InformationHeaderIsTheLegendCentred)
{
    auto header = makeItem("INFORMATION", 0, -1);
    header->Name = QStringLiteral("Information");
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;
    // These values are unlike anything the legend would publish, so the checks below tell the
    // point list, which is cleared, from the two fields that are left alone.
    application.currImagePointDescriptors = {pointBox(9, 0, 0)};
    application.earBackgroundLeftEdge = 42;
    application.imageIsFlipped = true;

    const Picture legend = compose(header);
    ASSERT_FALSE(legend.isNull());
    EXPECT_EQ(legend.width(), 799);
    EXPECT_EQ(legend.height(), 200);
    EXPECT_TRUE(isTransparent(legend, 98, 100));
    EXPECT_TRUE(sameColour(legend.pixel(99, 100), Legend));
    EXPECT_TRUE(sameColour(legend.pixel(698, 100), Legend));
    EXPECT_TRUE(isTransparent(legend, 699, 100));
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    EXPECT_EQ(application.earBackgroundLeftEdge, 42);
    EXPECT_TRUE(application.imageIsFlipped);

    EXPECT_EQ(compose(header, false, false).width(), 600);
}

// A header without a picture is a normal outcome, not a failure: the result is null and the log
// stays empty. The point list must still be cleared, or the boxes of the previous picture would
// remain published.
TEST_F(CanvasTest, OtherHeadersHaveNoPictureAndLogNothing)
{
    auto header = makeItem("PROTOCOLS", 0, 1);
    header->Name = QStringLiteral("Protocols");
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;
    application.currImagePointDescriptors = {pointBox(9, 0, 0)};
    LogCapture log;
    EXPECT_TRUE(compose(header).isNull());
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
}

// The name matches but the type is still Points, so the name alone must not select the legend.
TEST_F(CanvasTest, AnItemNamedLikeTheInformationTitleIsNoLegend)
{
    auto point = makeItem("POINTS", 1, 0);
    point->Name = QStringLiteral("Information");
    const Picture picture = compose(point);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 1333) << "an ear picture, not the 799-wide legend";
    ASSERT_EQ(application.currImagePointDescriptors.size(), 1u);
}

// The legend comes from the localized picture database, while the backgrounds come from imgDB. Its
// absence gives a null picture and a single log line that quotes the missing name.
TEST_F(CanvasTest, MissingLegendFailsWithOneLine)
{
    ASSERT_TRUE(application.imgDBLocalized.execute("DELETE FROM image WHERE file_name = 'Legend'"));
    auto header = makeItem("INFORMATION", 0, -1);
    header->Name = QStringLiteral("Information");
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;
    LogCapture log;
    EXPECT_TRUE(compose(header).isNull());
    const QStringList failures = log.lines.filter(QStringLiteral("not composed"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("\"Legend\""))) << failures.first().toStdString();
}

// A failed load must leave AnteriorBGImage null instead of remembering the failure, so that
// inserting the row is enough for the next composition to succeed. Views 2 and 3 use the other
// background and keep working meanwhile.
TEST_F(CanvasTest, MissingAnteriorBackgroundFailsOnlyAnteriorViewsAndIsRetried)
{
    ASSERT_TRUE(application.imgDB.execute("DELETE FROM background WHERE file_name = 'Ant'"));
    for (qint64 view : {0, 1}) {
        SCOPED_TRACE(view);
        LogCapture log;
        EXPECT_TRUE(compose(makeItem("PROTOCOLS", 10, view)).isNull());
        EXPECT_TRUE(compose(makeItem("POINTS", 1, view)).isNull());
        const QStringList failures = log.lines.filter(QStringLiteral("not composed"));
        ASSERT_EQ(failures.size(), 2);
        EXPECT_TRUE(failures.first().contains(QStringLiteral("\"Ant\""))) << failures.first().toStdString();
    }
    for (qint64 view : {2, 3}) {
        SCOPED_TRACE(view);
        const Picture picture = compose(makeItem("PROTOCOLS", 14, view));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(application.currImagePointDescriptors.size(), 1u);
    }
    EXPECT_TRUE(application.AnteriorBGImage.isNull());

    // The picture arrives: the next composition loads it.
    Picture ant(1000, 700);
    ant.fill(Anterior);
    ASSERT_TRUE(ContentSchema::insertPicture(application.imgDB, ContentSchema::PictureTable::Background, 1001,
                                             QStringLiteral("Ant"), ant));
    const Picture picture = compose(makeItem("PROTOCOLS", 10, 0));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(application.currImagePointDescriptors.size(), 2u);
}

// A picture with red, clear and blue columns must come back as blue, clear and red. The odd width
// leaves the middle column in place, and a null picture gives a null one.
TEST_F(CanvasTest, FlipHorizontalMirrorsIntoANewPicture)
{
    EXPECT_TRUE(Composer::FlipHorizontal(Picture()).isNull());
    Picture picture(3, 2);
    {
        // The block ends the painter, so that painting is finished before the picture is mirrored.
        QPainter p(&picture.image());
        p.fillRect(0, 0, 1, 2, Qt::red);
        p.fillRect(2, 0, 1, 2, Qt::blue);
    }
    const Picture flipped = Composer::FlipHorizontal(picture);
    ASSERT_EQ(flipped.width(), 3);
    ASSERT_EQ(flipped.height(), 2);
    EXPECT_TRUE(sameColour(flipped.pixel(0, 1), QColor(Qt::blue)));
    EXPECT_TRUE(sameColour(flipped.pixel(2, 1), QColor(Qt::red)));
    EXPECT_TRUE(flipped.pixel(1, 0).alpha() == 0);
    EXPECT_TRUE(sameColour(picture.pixel(0, 1), QColor(Qt::red))) << "the argument stays as it was";
}

// The composition inside the block publishes two boxes, a mirrored flag and a left edge of 166.
// Each differs from the value set before, so a field that was not restored would show. The guard
// puts them back when it is destroyed at the end of the block.
TEST_F(CanvasTest, StateGuardPutsTheMainCanvasStateBack)
{
    const std::vector<PointDescriptor> onScreen = {pointBox(77, 1, 2, 3)};
    application.currImagePointDescriptors = onScreen;
    application.imageIsFlipped = false;
    application.earBackgroundLeftEdge = 0;
    application.currImageDrawX = 11;
    application.currImageDrawY = 12;
    application.currImageDrawWidth = 13;
    application.currImageDrawHeight = 14;
    {
        PictureStateGuard keep;
        ASSERT_FALSE(compose(makeItem("PROTOCOLS", 10, 1)).isNull());
        EXPECT_EQ(application.currImagePointDescriptors.size(), 2u);
        EXPECT_TRUE(application.imageIsFlipped);
        EXPECT_EQ(application.earBackgroundLeftEdge, 166);
        application.currImageDrawX = 99;
        application.currImageDrawHeight = 99;
    }
    EXPECT_EQ(application.currImagePointDescriptors, onScreen);
    EXPECT_FALSE(application.imageIsFlipped);
    EXPECT_EQ(application.earBackgroundLeftEdge, 0);
    EXPECT_EQ(application.currImageDrawX, 11);
    EXPECT_EQ(application.currImageDrawY, 12);
    EXPECT_EQ(application.currImageDrawWidth, 13);
    EXPECT_EQ(application.currImageDrawHeight, 14);
}

} // namespace

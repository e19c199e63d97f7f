/*
 * Checks the calculations behind the picture display with plain values, most of them worked out by
 * hand, and opens no window. The placement tests take their input from canvas(), pass it to
 * placePicture() and compare either the exact Placement or the whole pixels that drawnRect() makes
 * of it. The text tests hand in a Measure function, so a width can be simple arithmetic or come
 * from a real font, and one test compares fitTitle() with a slower reference kept here. The notice
 * needs two calls in order: fitNotice() chooses the band, which then becomes an input of
 * placePicture(). The tests share helpers but no state.
 */
#include "mainwindow/DisplayRules.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRandomGenerator>

using namespace DisplayRules;

namespace {

// The numbers expected by the placement and notice tests depend on this 493 by 577 target. The
// bands take 46.16 at the top and 14.425 at the bottom, which leaves 577 - 46.16 - 14.425 =
// 516.415 pixels of height. Changing a side means working those numbers out again.
PlacementInput canvas(double pictureWidth, double pictureHeight, qint64 zoom = 0, qint64 offsetX = 0,
                      qint64 offsetY = 0)
{
    PlacementInput in;
    in.targetWidth = 493;
    in.targetHeight = 577;
    in.pictureWidth = pictureWidth;
    in.pictureHeight = pictureHeight;
    in.zoom = zoom;
    in.offsetX = offsetX;
    in.offsetY = offsetY;
    in.titleBand = true;
    in.noticeBand = 0.025 * 577;
    return in;
}

// Uses EXPECT_TRUE because the fatal ASSERT macros work only in functions returning void. A
// missing placement is recorded as a failure and a default rectangle is returned, so the empty
// optional is not dereferenced and the caller goes on.
DrawnRect placed(const PlacementInput &in)
{
    const std::optional<Placement> p = placePicture(in);
    EXPECT_TRUE(p.has_value());
    return p ? drawnRect(*p) : DrawnRect{};
}

// Text as wide as its characters times the size times a factor.
Measure proportional(double factor)
{
    // The factor is captured by value because the function is called after proportional() has
    // returned. With factor 0.5 a character is 17.5 wide at size 35 and 6.5 at size 13.
    return [factor](const QString &text, double size) { return double(text.size()) * size * factor; };
}

// Text measured in the label font at a pixel size, as the canvas measures it.
Measure inFont(const QString &family)
{
    // The size is cut to a whole number because setPixelSize() takes an int. Qt needs a running
    // QGuiApplication before fonts can be measured.
    return [family](const QString &text, double size) {
        QFont font(family);
        font.setPixelSize(int(size));
        return QFontMetricsF(font).horizontalAdvance(text);
    };
}

// The title fitting as it was first written: shrink a point at a time, then
// shorten a pass at a time, measuring the whole text at every step.
FittedText fitTitleStepByStep(const QString &title, double room, const Measure &measure)
{
    FittedText fit{title, TitleStartSize, measure(title, TitleStartSize)};
    // A title no wider than TitleShrinkFloor keeps its size even when it is too wide for the room;
    // the second loop then shortens it instead.
    while (fit.width > room && fit.width > TitleShrinkFloor && fit.size > TitleSmallestSize) {
        fit.size -= 1;
        fit.width = measure(fit.text, fit.size);
    }
    // Each pass works on the previous result, dots included. The test for three dots is what ends
    // the loop when the room is smaller than the dots themselves, since shortening them gives the
    // same text again.
    while (fit.width > room && fit.text != QStringLiteral("...")) {
        fit.text = shortenedTitle(fit.text);
        fit.width = measure(fit.text, fit.size);
    }
    return fit;
}

} // namespace

// ---- placement ----

TEST(DisplayPlacement, SquarePictureOnTheCanvasFitsTheWidthAndForgetsTheVerticalPan)
{
    // The picture is 493 high and fits in the free 516.415, so the vertical pan of 40 must leave
    // no trace in y.
    const std::optional<Placement> p = placePicture(canvas(1200, 1200, 0, 0, 40));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->titleBand, 46.16, 1e-9);
    EXPECT_NEAR(p->noticeBand, 14.425, 1e-9);
    EXPECT_NEAR(p->availableHeight, 516.415, 1e-9);
    EXPECT_TRUE(p->resetOffsetY);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(drawnRect(*p), (DrawnRect{0, 46, 493, 493}));
}

TEST(DisplayPlacement, ZoomGrowsThePictureAndOffsetsAreClampedToTheEdges)
{
    struct Case
    {
        qint64 zoom, offsetX;
        DrawnRect expected;
        // The expected resetOffsetY: false while the picture, 593 high, exceeds the free height,
        // true once it fits at 493.
        bool reset;
    };
    // Zoom 10 adds 100 pixels, so x may lie between 493 - 593 = -100 and 0, and the centred start
    // is -50. A positive offset moves the picture left: 30 gives -80, while 500 would give -550
    // and is held at -100. The top is (516.415 - 593) / 2 + 46.16 = 7.8675.
    const Case cases[] = {
        {10, 0, {-50, 7, 593, 593}, false},    // 7.8675 truncated toward zero
        {10, 500, {-100, 7, 593, 593}, false}, // right edges flush
        {10, -500, {0, 7, 593, 593}, false},   // left edges flush
        {10, 30, {-80, 7, 593, 593}, false},   // within the limits the offset moves it
        {0, 500, {0, 46, 493, 493}, true},     // no wider than the target: the offset has no effect
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " offset " << c.offsetX);
        const std::optional<Placement> p = placePicture(canvas(1200, 1200, c.zoom, c.offsetX));
        ASSERT_TRUE(p);
        EXPECT_EQ(drawnRect(*p), c.expected);
        EXPECT_EQ(p->resetOffsetY, c.reset);
    }
}

TEST(DisplayPlacement, VerticalOffsetMovesATallPictureBetweenTheBands)
{
    // 593 high in 516.415: the top stays between 516.415 - 593 and the title band.
    EXPECT_EQ(placed(canvas(1200, 1200, 10, 0, 20)).y, -12);
    // The limit is -76.585, and cutting toward zero gives -76; rounding down would give -77.
    EXPECT_EQ(placed(canvas(1200, 1200, 10, 0, 500)).y, -76); // bottom edge at the free height
    EXPECT_EQ(placed(canvas(1200, 1200, 10, 0, -500)).y, 46); // top edge at the title band
}

TEST(DisplayPlacement, NarrowPictureIsCentredWhateverTheHorizontalOffset)
{
    for (qint64 offset : {-300, 0, 300}) {
        const DrawnRect r = placed(canvas(300, 1200, 0, offset));
        // The height limits: 516.415 high, a quarter of that wide, centred.
        EXPECT_EQ(r.width, 129);
        EXPECT_EQ(r.height, 516);
        EXPECT_EQ(r.x, 181); // (493 - 129.1) / 2
        EXPECT_EQ(r.y, 46);
    }
}

TEST(DisplayPlacement, ZoomAddsTheSamePixelsToBothSidesWhenTheHeightLimits)
{
    // Zoom 5 adds 50 pixels to each side instead of scaling, so 179 by 566 no longer has the
    // picture's proportions of one to four.
    const DrawnRect r = placed(canvas(300, 1200, 5));
    EXPECT_EQ(r.width, 129 + 50);
    EXPECT_EQ(r.height, 516 + 50);
}

TEST(DisplayPlacement, PrintLayoutKeepsAMarginAndIgnoresZoomOnlyWhenTheWidthLimits)
{
    // The margin is a twentieth of each target side, which leaves a width of 468.35. Zoom 30 would
    // add 300 pixels, but here the width and the height derived from it must stay as they are.
    PlacementInput wide = canvas(2000, 1000, 30);
    wide.printLayout = true;
    const std::optional<Placement> w = placePicture(wide);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->availableHeight, 577 - 577 / 20.0 - 46.16 - 14.425, 1e-9);
    EXPECT_NEAR(w->width, 493 - 493 / 20.0, 1e-9);
    EXPECT_NEAR(w->height, (493 - 493 / 20.0) / 2, 1e-9);

    // With the height as the limit, zoom still counts in print layout: 487.565 pixels are free and
    // zoom 3 adds 30, giving 517.565.
    PlacementInput tall = canvas(300, 1200, 3);
    tall.printLayout = true;
    const std::optional<Placement> t = placePicture(tall);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->height, t->availableHeight + 30, 1e-9);
}

TEST(DisplayPlacement, NoBandsUseTheWholeTarget)
{
    // The picture is 493 high. Centring alone would put its top at (577 - 493) / 2 = 42; with the
    // lower edge at 577 the top is 84.
    PlacementInput in = canvas(1000, 1000);
    in.titleBand = false;
    in.noticeBand = 0;
    // Centred, then held at the title band (0), then its lower edge put at the free height.
    EXPECT_EQ(placed(in), (DrawnRect{0, 84, 493, 493}));
}

TEST(DisplayPlacement, EmptyTargetOrPictureGivesNoPlacement)
{
    PlacementInput in = canvas(1200, 1200);
    in.targetWidth = 0;
    EXPECT_FALSE(placePicture(in));
    in = canvas(1200, 0);
    EXPECT_FALSE(placePicture(in));
    in = canvas(0, 1200);
    EXPECT_FALSE(placePicture(in));
}

// ---- text fitting ----

TEST(DisplayTitle, FittingTitleKeepsItsSize)
{
    const FittedText fit = fitTitle(QStringLiteral("Acne"), 473, proportional(0.5));
    EXPECT_EQ(fit.text, QStringLiteral("Acne"));
    EXPECT_EQ(fit.size, 35);
}

TEST(DisplayTitle, WideTitleShrinksUntilItFits)
{
    const QString title(40, QLatin1Char('x')); // 700 wide at 35 points
    // Size 16 would be 320 wide and size 15 is exactly 300, so a width equal to the room counts as
    // fitting.
    const FittedText fit = fitTitle(title, 300, proportional(0.5));
    EXPECT_EQ(fit.text, title);
    EXPECT_EQ(fit.size, 15);
    EXPECT_LE(fit.width, 300);
}

TEST(DisplayTitle, NarrowTitleIsShortenedWithoutShrinking)
{
    // 96.25 pixels at 35 points: at most 100 wide, so it is not shrunk.
    const FittedText fit = fitTitle(QStringLiteral("Abcdefghijk"), 60, proportional(0.25));
    EXPECT_EQ(fit.size, 35);
    // A character is 8.75 wide here. The passes give lengths of 11, 9, 7 and 5; seven characters
    // need 61.25, just over the room of 60, and five need 43.75.
    EXPECT_EQ(fit.text, QStringLiteral("Ab..."));
}

TEST(DisplayTitle, VeryLongTitleShrinksToThirteenPointsThenLosesTwoCharactersAPass)
{
    const QString title(100, QLatin1Char('m'));
    const FittedText fit = fitTitle(title, 300, proportional(0.5));
    EXPECT_EQ(fit.size, 13);
    EXPECT_TRUE(fit.text.endsWith(QStringLiteral("...")));
    // At 13 points 48 characters are 312 wide and 46 are 299.
    EXPECT_EQ(fit.text.size(), 46); // 100, 98, 96 ... the first length at most 300 / 6.5
    EXPECT_LE(fit.width, 300);
}

TEST(DisplayTitle, ShorteningStopsAtThreeDotsWhenNothingFits)
{
    // Three dots at 13 points are 19.5 wide, more than each of these rooms, so the result may be
    // wider than the room and callers can't rely on it fitting.
    for (double room : {-20.0, 0.0, 5.0}) {
        const FittedText fit = fitTitle(QStringLiteral("Osteoarthritis of the Knee"), room, proportional(0.5));
        EXPECT_EQ(fit.text, QStringLiteral("..."));
        EXPECT_EQ(fit.size, 13);
    }
}

TEST(DisplayTitle, HalvingFindsTheCutOfTheStepByStepShortening)
{
    // The fixed seed repeats the same titles on each run, so a failure can be reproduced.
    QRandomGenerator random(20261217);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ.()-éüçãñ'");
    // The font need not be installed: Qt substitutes another one, and both functions are still
    // measured with the same font.
    const Measure font = inFont(QStringLiteral("Liberation Sans Narrow"));
    for (int i = 0; i < 400; ++i) {
        const int length = int(random.bounded(0, 90));
        QString title;
        for (int c = 0; c < length; ++c)
            title += letters.at(int(random.bounded(letters.size())));
        // Rooms run from -30 to just under 700, so the cases include negative rooms as well as
        // ones wide enough for many titles at full size.
        const double room = -30.0 + random.bounded(730.0);
        for (const Measure &measure : {font, proportional(0.5)}) {
            const FittedText expected = fitTitleStepByStep(title, room, measure);
            const FittedText fit = fitTitle(title, room, measure);
            ASSERT_EQ(fit.text, expected.text) << title.toStdString() << " in " << room;
            ASSERT_EQ(fit.size, expected.size) << title.toStdString() << " in " << room;
            ASSERT_DOUBLE_EQ(fit.width, expected.width);
        }
    }
    // Edge cases of the cut: a title that is already the final three dots, one that a single pass
    // turns into them, and an empty one, which has no width and stays empty.
    for (const QString &title : {QStringLiteral("..."), QStringLiteral("....."), QString()})
        EXPECT_EQ(fitTitle(title, 1, font).text, fitTitleStepByStep(title, 1, font).text) << title.toStdString();
}

TEST(DisplayTitle, VeryLongTitleIsFittedWithFewShortMeasures)
{
    const QString title(200000, QLatin1Char('w'));
    qsizetype measured = 0;
    int calls = 0;
    // Counts characters as well as calls, because the cost of a measure grows with the length of
    // its text. The step-by-step method would measure all 200,000 characters at each of the 23
    // sizes from 35 to 13, then make almost 100,000 passes.
    const Measure counting = [&](const QString &text, double size) {
        measured += text.size();
        ++calls;
        return double(text.size()) * size * 0.5;
    };
    const FittedText fit = fitTitle(title, 400, counting);
    EXPECT_EQ(fit.size, TitleSmallestSize);
    EXPECT_TRUE(fit.text.endsWith(QStringLiteral("...")));
    EXPECT_LE(fit.width, 400);
    // 6.5 pixels a character at 13 points: the longest text of the passes
    // (200,000 - 2 j characters) within 400 pixels has 60.
    EXPECT_EQ(fit.text.size(), 60);
    // Every step of the shrinking and every probe of the cut is settled by the
    // title's beginning: far less than one whole measure of the title.
    EXPECT_LT(measured, 50000) << calls << " measures";
}

TEST(DisplayTitle, OneShorteningStepTakesFiveCharactersAndAddsThreeDots)
{
    EXPECT_EQ(shortenedTitle(QStringLiteral("Thirteen char")), QStringLiteral("Thirteen..."));
    // The dots count among the five characters taken, so a title that already ends in dots loses
    // only two letters.
    EXPECT_EQ(shortenedTitle(QStringLiteral("Thirteen...")), QStringLiteral("Thirte..."));
    EXPECT_EQ(shortenedTitle(QStringLiteral("abc")), QStringLiteral("..."));
}

TEST(DisplayTitle, NoticeSizeShrinksAndStopsAtOnePoint)
{
    EXPECT_EQ(fitNoticeSize(QStringLiteral("short"), 400, proportional(0.5)), 9);
    // At 7 points the text is 175 wide, at 6 exactly 150.
    EXPECT_EQ(fitNoticeSize(QString(50, QLatin1Char('n')), 150, proportional(0.5)), 6);
    // Nothing fits a negative room, so size 1 is the lower limit and not a promise that the text
    // fits.
    EXPECT_EQ(fitNoticeSize(QString(50, QLatin1Char('n')), -20, proportional(0.5)), 1);
}

TEST(DisplayNotice, BandHoldsBothLinesAtTheSizeTheyAreDrawnAndThePictureStaysAboveIt)
{
    // A first line 40 pixels wide per point of size; both lines 2.25 pixels
    // high per point: 20.25 at 9 points, a band of 21 + 2 + 2.
    NoticeMetrics metrics;
    // Index i holds the values for size i + 1, so a size must be reduced by one before it is used
    // as an index.
    for (std::size_t i = 0; i < metrics.linesHeight.size(); ++i) {
        metrics.firstLineWidth[i] = 40.0 * double(i + 1);
        metrics.linesHeight[i] = 2.25 * double(i + 1);
    }
    struct Case
    {
        const char *name;
        double pictureWidth, pictureHeight;
        qint64 zoom;
        bool printLayout;
        double size, band;
    };
    const Case cases[] = {
        {"the width limits: 473 pixels of room", 1200, 1200, 0, false, 9, 25},
        // 505.84 high with the 9-point band, so 126.46 wide: 2 points (80 of
        // 106.46), whose lines need a band of 5 + 4.
        {"a narrow picture shrinks the lines and the band", 300, 1200, 0, false, 2, 9},
        {"zoomed wider by 100 pixels", 300, 1200, 10, false, 5, 16},
        {"print layout", 2000, 1000, 0, true, 9, 25},
        {"no room at all", 10, 1200, 0, false, 1, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlacementInput in = canvas(c.pictureWidth, c.pictureHeight, c.zoom);
        in.printLayout = c.printLayout;
        const NoticeFit fit = fitNotice(in, metrics);
        EXPECT_EQ(fit.size, c.size);
        EXPECT_EQ(fit.band, c.band);

        // Placing the picture again with the chosen band checks that the two functions agree. A
        // band smaller than the 9-point one leaves more height, so the picture can only get wider
        // and the first line still fits.
        in.noticeBand = fit.band;
        const std::optional<Placement> p = placePicture(in);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->noticeBand, fit.band);
        // In print layout the bottom margin lies below the band, so the band starts that much
        // higher.
        const double bandTop = 577 - fit.band - (c.printLayout ? 577 / 20.0 : 0);
        // Zoom adds to a picture that already fills the free height, so a zoomed one may reach
        // past the band.
        if (c.zoom == 0) {
            EXPECT_LE(p->y + p->height, bandTop + 1e-9) << "the picture ends above the band";
        }
        // Size 1 is also the answer when nothing fits, so the width is checked only above it.
        if (fit.size > 1) {
            EXPECT_LE(metrics.firstLineWidth[std::size_t(fit.size) - 1], p->width - 20) << "the first line fits";
        }
    }
}

TEST(DisplayTitle, HeaderRowsOfFourSectionsGetNoTitleBox)
{
    const QStringList untitled = {QStringLiteral("Information"), QStringLiteral("Charts"), QStringLiteral("Protocols"),
                                  QStringLiteral("Points")};
    EXPECT_FALSE(showsTitleBox(QStringLiteral("Charts"), untitled));
    // Spaces around the name must not matter in the comparison.
    EXPECT_FALSE(showsTitleBox(QStringLiteral(" Points "), untitled));
    EXPECT_TRUE(showsTitleBox(QStringLiteral("Interactive Maps"), untitled));
    EXPECT_TRUE(showsTitleBox(QStringLiteral("Insomnia"), untitled));
}

// ---- views and message ----

TEST(DisplayViews, DefaultViewPrefersAnteriorRight)
{
    struct Case
    {
        qint64 current;
        ViewPictures pictures;
        qint64 expected;
    };
    // The four numbers are picture ids by view, with 0 for no picture, and a current view of -1
    // means none is chosen. If no view has a picture, the current value comes back unchanged, be
    // it -1 or 0.
    const Case cases[] = {
        {-1, {1, 1, 0, 0}, 1},
        {-1, {1, 0, 0, 0}, 0},
        {-1, {0, 0, 1, 1}, 2},
        {-1, {0, 0, 0, 7}, 3},
        {-1, {0, 0, 0, 0}, -1},
        {2, {1, 1, 1, 1}, 2},
        {0, {0, 0, 0, 0}, 0},
        // A chosen view without a picture gives way to the first view that has one.
        {1, {0, 0, 5, 6}, 2},
        {1, {0, 0, 0, 6}, 3},
        {3, {4, 0, 0, 0}, 0},
        {2, {0, 7, 0, 0}, 1},
        // A chosen view with its picture stays, also when view 1 has one.
        {3, {1, 1, 1, 1}, 3},
        {0, {1, 0, 0, 0}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(defaultView(c.current, c.pictures), c.expected) << c.current;
}

TEST(DisplayViews, UnflippedViewOnlyWhereTheUnmirroredPictureExists)
{
    EXPECT_EQ(unflippedView(1, {1, 1, 0, 0}), 0);
    EXPECT_EQ(unflippedView(1, {0, 1, 0, 0}), 1);
    EXPECT_EQ(unflippedView(2, {0, 0, 1, 1}), 3);
    EXPECT_EQ(unflippedView(2, {0, 0, 1, 0}), 2);
    // Views 0 and 3 are already the unmirrored ones and -1 is no view, so they come back unchanged
    // even with all pictures present.
    for (qint64 view : {0, 3, -1})
        EXPECT_EQ(unflippedView(view, {1, 1, 1, 1}), view);
}

TEST(DisplayViews, SeeAlsoMessageNamesTheOtherSurfaceWhenTheItemHasIt)
{
    EXPECT_EQ(seeAlsoKey(-1, {1, 1, 1, 1}), QString());
    // Views 0 and 1 are one surface, 2 and 3 the other. A single picture on the other surface is
    // enough for the message.
    EXPECT_EQ(seeAlsoKey(0, {1, 0, 0, 1}), QStringLiteral("SEE_ALSO_POSTERIOR_VIEW"));
    EXPECT_EQ(seeAlsoKey(1, {0, 1, 1, 0}), QStringLiteral("SEE_ALSO_POSTERIOR_VIEW"));
    EXPECT_EQ(seeAlsoKey(2, {0, 1, 1, 0}), QStringLiteral("SEE_ALSO_ANTERIOR_VIEW"));
    EXPECT_EQ(seeAlsoKey(3, {1, 0, 0, 1}), QStringLiteral("SEE_ALSO_ANTERIOR_VIEW"));
    EXPECT_EQ(seeAlsoKey(1, {1, 1, 0, 0}), QString()); // one surface only
    EXPECT_EQ(seeAlsoKey(3, {0, 0, 1, 1}), QString());
}

// ---- the toolbar by item kind ----

TEST(DisplayToolbar, VisibilityFollowsTheItemKindPicturesAndCustomFlag)
{
    struct Case
    {
        const char *name;
        ItemFacts item;
        // flip, antPost, zoom, notes, freqZone, quorbit, edit, add, remove, legend, print
        std::array<bool, 11> shown;
        // An empty optional is a different answer from false, and the comparison below tells them
        // apart.
        std::optional<bool> arrows;
    };
    using K = ItemKind;
    // Each item lists its kind, custom flag, pictures and current view. The surface button needs
    // pictures on both sides: 1,1,0,0 hides it, 0,1,0,1 shows it but hides flip. In the map rows
    // the zones button is on for views 1 and -1 and off for view 3.
    const Case cases[] = {
        {"information page", {K::InformationPage, false, {0, 0, 0, 0}, -1}, {}, false},
        {"other header", {K::Header, false, {0, 0, 0, 0}, -1}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"map, anterior view", {K::Interactive, false, {1, 1, 1, 1}, 1}, {1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1}, false},
        {"map, posterior view", {K::Interactive, false, {1, 1, 1, 1}, 3}, {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}, false},
        {"map without pictures", {K::Interactive, false, {0, 0, 0, 0}, -1}, {1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1}, false},
        {"one-sided chart", {K::Chart, false, {1, 0, 0, 0}, 0}, {0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1}, std::nullopt},
        {"protocol", {K::Protocol, false, {1, 1, 1, 1}, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, std::nullopt},
        {"right-only protocol", {K::Protocol, false, {0, 1, 0, 1}, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, std::nullopt},
        {"custom protocol", {K::Protocol, true, {1, 1, 0, 0}, 1}, {1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1}, std::nullopt},
        {"point", {K::Point, false, {1, 1, 0, 0}, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1}, std::nullopt},
        {"point with its own picture",
         {K::Point, false, {0, 0, 5, 5}, 3},
         {1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1},
         std::nullopt},
        {"custom point", {K::Point, true, {0, 0, 1, 1}, 3}, {1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1}, std::nullopt},
        {"custom chart", {K::Chart, true, {1, 1, 0, 0}, 1}, {1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolbarVisibility v = toolbarVisibility(c.item);
        // The order must match the list in Case, because the values are compared by position.
        const std::array<bool, 11> actual = {v.flip, v.antPost, v.zoom,   v.notes,  v.freqZone, v.quorbit,
                                             v.edit, v.add,     v.remove, v.legend, v.print};
        EXPECT_EQ(actual, c.shown);
        EXPECT_EQ(v.zoneArrows, c.arrows);
    }
    // With no item shown nothing is offered that acts on an item.
    const ToolbarVisibility none = toolbarForNoItem();
    EXPECT_FALSE(none.print || none.flip || none.notes || none.quorbit || none.edit || none.add || none.remove);
    // The arrows must be given as false here, not left empty as for charts, protocols and points.
    EXPECT_EQ(none.zoneArrows, std::optional<bool>(false));
}

// ---- legend pictures ----

TEST(DisplayLegend, TransparentPartsBecomeWhite)
{
    // A QImage made from a size and format starts with undefined pixels, so all four are set
    // below.
    QImage legend(4, 1, QImage::Format_ARGB32);
    legend.setPixelColor(0, 0, Qt::transparent);
    legend.setPixelColor(1, 0, QColor(255, 0, 0, 128));
    legend.setPixelColor(2, 0, QColor(0, 0, 255));
    legend.setPixelColor(3, 0, QColor(0, 0, 0, 0));
    // Just dropping the alpha channel would turn the transparent pixels black, since their colour
    // values are 0.
    const QImage flat = flattenedOnWhite(legend);
    ASSERT_FALSE(flat.hasAlphaChannel());
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(flat.pixelColor(1, 0).red(), 255);
    // Half-transparent red over white leaves 255 - 128 = 127 of green; the tolerance of 2 allows
    // for rounding in the blending.
    EXPECT_NEAR(flat.pixelColor(1, 0).green(), 127, 2);
    EXPECT_EQ(flat.pixelColor(2, 0), QColor(0, 0, 255));
    EXPECT_EQ(flat.pixelColor(3, 0), QColor(Qt::white));
    // A null image must come back null, not as a white picture.
    EXPECT_TRUE(flattenedOnWhite(QImage()).isNull());
}

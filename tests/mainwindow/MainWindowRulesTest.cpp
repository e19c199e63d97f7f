/*
 * Checks the arithmetic and the choices behind the main window: where controls and dialogs stand,
 * how numbers and window frames are stored, what the toolbar steps lead to and which pictures the
 * buttons use. The functions take plain values and return results, so no window is created and no
 * test depends on another. Layout tests start from designInput and override single fields to force
 * a special case. Many case tables pair a limit with the value just past it, so a changed
 * comparison or rounding shows up.
 */
#include "mainwindow/MainWindowRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using namespace MainWindowRules;

// The controls' frames at the design size, for a content width W.
LayoutInput designInput(int width, bool showText)
{
    // Two buttons of 95 fill the right edge: print from W - 190 to W - 95, then show text up to W.
    LayoutInput in;
    in.windowWidth = width;
    in.listRight = 278;
    in.canvasLeft = 282;
    in.showText = showText;
    in.flipWidth = 95;
    in.printLeft = width - 190;
    in.showTextLeft = width - 95;
    in.notesWidth = in.antPostWidth = in.zoneWidth = in.quorbitWidth = 95;
    in.prevArrowWidth = 30;
    in.statusLeft = 13;
    return in;
}

TEST(MainWindowLayout, ReferenceWidths)
{
    struct Case
    {
        int width;
        bool shown;
        int canvas, viewerLeft, viewerWidth, flip;
    };
    // The flip button normally starts 74 before the canvas's right edge. At 881 that is 282 + 388
    // - 74 = 596, and it ends at 691, exactly where print begins. At 880 it would end at 691 with
    // print at 690, so it moves to 690 - 95 - 3 = 592.
    const Case cases[] = {
        {1024, true, 481, 769, 245, 689}, // 0.65 x 741 = 481.65 is cut, not rounded
        {1024, false, 731, 1014, 0, 736}, {880, true, 388, 676, 194, 592}, {881, true, 388, 676, 195, 596},
        {800, true, 336, 624, 166, 512},  {800, false, 507, 790, 0, 512},  {1440, true, 752, 1040, 390, 960},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.shown ? " shown" : " hidden"));
        const LayoutResult r = layout(designInput(c.width, c.shown));
        EXPECT_EQ(r.canvasWidth, c.canvas);
        EXPECT_EQ(r.viewerLeft, c.viewerLeft);
        EXPECT_EQ(r.viewerWidth, c.viewerWidth);
        EXPECT_EQ(r.flipLeft, c.flip);
        // The rest of the row hangs on the flip button, packed leftwards in steps of 95 without
        // gaps. The arrows follow the zone button's centre: with its left edge at flip - 285, they
        // start 15 and 49 further right.
        EXPECT_EQ(r.notesLeft, c.flip - 95);
        EXPECT_EQ(r.antPostLeft, c.flip - 190);
        EXPECT_EQ(r.zoneLeft, c.flip - 285);
        EXPECT_EQ(r.quorbitLeft, c.flip - 380);
        EXPECT_EQ(r.prevArrowLeft, c.flip - 270);
        EXPECT_EQ(r.nextArrowLeft, c.flip - 236);
    }
}

TEST(MainWindowLayout, HiddenTextNeverGivesTheViewerANegativeWidth)
{
    // The sweep extends the two hidden widths of the table above to a whole range. At 800 it
    // expects a canvas of 507 and the flip button at 512.
    for (int width = 800; width <= 2000; width += 7) {
        const LayoutResult r = layout(designInput(width, false));
        EXPECT_GE(r.viewerWidth, 0) << width;
        EXPECT_EQ(r.canvasWidth, width - 293) << width;
        EXPECT_EQ(r.flipLeft, width - 288) << "the row sits 3 px before the print button";
    }
}

TEST(MainWindowLayout, FlipButtonStopsBeforeTheShowTextButtonWhenThePrintButtonIsRightOfIt)
{
    // Left alone, the button would run from 689 to 784 and cover the show text button at 700. With
    // print moved far right, that button is the sole obstacle.
    LayoutInput in = designInput(1024, true);
    in.printLeft = 2000; // not in the way
    in.showTextLeft = 700;
    EXPECT_EQ(layout(in).flipLeft, 700 - 95 - 3);
}

TEST(MainWindowLayout, ZoneArrowsAreCutNotRounded)
{
    // The arrows stand 2 either side of the zone button's centre. For 600 and 50 the centre is
    // 625: next starts at 627, and prev at 625 - 2 - 20 = 603. Width 51 gives 627.5 and 603.5,
    // both cut.
    EXPECT_EQ(zoneArrowLefts(600, 50, 20).next, 627);
    EXPECT_EQ(zoneArrowLefts(600, 50, 20).prev, 603);
    EXPECT_EQ(zoneArrowLefts(600, 51, 20).next, 627); // centre 625.5
    EXPECT_EQ(zoneArrowLefts(600, 51, 20).prev, 603);
}

TEST(MainWindowLayout, StatusLineEndsBeforeTheZoneArrows)
{
    // The arrows hang under the zone button at the status line's height.
    const std::tuple<int, bool, int> cases[] = {{800, true, 224},  {900, true, 321},  {945, true, 350},
                                                {1024, true, 375}, {1600, true, 375}, {800, false, 224},
                                                {945, false, 369}, {946, false, 370}, {1024, false, 375}};
    // The width runs from 13 to 5 before the left arrow, but no further than 375. At 800 the arrow
    // is at 512 - 270 = 242, leaving 242 - 5 - 13 = 224; at 1024 with text shown, 401 would fit
    // and 375 is used.
    for (const auto &[width, textShown, status] : cases) {
        const LayoutResult r = layout(designInput(width, textShown));
        EXPECT_EQ(r.statusWidth, status) << width;
        EXPECT_LE(13 + r.statusWidth + ControlGap, r.prevArrowLeft) << width;
    }
    // With the arrow at 242 and the line starting at 600, the difference is negative and has to
    // end as 0.
    LayoutInput squeezed = designInput(800, true);
    squeezed.statusLeft = 600;
    EXPECT_EQ(layout(squeezed).statusWidth, 0) << "never a negative width";
}

TEST(MainWindowLayout, LanguageLabelGivesWayToTheZoomRow)
{
    // The zoom row ends at 597 (the delete icon); the pop-up stands at W - 158.
    const struct
    {
        int width;
        int textWidth;
        LabelPlace place;
    } cases[] = {
        {1024, 110, {709, 152, true}}, // its own frame
        {917, 110, {602, 152, true}},  // the last width that leaves it whole
        {880, 110, {602, 115, true}},  // narrowed to the room left
        {872, 110, {602, 107, false}}, // too narrow for its text
        {800, 110, {602, 35, false}},  {800, 0, {602, 35, true}},
        {700, 0, {602, 0, false}}, // no room at all: never a negative width
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const LabelPlace place = languageLabelPlace(c.width - 158, 597, c.textWidth);
        EXPECT_EQ(place, c.place);
        EXPECT_LE(597 + ControlGap, place.left);
        // When the pop-up stands left of 602, as at width 700, the maximum replaces its position
        // by a bound that a label of width 0 alone can meet.
        EXPECT_LE(place.left + place.width + ControlGap, std::max(c.width - 158, 602 + ControlGap));
    }
}

TEST(Dialogs, CentredOverTheMainWindowTruncatedTowardZero)
{
    // The sum is truncated, not the half difference. For the third case -600 + 208.5 = -391.5
    // becomes -391, whereas cutting 208.5 first would give -392.
    EXPECT_EQ(centredOver(QRect(100, 50, 1024, 700), QSize(383, 311)), QPoint(420, 244));
    EXPECT_EQ(centredOver(QRect(100, 50, 1024, 700), QSize(360, 665)), QPoint(432, 67));
    EXPECT_EQ(centredOver(QRect(-600, 0, 800, 700), QSize(383, 311)).x(), -391);
    EXPECT_EQ(centredOver(QRect(-650, 0, 800, 700), QSize(383, 311)).x(), -441); // -441.5
}

TEST(StoredValues, NumbersAreTruncatedTowardZero)
{
    const struct
    {
        const char *text;
        // Text that is no number counts as 0, and so do nan and 1e300, which no qint64 can hold.
        // Spaces around a number are accepted.
        qint64 value;
    } cases[] = {{"12.9", 12}, {"-0.5", 0},  {"", 0},       {"abc", 0}, {"-12.9", -12},
                 {"700", 700}, {" 42 ", 42}, {"1e3", 1000}, {"nan", 0}, {"1e300", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(storedNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(storedNumber(storedText(1024.25)), 1024);
    EXPECT_EQ(storedText(0.1).toDouble(), 0.1) << "reads back as the same number";
}

TEST(StoredFrame, AcceptanceOnA1440By900Screen)
{
    const QSize screen(1440, 900);
    const struct
    {
        qint64 left, top, width, height;
        // A frame needs at least 800 by 600 and has to lie wholly on the screen. Touching an edge
        // is allowed: 640 + 800 = 1440 and 300 + 600 = 900 pass, one pixel more does not.
        bool accepted;
    } cases[] = {
        {100, 50, 1024, 700, true},  {100, 250, 1024, 700, false}, // upper edge at 950
        {417, 50, 1024, 700, false},                               // right edge at 1441
        {416, 200, 1024, 700, true}, {0, 0, 799, 700, false},      {0, 0, 1024, 599, false}, {0, 0, 800, 600, true},
        {640, 300, 800, 600, true},  {641, 300, 800, 600, false},  {-1, 0, 800, 600, false}, {0, -1, 800, 600, false},
        {0, 0, 0, 0, false},         {0, 0, 1440, 900, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(acceptStoredFrame(c.left, c.top, c.width, c.height, screen), c.accepted)
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
}

TEST(StoredFrame, MeasuredFromTheLowerLeftCornerOfTheMainScreen)
{
    const QRect screen(0, 0, 1440, 900);
    // A window 700 high whose top is 150 below the screen's top has its lower edge 50 above the bottom.
    const StoredFrame stored = toStoredFrame(QRect(100, 150, 1024, 700), screen);
    EXPECT_EQ(stored.left, 100);
    // The stored top is the gap below the window: 900 - (150 + 700) = 50.
    EXPECT_EQ(stored.top, 50);
    EXPECT_EQ(stored.width, 1024);
    EXPECT_EQ(stored.height, 700);
    EXPECT_EQ(fromStoredFrame(100, 50, 1024, 700, screen), QRect(100, 150, 1024, 700));
    // A main screen that does not start at the origin.
    const QRect offset(200, 100, 1440, 900);
    // Here the round trip alone is checked. This screen's lower edge is at 1000, so an offset
    // dropped in one direction would move the window.
    const StoredFrame s2 = toStoredFrame(QRect(300, 250, 1024, 700), offset);
    EXPECT_EQ(fromStoredFrame(qint64(s2.left), qint64(s2.top), 1024, 700, offset), QRect(300, 250, 1024, 700));
}

TEST(ToolbarSteps, FlipSwitchesSidesOnlyWhereThereIsAPicture)
{
    // The four flags follow the view numbers 0 to 3 and tell which views have a picture. A flip
    // pairs 0 with 1 and 2 with 3, and stays put when the target's flag is false. Numbers outside
    // the range come back unchanged.
    EXPECT_EQ(flippedView(0, true, true, true, true), 1);
    EXPECT_EQ(flippedView(1, true, true, true, true), 0);
    EXPECT_EQ(flippedView(2, true, true, true, true), 3);
    EXPECT_EQ(flippedView(3, true, true, true, true), 2);
    EXPECT_EQ(flippedView(0, true, false, true, false), 0) << "left ear only stays left";
    EXPECT_EQ(flippedView(3, true, true, false, true), 3) << "no posterior left picture";
    EXPECT_EQ(flippedView(-1, true, true, true, true), -1);
    EXPECT_EQ(flippedView(7, true, true, true, true), 7);
}

TEST(ToolbarSteps, SurfaceSwitchKeepsTheSide)
{
    // The surfaces are two apart, so 0 pairs with 2 and 1 with 3, and the side is kept.
    EXPECT_EQ(otherSurfaceView(0), 2);
    EXPECT_EQ(otherSurfaceView(1), 3);
    EXPECT_EQ(otherSurfaceView(2), 0);
    EXPECT_EQ(otherSurfaceView(3), 1);
    EXPECT_EQ(otherSurfaceView(-1), -1);
}

TEST(ToolbarSteps, OverlayTypeCyclesBothWays)
{
    EXPECT_EQ(nextOverlayType(0), 1);
    EXPECT_EQ(nextOverlayType(1), 2);
    EXPECT_EQ(nextOverlayType(2), 0);
    // Unlike a view, an overlay type outside 0 to 2 is reset to 0, in either direction.
    EXPECT_EQ(nextOverlayType(9), 0);
    EXPECT_EQ(previousOverlayType(0), 2);
    EXPECT_EQ(previousOverlayType(2), 1);
    EXPECT_EQ(previousOverlayType(1), 0);
    EXPECT_EQ(previousOverlayType(-4), 0);
}

TEST(ButtonPictures, PerLanguageNames)
{
    // The language adds an ending such as _de, and _bp for Português. English and unknown
    // languages use the plain name.
    EXPECT_EQ(printButtonPictures(QStringLiteral("Deutsch")).icon, QStringLiteral("print_icon_de"));
    EXPECT_EQ(printButtonPictures(QStringLiteral("Deutsch")).over, QStringLiteral("print_over_de"));
    EXPECT_EQ(printButtonPictures(QStringLiteral("Español")).disabled, QStringLiteral("print_icon_grey_es"));
    EXPECT_EQ(notesButtonPictures(QStringLiteral("Deutsch")).over, QStringLiteral("notes_icon_over_de"));
    EXPECT_EQ(frequencyZonesPictures(false, QStringLiteral("Français")).over, QStringLiteral("zones_show_over_fr"));
    EXPECT_EQ(frequencyZonesPictures(true, QStringLiteral("English")).icon, QStringLiteral("zones_hide"));
    EXPECT_EQ(showTextButtonPictures(false, QStringLiteral("Português")).icon, QStringLiteral("show_text_icon_bp"));
    EXPECT_EQ(showTextButtonPictures(true, QStringLiteral("Klingon")).icon, QStringLiteral("hide_text_icon"));
    EXPECT_EQ(flipButtonPictures(QStringLiteral("Español")).disabled, QStringLiteral("flip_image_icon_es"));
    // An empty name means that this button has no disabled picture.
    EXPECT_TRUE(showTextButtonPictures(true, QStringLiteral("Deutsch")).disabled.isEmpty());

    // The picture shows the surface the button leads to, so view 1 gets the posterior one and view
    // 3 the anterior one. Views outside 0 to 3 give no value, which has to be checked before the
    // result is dereferenced.
    EXPECT_EQ(antPostButtonPictures(1, QStringLiteral("Português"))->icon, QStringLiteral("posterior_icon_bp"));
    EXPECT_EQ(antPostButtonPictures(0, QStringLiteral("English"))->over, QStringLiteral("posterior_over"));
    EXPECT_EQ(antPostButtonPictures(3, QStringLiteral("Deutsch"))->icon, QStringLiteral("anterior_icon_de"));
    EXPECT_FALSE(antPostButtonPictures(-1, QStringLiteral("Deutsch")).has_value());
    EXPECT_FALSE(antPostButtonPictures(4, QStringLiteral("Deutsch")).has_value());
}

} // namespace

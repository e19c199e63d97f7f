/*
 * Drives the main window through list selections, toolbar presses, zoom and direct paint calls,
 * then checks the shared App state, the visible controls and the pixels that result. Selecting a
 * row loads an item: that sets its CurrPicture, composes currImage, fills the clickable boxes and
 * the description page, and draws the canvas. The renderer tests skip the list's own drawing and
 * paint a plain red square through the window into an off-screen picture. Drawing needs two calls
 * after the title changes, because the first one just records the new title. Views 0 and 1 are the
 * anterior pair and 2 and 3 the posterior pair, and flipping swaps within a pair.
 */
#include "DisplayFixture.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "content/DescriptionPage.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>

#include <array>

namespace {

// Red, green and blue may each differ by the tolerance, but alpha must match exactly. With the
// default of 2, red 253 passes for 255, while alpha 254 never passes for 255.
bool sameColour(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == expected.alpha();
}

class Window1DisplayTest : public DisplayFixture
{
protected:
    // isHidden looks at the widget's own hidden flag, so the answer does not depend on whether its
    // parents are on screen, as isVisible would.
    bool shown(QWidget *w) const { return !w->isHidden(); }
    // A 1200 x 1200 picture drawn on a 493 x 577 picture with the main
    // window's renderer.
    bool drawSquare(Picture &target, DrawTarget to, bool frame = false)
    {
        // The square is scaled to the target's full width and lands at x 0, y 46 with 493 pixels a
        // side. Rows 0 to 45 above it and rows from 539 down are therefore free for the title and
        // the notice lines, which the pixel checks below rely on.
        Picture square(1200, 1200);
        square.fill(Qt::red);
        Graphics g(target);
        return window->DrawPictureToGraphics(square, g, frame, true, false, *window, true, true, true, to);
    }
};

} // namespace

// ---- loading ----

TEST_F(Window1DisplayTest, WithNoRowSelectedLoadingChangesNothing)
{
    // A full item is loaded first so that there is a picture, a page and boxes to lose. The values
    // are noted after the row is deselected, so that effects of the deselection itself are not
    // counted.
    selectItem(bigProtocol);
    select(-1);
    // The cache key changes when an image is replaced or painted on, so it reveals a recomposed
    // picture even if its pixels come out the same.
    const qint64 pictureKey = app().currImage.image().cacheKey();
    const QString pageBefore = page();
    const size_t boxes = app().currImagePointDescriptors.size();
    // The message and the hidden button are markers: a load that went ahead would have reason to
    // overwrite them.
    app().currMessage = QStringLiteral("kept");
    iconButton("FlipButton")->setVisible(false);

    window->loadCurrListItem();
    window->loadCurrListItemDescription();

    EXPECT_EQ(app().currImage.image().cacheKey(), pictureKey);
    EXPECT_EQ(page(), pageBefore);
    EXPECT_EQ(app().currImagePointDescriptors.size(), boxes);
    EXPECT_EQ(app().currMessage, QStringLiteral("kept"));
    EXPECT_FALSE(shown(iconButton("FlipButton")));
}

TEST_F(Window1DisplayTest, ShowingNoItemEmptiesTheToolbar)
{
    selectItem(mine);
    press("freqZoneIcon"); // the overlay on: the arrows show
    select(-1);
    // Deselecting the row is not relied on to clear the toolbar; showNoItem is called directly,
    // and the checks cover its result.
    window->showNoItem();
    for (const char *name :
         {"FlipButton", "AntPostIcon", "NotesIcon", "freqZoneIcon", "freqZoneNextIcon", "freqZonePrevIcon",
          "ViewQuorbitIcon", "editThisItemIcon", "AddNewItemIcon", "deleteThisItemIcon", "showLegendIconCanvas",
          "zoomInIcon", "zoomOutIcon", "EarZoomSlider"})
        EXPECT_FALSE(shown(control(name))) << name;
    EXPECT_FALSE(shown(iconButton("PrintButton"))) << "nothing to print";
    EXPECT_TRUE(shown(iconButton("ShowTextButton")));

    selectItem(smallProtocol);
    EXPECT_TRUE(shown(iconButton("AntPostIcon"))) << "the next item brings its buttons back";
}

TEST_F(Window1DisplayTest, LoadingChoosesTheViewComposesDescribesAndSetsTheMessage)
{
    selectItem(bigProtocol);
    EXPECT_EQ(bigProtocol->CurrPicture, 0);
    ASSERT_FALSE(app().currImage.isNull());
    // The picture is composed at its fixed width whatever the size of the canvas; scaling to the
    // canvas happens when it is drawn, which the rectangle checks below cover.
    EXPECT_EQ(app().currImage.width(), PictureWidth);
    EXPECT_EQ(app().currImagePointDescriptors.size(), 25u);
    EXPECT_FALSE(app().imageIsFlipped);
    EXPECT_TRUE(page().contains(QStringLiteral("Big protocol text")));
    EXPECT_TRUE(app().currMessage.isEmpty());
    // The picture was drawn on the canvas: the rectangle is the canvas's.
    EXPECT_EQ(app().currImageDrawX, 0);
    EXPECT_EQ(app().currImageDrawWidth, canvas("Canvas1")->width());

    selectItem(map);
    EXPECT_EQ(map->CurrPicture, 1); // both anterior views: the right one
    EXPECT_TRUE(app().imageIsFlipped);
    EXPECT_EQ(app().currImagePointDescriptors.size(), 11u);

    selectItem(smallProtocol);
    EXPECT_EQ(smallProtocol->CurrPicture, 0);
    EXPECT_EQ(app().currMessage, Strings::translate("SEE_ALSO_POSTERIOR_VIEW"));
    // Changing CurrPicture alone updates nothing on screen, so the load is run again by hand. The
    // hint names the opposite side: view 0 points to the posterior view, view 2 to the anterior
    // one.
    smallProtocol->CurrPicture = 2;
    window->loadCurrListItem();
    EXPECT_EQ(app().currMessage, Strings::translate("SEE_ALSO_ANTERIOR_VIEW"));
}

TEST_F(Window1DisplayTest, ChartWithPosteriorPicturesOnlyOpensOnItsPosteriorView)
{
    selectItem(backChart);
    EXPECT_EQ(backChart->CurrPicture, 2) << "the first view that has a picture";
    EXPECT_EQ(app().currImagePointDescriptors.size(), 2u) << "its two posterior points are drawn";
    EXPECT_TRUE(shown(iconButton("FlipButton"))) << "both posterior views";
    EXPECT_FALSE(shown(iconButton("AntPostIcon"))) << "no anterior picture";

    // Flipping reaches its other view, which has its points too.
    press("FlipButton");
    EXPECT_EQ(backChart->CurrPicture, 3);
    EXPECT_EQ(app().currImagePointDescriptors.size(), 2u);

    // An item whose view has its picture keeps that view.
    bigChart->CurrPicture = 0;
    selectItem(bigChart);
    EXPECT_EQ(bigChart->CurrPicture, 0);
}

TEST_F(Window1DisplayTest, ToolbarButtonsFollowTheItem)
{
    selectItem(smallProtocol);
    EXPECT_TRUE(shown(iconButton("AntPostIcon")));
    EXPECT_FALSE(shown(iconButton("FlipButton")));
    EXPECT_TRUE(shown(find<myIconCanvasNoEvents>("ViewQuorbitIcon")));
    EXPECT_TRUE(shown(canvas("editThisItemIcon")));
    EXPECT_FALSE(shown(canvas("deleteThisItemIcon")));

    selectItem(mine);
    EXPECT_TRUE(shown(canvas("deleteThisItemIcon")));
    EXPECT_FALSE(shown(find<myIconCanvasNoEvents>("ViewQuorbitIcon")));
    EXPECT_FALSE(shown(iconButton("AntPostIcon")));
    EXPECT_TRUE(shown(iconButton("FlipButton")));

    selectItem(information);
    for (QWidget *w :
         {static_cast<QWidget *>(canvas("zoomInIcon")), static_cast<QWidget *>(canvas("zoomOutIcon")),
          static_cast<QWidget *>(find<QSlider>("EarZoomSlider")), static_cast<QWidget *>(iconButton("NotesIcon")),
          static_cast<QWidget *>(canvas("showLegendIconCanvas")), static_cast<QWidget *>(canvas("AddNewItemIcon"))})
        EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
    EXPECT_FALSE(shown(iconButton("PrintButton"))) << "the information page prints nothing";
    EXPECT_TRUE(shown(iconButton("ShowTextButton")));
}

TEST_F(Window1DisplayTest, InteractiveMapHidesTheZoneArrowsAlsoWithTheOverlayOn)
{
    press("freqZoneIcon"); // the overlay on
    // Both arrows are forced visible first, so finding them hidden afterwards proves that
    // selecting the map hid them.
    iconButton("freqZoneNextIcon")->setVisible(true);
    iconButton("freqZonePrevIcon")->setVisible(true);
    selectItem(map);
    EXPECT_FALSE(shown(iconButton("freqZoneNextIcon")));
    EXPECT_FALSE(shown(iconButton("freqZonePrevIcon")));
    EXPECT_TRUE(shown(iconButton("freqZoneIcon"))); // an anterior view

    // The map has just hidden this arrow. Showing it again lets the next check tell a chart that
    // leaves the arrows alone from one that hides them.
    iconButton("freqZoneNextIcon")->setVisible(true);
    selectItem(bigChart);
    EXPECT_TRUE(shown(iconButton("freqZoneNextIcon"))); // left as it was
}

TEST_F(Window1DisplayTest, InformationPageAfterABigProtocolHasNoBoxesToClick)
{
    selectItem(bigProtocol);
    // Without boxes from the protocol the later checks would prove nothing, so the test stops here
    // if there are none.
    ASSERT_EQ(app().currImagePointDescriptors.size(), 25u);
    selectItem(information);
    EXPECT_TRUE(app().currImagePointDescriptors.empty());
    EXPECT_EQ(page(), QStringLiteral("<p>Disclaimer page</p>"));
    // A box left over from the protocol could answer this click and replace the page, so the page
    // is compared once more afterwards.
    click(canvas("Canvas1")->rect().center());
    EXPECT_EQ(page(), QStringLiteral("<p>Disclaimer page</p>"));
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // The counter works as an event filter on the watched widget. Qt drops the filter when the
    // counter is destroyed, so it may live on the stack of a test while the widget lives on.
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget. Returning true would swallow the
        // paint, and the canvas would not be redrawn while it is being counted.
        return false;
    }
};

} // namespace

TEST_F(Window1DisplayTest, HeaderRowAfterAnItemTakesItsPictureOffTheCanvas)
{
    selectItem(smallProtocol);
    // Paints still pending from the first selection are let through before the counter is
    // installed; otherwise they would be counted as the header's repaint.
    QTest::qWait(50);
    const qint64 chartsHeader = rowOf(bigChart) - 1;
    ASSERT_EQ(window->itemAtRow(chartsHeader)->ItemType, ListItem::HeaderType);
    PaintCounter counter(canvas("Canvas1"));

    select(chartsHeader);
    // Repaints requested through the event loop arrive later, so the loop must run before the
    // count is read.
    QTest::qWait(50);

    EXPECT_TRUE(app().currImage.isNull()); // a header row has no picture
    EXPECT_GT(counter.paints, 0) << "the canvas must not go on showing the previous item";
    // What the screen shows where the picture stood: no ear background.
    const QPoint middle = canvas("Canvas1")->mapTo(window.get(), canvas("Canvas1")->rect().center());
    // The pixels are grabbed from the screen rather than from App, because the fault to catch is
    // an old picture that stays visible after the state was cleared.
    const QImage shown = window->QWidget::screen()->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_NE(shown.pixelColor(middle), QColor(40, 80, 40));
}

// Views 0 and 3 are the unmirrored ones, so 1 should become 0 and 2 should become 3, but just
// where the item has a picture for the new view. Here the map goes from 1 to 0 and alpha from 2 to
// 3, the chart and the small protocol stay for want of a picture, and the view of -1 stays -1.
TEST_F(Window1DisplayTest, UnflipEverythingPutsItemsOnUnmirroredViewsAndDrawsNothing)
{
    selectItem(map);
    const qint64 pictureKey = app().currImage.image().cacheKey();
    map->CurrPicture = 1; // has view 0
    bigChart->PictureIDs.assign(0, 1, 0, 0);
    bigChart->CurrPicture = 1;            // has no view 0
    smallProtocol->CurrPicture = 2;       // has no view 3
    alpha->PictureIDs.assign(0, 0, 1, 1); // posterior
    alpha->CurrPicture = 2;
    mine->CurrPicture = 3;

    window->UnflipEverything();

    EXPECT_EQ(map->CurrPicture, 0);
    EXPECT_EQ(bigChart->CurrPicture, 1);
    EXPECT_EQ(smallProtocol->CurrPicture, 2);
    EXPECT_EQ(alpha->CurrPicture, 3);
    EXPECT_EQ(mine->CurrPicture, 3);
    EXPECT_EQ(information->CurrPicture, -1);
    // The map is the selected item and its view did change, yet the composed picture is the same:
    // a load must follow before the new view is seen.
    EXPECT_EQ(app().currImage.image().cacheKey(), pictureKey);
}

TEST_F(Window1DisplayTest, ZoomAndPanSurviveAChangeOfItem)
{
    selectItem(bigChart);
    find<QSlider>("EarZoomSlider")->setValue(20);
    window->setCurrImageOffsetX(30);
    selectItem(bigProtocol);
    EXPECT_EQ(find<QSlider>("EarZoomSlider")->value(), 20);
    EXPECT_EQ(window->getCurrImageOffsetX(), 30);
}

TEST_F(Window1DisplayTest, InformationPageIsDrawnWholeAndKeepsTheZoomAndPanForTheNextItem)
{
    selectItem(information);
    // This is the reference rectangle, taken before the test touches zoom or pan.
    const std::array<qint64, 4> fitted = {app().currImageDrawX, app().currImageDrawY, app().currImageDrawWidth,
                                          app().currImageDrawHeight};
    ASSERT_GT(fitted[2], 0);

    selectItem(bigChart);
    find<QSlider>("EarZoomSlider")->setValue(80);
    window->setCurrImageOffsetX(40);
    window->setCurrImageOffsetY(60);
    // The drawn rectangle is updated by drawing, so the canvas is painted before its width is
    // read.
    paintCanvas();
    EXPECT_GT(app().currImageDrawWidth, canvas("Canvas1")->width()) << "the chart is zoomed";

    selectItem(information);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::array<qint64, 4>{app().currImageDrawX, app().currImageDrawY, app().currImageDrawWidth,
                                     app().currImageDrawHeight}),
              fitted)
        << "drawn whole, as without zoom";
    // A drag on the page moves nothing.
    canvas("Canvas1")->mouseDown(100, 100);
    canvas("Canvas1")->mouseDrag(160, 130);
    EXPECT_EQ(find<QSlider>("EarZoomSlider")->value(), 80);
    EXPECT_EQ(window->getCurrImageOffsetX(), 40);
    EXPECT_EQ(window->getCurrImageOffsetY(), 60);

    selectItem(bigChart);
    EXPECT_GT(app().currImageDrawWidth, canvas("Canvas1")->width()) << "the next item is zoomed again";
    EXPECT_EQ(window->getCurrImageOffsetX(), 40);
}

// ---- the renderer ----

TEST_F(Window1DisplayTest, OnlyTheMainCanvasPublishesTheDrawnRectangle)
{
    selectItem(bigChart);
    Picture target(493, 577);
    // The target is an off-screen picture here too, so it is the DrawTarget argument that decides
    // whether the rectangle is published, not what is painted on.
    ASSERT_TRUE(drawSquare(target, DrawTarget::MainCanvas));
    EXPECT_EQ(app().currImageDrawX, 0);
    EXPECT_EQ(app().currImageDrawY, 46);
    EXPECT_EQ(app().currImageDrawWidth, 493);
    EXPECT_EQ(app().currImageDrawHeight, 493);

    // A real canvas draw replaces the square's rectangle. The check that y is no longer 46 makes
    // sure that the comparison below starts from the canvas's own values.
    ASSERT_TRUE(window->drawEarCanvasNow(true));
    const std::array<qint64, 4> canvasRect = {app().currImageDrawX, app().currImageDrawY, app().currImageDrawWidth,
                                              app().currImageDrawHeight};
    EXPECT_EQ(canvasRect[2], canvas("Canvas1")->width());
    EXPECT_NE(canvasRect[1], 46);
    Picture page(1200, 1600);
    Graphics g(page);
    ASSERT_TRUE(window->drawCurrPictureToGraphicsWithPrintOption(g, false, false, true, DrawTarget::PrinterOrPicture));
    ASSERT_TRUE(drawSquare(target, DrawTarget::PrinterOrPicture));
    EXPECT_EQ((std::array<qint64, 4>{app().currImageDrawX, app().currImageDrawY, app().currImageDrawWidth,
                                     app().currImageDrawHeight}),
              canvasRect);
    // The point lies well inside the square, which covers columns 0 to 492 and rows 46 to 538.
    EXPECT_TRUE(sameColour(target.pixel(246, 300), Qt::red)); // it did draw
}

TEST_F(Window1DisplayTest, FirstDrawAfterTheSelectionChangedOnlyRecordsTheTitle)
{
    selectItem(bigChart);
    select(rowOf(bigProtocol));
    // Any text other than the selected row's title makes the next draw count as the first one
    // after a change.
    window->prevTitle = QStringLiteral("something else");
    Picture target(493, 577);
    EXPECT_FALSE(drawSquare(target, DrawTarget::PrinterOrPicture));
    EXPECT_EQ(window->prevTitle, QStringLiteral("Big Protocol"));
    // An alpha of 0 shows that the refused draw left the fresh target untouched.
    EXPECT_TRUE(target.pixel(246, 300).alpha() == 0);
    EXPECT_TRUE(drawSquare(target, DrawTarget::PrinterOrPicture));
    EXPECT_TRUE(sameColour(target.pixel(246, 300), Qt::red));
}

TEST_F(Window1DisplayTest, TitleBoxFrameAndBandsAreDrawn)
{
    selectItem(bigChart);
    Picture target(493, 577);
    ASSERT_TRUE(drawSquare(target, DrawTarget::PrinterOrPicture, true));
    EXPECT_TRUE(sameColour(target.pixel(0, 0), Qt::black));     // frame
    EXPECT_TRUE(sameColour(target.pixel(492, 576), Qt::black)); // frame
    // The title box: translucent white above the picture, around the centre.
    int boxPixels = 0;
    // The rows stop at 45, just above the picture, and row 0 is left to the frame. Columns 200 to
    // 292 surround the centre at 246. The exact colour match counts the bare fill of the box and
    // leaves out its lettering.
    for (int y = 1; y < 46; ++y)
        for (int x = 200; x < 293; ++x)
            boxPixels += target.pixel(x, y) == QColor(255, 255, 255, 200);
    EXPECT_GT(boxPixels, 100);
    // The notice lines: grey text below the picture.
    int grey = 0;
    // The square ends at row 538, so rows 540 to 575 hold the notice lines without the picture or
    // the frame in row 576.
    for (int y = 540; y < 576; ++y)
        for (int x = 1; x < 492; ++x)
            grey += target.pixel(x, y).alpha() > 100;
    EXPECT_GT(grey, 20);
}

TEST_F(Window1DisplayTest, LongTitleOfAZoomedPictureFitsTheVisibleTarget)
{
    selectItem(bigChart);
    // A title of 300 wide letters cannot fit in 493 pixels, so the renderer has to limit the box
    // by the target and not by the zoomed picture.
    itemList()->setCell(rowOf(bigChart), 0, QStringLiteral("  ") + QString(300, QLatin1Char('M')));
    find<QSlider>("EarZoomSlider")->setValue(100); // the picture 1000 pixels wider than the target
    Picture target(493, 577);
    drawSquare(target, DrawTarget::PrinterOrPicture); // notes the new title, if no draw did yet
    ASSERT_TRUE(drawSquare(target, DrawTarget::PrinterOrPicture));

    // The box (translucent white over the red picture) lies within the target,
    // with room to spare at both sides.
    int left = target.width(), right = -1;
    // Left starts at the width and right at -1, so if no pixel matches, right stays negative and
    // the assertion after the loop stops the test.
    for (int y = 0; y < 46; ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QColor c = target.pixel(x, y);
            // Green tells the box from the picture: the bare square has green 0, while white with
            // alpha 200 over it gives about 200.
            if (c.red() > 200 && c.green() > 150) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "a title box is drawn";
    EXPECT_GE(left, 5);
    // The last column allowed is 487, which leaves columns 488 to 492 free, the same 5 pixels as
    // on the left.
    EXPECT_LE(right, target.width() - 6);
}

TEST_F(Window1DisplayTest, HeaderRowsOfFourSectionsGetNoTitleBoxButTheMapsHeaderDoes)
{
    // Each call uses a fresh transparent target and draws twice, the first time to record the
    // title of the row just selected. Row 25 lies in the band above the picture, so an opaque
    // enough pixel there comes from the title box.
    const auto boxAbove = [this](const ListItemPtr &header) {
        select(rowOf(header));
        Picture target(493, 577);
        drawSquare(target, DrawTarget::PrinterOrPicture);
        EXPECT_TRUE(drawSquare(target, DrawTarget::PrinterOrPicture));
        int light = 0;
        for (int x = 100; x < 393; ++x)
            light += target.pixel(x, 25).alpha() > 100;
        return light > 0;
    };
    EXPECT_FALSE(boxAbove(information));
    EXPECT_FALSE(boxAbove(app().ListItems[3])); // charts
    EXPECT_TRUE(boxAbove(app().ListItems[1]));  // interactive maps
}

TEST_F(Window1DisplayTest, NarrowTargetsNeverHangOrCrashTheRenderer)
{
    selectItem(bigProtocol);
    const auto canvasDrawing = [] {
        const App &a = app();
        return std::array{a.currImageDrawX, a.currImageDrawY, a.currImageDrawWidth, a.currImageDrawHeight};
    };
    // The canvas rectangle and the frame's key are noted before the picture draws, to be compared
    // after them.
    const auto onCanvas = canvasDrawing();
    const qint64 canvasFrame = window->display.canvasFrame.image().cacheKey();

    // However narrow, a picture target gets its outline on every edge and,
    // where there is room inside the outline, the ear.
    for (const QSize size : {QSize(1, 577), QSize(15, 15), QSize(493, 1), QSize(2, 2)}) {
        Picture target(size.width(), size.height());
        Graphics g(target);
        ASSERT_TRUE(window->drawCurrPictureToGraphics(g, true, true, DrawTarget::PrinterOrPicture))
            << size.width() << "x" << size.height();
        int unframed = 0;
        bool earInside = false;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb px = target.image().pixel(x, y);
                // Edge pixels must be opaque black, as qRgb sets full alpha. In the targets that
                // are 1 pixel wide or high, and in the 2 x 2 one, every pixel is an edge; 15 x 15
                // leaves 13 x 13 inside for the ear.
                if (x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1)
                    unframed += px != qRgb(0, 0, 0);
                else
                    earInside = earInside || px == qRgb(40, 80, 40);
            }
        }
        EXPECT_EQ(unframed, 0) << size.width() << "x" << size.height();
        EXPECT_EQ(earInside, size.width() > 2 && size.height() > 2) << size.width() << "x" << size.height();
    }

    // A canvas of no size and a missing picture draw nothing.
    Picture none;
    Graphics empty(none);
    QPainter idle; // a canvas of no size: nothing to paint on
    canvas("Canvas1")->paint(idle, 0, 0);
    // The call names the main canvas as its target, so it would be allowed to publish a rectangle;
    // the last check shows that a null picture does not.
    EXPECT_FALSE(window->DrawPictureToGraphics(Picture(), empty, true, true, false, *window, true, true, true,
                                               DrawTarget::MainCanvas));

    // None of it touched what the ear canvas shows, nor where it drew the picture.
    EXPECT_EQ(window->display.canvasFrame.image().cacheKey(), canvasFrame);
    EXPECT_EQ(canvasDrawing(), onCanvas);
}

TEST_F(Window1DisplayTest, CanvasShowsTheLastFrameAgainUntilWhatItShowsChanges)
{
    selectItem(bigProtocol);
    const qint64 frame = window->display.canvasFrame.image().cacheKey();
    paintCanvas();
    // An unchanged key means that the stored frame was reused and not drawn anew with equal
    // pixels.
    EXPECT_EQ(window->display.canvasFrame.image().cacheKey(), frame); // nothing changed: shown again
    window->setCurrImageOffsetX(40);
    find<QSlider>("EarZoomSlider")->setValue(10);
    paintCanvas();
    EXPECT_NE(window->display.canvasFrame.image().cacheKey(), frame);
}

TEST_F(Window1DisplayTest, PaintThatOnlyNotedTheTitleIsFollowedByOneThatDraws)
{
    selectItem(bigChart);
    // With a stored frame the canvas could show that again, which would hide the effect of a paint
    // that draws nothing.
    window->display.canvasFrame = Picture(); // nothing drawn yet
    window->prevTitle = QStringLiteral("another row");
    const QSize size = canvas("Canvas1")->size();
    const auto paint = [&] {
        Picture shown(size.width(), size.height());
        QPainter painter(&shown.image());
        canvas("Canvas1")->paint(painter, size.width(), size.height());
        // Painting is ended explicitly because the return value may be made before the local
        // painter is destroyed, and an image should not be handed on while a painter is active on
        // it.
        painter.end();
        return shown;
    };
    const QPoint middle(size.width() / 2, size.height() / 2);
    EXPECT_EQ(paint().pixel(middle.x(), middle.y()).alpha(), 0);
    EXPECT_EQ(paint().pixel(middle.x(), middle.y()), QColor(40, 80, 40)); // the ear background
}

// ---- legend pictures ----

TEST_F(Window1DisplayTest, LegendsAreWrittenOnWhiteIntoAFreshTemporaryFolder)
{
    const QString folder = Folders::privateTemporaryPath();
    // The folder is removed so that the window has to create it again and no legend from an
    // earlier run can satisfy the checks.
    QDir(folder).removeRecursively();
    QStringList log;
    Log::setSink([&log](const QString &line) { log << line; });

    window->SetupOverlayImages();

    const QImage electrical(folder + "/ElectricalFrequencyLegend.jpg");
    ASSERT_FALSE(electrical.isNull());
    // JPEG has no transparency and is lossy, so the pixels are compared with limits instead of
    // exact colours.
    EXPECT_GT(electrical.pixelColor(5, 10).lightness(), 240); // was transparent
    EXPECT_GT(electrical.pixelColor(30, 10).red(), 200);
    EXPECT_LT(electrical.pixelColor(30, 10).green(), 60);
    EXPECT_FALSE(QImage(folder + "/LaserFrequencyLegend.jpg").isNull());
    // A legend that is not produced leaves no file but is named in the log, and the other two are
    // still written.
    EXPECT_FALSE(QFile::exists(folder + "/ChromaticFrequencyLegend.jpg"));
    EXPECT_TRUE(log.join('\n').contains("ChromaticFrequencyLegend"));
}

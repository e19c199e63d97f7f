/*
 * Checks how pressing, dragging, clicking and hovering on Canvas1 change the picture's offsets and
 * zoom, the cursor, the list of points hit and the description page. The fixture puts members of
 * its own in place of the window's clock and Shift key, so a test decides both. A gesture runs
 * from press through dragTo to release, its offsets are measured from the press, and a drag
 * redraws at once only when more than 100 ms have passed on that clock since the last redraw.
 * Clicks and hovers look for a point by its box and by its pixel rows, on a mirrored picture in
 * the mirrored column.
 */
#include "DisplayFixture.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "content/DescriptionPage.h"
#include "i18n/Strings.h"

#include <QSlider>
#include <QTest>
#include <QTextBrowser>

namespace {

class Window1CanvasTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since the lines below reach into window. The lambdas
        // read the members when called, so a test moves time or holds Shift by plain assignment.
        DisplayFixture::SetUp();
        window->display.microsecondCounter = [this] { return clock; };
        window->display.shiftKeyDown = [this] { return shift; };
    }

    // QImage gives a changed image a new cache key, so two equal keys mean that nothing was drawn
    // in between.
    qint64 frameKey() const { return window->display.canvasFrame.image().cacheKey(); }
    Qt::CursorShape cursor() const { return canvas("Canvas1")->cursor().shape(); }
    static int count(const QString &text, const QString &part) { return int(text.count(part)); }

    using DisplayFixture::press;
    // This overload would hide the base class's press, which takes a canvas name and is used for
    // the zoom icons, but for the using-declaration above.
    void press(QPoint at) { QTest::mousePress(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, at); }
    // A move has no button that caused it but carries the left one as held, which makes it a drag
    // and not a hover. sendEvent handles it before returning, so offsets can be read right away.
    void dragTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas("Canvas1")->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas("Canvas1"), &move);
    }
    void release(QPoint at) { QTest::mouseRelease(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, at); }

    // A picture drawn at least at its own size, so that every pixel can be clicked.
    void zoomToFullSize() { find<QSlider>("EarZoomSlider")->setValue(90); }

    // In microseconds: 50000 below stands for 50 ms. It stands still unless a test changes it, so
    // two drags in a row have the same reading.
    double clock = 1e9;
    bool shift = false;
};

} // namespace

// ---- pan and zoom ----

TEST_F(Window1CanvasTest, DraggingPansThePictureFromWhereItStoodAtThePress)
{
    selectItem(bigChart);
    find<QSlider>("EarZoomSlider")->setValue(60); // taller than the free height: the vertical offset counts
    window->setCurrImageOffsetX(30);
    window->setCurrImageOffsetY(-10);
    // The offset grows as the mouse moves left or up and adds to the value it had at the press: 30
    // + (200 - 180) = 50 across, and -10 + (150 - 170) = -30 down.
    press({200, 150});
    dragTo({180, 170});
    EXPECT_EQ(window->getCurrImageOffsetX(), 50);
    EXPECT_EQ(window->getCurrImageOffsetY(), -30);
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    // The redraw placed the picture with the new offsets.
    const qint64 x = app().currImageDrawX;
    dragTo({100, 170});
    // The drag to 100 had the same clock reading as the one before and was held back; 200 ms later
    // the next one is drawn. The offset went from 50 at the last redraw to 140, so the picture
    // moves 90 to the left.
    clock += 200000;
    dragTo({90, 170});
    EXPECT_EQ(window->getCurrImageOffsetX(), 140);
    EXPECT_EQ(app().currImageDrawX, x - 90);
    release({90, 170});
}

TEST_F(Window1CanvasTest, ShiftDragZoomsInStepsThatGrowWithTheDistance)
{
    selectItem(bigChart);
    shift = true;
    // Set to the press point, so that the first drag to 110 counts as a move to the right whatever
    // these fields held before.
    window->lastDragX = 100;
    window->lastDragY = 100;
    press({100, 100});
    std::vector<int> values;
    for (int x : {110, 120, 130, 125}) {
        dragTo({x, 100});
        values.push_back(find<QSlider>("EarZoomSlider")->value());
    }
    release({125, 100});
    // Each of the first three moves is 10 pixels long, yet the slider gains 2 from 110 to 120 and
    // 3 from 120 to 130: the step goes by the distance from the press. Going back to 125 takes 3
    // off although 125 still lies to the right of the press, so the direction is that of the last
    // move.
    EXPECT_EQ(values, (std::vector<int>{1, 3, 6, 3}));
    // With Shift held, the drag only zooms; the offsets stay where they were.
    EXPECT_EQ(window->getCurrImageOffsetX(), 0);
    EXPECT_EQ(window->getCurrImageOffsetY(), 0);
}

TEST_F(Window1CanvasTest, DragRedrawsAreThrottledByTheInjectedClock)
{
    selectItem(bigChart);
    find<QSlider>("EarZoomSlider")->setValue(40);
    press({200, 200});

    // The reading of the first drag is stored in lastMainCanvasDraw, and the waits below are
    // measured from it. Drags that are held back must leave it unchanged, or a steady drag would
    // put off its redraw again and again.
    clock = 5e6;
    dragTo({190, 200});
    EXPECT_EQ(window->lastMainCanvasDraw, 5e6);
    const qint64 drawnX = app().currImageDrawX;
    const qint64 frame = frameKey();

    clock += 50000; // 50 ms later: the offsets change, nothing is drawn
    dragTo({170, 200});
    EXPECT_EQ(window->getCurrImageOffsetX(), 30);
    EXPECT_EQ(frameKey(), frame);
    EXPECT_EQ(app().currImageDrawX, drawnX);
    EXPECT_EQ(window->lastMainCanvasDraw, 5e6);

    clock += 50000; // exactly 100 ms after the last redraw: still held back
    dragTo({160, 200});
    EXPECT_EQ(frameKey(), frame);

    clock += 1; // more than 100 ms
    dragTo({150, 200});
    EXPECT_NE(frameKey(), frame);
    // drawnX belongs to the offset 10 of the first drag. At 150 the offset is 50, so this one
    // redraw makes up for the held-back moves as well and shifts the picture by 40.
    EXPECT_EQ(app().currImageDrawX, drawnX - 40);
    EXPECT_EQ(window->lastMainCanvasDraw, clock);
    release({150, 200});
}

TEST_F(Window1CanvasTest, HeldBackDragIsDrawnWhenTheIntervalIsOver)
{
    selectItem(bigChart);
    find<QSlider>("EarZoomSlider")->setValue(40);
    press({200, 200});
    dragTo({190, 200});
    const qint64 drawnX = app().currImageDrawX;
    dragTo({150, 200}); // same clock reading: held back
    EXPECT_EQ(app().currImageDrawX, drawnX);
    // The injected clock has not moved, so the redraw cannot be owed to a new reading or another
    // mouse move. It has to come from a real timer, and 250 ms give that timer time to fire.
    QTest::qWait(250);
    EXPECT_EQ(app().currImageDrawX, drawnX - 40);
    release({150, 200});
}

TEST_F(Window1CanvasTest, DragToTheLastPositionOnlySetsTheCursor)
{
    selectItem(bigChart);
    press({200, 200});
    dragTo({180, 200});
    const double lastDraw = window->lastMainCanvasDraw;
    canvas("Canvas1")->setCursor(Qt::CrossCursor);
    // A full second passes, so the throttle cannot be why nothing is drawn: the position is the
    // same as in the last drag. The cross set above shows that the move was handled, as it turns
    // into the hand.
    clock += 1e6;
    dragTo({180, 200});
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    EXPECT_EQ(window->getCurrImageOffsetX(), 20);
    EXPECT_EQ(window->lastMainCanvasDraw, lastDraw);
    release({180, 200});
}

TEST_F(Window1CanvasTest, ZoomButtonsStepTheSliderAndNeverZoomInFromTheBottom)
{
    selectItem(bigChart);
    // A step is 10 and stops at the ends: 90 reaches 100 and 100 stays there, while on the way out
    // 11 gives 1, 10 gives 0 and 0 stays 0.
    const std::pair<int, int> zoomIn[] = {{85, 95}, {90, 100}, {100, 100}};
    for (const auto &[from, to] : zoomIn) {
        find<QSlider>("EarZoomSlider")->setValue(from);
        EXPECT_FALSE(press("zoomInIcon", 5, 5));
        EXPECT_EQ(find<QSlider>("EarZoomSlider")->value(), to) << "zoom in from " << from;
    }
    const std::pair<int, int> zoomOut[] = {{25, 15}, {11, 1}, {10, 0}, {0, 0}};
    for (const auto &[from, to] : zoomOut) {
        find<QSlider>("EarZoomSlider")->setValue(from);
        EXPECT_FALSE(press("zoomOutIcon", 5, 5));
        EXPECT_EQ(find<QSlider>("EarZoomSlider")->value(), to) << "zoom out from " << from;
    }
    // A press on the button itself.
    find<QSlider>("EarZoomSlider")->setValue(40);
    QTest::mouseClick(canvas("zoomInIcon"), Qt::LeftButton);
    EXPECT_EQ(find<QSlider>("EarZoomSlider")->value(), 50);
    // At slider value 50 the picture is drawn 500 pixels wider than the canvas, 10 for each slider
    // step.
    EXPECT_EQ(app().currImageDrawWidth, canvas("Canvas1")->width() + 500); // redrawn at the new zoom
}

// ---- click ----

TEST_F(Window1CanvasTest, ClickOnAProtocolOfMoreThanTwentyPointsNamesThePointUnderIt)
{
    selectItem(bigProtocol);
    ASSERT_EQ(app().currImagePointDescriptors.size(), 25u);
    // The grid points' ids count from 100, so 107 is the point named Grid 7.
    const QPoint at = canvasPointIn(boxOf(107));
    // Read before the click, to compare the same pixel once the bubble covers it, 12 right of and
    // 18 above the pointer.
    const QColor before = window->display.canvasFrame.pixel(at.x() + 12, at.y() - 18);

    click(at);

    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{107}));
    // One opening tag and one copy of the text show that the page was wrapped once and the point
    // described once.
    EXPECT_EQ(count(page(), "<html>"), 1);
    EXPECT_EQ(count(page(), "Grid text 7"), 1);
    EXPECT_TRUE(page().contains("Grid 7"));
    EXPECT_TRUE(find<QTextBrowser>("webViewer")->toPlainText().contains("Grid text 7"));
    EXPECT_EQ(cursor(), Qt::BitmapCursor); // the target cursor
    // The name bubble is drawn right of the pointer and stays through a paint.
    const QColor bubble = window->display.canvasFrame.pixel(at.x() + 12, at.y() - 18);
    EXPECT_GT(bubble.red(), before.red() + 80);
    paintCanvas();
    EXPECT_EQ(window->display.canvasFrame.pixel(at.x() + 12, at.y() - 18), bubble);
}

TEST_F(Window1CanvasTest, ClickOnAPictureOfTwentyPointsOrFewerOnlyRestoresTheCursor)
{
    selectItem(smallProtocol);
    // A made-up entry: finding it unchanged at the end proves that the click left the list alone,
    // whereas an empty list would prove nothing.
    app().currPointIDs = {9};
    const QString pageBefore = page();
    canvas("Canvas1")->setCursor(Qt::CrossCursor);
    const QPoint at = canvasPointIn(boxOf(100));
    press(at);
    // The small drag is there because dragging sets the hand cursor; only then does the cross
    // found after the release show that the earlier cursor was put back.
    dragTo(at + QPoint(1, 0));
    release(at + QPoint(1, 0));
    EXPECT_EQ(cursor(), Qt::CrossCursor);
    EXPECT_EQ(page(), pageBefore);
    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{9}));
}

TEST_F(Window1CanvasTest, BoxEdgesAreStrict)
{
    selectItem(bigProtocol);
    zoomToFullSize();
    const PointDescriptor box = boxOf(112); // no pixel rows
    // The edges themselves lie outside the box: x and x + width miss, x + 1 and x + width - 1 hit,
    // and likewise for y. A point with pixel rows could be hit beyond its box and would spoil the
    // misses.
    const std::pair<QPoint, bool> cases[] = {
        {{int(box.x), int(box.y + 5)}, false},
        {{int(box.x + 1), int(box.y + 5)}, true},
        {{int(box.x + box.width - 1), int(box.y + 5)}, true},
        {{int(box.x + box.width), int(box.y + 5)}, false},
        {{int(box.x + 5), int(box.y)}, false},
        {{int(box.x + 5), int(box.y + box.height)}, false},
    };
    for (const auto &[pixel, hit] : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << pixel.x() << ", " << pixel.y());
        click(canvasPointFor(pixel.x(), pixel.y()));
        EXPECT_EQ(page().contains("Grid text 12"), hit);
        EXPECT_EQ(app().currPointIDs.size(), hit ? 1u : 0u);
    }
}

TEST_F(Window1CanvasTest, PixelRowsFindAPointBesideItsMarker)
{
    selectItem(bigProtocol);
    zoomToFullSize();
    const QPoint grid0 = gridLocation(0) + QPoint(LeftEdge, 0);
    const PointDescriptor box = boxOf(100);
    // The clicks below are measured from the middle of the box. With half a width of 10 pixels, 13
    // to the right is 3 past its edge, while 2 is well inside.
    ASSERT_EQ(QPoint(int(box.x + box.width / 2), int(box.y + box.height / 2)), grid0);
    click(canvasPointFor(grid0.x() + 13, grid0.y())); // outside the 20-pixel box, inside the pixel area
    EXPECT_TRUE(app().currPointIDs.empty());          // pixel hits are not listed
    EXPECT_EQ(count(page(), "Grid text 0"), 1);
    EXPECT_EQ(cursor(), Qt::BitmapCursor);

    // Found by its box and by its pixel rows: described once.
    click(canvasPointFor(grid0.x() + 2, grid0.y()));
    EXPECT_EQ(count(page(), "Grid text 0"), 1);
    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{100}));
    EXPECT_EQ(count(page(), "<html>"), 1);
}

TEST_F(Window1CanvasTest, MissOnAChartBlanksTheDescriptionAndKeepsTheBubble)
{
    selectItem(bigChart);
    ASSERT_EQ(app().currImagePointDescriptors.size(), 21u);
    click(canvasPointIn(boxOf(103)));
    ASSERT_TRUE(page().contains("Grid text 3"));
    const qint64 frame = frameKey();
    // Three pixels from the left border at half height, a spot where no point is found.
    click({3, canvas("Canvas1")->height() / 2});
    EXPECT_EQ(page(), DescriptionPage::wrap(QString()));
    EXPECT_TRUE(find<QTextBrowser>("webViewer")->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(app().currPointIDs.empty());
    // The frame was not drawn again, so the bubble of the first click is still in it although the
    // page is now blank.
    EXPECT_EQ(frameKey(), frame);
}

TEST_F(Window1CanvasTest, MissOnAMapShowsTheMapsOwnPage)
{
    selectItem(map);
    click({3, canvas("Canvas1")->height() / 2});
    EXPECT_EQ(count(page(), "Map page text"), 1);
    // The tags are counted to show that the map's page is not wrapped a second time inside another
    // one.
    EXPECT_EQ(count(page(), "<html>"), 1);
    EXPECT_EQ(count(page(), "</html>"), 1);
}

TEST_F(Window1CanvasTest, MirroredViewLooksUpTheMirroredColumn)
{
    selectItem(map);
    ASSERT_TRUE(app().imageIsFlipped);
    zoomToFullSize();
    // Grid 0's pixel rows count in the unmirrored picture; on the mirrored
    // picture the same spot lies at the picture's width minus that column.
    const QPoint grid0 = gridLocation(0) + QPoint(LeftEdge, 0);
    // Mirrored back, this column is PictureWidth - (PictureWidth - (grid0.x() - 13)), which is
    // grid0.x() - 13: a spot 13 pixels left of the point in the unmirrored picture.
    const QPoint at = canvasPointFor(PictureWidth - (grid0.x() - 13), grid0.y());
    click(at);
    EXPECT_EQ(count(page(), "Grid text 0"), 1);
    EXPECT_FALSE(page().contains("Map page text"));

    // Read as an unmirrored picture, the same column finds nothing.
    app().imageIsFlipped = false;
    // Only the flag has changed; the picture and the click are the same, so the different answer
    // comes from the column that is looked up.
    click(at);
    EXPECT_FALSE(page().contains("Grid text 0"));
    EXPECT_TRUE(page().contains("Map page text"));
}

TEST_F(Window1CanvasTest, CustomPointIsDescribedAsCustomAndPixelRowsSkipIt)
{
    selectItem(map);
    zoomToFullSize();
    // A custom point drawn where the library point Alpha's pixel rows lie.
    const QPoint spot(PictureWidth - (alphaLocation().x() + LeftEdge), alphaLocation().y());
    PointDescriptor custom;
    custom.id = 1;
    custom.name = QStringLiteral("Mine");
    custom.isCustom = true;
    // Half the width of 20 is taken off, so the box has the spot that is clicked in its middle.
    custom.x = spot.x() - 10;
    custom.y = spot.y() - 10;
    custom.width = custom.height = 20;
    // Replaces the whole list, so no library point has a box left. Alpha's text could now come
    // only from its pixel rows, which lie under the same click.
    app().currImagePointDescriptors = {custom};
    click(canvasPointFor(spot.x(), spot.y()));
    EXPECT_EQ(count(page(), "My own text"), 1);
    EXPECT_FALSE(page().contains("Alpha library text"));
    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{1}));
}

TEST_F(Window1CanvasTest, ClickOnAnOwnPointShowsItsNameAndTextAsTyped)
{
    // The description shown for an own point comes from this database row, and custom.id below has
    // to name the same row.
    ASSERT_TRUE(app().customDataDB.execute(
        "UPDATE PointInfoCustom SET name = ?, description = ? WHERE id = 1",
        {QStringLiteral("Mine <1> & <b>more</b>"), QStringLiteral("Use when BP < 140 and HR > 60 only.<script>")}));
    selectItem(map);
    zoomToFullSize();
    const QPoint spot(PictureWidth - (alphaLocation().x() + LeftEdge), alphaLocation().y());
    PointDescriptor custom;
    custom.id = 1;
    custom.name = QStringLiteral("Mine <1> & <b>more</b>");
    custom.isCustom = true;
    custom.x = spot.x() - 10;
    custom.y = spot.y() - 10;
    custom.width = custom.height = 20;
    app().currImagePointDescriptors = {custom};
    click(canvasPointFor(spot.x(), spot.y()));
    // Name and description are handled differently. In the name the pair of b tags vanishes, while
    // <1> and the lone & stay as typed; in the description even <script> appears as plain text.
    // toPlainText gives what the reader sees, not the page's source.
    const QString expected = QStringLiteral("Mine <1> & more\n") + Strings::langText("DESCRIPTION") +
                             QStringLiteral(":\nUse when BP < 140 and HR > 60 only.<script>");
    EXPECT_EQ(find<QTextBrowser>("webViewer")->toPlainText().trimmed().toStdString(), expected.toStdString());
}

TEST_F(Window1CanvasTest, NoSelectionStrayRowsAndEmptyRectanglesNeverFail)
{
    selectItem(bigProtocol);
    const QPoint at = canvasPointIn(boxOf(105));

    // A drawn width of 0: nothing under the mouse.
    app().currImageDrawWidth = 0;
    app().currPointIDs = {5};
    click(at);
    EXPECT_EQ(page(), DescriptionPage::wrap(QString()));
    EXPECT_TRUE(app().currPointIDs.empty());
    app().currPointIDs = {5};
    app().currImageDrawWidth = 0;
    app().currImageDrawHeight = 0;
    hover(at);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    EXPECT_TRUE(app().currPointIDs.empty());

    // No row selected: the click does nothing; the hover goes by the boxes alone.
    select(-1);
    // With no row selected the same entry has to survive the click, unlike above, where an item
    // was selected and the list was emptied.
    app().currPointIDs = {5};
    const QString pageBefore = page();
    click(at);
    EXPECT_EQ(page(), pageBefore);
    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{5}));
    hover(at);
    paintCanvas();

    // A row whose hidden index names no item.
    const qint64 chartRow = rowOf(bigChart);
    itemList()->setCell(chartRow, 1, QStringLiteral("999"));
    select(chartRow);
    EXPECT_EQ(window->selectedItem(), nullptr);
    // These calls have no checks of their own. What counts is that each returns although
    // selectedItem gives null, and that the page is unchanged after the last of them.
    click(at);
    hover(at);
    paintCanvas();
    window->loadCurrListItemDescription();
    EXPECT_EQ(page(), pageBefore);
}

// ---- hover ----

TEST_F(Window1CanvasTest, HoverShowsTheTargetCursorOverAPoint)
{
    // A cursor that hovering does not set, so finding it again shows that the hover changed
    // nothing.
    canvas("Canvas1")->setCursor(Qt::WaitCursor);
    hover({100, 100}); // nothing loaded yet
    EXPECT_EQ(cursor(), Qt::WaitCursor);

    selectItem(bigProtocol);
    const QPoint over = canvasPointIn(boxOf(106));
    // The list names the very point hovered over and is emptied all the same: a hover finds a
    // point for the cursor but does not list it.
    app().currPointIDs = {106};
    hover(over);
    EXPECT_EQ(cursor(), Qt::BitmapCursor);
    EXPECT_TRUE(app().currPointIDs.empty());
    hover({3, 3});
    EXPECT_EQ(cursor(), Qt::ArrowCursor);

    // Labelled pictures are left alone.
    selectItem(smallProtocol);
    canvas("Canvas1")->setCursor(Qt::WaitCursor);
    // With twenty points or fewer the hover stops before it touches either the cursor or the list,
    // so both keep the values given here.
    app().currPointIDs = {4};
    hover(canvasPointIn(boxOf(100)));
    EXPECT_EQ(cursor(), Qt::WaitCursor);
    EXPECT_EQ(app().currPointIDs, (std::vector<qint64>{4}));
}

TEST_F(Window1CanvasTest, HoverFindsAMapPointByItsPixelRowsOnly)
{
    selectItem(map);
    zoomToFullSize();
    const QPoint grid0 = gridLocation(0) + QPoint(LeftEdge, 0);
    // The map is shown mirrored, so the column is taken from PictureWidth. 14 pixels beside the
    // point its pixel rows still count; 40 pixels away, in the next hover, they no longer do.
    hover(canvasPointFor(PictureWidth - (grid0.x() + 14), grid0.y()));
    EXPECT_EQ(cursor(), Qt::BitmapCursor);
    hover(canvasPointFor(PictureWidth - (grid0.x() + 40), grid0.y()));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

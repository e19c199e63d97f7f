/*
 * Drives the canvas controls and the list box without the main window, by calling their event
 * handlers directly or by sending QTest mouse events. Results are read from public state such as
 * currImage and the cursor, from pixels of a grabbed widget, or from counters that the callbacks
 * raise. The fixture's button starts each test in state 1 with one picture per state, so a test
 * can tell by picture identity which state is showing.
 */
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

Picture solid(const QColor &colour, int w = 95, int h = 55)
{
    Picture p(w, h);
    p.fill(colour);
    return p;
}

// A host window of a given height that paints nothing itself.
class Host : public QWidget, public myIconCanvasInterface
{
public:
    explicit Host(int height) { resize(200, height); }
    qint64 getBGHeight() override
    {
        // Counted so that a test can tell whether a paint asks for the height again or reuses an
        // earlier answer.
        ++heightQuestions;
        return height();
    }
    // Negative because the background is shifted up behind the control: with the top at 618 it
    // starts at -618, so its row 618 lands on the control's row 0.
    qint64 getBGTopOffset(qint64 top) override { return -top; }
    int heightQuestions = 0;
};

// Compares identity, not pixels: copies that share their image data have one cache key, while two
// pictures filled separately with the same colour differ. A null picture equals nothing, not even
// another null one.
bool same(const Picture &a, const Picture &b)
{
    return !a.isNull() && !b.isNull() && a.image().cacheKey() == b.image().cacheKey();
}

class IconCanvasTest : public ::testing::Test
{
protected:
    IconCanvasTest()
    {
        button.icon = normal;
        button.overIcon = over;
        button.onIcon = on;
        button.disabledIcon = disabled;
        button.resize(95, 55);
        // Has to follow the assignments above, since showing a state picks from the pictures set
        // at that moment.
        button.showIcon(1);
    }

    Picture normal = solid(Qt::red);
    Picture over = solid(Qt::green);
    Picture on = solid(Qt::blue);
    Picture disabled = solid(Qt::gray);
    myIconCanvas button;
};

TEST_F(IconCanvasTest, StatesChooseTheirPictures)
{
    // States 1 to 4 each have a picture; values outside that range, here 0, 5 and -1, fall back to
    // the normal one.
    const struct
    {
        qint64 state;
        const Picture *picture;
    } cases[] = {{1, &normal}, {2, &over}, {3, &on}, {4, &disabled}, {0, &normal}, {5, &normal}, {-1, &normal}};
    for (const auto &c : cases) {
        button.showIcon(c.state);
        EXPECT_TRUE(same(button.currImage, *c.picture)) << c.state;
    }
    button.onIcon = Picture();
    button.showIcon(3);
    EXPECT_TRUE(button.currImage.isNull()) << "a state without picture shows the background alone";
}

TEST_F(IconCanvasTest, HoverShowsTheOverPictureAndFingerAndReturnsToNormal)
{
    button.Event_MouseEnter();
    EXPECT_TRUE(same(button.currImage, over));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    button.Event_MouseExit();
    EXPECT_TRUE(same(button.currImage, normal));
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);

    // The state before the hover is not remembered: entering from state 4 and leaving again ends
    // on the normal picture, not on the disabled one.
    button.showIcon(4);
    button.Event_MouseEnter();
    button.Event_MouseExit();
    EXPECT_TRUE(same(button.currImage, normal)) << "after any state, leaving shows the normal picture";
}

TEST_F(IconCanvasTest, DisabledButtonIgnoresTheMouse)
{
    button.Event_MouseEnter();
    // Disabled while the mouse is over it, the button ignores the exit as well, so both the over
    // picture and the finger cursor remain.
    button.setEnabled(false);
    EXPECT_TRUE(same(button.currImage, over)) << "disabling does not change the picture";
    button.Event_MouseExit();
    EXPECT_TRUE(same(button.currImage, over));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(IconCanvasTest, LockedButtonKeepsItsPictureButTheCursorFollows)
{
    // The lock holds back only the picture change; the cursor is still set on entering and
    // leaving.
    button.lockIcon = true;
    button.Event_MouseEnter();
    EXPECT_TRUE(same(button.currImage, normal));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    button.Event_MouseExit();
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(IconCanvasTest, PaintsTheSliceOfTheHostBackgroundBehindIt)
{
    // A background 700 rows high, each row its own colour: the button at
    // top 618 must show rows 618 and on.
    QImage rows(4, 700, QImage::Format_ARGB32);
    // Red repeats every 256 rows and green tells the repeats apart. Row 618 is 2 * 256 + 106,
    // giving red 106 and green 120; row 658 gives red 146 and the same green, so blending between
    // neighbouring rows cannot disturb the green check.
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 4; ++x)
            rows.setPixelColor(x, y, QColor(y % 256, y / 256 * 60, 0));
    Host host(700);
    myIconCanvas onHost(&host);
    onHost.setGeometry(10, 618, 95, 55);
    onHost.bgImage = Picture(rows);
    onHost.parentWindowInterface = &host;
    // Without a picture of its own the button covers nothing, and the grab shows the background
    // slice alone.
    onHost.icon = Picture();
    onHost.showIcon(1);
    const QImage shot = onHost.grab().toImage();
    EXPECT_EQ(onHost.bgImageTopOffset, -618);
    EXPECT_EQ(onHost.bgImageHeight, 700);
    // Smooth scaling may blend with the neighbouring row.
    EXPECT_NEAR(shot.pixelColor(50, 0).red(), 618 % 256, 1);
    EXPECT_EQ(shot.pixelColor(50, 0).green(), 120);
    EXPECT_NEAR(shot.pixelColor(50, 40).red(), 658 % 256, 1);

    // Only the host changes; the button keeps its place and size, so the new height can come only
    // from asking the host during the paint.
    host.resize(200, 800);
    onHost.grab();
    EXPECT_EQ(onHost.bgImageHeight, 800) << "asked again at every paint";
    EXPECT_GE(host.heightQuestions, 2);
}

TEST_F(IconCanvasTest, WithoutBackgroundPictureFillsTheBackgroundColour)
{
    myIconCanvas plain;
    plain.resize(20, 20);
    QImage small(5, 5, QImage::Format_ARGB32);
    small.fill(Qt::yellow);
    plain.icon = Picture(small);
    plain.showIcon(1);
    const QImage shot = plain.grab().toImage();
    // The picture is 5 x 5 in a 20 x 20 control: (2, 2) lies inside it and (15, 15) outside, which
    // also shows that it is not stretched.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::yellow)) << "the picture at its own size at the top left";
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(0, 0, 0)) << "black by default";
}

TEST_F(IconCanvasTest, PressGoesToTheHostHandler)
{
    qint64 pressedX = -1;
    button.mouseDown = [&](qint64 x, qint64) {
        pressedX = x;
        // Returning false declines the press, but the handler has already been given the position,
        // in the button's own coordinates.
        return false;
    };
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(12, 7));
    EXPECT_EQ(pressedX, 12);
}

TEST(IconCanvasNoEvents, DrawsTheCurrentFrameAndLeavesTheMouseToTheHost)
{
    myIconCanvasNoEvents animated;
    animated.resize(10, 10);
    animated.images = {solid(Qt::red, 10, 10), solid(Qt::blue, 10, 10)};
    // Frames count from 0, so 1 is the second one, the blue.
    animated.currImageID = 1;
    EXPECT_EQ(animated.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
    animated.showIcon(2);
    EXPECT_EQ(animated.grab().toImage().pixelColor(5, 5), QColor(Qt::blue)) << "states do not show here";

    int entered = 0;
    animated.mouseEnter = [&] { ++entered; };
    animated.Event_MouseEnter();
    EXPECT_EQ(entered, 1);
    EXPECT_NE(animated.cursor().shape(), Qt::PointingHandCursor) << "no hover handling of its own";

    animated.currImageID = 7; // outside the frames: the background alone
    EXPECT_EQ(animated.grab().toImage().pixelColor(5, 5), QColor(0, 0, 0));
}

// Differs from myIconCanvas, where a disabled control leaves the cursor alone.
TEST(MousyText, ShowsTheFingerEvenWhenDisabled)
{
    mousyText link;
    link.setEnabled(false);
    link.Event_MouseEnter();
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    link.Event_MouseExit();
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
}

TEST(EventCanvasTest, OnlyATakenPressGetsItsDragAndRelease)
{
    EventCanvas canvas;
    canvas.resize(100, 100);
    bool take = false;
    int drags = 0, ups = 0;
    // The return value decides whether the canvas follows the press: the first round returns false
    // and its release is dropped, the second returns true and its release is counted. Tracking
    // ends with that release.
    canvas.mouseDown = [&](qint64, qint64) { return take; };
    canvas.mouseDrag = [&](qint64, qint64) { ++drags; };
    canvas.mouseUp = [&](qint64, qint64) { ++ups; };
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ups, 0);
    take = true;
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(canvas.isTrackingClick());
}

TEST(ListBoxTest, RowsCellsAndSelection)
{
    ListBox list(nullptr, 2);
    // The second column gets width 0, yet its cells can still be written and read.
    list.setColumnWidths(QStringLiteral("*,0"));
    int changes = 0;
    list.change = [&] { ++changes; };
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.LastIndex(), -1);
    for (int i = 0; i < 3; ++i) {
        list.AddRow(QStringLiteral("row %1").arg(i));
        // LastIndex is the row just added, so row i holds i * 10 in column 1, and row 2 reads "20"
        // below.
        list.setCell(list.LastIndex(), 1, QString::number(i * 10));
    }
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.LastIndex(), 2);
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("row 1"));
    EXPECT_EQ(list.Cell(2, 1), QStringLiteral("20"));
    // A row past the end reads as an empty string.
    EXPECT_EQ(list.Cell(9, 1), QString());
    EXPECT_EQ(changes, 0) << "adding rows selects nothing";

    list.setListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(changes, 1);
    // Row 1 is selected here, so clearing moves the selection to -1 and raises the change count
    // from 1 to 2.
    list.DeleteAllRows();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(changes, 2) << "clearing the rows clears the selection and says so";
    EXPECT_EQ(list.LastIndex(), -1);
}

} // namespace

/*
 * Checks where the main window's controls sit and how they are set up, first as built and then
 * after the layout has run. The table of built frames supplies both the expected values and the
 * names to walk through. Tests of the running layout call showWindow() first, because the layout
 * moves controls away from their built frames: Canvas1 is built 493 wide but is 481 wide once
 * shown at the same 1024 content width. They then resize the content or press ShowTextButton and
 * read the frames back. The last tests compare the painted background, pixel by pixel, with a
 * picture drawn here.
 */
#include "Window1Fixture.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "app/App.h"
#include "resources/NamedPictures.h"

#include <QImage>
#include <QPainter>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>

namespace {

// The expected state of one control straight after construction. Positions are relative to the
// content area, the direct parent of every control in the table, and may be negative:
// DumpPointsButton starts at -172 and is 121 wide, so it ends at -51, outside the area, and still
// counts as visible.
struct DesignFrame
{
    const char *name;
    int left, top, width, height;
    // The control's own visibility relative to the content area, so it can be true while the
    // window itself has not been shown.
    bool visible;
    bool enabled;
};

// Every control with a frame, as built, in the 1024 x 700 content area.
const DesignFrame DesignFrames[] = {
    {"Canvas1", 282, 34, 493, 577, true, true},
    {"namesListbox", 20, 84, 258, 527, true, true},
    {"webViewer", 781, 34, 223, 577, true, true},
    {"PrintButton", 834, 618, 95, 55, true, true},
    {"SearchBox", 21, 34, 235, 22, true, true},
    {"ClearSearchIcon", 256, 34, 22, 22, true, true},
    {"FlipButton", 680, 618, 95, 55, true, true},
    {"AntPostIcon", 490, 618, 95, 55, true, true},
    {"ListItemsCountText", 203, 60, 75, 18, true, true},
    {"ShowTextButton", 929, 618, 95, 55, true, true},
    {"NotesIcon", 585, 618, 95, 55, true, true},
    {"freqZoneIcon", 395, 618, 95, 55, true, true},
    {"broadFocusedSlider", 89, 59, 58, 20, true, true},
    {"focusedLabel", 12, 57, 74, 20, true, true},
    {"broadLabel", 150, 57, 53, 20, true, true},
    // Built in the off state of the zone button: blank and disabled.
    {"freqZoneNextIcon", 446, 674, 30, 16, true, false},
    {"freqZonePrevIcon", 404, 674, 30, 16, true, false},
    {"LanguageSelectorLabel", 709, 6, 152, 20, true, true},
    {"PopupMenu1", 866, 7, 138, 20, true, true},
    {"EarZoomSlider", 312, 6, 137, 23, true, true},
    {"PointMoveDownButton", 203, 672, 50, 20, false, true},
    {"PointMoveLeftButton", 176, 644, 50, 20, false, true},
    {"PointMoveRightButton", 238, 644, 50, 20, false, true},
    {"zoomOutIcon", 282, 5, 25, 25, true, true},
    {"zoomInIcon", 453, 5, 25, 25, true, true},
    {"ViewQuorbitIcon", 300, 618, 95, 55, true, true},
    {"AddNewItemIcon", 512, 5, 25, 25, false, true},
    {"editThisItemIcon", 542, 5, 25, 25, false, true},
    {"deleteThisItemIcon", 572, 5, 25, 25, false, true},
    {"DumpPointsButton", -172, 671, 121, 20, true, false},
    {"showLegendIconCanvas", 482, 5, 25, 25, true, true},
    {"StatusLabel", 13, 678, 375, 18, false, true},
    {"zenthraxProButton", 20, 618, 95, 55, true, true},
    {"PointMoveUpButton", 203, 618, 56, 20, false, true},
};

class Window1LayoutTest : public Window1Fixture
{
protected:
    // Shows the window so that visibility reads as the user would see it.
    void showWindow()
    {
        window->show();
        // The explicit resize gives each test the same starting content size, whatever size the
        // platform gave the window on showing.
        resizeContent(Window1::DesignWidth, Window1::DesignHeight);
    }
    // The name must belong to an existing control, since the result is used at once. The frame is
    // in content coordinates.
    QRect frameOf(const char *name) const { return control(name)->geometry(); }
};

TEST_F(Window1LayoutTest, EveryControlIsBuiltByNameAtItsDesignFrame)
{
    EXPECT_FALSE(window->isVisible()) << "building the window shows nothing";
    EXPECT_EQ(window->content()->size(), QSize(1024, 700));
    for (const DesignFrame &d : DesignFrames) {
        QWidget *w = control(d.name);
        // A missing control has to end the test here, because the checks below dereference the
        // pointer.
        ASSERT_NE(w, nullptr) << d.name;
        EXPECT_EQ(w->geometry(), QRect(d.left, d.top, d.width, d.height)) << d.name;
        // isVisible() would be false for everything while the window is hidden; isVisibleTo()
        // tells whether the control would appear once the content area does.
        EXPECT_EQ(w->isVisibleTo(window->content()), d.visible) << d.name;
        EXPECT_EQ(w->isEnabled(), d.enabled) << d.name;
        EXPECT_EQ(w->parentWidget(), window->content()) << d.name << " sits directly on the window";
    }
    // Timers have no frame and so cannot be in the table; here only their existence under the
    // expected name is checked.
    for (const char *timer : {"Timer1", "AnimateQuorbitIconTimer", "StatusMessageTimer", "Bring3DForwardTimer",
                              "ImagesFetcherTimer", "DownloadUpdateProgress"})
        EXPECT_NE(window->findChild<QTimer *>(QString::fromLatin1(timer)), nullptr) << timer;
}

TEST_F(Window1LayoutTest, ControlsHaveTheirDesignKindsAndSettings)
{
    EXPECT_NE(qobject_cast<EventCanvas *>(control("Canvas1")), nullptr);
    EXPECT_NE(qobject_cast<myIconCanvasNoEvents *>(control("ViewQuorbitIcon")), nullptr);
    for (const char *name : {"PrintButton", "FlipButton", "AntPostIcon", "ShowTextButton", "NotesIcon", "freqZoneIcon",
                             "freqZoneNextIcon", "freqZonePrevIcon", "zenthraxProButton", "ClearSearchIcon"}) {
        // The cast gives null for any other class, so this checks the kind of control as well as
        // its presence.
        auto *button = qobject_cast<myIconCanvas *>(control(name));
        ASSERT_NE(button, nullptr) << name;
        // Without a focus policy these buttons are passed over by the Tab key, which the tab order
        // test further down depends on.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_EQ(button->parentWindowInterface, window.get()) << name;
        EXPECT_FALSE(button->lockIcon) << name;
    }

    ListBox &list = *itemList();
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_TRUE(list.isColumnHidden(1)) << "the index column is never seen";
    EXPECT_EQ(list.defaultRowHeight(), 20);
    // pixelSize() is -1 for a font sized in points, so the font checks also require that the size
    // was set in pixels.
    EXPECT_EQ(list.font().pixelSize(), 14);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);

    EXPECT_EQ(find<QLabel>("ListItemsCountText")->font().pixelSize(), 11);
    EXPECT_EQ(find<QLabel>("ListItemsCountText")->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(find<EventLabel>("StatusLabel")->font().pixelSize(), 11);
    EXPECT_EQ(find<QPushButton>("PointMoveUpButton")->font().pixelSize(), 10);
    EXPECT_EQ(find<QLineEdit>("SearchBox")->text(), QStringLiteral("Search..."));

    EXPECT_EQ(find<QSlider>("broadFocusedSlider")->minimum(), 0);
    EXPECT_EQ(find<QSlider>("broadFocusedSlider")->maximum(), 3);
    EXPECT_EQ(find<QSlider>("broadFocusedSlider")->value(), 1);
    EXPECT_EQ(find<QSlider>("EarZoomSlider")->maximum(), 100);
    EXPECT_EQ(find<QSlider>("EarZoomSlider")->pageStep(), 20);

    QStringList entries;
    for (int i = 0; i < find<QComboBox>("PopupMenu1")->count(); ++i)
        entries << find<QComboBox>("PopupMenu1")->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Deutsch", "English", "Español", "Français", "Português"}));
    EXPECT_EQ(find<QComboBox>("PopupMenu1")->currentIndex(), 0);

    EXPECT_EQ(window->menuBar()->objectName(), QStringLiteral("MainWindowMenuBar"));
    EXPECT_TRUE(find<QTimer>("StatusMessageTimer")->isActive()) << "the status timer runs from creation";
    EXPECT_TRUE(find<QTimer>("StatusMessageTimer")->isSingleShot());
    EXPECT_EQ(find<QTimer>("StatusMessageTimer")->interval(), 5000);
    // The cast to QTimer gives the braced list a single element type; without it the mixed pointer
    // types would not compile.
    for (QTimer *t : {find<QTimer>("Timer1"), find<QTimer>("AnimateQuorbitIconTimer"),
                      find<QTimer>("Bring3DForwardTimer"), find<QTimer>("ImagesFetcherTimer"),
                      static_cast<QTimer *>(find<DownloadUpdateProgressTimer>("DownloadUpdateProgress"))})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
}

// The next control after `from` in the focus chain that takes the tab key.
QWidget *nextTabStop(QWidget *from)
{
    // The focus chain is a ring through all the widgets of the window, so the walk ends when it
    // comes back to its start.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // Tests a bit, not equality: StrongFocus and WheelFocus include TabFocus and count too.
        // Hidden or disabled widgets are not filtered out.
        if (w->focusPolicy() & Qt::TabFocus)
            return w;
    }
    // Reached when no other widget in the ring takes the Tab key.
    return nullptr;
}

TEST_F(Window1LayoutTest, KeyboardFocusFollowsTheDesignTabOrder)
{
    EXPECT_EQ(nextTabStop(find<QTextBrowser>("webViewer")), itemList());
    EXPECT_EQ(nextTabStop(itemList()), find<QLineEdit>("SearchBox"));
    EXPECT_EQ(nextTabStop(find<QLineEdit>("SearchBox")), find<QSlider>("broadFocusedSlider"));
    EXPECT_EQ(nextTabStop(find<QSlider>("broadFocusedSlider")), find<QComboBox>("PopupMenu1"));
    EXPECT_EQ(nextTabStop(find<QComboBox>("PopupMenu1")), find<QSlider>("EarZoomSlider"));
}

// One content width and the frames expected at it. With the text shown, the viewer starts 6 after
// the canvas and ends 10 before the right edge: at 1024, 282 + 481 + 6 = 769 and 769 + 245 = 1014.
// With the text hidden the viewer has width 0 and the canvas takes the room, ending at 282 + 731 =
// 1013.
struct LayoutCase
{
    int width;
    bool textShown;
    int canvasWidth;
    int viewerLeft;
    int viewerWidth;
    // Left edge of FlipButton, from which the positions of the rest of the middle button row are
    // derived.
    int flip;
};

TEST_F(Window1LayoutTest, ResizingAppliesAnchorsAndTheLayout)
{
    showWindow();
    const LayoutCase cases[] = {
        {1024, true, 481, 769, 245, 689}, {1024, false, 731, 1014, 0, 736}, {880, true, 388, 676, 194, 592},
        {881, true, 388, 676, 195, 596},  {800, true, 336, 624, 166, 512},  {1300, true, 661, 949, 341, 869},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << (c.textShown ? " text shown" : " text hidden"));
        // The button toggles, so it is pressed only when the state differs from the one wanted.
        // The resize comes after it, so the frames checked reflect both changes.
        if (app().ShowText != c.textShown)
            press("ShowTextButton");
        resizeContent(c.width, 700);
        EXPECT_EQ(window->content()->width(), c.width);
        EXPECT_EQ(frameOf("Canvas1"), QRect(282, 34, c.canvasWidth, 577));
        EXPECT_EQ(find<QTextBrowser>("webViewer")->x(), c.viewerLeft);
        EXPECT_EQ(find<QTextBrowser>("webViewer")->width(), c.viewerWidth);
        const int f = c.flip;
        EXPECT_EQ(frameOf("FlipButton").left(), f);
        EXPECT_EQ(frameOf("NotesIcon").left(), f - 95);
        EXPECT_EQ(frameOf("AntPostIcon").left(), f - 190);
        EXPECT_EQ(frameOf("freqZoneIcon").left(), f - 285);
        EXPECT_EQ(frameOf("ViewQuorbitIcon").left(), f - 380);
        // The arrows keep fixed distances of 15 and 49 from the left edge of freqZoneIcon. For f =
        // 689 the icon is at 404 and the arrows are at 419 and 453.
        EXPECT_EQ(frameOf("freqZonePrevIcon").left(), f - 270);
        EXPECT_EQ(frameOf("freqZoneNextIcon").left(), f - 236);
        EXPECT_EQ(frameOf("PrintButton").left(), c.width - 190);
        EXPECT_EQ(frameOf("ShowTextButton").left(), c.width - 95);
        EXPECT_EQ(frameOf("PopupMenu1").left(), c.width - 158);
        // The language label ends before the pop-up and gives way to the zoom row.
        EXPECT_EQ(frameOf("LanguageSelectorLabel").left(), std::max(c.width - 315, 602));
        // right() is the last pixel inside the frame, hence the + 1 before the gap of 5. At 1024
        // the label runs from 709 to 861, and 861 + 5 is the pop-up's 866. At 800 its left edge is
        // held at 602, which is 5 after deleteThisItemIcon ends (572 + 25), so only 35 pixels of
        // width remain.
        EXPECT_EQ(frameOf("LanguageSelectorLabel").right() + 1 + 5, c.width - 158);
        EXPECT_EQ(frameOf("SearchBox"), QRect(21, 34, 235, 22));
    }
}

TEST_F(Window1LayoutTest, NoTwoControlsOverlapAtAnySize)
{
    showWindow();
    // Everything the window ever shows at once: the buttons of every kind of
    // item, the zone arrows and the status line.
    press("freqZoneIcon");
    window->setStatusMessage(QStringLiteral("Downloading Update: 45.3%, Time Remaining: 12:05"));
    for (const char *name : {"FlipButton", "AntPostIcon", "NotesIcon", "freqZoneIcon", "ViewQuorbitIcon",
                             "AddNewItemIcon", "editThisItemIcon", "deleteThisItemIcon", "showLegendIconCanvas"})
        control(name)->setVisible(true);
    QLabel *language = find<QLabel>("LanguageSelectorLabel");
    // 917 is the width at which the label's left edge reaches its limit, 917 - 315 = 602, so sizes
    // on both sides of it are tried.
    const QSize sizes[] = {{800, 600}, {801, 600}, {850, 640},  {872, 700},  {880, 700},
                           {917, 700}, {946, 700}, {1024, 700}, {1300, 820}, {1920, 1080}};
    for (const bool textShown : {true, false}) {
        if (app().ShowText != textShown)
            press("ShowTextButton");
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << (textShown ? ", text shown" : ", text hidden"));
            resizeContent(size.width(), size.height());
            // Stops if the window did not take the size, as it would not below its minimum of 800
            // x 600; the overlap results would then belong to another size.
            ASSERT_EQ(window->content()->size(), size);
            std::vector<QWidget *> shown;
            // Only direct children are compared: a nested child lies inside its parent and would
            // always count as overlapping it.
            for (QWidget *w : window->content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (w->isVisibleTo(window->content()) && !w->geometry().isEmpty())
                    shown.push_back(w);
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                // Starting at i + 1 compares each pair once and never a control with itself.
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
                }
            }
            EXPECT_TRUE(find<QLineEdit>("SearchBox")->isVisible());
            EXPECT_TRUE(find<QComboBox>("PopupMenu1")->isVisible());
            if (language->isVisible()) {
                // The label may disappear when room is short, but while it is visible its text
                // must fit without being cut.
                EXPECT_GE(language->width(), language->fontMetrics().horizontalAdvance(language->text()));
            } else {
                EXPECT_LT(size.width(), 917) << "the label shows where its own frame fits";
            }
        }
    }
}

TEST_F(Window1LayoutTest, DesignSizeGivesTheReferenceRow)
{
    showWindow();
    EXPECT_EQ(frameOf("Canvas1").width(), 481);
    EXPECT_EQ(frameOf("webViewer"), QRect(769, 34, 245, 577));
    std::vector<int> row;
    for (const char *name : {"ViewQuorbitIcon", "freqZoneIcon", "AntPostIcon", "NotesIcon", "FlipButton"})
        row.push_back(frameOf(name).left());
    // The five buttons stand edge to edge, each 95 wide: 309 + 4 * 95 = 689.
    EXPECT_EQ(row, (std::vector<int>{309, 404, 499, 594, 689}));
    EXPECT_EQ(frameOf("freqZonePrevIcon").left(), 419);
    EXPECT_EQ(frameOf("freqZoneNextIcon").left(), 453);
}

TEST_F(Window1LayoutTest, HeightChangesMoveTheBottomRowsAndStretchTheColumns)
{
    showWindow();
    // The content is 100 higher than the design. The list, canvas and viewer grow by that much
    // (527 to 627, 577 to 677), the bottom rows move down by it (618 to 718), and the top row
    // stays where it was.
    resizeContent(1024, 800);
    EXPECT_EQ(frameOf("namesListbox"), QRect(20, 84, 258, 627));
    EXPECT_EQ(frameOf("Canvas1"), QRect(282, 34, 481, 677));
    EXPECT_EQ(frameOf("webViewer"), QRect(769, 34, 245, 677));
    EXPECT_EQ(frameOf("FlipButton"), QRect(689, 718, 95, 55));
    EXPECT_EQ(frameOf("zenthraxProButton"), QRect(20, 718, 95, 55));
    EXPECT_EQ(frameOf("freqZoneNextIcon").top(), 774);
    EXPECT_EQ(frameOf("StatusLabel").top(), 778);
    EXPECT_EQ(frameOf("PopupMenu1").top(), 7);
}

TEST_F(Window1LayoutTest, TextShownAndHiddenAgainRestoresEveryFrame)
{
    showWindow();
    // Filled in table order, so that index i stands for the same control in both lists when they
    // are compared at the end.
    std::vector<QRect> before;
    for (const DesignFrame &d : DesignFrames)
        before.push_back(frameOf(d.name));
    press("ShowTextButton");
    EXPECT_FALSE(find<QTextBrowser>("webViewer")->isVisible());
    EXPECT_EQ(frameOf("Canvas1").width(), 731);
    press("ShowTextButton");
    EXPECT_TRUE(find<QTextBrowser>("webViewer")->isVisible());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(frameOf(DesignFrames[i].name), before[i]) << DesignFrames[i].name;
}

TEST_F(Window1LayoutTest, WindowNeverShrinksBelowItsMinimum)
{
    showWindow();
    resizeContent(500, 300);
    // The request is raised to the minimum in both directions, and the frames below are those the
    // layout gives for a width of 800.
    EXPECT_EQ(window->content()->size(), QSize(800, 600));
    EXPECT_EQ(frameOf("Canvas1").width(), 336);
    EXPECT_EQ(frameOf("FlipButton").left(), 512);
}

// The content area alone (none of the controls), painted onto grey.
QImage paintedBackground(QWidget &content)
{
    QImage image(content.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 90, 90));
    // Empty flags leave out DrawChildren, which the default includes, so the controls do not cover
    // the background.
    content.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The background picture stretched smoothly over the whole area, onto grey.
QImage stretchedOntoGrey(QSize size)
{
    // Drawn with the same image format, fill colour and smooth scaling as the painted image; a
    // difference in any of them could make the exact comparison fail.
    const QImage picture = NamedPictures::_x_BkgFade().image();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture, QRectF(picture.rect()));
    return image;
}

TEST_F(Window1LayoutTest, BackgroundIsThePictureStretchedOverTheWholeAreaAtEverySize)
{
    // A null picture would draw nothing, and two plain grey images would then compare as equal.
    ASSERT_FALSE(NamedPictures::_x_BkgFade().isNull());
    showWindow();
    QWidget &content = *window->content();
    // The same size twice (drawn again from what the first paint made), a
    // larger one, a smaller one and the first again.
    const QSize sizes[] = {{1024, 700}, {1024, 700}, {1300, 820}, {900, 640}, {1024, 700}};
    for (const QSize size : sizes) {
        resizeContent(size.width(), size.height());
        ASSERT_EQ(content.size(), size);
        // Compares whole images, so a single differing pixel fails. The message gives only the
        // size, as the images themselves would not print usefully.
        EXPECT_TRUE(paintedBackground(content) == stretchedOntoGrey(size)) << size.width() << " x " << size.height();
    }
}

TEST_F(Window1LayoutTest, BackgroundInterfaceAnswersForTheWindow)
{
    EXPECT_EQ(window->getBGTopOffset(0), 0);
    // The offset is the negated position: a control 618 down has to draw the background 618 higher
    // for it to line up with the window's.
    EXPECT_EQ(window->getBGTopOffset(618), -618);
    EXPECT_EQ(window->getBGHeight(), 700);
    showWindow();
    resizeContent(1024, 800);
    // The height follows the current content area and is not fixed at the design height.
    EXPECT_EQ(window->getBGHeight(), 800);
}

} // namespace

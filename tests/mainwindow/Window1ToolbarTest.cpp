/*
 * Presses the main window's buttons and menu commands by name and checks what follows: the
 * pictures shown, the views stored in list items, the timers started and the calls that leave the
 * window. Those calls go through the replaceable functions of Window1::links(), which the tests
 * swap for lambdas that record their arguments. The lambdas refer to a test's locals, so they may
 * run only while that test's body is active. Language, list items and the current message are
 * shared through app().
 */
#include "Window1Fixture.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"
#include "startup/MenuBars.h"

#include <QDir>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Compares cache keys, which copies of one image share, and not pixels: two separate loads of the
// same picture would count as different. A null picture on either side gives false, so a name that
// yields no picture fails the check.
bool shows(const Picture &picture, const char *name)
{
    const Picture named = NamedPictures::byName(QString::fromLatin1(name));
    return !picture.isNull() && !named.isNull() && picture.image().cacheKey() == named.image().cacheKey();
}

class Window1ToolbarTest : public Window1Fixture
{
protected:
    // Every command of the toolbar and of the rows above and below the canvas.
    void pressEveryButton()
    {
        press("PrintButton");
        press("FlipButton");
        press("AntPostIcon");
        press("ShowTextButton");
        press("NotesIcon");
        press("freqZoneIcon");
        press("freqZoneNextIcon");
        press("freqZonePrevIcon");
        press("showLegendIconCanvas");
        press("zenthraxProButton");
        press("ViewQuorbitIcon");
        press("AddNewItemIcon");
        press("editThisItemIcon");
        press("deleteThisItemIcon");
        choose("FilePrint");
        choose("FileAboutVintoral");
        choose("FileCheckForUpdates");
        // The second press of the zone button switches the overlay back, so the helper can run
        // several times in one test from the same overlay state.
        press("freqZoneIcon");
        press("ShowTextButton");
    }
};

TEST_F(Window1ToolbarTest, ButtonsStartWithTheirEnglishPictures)
{
    EXPECT_TRUE(shows(iconButton("PrintButton")->currImage, "print_icon"));
    EXPECT_TRUE(shows(iconButton("PrintButton")->disabledIcon, "print_icon_grey"));
    EXPECT_TRUE(shows(iconButton("FlipButton")->currImage, "flip_image_icon"));
    EXPECT_TRUE(shows(iconButton("FlipButton")->disabledIcon, "flip_image_icon"));
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->currImage, "anterior_icon"));
    EXPECT_TRUE(shows(iconButton("ShowTextButton")->currImage, "hide_text_icon"));
    EXPECT_TRUE(iconButton("ShowTextButton")->disabledIcon.isNull());
    EXPECT_TRUE(shows(iconButton("NotesIcon")->overIcon, "notes_icon_over"));
    EXPECT_TRUE(shows(iconButton("freqZoneIcon")->currImage, "zones_show"));
    EXPECT_TRUE(shows(iconButton("zenthraxProButton")->overIcon, "zenthrax_over"));
    EXPECT_TRUE(shows(iconButton("PrintButton")->bgImage, "BkgFade"));
    // Picture names count from 1 and the vector from 0, so the last frame, Ear0096, sits at index
    // 95.
    EXPECT_EQ(find<myIconCanvasNoEvents>("ViewQuorbitIcon")->images.size(), 96u);
    EXPECT_TRUE(shows(find<myIconCanvasNoEvents>("ViewQuorbitIcon")->images.back(), "Ear0096"));
    for (myIconCanvas *b : {iconButton("PrintButton"), iconButton("FlipButton"), iconButton("NotesIcon")})
        EXPECT_TRUE(b->onIcon.isNull());
}

TEST_F(Window1ToolbarTest, LanguagePicturesFollowTheCurrentLanguage)
{
    // The updates read the language when they run, so it is assigned first. The picture names then
    // carry a suffix: _de for Deutsch, _bp for Português, _fr for Français.
    app().currLang = QStringLiteral("Deutsch");
    window->UpdateFrequencyZonesIcon();
    window->UpdateNotesButtonIcon();
    window->UpdateFlipButton();
    window->UpdatePrintButton();
    window->UpdateShowTextButton();
    EXPECT_TRUE(shows(iconButton("PrintButton")->icon, "print_icon_de"));
    EXPECT_TRUE(shows(iconButton("PrintButton")->overIcon, "print_over_de"));
    EXPECT_TRUE(shows(iconButton("PrintButton")->currImage, "print_icon_de")) << "ends in state 1";
    EXPECT_TRUE(shows(iconButton("NotesIcon")->disabledIcon, "notes_icon_grey_de"));
    EXPECT_TRUE(shows(iconButton("FlipButton")->disabledIcon, "flip_image_icon_de"));
    EXPECT_TRUE(shows(iconButton("freqZoneIcon")->icon, "zones_show_de"));
    EXPECT_TRUE(shows(iconButton("ShowTextButton")->icon, "hide_text_icon_de"));

    app().currLang = QStringLiteral("Português");
    // The argument is a view index, and the button offers the opposite surface: 0 and 1 are
    // anterior views and give the posterior picture, 3 is a posterior view and gives the anterior
    // one.
    window->updateAntPostButtonCaption(1);
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->icon, "posterior_icon_bp"));
    window->updateAntPostButtonCaption(3);
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->overIcon, "anterior_over_bp"));
    // State 2 is set first, so that finding the state 1 picture afterwards proves that the call
    // with -1 put it back.
    iconButton("AntPostIcon")->showIcon(2);
    window->updateAntPostButtonCaption(-1);
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->icon, "anterior_icon_bp")) << "kept for a view that is not chosen";
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->currImage, "anterior_icon_bp")) << "still back to state 1";
}

TEST_F(Window1ToolbarTest, SurfaceButtonIsDrawnAgainInTheNewLanguage)
{
    window->updateAntPostButtonCaption(0);
    ASSERT_TRUE(shows(iconButton("AntPostIcon")->icon, "posterior_icon"));
    app().currLang = QStringLiteral("Deutsch");
    // This call takes no view, so the window has to remember that the last caption, for view 0,
    // offered the posterior surface.
    window->UpdateAntPostButton();
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->icon, "posterior_icon_de"));
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->overIcon, "posterior_over_de"));

    // A button never captioned keeps offering the anterior surface, in the language.
    window.reset();
    // The old window is gone by now. Assignment alone would build the second window while the
    // first still existed, because the pointer releases its old object after the new one is
    // constructed.
    window = std::make_unique<TestWindow1>();
    app().currLang = QStringLiteral("Français");
    window->UpdateAntPostButton();
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->icon, "anterior_icon_fr"));
}

// Covers three ways of having no item: no row selected, an empty item list, and a selected row
// whose index points nowhere.
TEST_F(Window1ToolbarTest, EveryButtonWithNoRowSelectedDoesNoHarm)
{
    addSampleItems();
    int notes = 0;
    Window1::links().openNotesEditor = [&](qint64, const QString &, bool) { ++notes; };
    ASSERT_EQ(window->selectedRow(), -1);
    pressEveryButton();
    EXPECT_EQ(notes, 0) << "no item, no notes editor";
    EXPECT_TRUE(app().currImage.isNull());

    // The same with an empty list and a row index that names no item.
    app().ListItems.clear();
    pressEveryButton();
    itemList()->AddRow(QStringLiteral("stray"));
    // Column 1 of a row holds the index into ListItems as text. The item list is empty by now, so
    // 57 is out of range and selectedItem() must answer null.
    itemList()->setCell(0, 1, QStringLiteral("57"));
    itemList()->setListIndex(0);
    EXPECT_EQ(window->selectedItem(), nullptr);
    pressEveryButton();
    EXPECT_EQ(notes, 0);
}

// Flip needs no selection and swaps views within a surface: 0 with 1, and 2 with 3. An item at -1
// has no view chosen and stays that way.
TEST_F(Window1ToolbarTest, FlipSwitchesEveryChosenView)
{
    addSampleItems();
    auto left = app().ListItems[6];   // Shen Men: anterior pictures only
    auto custom = app().ListItems[7]; // My Shen Men: posterior pictures only
    auto protocol = app().ListItems[4];
    left->CurrPicture = 0;
    custom->CurrPicture = 3;
    protocol->CurrPicture = -1;
    press("FlipButton");
    EXPECT_EQ(left->CurrPicture, 1);
    EXPECT_EQ(custom->CurrPicture, 2);
    EXPECT_EQ(protocol->CurrPicture, -1);
    press("FlipButton");
    EXPECT_EQ(left->CurrPicture, 0);
    EXPECT_EQ(app().ListItems[0]->CurrPicture, -1) << "headers keep no view";
}

// The surface button moves a view by two, from 1 to 3 and back, where flip moves it by one. It
// affects the selected item and leaves the others alone.
TEST_F(Window1ToolbarTest, SurfaceButtonTurnsOnlyTheSelectedItem)
{
    addSampleItems();
    auto protocol = app().ListItems[4];
    auto point = app().ListItems[6];
    point->CurrPicture = 0;
    select(4);
    // Assigned after the selection, so the press starts from view 1 whatever selecting the row
    // does to it.
    protocol->CurrPicture = 1;
    press("AntPostIcon");
    EXPECT_EQ(protocol->CurrPicture, 3);
    EXPECT_TRUE(shows(iconButton("AntPostIcon")->currImage, "anterior_icon"));
    EXPECT_EQ(app().currMessage, Strings::translate(QStringLiteral("SEE_ALSO_ANTERIOR_VIEW")));
    press("AntPostIcon");
    EXPECT_EQ(protocol->CurrPicture, 1);
    EXPECT_EQ(point->CurrPicture, 0) << "other items keep their view";
}

TEST_F(Window1ToolbarTest, NotesButtonOpensTheEditorOnTheSelectedItem)
{
    addSampleItems();
    qint64 id = 0;
    QString type;
    bool custom = false;
    Window1::links().openNotesEditor = [&](qint64 i, const QString &t, bool c) {
        id = i;
        type = t;
        custom = c;
    };
    select(7);
    press("NotesIcon");
    EXPECT_EQ(id, 152);
    EXPECT_EQ(type, Strings::translate(QStringLiteral("POINTS")));
    EXPECT_TRUE(custom);
}

TEST_F(Window1ToolbarTest, FrequencyZonesSwitchTheArrowsAndKeepTheType)
{
    // isVisible() is true just for widgets whose parents are shown too, so the checks below need
    // the window on the screen.
    window->show();
    // press() reaches the arrow even though it is disabled while the overlay is off, so the type
    // can be moved first, from 0 to 1 to 2.
    press("freqZoneNextIcon");
    press("freqZoneNextIcon"); // the third overlay (type 2)
    press("freqZoneIcon");
    EXPECT_TRUE(window->overlayFreqZones());
    EXPECT_TRUE(shows(iconButton("freqZoneIcon")->currImage, "zones_hide"));
    EXPECT_TRUE(iconButton("freqZoneNextIcon")->isEnabled());
    EXPECT_TRUE(iconButton("freqZoneNextIcon")->isVisible());
    EXPECT_EQ(iconButton("freqZoneNextIcon")->x(), iconButton("freqZoneIcon")->x() + 47 + 2);
    EXPECT_EQ(iconButton("freqZonePrevIcon")->x(), iconButton("freqZoneIcon")->x() + 47 - 30 - 2);

    press("freqZoneIcon");
    EXPECT_FALSE(window->overlayFreqZones());
    EXPECT_TRUE(shows(iconButton("freqZoneIcon")->currImage, "zones_show"));
    EXPECT_FALSE(iconButton("freqZoneNextIcon")->isEnabled());
    EXPECT_TRUE(iconButton("freqZoneNextIcon")->isVisible()) << "blank, disabled, in place";
    EXPECT_TRUE(iconButton("freqZonePrevIcon")->currImage.isNull());
    // Hovering must not bring a picture back while the arrows are off. The type survives the
    // switch: it is still the 2 chosen before the overlay was turned on.
    iconButton("freqZonePrevIcon")->Event_MouseEnter();
    EXPECT_TRUE(iconButton("freqZonePrevIcon")->currImage.isNull());
    EXPECT_EQ(window->currOverlayType(), 2);

    iconButton("freqZoneNextIcon")->setVisible(false);
    iconButton("freqZonePrevIcon")->setVisible(false);
    press("freqZoneIcon");
    EXPECT_TRUE(iconButton("freqZonePrevIcon")->isVisible()) << "switching on shows hidden arrows again";
}

TEST_F(Window1ToolbarTest, ZoneArrowsStartOffWithTheOverlay)
{
    window->show();
    ASSERT_FALSE(window->overlayFreqZones());
    for (const char *name : {"freqZoneNextIcon", "freqZonePrevIcon"}) {
        myIconCanvas *arrow = iconButton(name);
        EXPECT_FALSE(arrow->isEnabled()) << name;
        EXPECT_TRUE(arrow->currImage.isNull()) << name;
        arrow->Event_MouseEnter();
        EXPECT_TRUE(arrow->currImage.isNull()) << name << " does not light up";
        // A simulated mouse click goes through Qt's event handling, where a disabled widget
        // ignores it. press() would not do here, since it moves the type even with the overlay
        // off.
        QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(window->currOverlayType(), 0) << name << " takes no click";
    }

    press("freqZoneIcon");
    EXPECT_TRUE(shows(iconButton("freqZoneNextIcon")->currImage, "FrequencyModeSelectorNext"));
    EXPECT_TRUE(shows(iconButton("freqZonePrevIcon")->currImage, "FrequencyModeSelectorPrev"));
    QTest::mouseClick(iconButton("freqZoneNextIcon"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->currOverlayType(), 1) << "with the overlay on the arrows take clicks";
}

// The three types form a ring: forward 0, 1, 2, 0 and backward 0, 2, 1, 0. The first loop ends on
// 0, where the second has to start.
TEST_F(Window1ToolbarTest, OverlayArrowsCycleBothWays)
{
    std::vector<qint64> forward, back;
    for (int i = 0; i < 3; ++i) {
        press("freqZoneNextIcon");
        forward.push_back(window->currOverlayType());
    }
    for (int i = 0; i < 3; ++i) {
        press("freqZonePrevIcon");
        back.push_back(window->currOverlayType());
    }
    EXPECT_EQ(forward, (std::vector<qint64>{1, 2, 0}));
    EXPECT_EQ(back, (std::vector<qint64>{2, 1, 0}));
    EXPECT_FALSE(window->overlayFreqZones()) << "the arrows do not switch the overlay";
}

TEST_F(Window1ToolbarTest, PrintAndAboutAreCentredOverTheWindow)
{
    // The hooks return pointers to these stack widgets, so the window may show and move them but
    // must not delete them.
    QWidget options;
    options.resize(383, 311);
    QWidget about;
    about.resize(360, 665);
    int created = 0;
    Window1::links().printOptionsWindow = [&]() -> QWidget * {
        ++created;
        return &options;
    };
    Window1::links().aboutBox = [&]() -> QWidget * { return &about; };
    window->move(100, 40);
    // Taken after the move and in global coordinates, because the windows compared with it are
    // top-level and have their geometry on the screen.
    const QRect content(window->content()->mapToGlobal(QPoint(0, 0)), window->content()->size());

    EXPECT_FALSE(press("PrintButton"));
    // Half the size of the options window, 191.5 by 155.5, is taken from the middle of the content
    // and the result is cut to whole pixels. With a content left edge of 100, 100 + 512 - 191.5 =
    // 420.5 gives x = 420.
    EXPECT_EQ(options.geometry().topLeft(),
              QPoint(int(content.left() + 512 - 191.5), int(content.top() + 350 - 155.5)));
    EXPECT_TRUE(options.isVisible());
    options.move(0, 0);
    choose("FilePrint");
    EXPECT_EQ(options.geometry().topLeft(), QPoint(int(content.left() + 512 - 191.5), int(content.top() + 350 - 155.5)))
        << "an open window is moved back to the centre";
    choose("FileAboutVintoral");
    EXPECT_EQ(about.geometry().topLeft(), QPoint(content.left() + 512 - 180, int(content.top() + 350 - 332.5)));
    // Counts calls of the print hook: one for the button, one for the menu item. About has its own
    // hook.
    EXPECT_EQ(created, 2);
}

TEST_F(Window1ToolbarTest, DefaultBarItemsOfTheOtherWindowsDoWhatTheMainWindowsItemsDo)
{
    // The default bar's items are the ones a window without a bar of its own
    // adopts (the splash screen, About, the editors).
    QWidget about;
    about.resize(360, 665);
    int updateChecks = 0;
    Window1::links().aboutBox = [&]() -> QWidget * { return &about; };
    Window1::links().checkForUpdates = [&] { ++updateChecks; };
    QMenuBar &defaultBar = MenuBars::DefaultMenuBar();
    // If both bars were one object, the triggers below would prove nothing about the default bar.
    ASSERT_NE(&defaultBar, window->menuBar());

    MenuBars::findItem(defaultBar, QStringLiteral("FileAboutVintoral"))->trigger();
    EXPECT_TRUE(about.isVisible());
    MenuBars::findItem(defaultBar, QStringLiteral("FileCheckForUpdates"))->trigger();
    EXPECT_EQ(updateChecks, 1);
}

TEST_F(Window1ToolbarTest, DeviceProductButtonOpensOnlyAWebAddressFromTheSettings)
{
    std::vector<QUrl> opened;
    Window1::links().openUrl = [&](const QUrl &url) { opened.push_back(url); };
    press("zenthraxProButton");
    EXPECT_TRUE(opened.empty()) << "no address set: nothing opens";

    QDir().mkpath(Folders::userFolder());
    const QString file = Folders::userFolder() + QStringLiteral("/settings.ini");
    {
        // The inner scope matters: the QSettings destructor writes the pending value to the file,
        // and Settings::reload() has to run after that to find it.
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("links/deviceProductPage"), QStringLiteral("file:///etc/passwd"));
    }
    Settings::reload();
    press("zenthraxProButton");
    EXPECT_TRUE(opened.empty()) << "only web addresses";
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("links/deviceProductPage"), QStringLiteral("https://example.com/zenthrax"));
    }
    Settings::reload();
    EXPECT_FALSE(press("zenthraxProButton"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/zenthrax")));
}

TEST_F(Window1ToolbarTest, ThreeDEarAnimatesWhileTheMouseIsOverItAndWraps)
{
    find<myIconCanvasNoEvents>("ViewQuorbitIcon")->Event_MouseEnter();
    EXPECT_TRUE(find<QTimer>("AnimateQuorbitIconTimer")->isActive());
    EXPECT_FALSE(find<QTimer>("AnimateQuorbitIconTimer")->isSingleShot());
    // Jumps near the end instead of firing the timer 94 times. With 96 frames, one tick leads to
    // index 95 and the next wraps to 0.
    find<myIconCanvasNoEvents>("ViewQuorbitIcon")->currImageID = 94;
    fire("AnimateQuorbitIconTimer");
    EXPECT_EQ(find<myIconCanvasNoEvents>("ViewQuorbitIcon")->currImageID, 95);
    fire("AnimateQuorbitIconTimer");
    EXPECT_EQ(find<myIconCanvasNoEvents>("ViewQuorbitIcon")->currImageID, 0);
    find<myIconCanvasNoEvents>("ViewQuorbitIcon")->Event_MouseExit();
    EXPECT_FALSE(find<QTimer>("AnimateQuorbitIconTimer")->isActive());

    // Only a launch that started a viewer makes the window bring it forward.
    int launched = 0;
    bool started = false;
    // The return value tells the window whether a viewer was started. After false the timer stays
    // idle; after true it is set to fire once, 1000 ms later.
    Window1::links().launchQuorbit = [&] {
        ++launched;
        return started;
    };
    EXPECT_FALSE(press("ViewQuorbitIcon"));
    EXPECT_EQ(launched, 1);
    EXPECT_FALSE(find<QTimer>("Bring3DForwardTimer")->isActive());
    started = true;
    EXPECT_FALSE(press("ViewQuorbitIcon"));
    EXPECT_EQ(launched, 2);
    EXPECT_TRUE(find<QTimer>("Bring3DForwardTimer")->isActive());
    EXPECT_TRUE(find<QTimer>("Bring3DForwardTimer")->isSingleShot());
    EXPECT_EQ(find<QTimer>("Bring3DForwardTimer")->interval(), 1000);
}

// The window stores the received amount in the timer object and starts it; the hook is called when
// the timer fires, with the total first. Comparing the whole vector also rules out a second call.
TEST_F(Window1ToolbarTest, DownloadProgressIsStoredAndShownOnce)
{
    std::vector<std::pair<qint64, qint64>> shown;
    Window1::links().downloadProgress = [&](qint64 total, qint64 received) { shown.emplace_back(total, received); };
    window->updateDownloadProgress(1000, 250);
    EXPECT_TRUE(find<DownloadUpdateProgressTimer>("DownloadUpdateProgress")->isActive());
    EXPECT_TRUE(find<DownloadUpdateProgressTimer>("DownloadUpdateProgress")->isSingleShot());
    EXPECT_EQ(find<DownloadUpdateProgressTimer>("DownloadUpdateProgress")->amtDownloaded, 250);
    fire("DownloadUpdateProgress");
    EXPECT_EQ(shown, (std::vector<std::pair<qint64, qint64>>{{1000, 250}}));
}

} // namespace

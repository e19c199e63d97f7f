/*
 * Drives the notes editor, print options, legend, About box, agreement and sources window through
 * menus, buttons and keys, and checks what they show, store and pass on. Each test starts with the
 * sample window, and most reach the other windows through the Windows accessors, which hand out
 * the same window until it is destroyed. The editor is modal, so its steps are queued on a timer
 * before the button that opens it is pressed. Expected positions come from centring over the
 * content area and dropping the fraction.
 */
#include "SampleWindow.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "i18n/Strings.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"
#include "windows/AboutBox.h"
#include "windows/LegendWindow.h"
#include "windows/LicenseAgreement.h"
#include "windows/NotesEditWindow.h"
#include "windows/NotesStore.h"
#include "windows/PrintOptionsWindow.h"
#include "windows/Windows.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Two null pictures do not count as the same, so a picture name that finds nothing fails the test
// and cannot pass by matching another missing one.
bool samePicture(const Picture &a, const Picture &b)
{
    return !a.isNull() && a.image() == b.image();
}

// Finds a descendant by type and object name. A miss is recorded as a failure and null is
// returned, so callers that dereference the result rely on the name being right.
template <typename T = QWidget> T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

class WindowsTest : public SampleWindow
{
protected:
    // Puts the main window's content area at (left, top) on the screen.
    void placeMain(int left, int top)
    {
        // Moves the window by the difference between where the content area is and where it should
        // be, so the menu bar and any frame need not be known. The final check matters because the
        // position tests count from this corner.
        window->move(window->pos() + QPoint(left, top) - window->content()->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        ASSERT_EQ(window->content()->mapToGlobal(QPoint(0, 0)), QPoint(left, top));
    }

    void triggerMenu(const char *name)
    {
        QAction *action = window->menuBar()->findChild<QAction *>(QString::fromLatin1(name));
        // An ASSERT in a helper leaves only the helper: the calling test goes on with its failure
        // recorded.
        ASSERT_TRUE(action) << name;
        action->trigger();
    }

    // Presses the notes button; `inEditor` runs while the editor is shown modally.
    void editNote(const std::function<void(NotesEditWindow &)> &inEditor)
    {
        // The lambda refers to locals of this method. That works because the press below returns
        // only after the modal editor has closed, by which time the timer has run.
        bool ran = false;
        QTimer::singleShot(0, window.get(), [&] {
            NotesEditWindow &editor = Windows::notesEditWindow();
            EXPECT_TRUE(editor.isVisible());
            ran = true;
            inEditor(editor);
            // Without this, a step that leaves the editor open would keep the press below from
            // ever returning.
            if (editor.isVisible()) // leave the modal show in any case
                QTest::mousePress(child(editor, "CancelIcon"), Qt::LeftButton);
        });
        QTest::mousePress(child(*window->content(), "NotesIcon"), Qt::LeftButton);
        EXPECT_TRUE(ran) << "the editor was shown";
    }

    qint64 selectPoint()
    {
        const qint64 row = findRow([](const ListItem &item) { return item.kind() == ListItem::Kind::Point; });
        // A failure here does not stop the test; selectRow then gets -1.
        EXPECT_GE(row, 0);
        selectRow(row);
        return row;
    }

    QStringList openedUrls;
    void recordUrls()
    {
        // Replaces the link from SetUp, which fails the test on any address.
        Window1::links().openUrl = [this](const QUrl &url) { openedUrls << url.toString(); };
    }
};

// ---- notes editor ----

TEST_F(WindowsTest, SavedNoteShowsInTheDescriptionAtOnce)
{
    selectPoint();
    const ListItem &item = *window->selectedItem();
    const QString note = QStringLiteral("Use with care: \"strong\" point.\nSecond line, Ärger & Öl");
    editNote([&](NotesEditWindow &editor) {
        // These steps run while the editor is open. After saving, the editor must be hidden and
        // its text area empty, so nothing of this note is left in the window that will be used
        // again.
        EXPECT_EQ(editor.size(), QSize(669, 401));
        EXPECT_TRUE(editor.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(child<QPlainTextEdit>(editor, "NotesTextArea")->toPlainText().isEmpty());
        child<QPlainTextEdit>(editor, "NotesTextArea")->setPlainText(note);
        QTest::mousePress(child(editor, "SaveIcon"), Qt::LeftButton);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(child<QPlainTextEdit>(editor, "NotesTextArea")->toPlainText().isEmpty());
    });
    // Read from the store itself, by the item's ID, type and custom flag, so the quotes, line
    // break and umlauts are compared as written. The page is checked separately, with no row
    // selected again in between.
    EXPECT_EQ(NotesStore::lookUp(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom), note);
    EXPECT_TRUE(page().contains(Strings::translate(QStringLiteral("NOTES")))) << page().toStdString();
    EXPECT_TRUE(page().contains(QStringLiteral("Use with care"))) << page().toStdString();

    // Opened again: the same window with the stored note; emptied and saved: no notes block.
    NotesEditWindow *first = &Windows::notesEditWindow();
    // Saving an empty text takes the whole block out of the description, heading included, and not
    // just the words.
    editNote([&](NotesEditWindow &editor) {
        EXPECT_EQ(&editor, first);
        EXPECT_EQ(child<QPlainTextEdit>(editor, "NotesTextArea")->toPlainText(), note);
        child<QPlainTextEdit>(editor, "NotesTextArea")->clear();
        QTest::mousePress(child(editor, "SaveIcon"), Qt::LeftButton);
    });
    EXPECT_FALSE(page().contains(QStringLiteral("Use with care")));
    EXPECT_FALSE(page().contains(Strings::translate(QStringLiteral("NOTES")))) << "no notes block";
}

TEST_F(WindowsTest, CancelWritesNothing)
{
    selectPoint();
    const ListItem &item = *window->selectedItem();
    // The note is written straight to the store, which does not touch the page, so the item is
    // loaded again before the page text is taken for comparison.
    ASSERT_TRUE(
        NotesStore::write(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom, QStringLiteral("stored")));
    window->loadCurrListItem();
    const QString before = page();
    editNote([&](NotesEditWindow &editor) {
        child<QPlainTextEdit>(editor, "NotesTextArea")->setPlainText(QStringLiteral("discarded"));
        QTest::keyClick(&editor, Qt::Key_Escape); // no keyboard way out
        EXPECT_TRUE(editor.isVisible());
        QTest::mousePress(child(editor, "CancelIcon"), Qt::LeftButton);
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(NotesStore::lookUp(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom),
              QStringLiteral("stored"));
    EXPECT_EQ(page(), before);
    // Opening again shows the stored note, so the discarded text was neither written nor kept in
    // the window.
    editNote([&](NotesEditWindow &editor) {
        EXPECT_EQ(child<QPlainTextEdit>(editor, "NotesTextArea")->toPlainText(), QStringLiteral("stored"));
    });
}

TEST_F(WindowsTest, TabKeysNeverChangeTheNoteAndReturnBreaksTheLine)
{
    selectPoint();
    const ListItem &item = *window->selectedItem();
    editNote([&](NotesEditWindow &editor) {
        auto *area = child<QPlainTextEdit>(editor, "NotesTextArea");
        QTest::keyClicks(area, QStringLiteral("ab"));
        // The plain, Shift and Ctrl forms are tried, and Backtab as well because Qt can report
        // Shift+Tab as a key of its own. The text is compared after each, so a failure names the
        // key that changed it.
        const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> tabs = {
            {Qt::Key_Tab, Qt::NoModifier},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Tab, Qt::ControlModifier},
        };
        for (const auto &[key, modifiers] : tabs) {
            QTest::keyClick(area, key, modifiers);
            EXPECT_EQ(area->toPlainText().toStdString(), "ab") << key << " " << modifiers.toInt();
        }
        // Return is the one special key that must reach the text: it becomes a line feed, and the
        // stored note is "ab\ncd".
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, QStringLiteral("cd"));
        QTest::mousePress(child(editor, "SaveIcon"), Qt::LeftButton);
    });
    EXPECT_EQ(NotesStore::lookUp(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom),
              QStringLiteral("ab\ncd"));
}

TEST_F(WindowsTest, AFailedSaveKeepsTheTextAndSaysSo)
{
    selectPoint();
    const ListItem &item = *window->selectedItem();
    // Custom items keep their notes in the custom database and all others in the notes database,
    // so the one this item uses has to be made to fail.
    Database &db = item.isCustom ? app().customDataDB : app().notesDB;
    ASSERT_TRUE(db.execute("PRAGMA query_only = ON"));
    editNote([&](NotesEditWindow &editor) {
        child<QPlainTextEdit>(editor, "NotesTextArea")->setPlainText(QStringLiteral("precious"));
        QTest::mousePress(child(editor, "SaveIcon"), Qt::LeftButton);
        EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
        EXPECT_EQ(child<QPlainTextEdit>(editor, "NotesTextArea")->toPlainText(), QStringLiteral("precious"));
    });
    // Exactly one message is expected. The editor is still open when the steps end, so editNote
    // cancels it, and the look-up then finds no note.
    EXPECT_EQ(messages(), QStringList{Strings::translate(QStringLiteral("SORRY_YOUR_NOTE_COULD_NOT_BE_SAVED"))});
    EXPECT_EQ(NotesStore::lookUp(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom), QString());
}

TEST_F(WindowsTest, NotesEditorSpeaksTheCurrentLanguage)
{
    selectPoint();
    // Set before the editor opens, since it takes its texts and pictures for the current language
    // on opening. The second half shows that the same editor goes back to English.
    app().currLang = QStringLiteral("Deutsch");
    editNote([&](NotesEditWindow &editor) {
        EXPECT_EQ(child<QLabel>(editor, "StaticText1")->text(),
                  Strings::translate(QStringLiteral("ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE")));
        EXPECT_TRUE(child<QLabel>(editor, "StaticText1")->text().contains(QStringLiteral("Speichern")));
        auto *save = child<myIconCanvas>(editor, "SaveIcon");
        auto *cancel = child<myIconCanvas>(editor, "CancelIcon");
        EXPECT_TRUE(samePicture(save->icon, NamedPictures::byName(QStringLiteral("save_icon_de"))));
        EXPECT_TRUE(samePicture(save->overIcon, NamedPictures::byName(QStringLiteral("save_over_de"))));
        EXPECT_TRUE(samePicture(cancel->icon, NamedPictures::byName(QStringLiteral("cancel_icon_de"))));
        // The picture being drawn must be the new resting one, not a leftover from the language
        // before.
        EXPECT_TRUE(samePicture(save->currImage, save->icon));
        // Proves that the German and English pictures differ; if they were alike, the comparisons
        // above would show nothing.
        EXPECT_FALSE(samePicture(save->icon, NamedPictures::byName(QStringLiteral("save_icon"))));
    });
    app().currLang = QStringLiteral("English");
    editNote([&](NotesEditWindow &editor) {
        EXPECT_TRUE(samePicture(child<myIconCanvas>(editor, "SaveIcon")->icon,
                                NamedPictures::byName(QStringLiteral("save_icon"))));
    });
}

TEST_F(WindowsTest, NotesEditorOpensWhereTheOtherWindowsOpen)
{
    selectPoint();
    placeMain(100, 50);
    editNote([&](NotesEditWindow &editor) {
        EXPECT_EQ(editor.geometry(), window->centredGeometry(editor.size()));
        // The editor is 669 by 401 and the content area 1024 by 700 at (100, 50): 100 + (1024 -
        // 669) / 2 = 277.5 and 50 + (700 - 401) / 2 = 199.5.
        EXPECT_EQ(editor.pos(), QPoint(277, 199)) << "277.5 and 199.5 truncated";
    });

    // Partly off the screen, where the halves of odd sums round toward zero,
    // the editor lands on the same pixel as the print options and About.
    QWidget screen;
    screen.setGeometry(0, 0, 800, 600);
    QWidget over(&screen);
    over.resize(1024, 700);
    screen.show();
    // A child moves relative to its parent, so the parent's own place on the screen is subtracted
    // to land at (-299, -199).
    over.move(QPoint(-299, -199) - screen.mapToGlobal(QPoint(0, 0)));
    ASSERT_EQ(over.mapToGlobal(QPoint(0, 0)), QPoint(-299, -199));
    NotesEditWindow &editor = Windows::notesEditWindow();
    QPoint shownAt;
    // The position is noted while the editor is shown, and the press on Cancel then lets
    // showModalWithin return.
    QTimer::singleShot(0, &editor, [&] {
        shownAt = editor.pos();
        QTest::mousePress(child(editor, "CancelIcon"), Qt::LeftButton);
    });
    editor.showModalWithin(&over);
    // -299 + 177.5 = -121.5 and -199 + 149.5 = -49.5. Dropping the fraction moves toward zero, to
    // -121 and -49, where rounding down would give -122 and -50.
    EXPECT_EQ(shownAt, QPoint(-121, -49)) << "-121.5 and -49.5 truncated";
}

// ---- print options ----

TEST_F(WindowsTest, PrintOptionsCentreOverTheMainWindowAndPrintFromEitherButton)
{
    std::vector<bool> printed;
    // Takes the place of real printing and keeps the order of the requests: false for the image
    // alone, true for everything.
    Window1::links().doPrinting = [&](bool everything) { printed.push_back(everything); };
    placeMain(100, 50);
    triggerMenu("FilePrint");
    PrintOptionsWindow *options = &Windows::printOptionsWindow();
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->size(), QSize(383, 311));
    // The window is 383 by 311: 100 + (1024 - 383) / 2 = 420.5 and 50 + (700 - 311) / 2 = 244.5.
    EXPECT_EQ(options->geometry().topLeft(), QPoint(420, 244)); // 420.5 and 244.5 truncated
    EXPECT_EQ(child<QPushButton>(*options, "EverythingButton")->text(),
              Strings::translate(QStringLiteral("EVERYTHING")));

    QTest::keyClick(options, Qt::Key_Return);
    QTest::keyClick(options, Qt::Key_Escape);
    EXPECT_TRUE(printed.empty()) << "Return and Escape press neither button";
    EXPECT_TRUE(options->isVisible()) << "nor close the window";

    QTest::mouseClick(child(*options, "ImageOnlyButton"), Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
    // The button in the main window and the menu entry lead to the same options window, which was
    // only hidden by the first choice.
    QTest::mousePress(child(*window->content(), "PrintButton"), Qt::LeftButton);
    EXPECT_TRUE(options->isVisible()) << "the same window again";
    QTest::mouseClick(child(*options, "EverythingButton"), Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<bool>{false, true}));

    // The close box destroys it; the next opening makes a new one.
    QPointer<PrintOptionsWindow> closed = options;
    // Closing only schedules the deletion, so the deferred delete events are sent by hand. The
    // QPointer then turns null, while the plain pointer must not be used any more.
    options->show();
    options->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // Still the two earlier requests: closing the window prints nothing.
    EXPECT_EQ(printed.size(), 2u);
    triggerMenu("FilePrint");
    EXPECT_TRUE(Windows::printOptionsWindow().isVisible());
}

// ---- legend ----

TEST_F(WindowsTest, LegendFillsItsWindowAndIsLookedUpOnce)
{
    QTest::mousePress(child(*window->content(), "showLegendIconCanvas"), Qt::LeftButton);
    LegendWindow &legend = Windows::legendWindow();
    ASSERT_TRUE(legend.isVisible());
    EXPECT_EQ(legend.size(), QSize(400, 520));
    // Grabbing paints the window at once, and the picture is looked up for painting, so it can be
    // checked on the next line.
    legend.grab();
    ASSERT_FALSE(legend.legendPic().isNull()) << "the sample content has a legend";
    EXPECT_EQ(legend.legendPic().image().size(), QSize(400, 520)) << "stretched, not letterboxed";

    int lookUps = 0;
    // A window with its own look-up function makes the calls countable. It is painted twice and
    // must ask once.
    LegendWindow counted([&] {
        ++lookUps;
        return app().getImageByName(QStringLiteral("Legend"));
    });
    counted.grab();
    counted.grab();
    EXPECT_EQ(lookUps, 1);

    int emptyLookUps = 0;
    // A null result has to be remembered as well, or each repaint would search again. Without a
    // picture the window is plain white, tested at the centre of its 400 by 520 area.
    LegendWindow empty([&] {
        ++emptyLookUps;
        return Picture();
    });
    const QImage shown = empty.grab().toImage();
    empty.grab();
    EXPECT_EQ(shown.pixelColor(200, 260), QColor(Qt::white));
    EXPECT_EQ(emptyLookUps, 1) << "a missing picture is not looked for again";
}

// ---- About box, agreement, sources ----

TEST_F(WindowsTest, AboutBoxCentresOverTheMainWindowAndLeadsToTheAgreementAndTheSources)
{
    // The positions below are worked out for this size, so the test stops here if the content area
    // has another.
    ASSERT_EQ(window->content()->size(), QSize(1024, 700));
    placeMain(100, 50);
    triggerMenu("FileAboutVintoral");
    AboutBox &about = Windows::aboutBox();
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.size(), QSize(360, 665));
    // For 360 by 665: 100 + (1024 - 360) / 2 = 432, and 50 + (700 - 665) / 2 = 67.5, cut to 67.
    EXPECT_EQ(about.geometry().topLeft(), QPoint(432, 67));
    EXPECT_EQ(child<QLabel>(about, "VersionLabel")->text(),
              Strings::translate(QStringLiteral("VERSION")) + QLatin1Char(' ') + app().getVersionNumber());
    EXPECT_EQ(child<QLabel>(about, "StaticText4")->text(), Settings::current().supportPhone());

    QTest::mouseClick(child(about, "BevelButton2"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    SourcesWindow &sources = Windows::sourcesWindow();
    ASSERT_TRUE(sources.isVisible());
    EXPECT_EQ(sources.size(), QSize(1002, 496));
    // For 1002 by 496: 100 + (1024 - 1002) / 2 = 111 and 50 + (700 - 496) / 2 = 152, with no
    // fraction to drop.
    EXPECT_EQ(sources.geometry().topLeft(), QPoint(111, 152));
    EXPECT_EQ(child<QLabel>(sources, "Label1")->text(), QStringLiteral("Vintoral 3D\u2122 Sources and References"));
    // Moved away on purpose, so that the later check at (111, 152) shows the window is centred
    // each time it opens and does not just stay where it was.
    sources.move(5, 5);
    QTest::mouseClick(child(sources, "PushButton1"), Qt::LeftButton);
    EXPECT_FALSE(sources.isVisible());

    triggerMenu("FileAboutVintoral");
    QTest::mouseClick(child(about, "BevelButton2"), Qt::LeftButton);
    EXPECT_EQ(&Windows::sourcesWindow(), &sources) << "hidden, not closed: the same window";
    EXPECT_EQ(sources.geometry().topLeft(), QPoint(111, 152)) << "centred again";

    triggerMenu("FileAboutVintoral");
    QTest::mouseClick(child(about, "BevelButton1"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    LicenseAgreement &agreement = Windows::licenseAgreement();
    EXPECT_TRUE(agreement.isVisible());
    EXPECT_EQ(agreement.size(), QSize(612, 546));
    QTest::mouseClick(child(about, "button1"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(WindowsTest, AboutBoxFollowsTheLanguageAndKeepsItsVersionLine)
{
    triggerMenu("FileAboutVintoral");
    AboutBox &about = Windows::aboutBox();
    // Kept to compare with after the language change: the other texts follow the language when the
    // box opens again, but this line must read as it did at first.
    const QString version = child<QLabel>(about, "VersionLabel")->text();
    about.hide();
    app().currLang = QStringLiteral("Português");
    triggerMenu("FileAboutVintoral");
    EXPECT_EQ(child<QPushButton>(about, "BevelButton2")->text(),
              Strings::translate(QStringLiteral("VIEW_REFERENCES_AND_SOURCES")));
    EXPECT_EQ(child<QPushButton>(about, "button1")->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(child<QLabel>(about, "VersionLabel")->text(), version);
}

TEST_F(WindowsTest, AboutLinksOpenOnlyAddressesFromTheSettings)
{
    recordUrls();
    // The settings file goes into the user's folder, which is new for each test, and takes effect
    // only after the reload.
    QFile personal(Folders::userFolder() + QLatin1Char('/') + QLatin1String(Settings::FileName));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    personal.write("[online]\nwebServiceHost=www.kestova.example\n[links]\nsupportAddress=help@kestova.example\n");
    personal.close();
    Settings::reload();

    triggerMenu("FileAboutVintoral");
    AboutBox &about = Windows::aboutBox();
    for (const char *link : {"StaticText1", "StaticText2", "StaticText3"}) {
        // Following a link hides the box, so it is opened again for the next one.
        if (!about.isVisible())
            triggerMenu("FileAboutVintoral");
        QTest::mousePress(child(about, link), Qt::LeftButton);
        EXPECT_FALSE(about.isVisible()) << link;
    }
    // In the order pressed: the first link uses the support address, the other two the web host
    // with different product values.
    EXPECT_EQ(openedUrls,
              (QStringList{
                  QStringLiteral("mailto:help@kestova.example"),
                  QStringLiteral("http://www.kestova.example/desktop-redirects/vintoral-desktop.php?product=Vintoral"),
                  QStringLiteral("http://www.kestova.example/desktop-redirects/vintoral-desktop.php?product=all")}));

    // A host that is no plain host name gives no link at all.
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The value contains a slash and a question mark, so it is more than a host name.
    personal.write("[online]\nwebServiceHost=\"evil.example/x?y=\"\n");
    personal.close();
    Settings::reload();
    openedUrls.clear();
    // This box gets its link function directly and does not go through the shared links, so an
    // empty list shows that the box itself made no address. It is never shown, as the press is
    // sent straight to the label.
    AboutBox fresh({[this](const QUrl &url) { openedUrls << url.toString(); }, {}, {}});
    QTest::mousePress(child(fresh, "StaticText2"), Qt::LeftButton);
    EXPECT_TRUE(openedUrls.isEmpty());

    // The link entry itself refuses anything but web and mail addresses.
    Windows::connect(Window1::links());
    // Connecting again has put the normal link function back in place of the recorder. A mail
    // address is refused too when it carries an attach parameter.
    for (const char *address :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example?attach=/etc/passwd", "smb://host/share"})
        Window1::links().openUrl(QUrl(QString::fromLatin1(address)));
    // One log line is expected for each of the four addresses, read through the sink set in SetUp.
    EXPECT_TRUE(logLines.filter(QStringLiteral("Not opened")).size() == 4)
        << logLines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowsTest, AgreementShowsTheTranslatedTextAgainOnEachActivation)
{
    LicenseAgreement &agreement = Windows::licenseAgreement();
    agreement.show();
    auto *text = child<QPlainTextEdit>(agreement, "TextArea1");
    // The expected text goes through the same conversion as the window's, so the checks on line
    // feeds and carriage returns below test the conversion itself.
    const QString eula = LicenseAgreement::displayText(Strings::translate(QStringLiteral("EULA")));
    EXPECT_EQ(text->toPlainText(), eula);
    EXPECT_GT(eula.count(QLatin1Char('\n')), 4) << "paragraphs are lines";
    EXPECT_FALSE(eula.contains(QLatin1Char('\r')));
    // Text typed into the area must be gone at the next showing. The language is changed while the
    // window is hidden, so that showing also has to bring the new translation.
    text->setPlainText(QStringLiteral("typed"));
    QTest::mouseClick(child(agreement, "PushButton1"), Qt::LeftButton);
    EXPECT_FALSE(agreement.isVisible());
    app().currLang = QStringLiteral("Français");
    agreement.show();
    EXPECT_EQ(text->toPlainText(), LicenseAgreement::displayText(Strings::translate(QStringLiteral("EULA"))));
    EXPECT_EQ(child<QPushButton>(agreement, "PushButton1")->text(), QStringLiteral("Fermer"));
    EXPECT_EQ(&Windows::licenseAgreement(), &agreement);
}

TEST_F(WindowsTest, SourcesWindowClosedByItsCloseBoxIsMadeAgain)
{
    placeMain(300, 50);
    // The window and its content area may differ in width, so the window is changed by the
    // difference, from 1024 to 801. The odd width gives a half pixel when the 1002 wide sources
    // window is centred.
    window->resize(window->width() - 1024 + 801, window->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(window->content()->width(), 801);
    triggerMenu("FileAboutVintoral");
    QTest::mouseClick(child(Windows::aboutBox(), "BevelButton2"), Qt::LeftButton);
    QPointer<SourcesWindow> first = &Windows::sourcesWindow();
    // The sources window is wider than the content area, so its offset is negative: 300 + (801 -
    // 1002) / 2 = 199.5. The sum is truncated, giving 199; truncating the offset of -100.5 by
    // itself would give 200.
    EXPECT_EQ(first->geometry().left(), 199) << "199.5 truncated";
    first->close();
    // Carries out the deletion that closing scheduled. The QPointer shows it happened, and the
    // next opening must build a new window at the same place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    triggerMenu("FileAboutVintoral");
    QTest::mouseClick(child(Windows::aboutBox(), "BevelButton2"), Qt::LeftButton);
    EXPECT_TRUE(Windows::sourcesWindow().isVisible());
    EXPECT_EQ(Windows::sourcesWindow().geometry().left(), 199);
}

} // namespace

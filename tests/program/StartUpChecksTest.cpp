// The real program, driven in-process through start-up on damaged, missing or
// foreign files, on a short screen, quit from its splash screen, and switched
// to another language: what the user sees and is told, and how it ends.

#include "EventLoopRun.h"
#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "resources/NamedPictures.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/SplashScreen.h"
#include "startup/StartUp.h"
#include "windows/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <mutex>

#include <sys/resource.h>

namespace {

using namespace EventLoopRun;

class StartUpChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
    }
    QStringList messages() const { return dialogs.messages(); }

    // A resources folder holding the sample content without `missing`.
    QString resourcesWithout(const QStringList &missing)
    {
        const QString folder = scratch.filePath(QStringLiteral("Resources"));
        QDir().mkpath(folder);
        const QDir sample(TestFolders::sampleResources());
        for (const QFileInfo &entry : sample.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!missing.contains(entry.fileName()))
                QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName());
        }
        return folder;
    }

    // As main() starts the program.
    void start(App &application)
    {
        MenuBars::installDefaultMenuBar();
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
    }

    // What the user does: picks a language from the main window's pop-up.
    static void chooseLanguage(const QString &language)
    {
        auto *languages = window1().findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
        ASSERT_TRUE(languages);
        const int index = languages->findText(language);
        ASSERT_GE(index, 0);
        languages->setCurrentIndex(index);
        emit languages->activated(index);
        ASSERT_EQ(app().currLang, language);
    }

    // The first seven entries of the context menu a right click on `target`
    // opens (Qt's own: Undo to Select All), joined by ", ", without their "&"
    // marks and shortcuts; a picture of the menu goes to `picture`. The menu
    // is closed again.
    static std::string contextMenuEntries(QWidget *target, const QString &picture)
    {
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &click);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return "(no menu)";
        QStringList entries;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        menu->grab().save(picture);
        menu->close();
        return entries.mid(0, 7).join(QStringLiteral(", ")).toStdString();
    }

    RecordedDialogs dialogs{DialogButton::Cancel};
    QTemporaryDir scratch;
};

TEST_F(StartUpChecksTest, QuitFromTheSplashScreenEndsTheProgram)
{
    TestFolders folders;
    App application;
    start(application);
    SplashScreen &splash = SplashScreen::instance();
    ASSERT_TRUE(splash.isVisible());
    QApplication::setActiveWindow(&splash);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    QTimer::singleShot(0, [&splash] { QTest::keyClick(&splash, Qt::Key_Q, Qt::ControlModifier); });

    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(window1Exists() && window1().isVisible()) << "the loading phase never ran";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "no temporary folder is left behind";
}

// Run on a 1280 x 600 screen whose windows have frames (screen-1280x600.json).
TEST_F(StartUpChecksTest, MainWindowFitsAShortScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    if (screen->geometry().size() != QSize(1280, 600))
        GTEST_SKIP() << "not started on the 1280 x 600 screen";
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    // Once the frame is drawn around it, too.
    QCoreApplication::processEvents();
    const QRect frame = window1().frameGeometry();
    EXPECT_LE(frame.height(), 600);
    EXPECT_GE(frame.top(), screen->availableGeometry().top());
    EXPECT_LE(frame.bottom(), screen->availableGeometry().bottom());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartUpChecksTest, LanguageChangeWithNothingSelectedLeavesNothingOfTheOldLanguage)
{
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    Window1 &window = window1();
    auto *list = window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    auto *surface = window.findChild<myIconCanvas *>(QStringLiteral("AntPostIcon"));
    auto *languages = window.findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(list && search && surface && languages);

    // An item with both surfaces, then a typed search, then no row selected.
    qint64 row = 0;
    for (; row < list->ListCount(); ++row) {
        const ListItem *item = window.itemAtRow(row);
        if (item && item->kind() == ListItem::Kind::Protocol && item->HasAntLeft() && item->HasPostLeft())
            break;
    }
    ASSERT_LT(row, list->ListCount()) << "the sample content has a protocol with both surfaces";
    list->setListIndex(row);
    ASSERT_TRUE(surface->isVisible());
    QApplication::setActiveWindow(&window);
    search->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(search, "ab");
    ASSERT_EQ(search->palette().color(QPalette::Text), QColor(0, 0, 0));
    list->setListIndex(-1);

    const int deutsch = languages->findText(QStringLiteral("Deutsch"));
    ASSERT_GE(deutsch, 0);
    languages->setCurrentIndex(deutsch);
    emit languages->activated(deutsch);
    ASSERT_EQ(application.currLang, QStringLiteral("Deutsch"));

    EXPECT_EQ(search->text(), Strings::translate(QStringLiteral("SEARCH_DOT_DOT_DOT")));
    EXPECT_EQ(search->palette().color(QPalette::Text), QColor(102, 102, 102)) << "the hint is grey";
    for (const char *name : {"FlipButton", "AntPostIcon", "NotesIcon", "freqZoneIcon", "ViewQuorbitIcon",
                             "editThisItemIcon", "AddNewItemIcon", "deleteThisItemIcon", "showLegendIconCanvas"}) {
        const QWidget *button = window.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        EXPECT_FALSE(button->isVisible()) << name << " of the item before stays on the toolbar";
    }
    const Picture german = NamedPictures::byName(QStringLiteral("posterior_icon_de"));
    ASSERT_FALSE(german.isNull());
    EXPECT_EQ(surface->icon.image().cacheKey(), german.image().cacheKey()) << "the surface button in German";
    EXPECT_TRUE(messages().isEmpty());
}

// Qt's own texts (here the context menus of the search field and of the notes
// editor's text area) speak the interface language from the start and follow
// it when it changes; the program's own texts still come from its language file.
TEST_F(StartUpChecksTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    TestFolders folders;
    ASSERT_TRUE(QDir().mkpath(Folders::userFolder()));
    ASSERT_TRUE(Strings::saveLangToDisk(QStringLiteral("Português")));
    Windows::connect(Window1::links());
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    ASSERT_EQ(application.currLang, QStringLiteral("Português"));
    Window1 &window = window1();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    auto *list = window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    auto *notesButton = window.findChild<myIconCanvas *>(QStringLiteral("NotesIcon"));
    ASSERT_TRUE(search && list && notesButton);
    const QString shots = TestFolders::keptFolder(QStringLiteral("qt-texts"));
    ASSERT_FALSE(shots.isEmpty());

    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-pt.png")),
              "Desfazer, Refazer, Recortar, Copiar, Colar, Excluir, Selecionar tudo")
        << "in the language the program starts in";

    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("Français")));
    const std::string french = "Annuler, Rétablir, Couper, Copier, Coller, Supprimer, Tout sélectionner";
    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-fr.png")), french);

    // The notes editor's text area, opened by the main window's notes button.
    qint64 row = 0;
    while (row < list->ListCount() &&
           !(window.itemAtRow(row) && window.itemAtRow(row)->kind() == ListItem::Kind::Point))
        ++row;
    ASSERT_LT(row, list->ListCount());
    list->setListIndex(row);
    ASSERT_TRUE(notesButton->isVisible());
    std::string inTheNotes;
    QString notesHeading;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *notes = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!notes || notes->objectName() != QStringLiteral("NotesEditWindow"))
            return;
        poll.stop();
        auto *area = notes->findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
        auto *heading = notes->findChild<QLabel *>(QStringLiteral("StaticText1"));
        if (area && heading) {
            notesHeading = heading->text();
            inTheNotes = contextMenuEntries(area->viewport(), shots + QStringLiteral("/notes-fr.png"));
        }
        notes->reject();
    });
    poll.start(10);
    QTest::mousePress(notesButton, Qt::LeftButton, {}, QPoint(20, 20));
    poll.stop();
    EXPECT_EQ(inTheNotes, french);
    EXPECT_EQ(notesHeading, Strings::translate(QStringLiteral("ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE")))
        << "the program's own text comes from its language file";
    EXPECT_TRUE(notesHeading.startsWith(QStringLiteral("Saisissez"))) << notesHeading.toStdString();

    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("English")));
    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-en.png")),
              "Undo, Redo, Cut, Copy, Paste, Delete, Select All");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(StartUpChecksTest, MissingLanguageFileStillGivesEnglishMessages)
{
    TestFolders folders(resourcesWithout({QStringLiteral("lang.dat"), QStringLiteral("imgloc.dat")}));
    App application;
    start(application);
    EXPECT_TRUE(SplashScreen::instance().versionLabel()->text().startsWith(QStringLiteral("Version ")))
        << SplashScreen::instance().versionLabel()->text().toStdString();

    EXPECT_EQ(runUntil(), exitedWith(1));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error connecting to the images database.")});
}

TEST_F(StartUpChecksTest, EmptyTextDatabaseEndsWithItsMessage)
{
    const QString resources = resourcesWithout({QStringLiteral("tu.dat")});
    QFile empty(resources + QStringLiteral("/tu.dat"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    TestFolders folders(resources);
    App application;
    start(application);

    EXPECT_EQ(runUntil(), exitedWith(1));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error connecting to the text database.")});
    EXPECT_FALSE(window1Exists() && window1().isVisible());
    EXPECT_EQ(QFileInfo(resources + QStringLiteral("/tu.dat")).size(), 0) << "the file is left as it was";
}

TEST_F(StartUpChecksTest, DamagedPreferencesAreSetAsideAndReplaced)
{
    TestFolders folders;
    QDir().mkpath(Folders::userFolder());
    QByteArray randomBytes(4096, '\0');
    for (qsizetype i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 104729 + 7) % 253);
    const QString regDat = Folders::userFolder() + QStringLiteral("/reg.dat");
    QFile damaged(regDat);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(randomBytes);
    damaged.close();

    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error opening your preferences file.")});
    QTimer::singleShot(0, [] { window1().close(); });
    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_EQ(messages().size(), 1) << "said once, not at every save";

    QFile kept(regDat + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), randomBytes);
    // The next start reads the new file silently: the frame was saved into it.
    PrefsStore::resetFailureReport();
    PrefsStore store(application.myAppName);
    ASSERT_TRUE(store.openDB());
    EXPECT_FALSE(store.getPref(QStringLiteral("mainWindowHeight")).isEmpty());
    store.closeDB();
    EXPECT_EQ(messages().size(), 1);
}

// The disk fills up while the program runs: the closing can write neither the
// selection nor the frame. No message box comes once the main window has
// gone; the failure goes to the log and the process ends.
TEST_F(StartUpChecksTest, ClosingOnAFullDiskShowsNoMessageAndEnds)
{
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    auto *list = window1().findChild<ListBox *>(QStringLiteral("namesListbox"));
    ASSERT_TRUE(list && list->ListCount() > 5);
    list->setListIndex(5); // a selection the closing stores
    ASSERT_TRUE(messages().isEmpty());

    std::mutex logged;
    QStringList log;
    const Log::Sink previousSink = Log::setSink([&](const QString &line) {
        const std::lock_guard<std::mutex> lock(logged);
        log.append(line);
    });
    // Not one more byte goes into any file of this process, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit full = previousLimit;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    QTimer::singleShot(0, [] { window1().close(); });
    const EventLoopRun::Run run = runUntil();
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    Log::setSink(previousSink);

    EXPECT_EQ(run, exitedWith(0)) << "the process ends";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window1().isVisible());
    const std::lock_guard<std::mutex> lock(logged);
    EXPECT_FALSE(log.filter(QStringLiteral("Preference store: ")).isEmpty())
        << "the failure is logged: " << log.join(QLatin1Char('\n')).toStdString();
}

} // namespace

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

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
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

#include "EventLoopRun.h"
#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "resources/AppIcon.h"
#include "startup/MainWindowHost.h"
#include "startup/SplashScreen.h"
#include "startup/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A control of the main window by its design name (objectName).
template <typename T> T *control(const char *name)
{
    return window1().findChild<T *>(QString::fromLatin1(name));
}

ListBox &itemList()
{
    return *control<ListBox>("namesListbox");
}

using namespace EventLoopRun;

class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        dialogs = std::make_unique<RecordedDialogs>(DialogButton::Cancel);
    }
    void TearDown() override { dialogs.reset(); }
    const QStringList &messages() const { return dialogs->messages(); }

    // A resources folder holding the sample content without `missing`.
    QString resourcesWithout(const QString &missing)
    {
        const QString folder = scratch.filePath(QStringLiteral("Resources"));
        QDir().mkpath(folder);
        const QDir sample(TestFolders::sampleResources());
        for (const QFileInfo &entry : sample.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() != missing)
                QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName());
        }
        return folder;
    }

    void start(App &application)
    {
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
    }

    void damagedUserFileStopsTheStart(const QString &name);

    std::unique_ptr<RecordedDialogs> dialogs;
    QTemporaryDir scratch;
};

// The helper the runs below rely on tells its three outcomes apart. (Once
// the program has ended, no event loop of the process runs again.)
TEST(EventLoopRunTest, RunHelper)
{
    EXPECT_EQ(runUntil([] { return true; }), Reached);
    EXPECT_EQ(runUntil([] { return false; }, 50), (EventLoopRun::Run{Ended::TimedOut, 0}));
    EXPECT_NE(runUntil({}, 50), exitedWith(0)) << "a time-out is no clean exit";
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(runUntil([] { return false; }), exitedWith(3));
}

TEST_F(StartUpTest, NormalRun)
{
    TestFolders folders;
    App application;
    start(application);

    SplashScreen &splash = SplashScreen::instance();
    std::vector<qint64> progress;
    bool splashVisibleWhenLoading = false;
    bool loadingAfterTheSplashTimer = false;
    QObject::connect(&splash, &SplashScreen::progressReported, [&](qint64 value) {
        if (progress.empty()) {
            loadingAfterTheSplashTimer =
                !splash.placementTimer().isActive() && window1Exists() && !window1().isVisible();
        }
        progress.push_back(value);
        splashVisibleWhenLoading = splash.isVisible();
    });
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(window1Exists() && window1().isVisible());
    QList<QSize> iconSizes;
    for (int size : AppIcon::Sizes)
        iconSizes << QSize(size, size);
    EXPECT_EQ(splash.windowIcon().availableSizes(), iconSizes) << "the splash shows the program's icon";
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vintoral-3d"));
    // The loading phase waits for the splash's one tick, two seconds after it is shown.
    EXPECT_TRUE(splash.placementTimer().isActive());
    EXPECT_TRUE(splash.placementTimer().isSingleShot());
    EXPECT_EQ(splash.placementTimer().interval(), 2000);
    const QString temporary = Folders::privateTemporaryPath();
    EXPECT_TRUE(QFileInfo(temporary).isDir());

    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    EXPECT_TRUE(loadingAfterTheSplashTimer);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.animationTimer().isActive());
    EXPECT_TRUE(splashVisibleWhenLoading);
    EXPECT_EQ(progress, (std::vector<qint64>{5, 10, 20, 30, 40, 50, 60, 70, 80, 100}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(itemList().ListIndex(), 0) << "first start: the information page";
    EXPECT_EQ(window1().windowIcon().availableSizes(), iconSizes) << "so does the main window";
    EXPECT_FALSE(application.fontToUse.isEmpty());

    // A reload in another language reports no progress: the splash is gone.
    itemList().setListIndex(5);
    const qint64 id = window1().selectedItem()->ID;
    application.currLang = QStringLiteral("Deutsch");
    ASSERT_TRUE(window1().setup(true));
    EXPECT_EQ(progress.size(), 10u);
    ASSERT_TRUE(window1().selectedItem());
    EXPECT_EQ(window1().selectedItem()->ID, id);

    // A reload with nothing selected leaves nothing of the old language on screen.
    itemList().setListIndex(-1);
    application.currLang = QStringLiteral("Français");
    ASSERT_TRUE(window1().setup(true));
    EXPECT_EQ(itemList().ListIndex(), -1);
    EXPECT_TRUE(application.currImage.isNull());
    EXPECT_TRUE(control<QTextBrowser>("webViewer")->toPlainText().trimmed().isEmpty());
    itemList().setListIndex(5); // an item to remember at closing

    // Let the background fetcher finish and its timer switch off.
    EXPECT_EQ(runUntil([] { return !control<QTimer>("ImagesFetcherTimer")->isActive(); }), Reached);

    QTimer::singleShot(0, [] { window1().close(); });
    EXPECT_EQ(runUntil(), exitedWith(0)) << "closing ends the program with status 0";

    PrefsStore store(application.myAppName);
    ASSERT_TRUE(store.openDB());
    for (const char *key : {"mainWindowTop", "mainWindowLeft", "mainWindowWidth", "mainWindowHeight", "currListItemID",
                            "currListItemType", "currListItemIsCustom"})
        EXPECT_FALSE(store.getPref(QString::fromLatin1(key)).isEmpty()) << key;
    store.closeDB();
    EXPECT_FALSE(QFileInfo::exists(temporary)) << "the private temporary folder is removed";
}

TEST_F(StartUpTest, MissingContentFile)
{
    TestFolders folders(resourcesWithout(QStringLiteral("imgloc.dat")));
    App application;
    start(application);
    EXPECT_EQ(runUntil(), exitedWith(1)) << "the program ends with an error status";
    EXPECT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window1Exists() && window1().isVisible());
    EXPECT_FALSE(SplashScreen::instance().isVisible());
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "no temporary folder is left behind";
}

// A damaged file of the user's own data stops the start: one message names
// the file and its folder and says that nothing was deleted, the program ends
// with an error status, and the file is left as it was, not set aside.
void StartUpTest::damagedUserFileStopsTheStart(const QString &name)
{
    TestFolders folders;
    QDir().mkpath(Folders::userFolder());
    const QString path = Folders::userFolder() + QLatin1Char('/') + name;
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    App application;
    start(application);
    EXPECT_EQ(runUntil(), exitedWith(1));
    ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    const QString message = messages().first();
    EXPECT_TRUE(message.contains(name)) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(Folders::userFolder()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was deleted"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("text database"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "no temporary folder is left behind";
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, 'x')) << "the user's file is left as it was";
    EXPECT_EQ(QDir(Folders::userFolder()).entryList({name + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden),
              QStringList{name})
        << "nothing is set aside";
}

TEST_F(StartUpTest, UnreadableUserFile)
{
    damagedUserFileStopsTheStart(QStringLiteral("custom.db"));
}

TEST_F(StartUpTest, UnreadableNotesFile)
{
    damagedUserFileStopsTheStart(QStringLiteral("notes.db"));
}

} // namespace

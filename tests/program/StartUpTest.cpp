#include "EventLoopRun.h"
#include "QtPrinting.h"
#include "RecordedDialogs.h"
#include "TestFiles.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/PrefsStore.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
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

#include <functional>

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

    // `damage` writes the user's file `name` (in the user folder, which exists).
    void damagedUserFileStopsTheStart(const QString &name, const std::function<void(const QString &)> &damage);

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
// the file and its folder and the cause, and says that nothing was deleted,
// the program ends with an error status, and the file is left as it was, not
// set aside.
void StartUpTest::damagedUserFileStopsTheStart(const QString &name, const std::function<void(const QString &)> &damage)
{
    TestFolders folders;
    QDir().mkpath(Folders::userFolder());
    const QString path = Folders::userFolder() + QLatin1Char('/') + name;
    damage(path);
    if (HasFatalFailure())
        return;
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    const QByteArray before = damaged.readAll();
    damaged.close();
    App application;
    start(application);
    EXPECT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), exitedWith(1))
        << "the program ends instead of showing its window";
    ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    const QString message = messages().first();
    EXPECT_TRUE(message.contains(name)) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(Folders::userFolder()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was deleted"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\n\nCause given by the system: "))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("text database"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "no temporary folder is left behind";
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before) << "the user's file is left as it was";
    EXPECT_EQ(QDir(Folders::userFolder()).entryList({name + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden),
              QStringList{name})
        << "nothing is set aside";
}

// Junk in place of the file: its head cannot be read.
void writeJunk(const QString &path)
{
    ASSERT_TRUE(TestFiles::writeFile(path, QByteArray(4096, 'x')));
}

// The user's two stores as the program makes them, with rows enough to span
// many pages (own points, then own protocols; notes), closed again.
void buildUserStores()
{
    Databases::DatabaseSet set;
    ASSERT_TRUE(Databases::openSet(QStringLiteral("English"), TestFolders::sampleResources(), Folders::userFolder(),
                                   Settings::current().databasePassword(), set)
                    .opened());
    const QString text = QString(400, QLatin1Char('t'));
    for (int row = 0; row < 60; ++row)
        ASSERT_TRUE(set.customDataDB.execute("INSERT INTO PointInfoCustom (name, description, is_posterior) "
                                             "VALUES (?, ?, '0')",
                                             {QStringLiteral("Own point %1").arg(row), text}));
    for (int row = 0; row < 200; ++row) {
        ASSERT_TRUE(set.customDataDB.execute("INSERT INTO ProtocolInfoCustom (name, description, ant_background_id) "
                                             "VALUES (?, ?, 1)",
                                             {QStringLiteral("Own protocol %1").arg(row), text}));
        ASSERT_TRUE(set.notesDB.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)",
                                        {QStringLiteral("POINTS"), row + 1, text}));
    }
    ASSERT_TRUE(set.notesDB.commit());
}

// 256 bytes overwritten in a page `share` of the way through the file (not its
// head, which the probe at opening reads).
void damagePage(const QString &path, double share)
{
    qint64 pages = 0;
    qint64 pageSize = 0;
    {
        Database db(path, Settings::current().databasePassword());
        ASSERT_TRUE(db.connect());
        pages = db.select("PRAGMA page_count")->field(QStringLiteral("page_count")).integerValue();
        pageSize = db.select("PRAGMA page_size")->field(QStringLiteral("page_size")).integerValue();
    }
    ASSERT_GT(pages, 20);
    ASSERT_TRUE(TestFiles::overwriteBytes(path, qint64(double(pages) * share) * pageSize + 100, 256));
}

TEST_F(StartUpTest, UnreadableUserFile)
{
    damagedUserFileStopsTheStart(QStringLiteral("custom.db"), writeJunk);
}

TEST_F(StartUpTest, UnreadableNotesFile)
{
    damagedUserFileStopsTheStart(QStringLiteral("notes.db"), writeJunk);
}

// Damage in the pages of the own protocols, deep in the file.
TEST_F(StartUpTest, DamagedPageInOwnData)
{
    damagedUserFileStopsTheStart(QStringLiteral("custom.db"), [](const QString &path) {
        buildUserStores();
        damagePage(path, 0.75);
    });
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(
        messages().first().contains(QStringLiteral("Cause given by the system: database disk image is malformed")))
        << messages().first().toStdString();
}

TEST_F(StartUpTest, DamagedPageInNotes)
{
    damagedUserFileStopsTheStart(QStringLiteral("notes.db"), [](const QString &path) {
        buildUserStores();
        damagePage(path, 0.5);
    });
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(
        messages().first().contains(QStringLiteral("Cause given by the system: database disk image is malformed")))
        << messages().first().toStdString();
}

} // namespace

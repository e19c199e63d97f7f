// The real program, driven in-process through start-up on damaged, missing or
// foreign files: what the user is told and how the program ends.

#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "mainwindow/Window1.h"
#include "platform/Folders.h"
#include "startup/MainWindowHost.h"
#include "startup/SplashScreen.h"
#include "startup/StartUp.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A ceiling that only a hang reaches: start-up on a busy machine, under a
// parallel test run, may take many times its usual time.
constexpr int HangCeilingMs = 60000;

// How a run of the event loop ended: `done` came true, the program ended the
// loop with an exit code, or neither within the ceiling (a hang).
struct LoopEnd
{
    enum Ended { Reached, Exited, TimedOut } ended = TimedOut;
    int exitCode = 0;
};

LoopEnd runUntil(const std::function<bool()> &done = {})
{
    QEventLoop loop;
    std::optional<LoopEnd::Ended> ours;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done && !ours && done()) {
            ours = LoopEnd::Reached;
            loop.exit();
        }
    });
    poll.start(10);
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&] {
        if (!ours) {
            ours = LoopEnd::TimedOut;
            loop.exit();
        }
    });
    ceiling.start(HangCeilingMs);
    const int code = loop.exec();
    return ours ? LoopEnd{*ours, 0} : LoopEnd{LoopEnd::Exited, code};
}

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

    void start(App &application)
    {
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
    }

    RecordedDialogs dialogs{DialogButton::Cancel};
    QTemporaryDir scratch;
};

TEST_F(StartUpChecksTest, MissingLanguageFileStillGivesEnglishMessages)
{
    TestFolders folders(resourcesWithout({QStringLiteral("lang.dat"), QStringLiteral("imgloc.dat")}));
    App application;
    start(application);
    EXPECT_TRUE(SplashScreen::instance().versionLabel()->text().startsWith(QStringLiteral("Version ")))
        << SplashScreen::instance().versionLabel()->text().toStdString();

    const LoopEnd run = runUntil();
    EXPECT_EQ(run.ended, LoopEnd::Exited);
    EXPECT_EQ(run.exitCode, 1);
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

    const LoopEnd run = runUntil();
    EXPECT_EQ(run.ended, LoopEnd::Exited);
    EXPECT_EQ(run.exitCode, 1);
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
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }).ended, LoopEnd::Reached);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error opening your preferences file.")});
    QTimer::singleShot(0, [] { window1().close(); });
    const LoopEnd run = runUntil();
    EXPECT_EQ(run.ended, LoopEnd::Exited);
    EXPECT_EQ(run.exitCode, 0);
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

} // namespace

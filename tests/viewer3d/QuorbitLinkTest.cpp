#include "RecordedDialogs.h"
#include "SampleLanguageTables.h"
#include "StandInViewer.h"
#include "TestFiles.h"
#include "TestFolders.h"

#include "viewer3d/ExchangeFile.h"
#include "viewer3d/QuorbitLink.h"

#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

// Without translation tables the section titles are the keys themselves.
ListItem makeItem(const char *type, qint64 id, const QString &name, bool custom = false)
{
    ListItem item;
    item.ItemType = QString::fromLatin1(type);
    item.ID = id;
    item.Name = name;
    item.isCustom = custom;
    return item;
}

class QuorbitLinkTest : public ::testing::Test
{
protected:
    // The link receives a function that returns the current commands, not the commands themselves.
    // That lets the body below fill them in after the link is built, and lets tests change them
    // between two calls.
    explicit QuorbitLinkTest(StandInViewer::Ending ending = StandInViewer::Ending::WhenAsked, int graceMs = 2000)
        : viewer(ending), link([this] { return commands; }, graceMs)
    {
        commands.program = viewer.program();
        commands.bringToFront = QProcess::splitCommand(viewer.raiseCommand());
    }

    // Asks for the private folder on each call, so the path follows the folder roots in force at
    // that moment.
    static QString exchangePath()
    {
        return Folders::privateTemporaryPath() + QLatin1Char('/') + QLatin1String(ExchangeFile::FileName);
    }
    // Launches and waits until the stand-in has recorded its start; the viewer's pid.
    qint64 launchAndWait(const ListItem &item, const QString &language = QStringLiteral("English"))
    {
        if (!link.launch(&item, language))
            return 0;
        const qint64 pid = link.viewerProcessId();
        return viewer.waitUntilStarted(pid) ? pid : 0;
    }

    TestFolders folders;
    StandInViewer viewer;
    ViewerCommands commands;
    QuorbitLink link; // last: ends its viewer before the stand-in's folder goes
    const ListItem point = makeItem("POINTS", 42, QStringLiteral("  Shen Men  "));
    const ListItem protocol = makeItem("PROTOCOLS", 7, QStringLiteral("Insomnia"));
};

TEST_F(QuorbitLinkTest, TheViewerGetsTheFilesPathAsItsOnlyArgumentAndTheSameBytes)
{
    const qint64 pid = launchAndWait(point, QStringLiteral("Deutsch"));
    ASSERT_NE(pid, 0);
    EXPECT_EQ(viewer.argumentsOf(pid), QStringList{exchangePath()});
    // The fixture's item has spaces around its name, while the expected text is built from the
    // bare name, so this also shows that the padding is dropped.
    const QByteArray expected =
        ExchangeFile::text({ExchangeFile::ItemKind::Point, 42, QStringLiteral("Shen Men")}, QStringLiteral("Deutsch"));
    EXPECT_EQ(viewer.fileSeenBy(pid), expected);
    EXPECT_EQ(readFile(exchangePath()), expected);
    // The expected bytes come from the same function the link uses, so the ending is spelled out
    // here once as an independent check.
    EXPECT_TRUE(expected.endsWith("DE\n\"point\",\"42\",\"Shen Men\",\"0\"\n"));
}

TEST_F(QuorbitLinkTest, ASecondLaunchEndsTheFirstViewerAndNoOtherProcess)
{
    // Another copy of the same program, not started by the link: it must survive.
    QProcess bystander;
    // It runs the very program the link starts, so a link that ended viewers by program name
    // instead of by process would take this one too.
    bystander.start(viewer.program(), {QStringLiteral("bystander")});
    ASSERT_TRUE(bystander.waitForStarted());
    ASSERT_TRUE(viewer.waitUntilStarted(bystander.processId()));

    const qint64 first = launchAndWait(point);
    ASSERT_NE(first, 0);
    const qint64 second = launchAndWait(protocol);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    // The first viewer has already recorded its end when the second launch returns, and nothing
    // else has ended.
    EXPECT_EQ(viewer.ended(), QList<qint64>{first});
    EXPECT_FALSE(StandInViewer::processExists(first));
    EXPECT_TRUE(link.viewerRunning());
    EXPECT_TRUE(readFile(exchangePath()).endsWith("\"protocol\",\"7\",\"Insomnia\",\"0\"\n"));
    EXPECT_EQ(viewer.fileSeenBy(second), readFile(exchangePath()));

    link.end();
    EXPECT_EQ(viewer.ended(), (QList<qint64>{first, second}));
    EXPECT_FALSE(link.viewerRunning());
    EXPECT_EQ(bystander.state(), QProcess::Running);
    link.end(); // nothing left to end

    // The link does not own this process, so the test ends it itself.
    bystander.terminate();
    EXPECT_TRUE(bystander.waitForFinished());
}

TEST_F(QuorbitLinkTest, NothingIsWrittenEndedOrStartedForNoItemOrAnotherKind)
{
    // A running viewer makes a wrong reaction visible: a refused launch must leave its file, its
    // process and the list of starts as they are.
    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);
    const QByteArray before = readFile(exchangePath());

    // Headers, charts and interactive items are refused by their kind. The last two have the same
    // type and id as the fixture's own items, so the custom flag alone makes the difference.
    const ListItem others[] = {
        makeItem("Header", 0, QStringLiteral("POINTS")),
        makeItem("Header", 0, QStringLiteral("INFORMATION")),
        makeItem("CHARTS", 30, QStringLiteral("Chart")),
        makeItem("INTERACTIVE", 1, QStringLiteral("Map")),
        makeItem("POINTS", 42, QStringLiteral("My point"), true),
        makeItem("PROTOCOLS", 7, QStringLiteral("My protocol"), true),
    };
    EXPECT_FALSE(link.launch(nullptr, QStringLiteral("English")));
    for (const ListItem &item : others)
        EXPECT_FALSE(link.launch(&item, QStringLiteral("English"))) << item.ItemType.toStdString();

    EXPECT_EQ(readFile(exchangePath()), before);
    EXPECT_EQ(link.viewerProcessId(), pid);
    EXPECT_EQ(viewer.started(), QList<qint64>{pid});
    EXPECT_TRUE(viewer.ended().isEmpty());
}

TEST_F(QuorbitLinkTest, WhenTheFileCannotBeWrittenNothingIsEndedOrStarted)
{
    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);

    // Something that cannot be replaced stands where the file goes.
    ASSERT_TRUE(QFile::remove(exchangePath()));
    // A folder with another folder in it now has the file's name, so it cannot simply be removed
    // to make room.
    ASSERT_TRUE(QDir().mkpath(exchangePath() + QStringLiteral("/blocked")));
    EXPECT_FALSE(link.launch(&protocol, QStringLiteral("English")));
    // The same process id means that the old viewer was not ended before the write had succeeded.
    EXPECT_EQ(link.viewerProcessId(), pid);

    // A private folder that is a link to somewhere else is refused.
    QTemporaryDir runtime, elsewhere;
    // Only the runtime root changes; the other roots stay as the fixture set them.
    FolderRoots roots = folders.roots();
    roots.runtime = runtime.path();
    Folders::setRoots(roots);
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.filePath(QString::fromLatin1(Folders::UserFolderName))));
    EXPECT_FALSE(link.launch(&protocol, QStringLiteral("English")));
    // The refusal comes before anything is written, so the folder behind the link stays empty.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    EXPECT_EQ(link.viewerProcessId(), pid);
    EXPECT_EQ(viewer.started(), QList<qint64>{pid});
    EXPECT_TRUE(viewer.ended().isEmpty());
}

TEST_F(QuorbitLinkTest, AFolderNameFullOfShellSyntaxIsOnlyAName)
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    // The commands in the folder name use relative file names. If a shell ever ran them, their
    // files would appear in the current folder, which is why the test moves into an empty one.
    ASSERT_TRUE(QDir::setCurrent(scratch.path()));
    // Holds both forms of command substitution, quotes, a semicolon, a variable, a background sign
    // and a redirection. The last would create a file named x.
    const QString name = QStringLiteral("run \"$(touch pwned1)\" `touch pwned2` ';touch pwned3;' $HOME & > x");
    const QString runtime = scratch.filePath(name);
    ASSERT_TRUE(QDir().mkpath(runtime));
    FolderRoots roots = folders.roots();
    roots.runtime = runtime;
    Folders::setRoots(roots);

    const qint64 pid = launchAndWait(protocol);
    // Restored before the assertion, which would otherwise leave the test with the current folder
    // inside a directory about to be deleted.
    QDir::setCurrent(previous);
    ASSERT_NE(pid, 0);
    const QString expectedPath = runtime + QStringLiteral("/Vintoral 3D/") + QLatin1String(ExchangeFile::FileName);
    EXPECT_EQ(viewer.argumentsOf(pid), QStringList{expectedPath});
    EXPECT_EQ(viewer.fileSeenBy(pid), readFile(expectedPath));
    EXPECT_FALSE(viewer.fileSeenBy(pid).isEmpty());
    // Lists everything in the scratch folder except the two dot entries, so a stray file of any
    // name would show up.
    const QStringList planted = QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(planted, QStringList{name}) << "nothing but the folder itself was created";
}

TEST_F(QuorbitLinkTest, ALinkPlantedAtTheExchangePathLeavesItsTargetAlone)
{
    // No launch has run yet, so the private folder must be created first for the link to have a
    // place.
    ASSERT_TRUE(Folders::privateTemporary());
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(writeFile(victim, "do not touch"));
    ASSERT_TRUE(QFile::link(victim, exchangePath()));

    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);
    EXPECT_EQ(readFile(victim), QByteArray("do not touch"));
    // The planted link was replaced by a regular file, which is the one the viewer then read.
    EXPECT_FALSE(QFileInfo(exchangePath()).isSymLink());
    EXPECT_TRUE(viewer.fileSeenBy(pid).endsWith("\"point\",\"42\",\"Shen Men\",\"0\"\n"));
}

TEST_F(QuorbitLinkTest, BringToFrontActsOnTheRunningViewerOnly)
{
    link.bringToFront(); // no viewer yet: nothing to raise
    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);
    link.bringToFront();
    // The raise command runs as a process of its own, so the test waits for its record before
    // reading it.
    ASSERT_TRUE(viewer.waitUntilRaisedCount(1));
    // The recorded arguments name the process that the link started, so the command acts on that
    // viewer and not on whichever has the same program name.
    EXPECT_EQ(viewer.raised(), QStringList{QStringLiteral("--pid %1").arg(pid)});

    // Without a command the desktop raises the viewer when it starts; nothing runs.
    commands.bringToFront.clear();
    // The link asks for the commands again on this call, so the emptied list takes effect although
    // the viewer is already running.
    link.bringToFront();
    link.end();
    link.bringToFront();
    // Still the one raise from before: neither the call with an empty command nor the call after
    // the viewer's end added another.
    EXPECT_EQ(viewer.raised().size(), 1);
}

TEST_F(QuorbitLinkTest, AViewerThatCannotBeStartedIsReportedWithTheProgramAndTheSetting)
{
    QString error;
    ASSERT_TRUE(useSampleLanguageTables(TestFolders::sampleResources(), &error)) << error.toStdString();
    QString language = QStringLiteral("English");
    // The source reads the local variable by reference, so assigning to it later switches the
    // language of all following texts.
    Strings::setLanguageSource([&] { return language; });
    // Runs when the test returns early as well, and before the variable the source refers to is
    // destroyed, because it is declared after it. Without it, later tests would also find
    // translated section titles instead of the bare keys.
    const auto restore = qScopeGuard([] {
        Strings::setLanguageSource({});
        Strings::setTables({});
    });
    RecordedDialogs dialogs;
    QTemporaryDir scratch;
    const QString program = scratch.filePath(QStringLiteral("Quorbit"));
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

    // The first four never get to run, so the launch itself fails and reports. The last one does
    // start, so its launch succeeds and the error is reported only when the viewer should come to
    // the front.
    const struct
    {
        const char *what;
        const char *content; // nullptr: no file at all
        QFile::Permissions permissions;
        bool endsAtOnce; // starts, then ends with an error before it comes to the front
    } cases[] = {
        {"missing", nullptr, {}, false},
        {"not executable", "#!/bin/sh\nexec sleep 600\n", QFile::ReadOwner | QFile::WriteOwner, false},
        {"not a program", "this is no program\n", runnable, false},
        {"interpreter missing", "#!/nonexistent/interpreter\n", runnable, false},
        {"ends at once with an error", "#!/bin/sh\nexit 3\n", runnable, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // Neither the content nor the permissions of the previous case may carry over, and the
        // missing case needs the file to be absent.
        QFile::remove(program);
        if (c.content) {
            ASSERT_TRUE(writeFile(program, c.content));
            ASSERT_TRUE(QFile::setPermissions(program, c.permissions));
        }
        commands.program = program;

        EXPECT_EQ(link.launch(&point, language), c.endsAtOnce);
        if (c.endsAtOnce) {
            // Waiting this way keeps the event loop running, so the end of the process can be
            // noticed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !link.viewerRunning(); }, StandInViewer::CeilingMs));
            EXPECT_TRUE(dialogs.messages().isEmpty()) << "nothing is said before the viewer would come forward";
            link.bringToFront(); // what the main window runs a second after the launch
        }
        EXPECT_FALSE(link.viewerRunning());
        // Exactly one message: a failure reported by the launch is not repeated, and one found
        // later is not said twice.
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString message = dialogs.messages().first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Sorry, the 3D ear viewer could not be started.")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(program)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("viewer3d/program in settings.ini"))) << message.toStdString();
    }

    // Every language names the program and the setting.
    QFile::remove(program);
    QStringList seen;
    // Each round switches the language first, because the section title translated below has to be
    // in the language the launch will compare it with.
    for (const QString &name : Strings::languageNames()) {
        language = name;
        ListItem local = point; // listed under the section title of this language
        local.ItemType = Strings::translate(QStringLiteral("POINTS"));
        dialogs.clear();
        EXPECT_FALSE(link.launch(&local, language));
        ASSERT_EQ(dialogs.messages().size(), 1) << name.toStdString();
        const QString message = dialogs.messages().first();
        // A percent sign left in the text would mean that a placeholder was not filled in.
        EXPECT_TRUE(message.contains(program) && message.contains(QStringLiteral("viewer3d/program")) &&
                    message.contains(QStringLiteral("settings.ini")) && !message.contains(QLatin1Char('%')))
            << message.toStdString();
        seen.append(message);
    }
    // A language that fell back to another one's text would be removed as a duplicate and bring
    // the count below five.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 5) << "each language has its own text";

    // A viewer that runs, or one this program ended itself, is no failure.
    language = QStringLiteral("English");
    commands.program = viewer.program();
    dialogs.clear();
    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);
    // The viewer is running at this call and has been ended by the link at the next one; neither
    // state may produce a message.
    link.bringToFront();
    link.end();
    link.bringToFront();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

class StubbornViewerTest : public QuorbitLinkTest
{
protected:
    StubbornViewerTest() : QuorbitLinkTest(StandInViewer::Ending::OnlyWhenKilled, 300) {}
};

TEST_F(StubbornViewerTest, AViewerThatIgnoresTheRequestIsKilled)
{
    const qint64 pid = launchAndWait(point);
    ASSERT_NE(pid, 0);
    // Asks first, waits for the grace time and then kills. The process is gone by the time the
    // call returns, so the checks below need no waiting.
    link.end();
    EXPECT_FALSE(link.viewerRunning());
    EXPECT_FALSE(StandInViewer::processExists(pid));
    EXPECT_TRUE(viewer.ended().isEmpty()) << "it never took the polite request";
}

TEST(ViewerCommandsTest, ProgramBesideTheExecutableUnlessSet)
{
    QTemporaryDir resources, user;
    // Neither folder holds a settings file yet, so the program is looked for in the given
    // executable folder and no raise command is set.
    ViewerCommands commands = ViewerCommands::from(Settings::load(resources.path(), user.path()), "/opt/v3d/bin");
    EXPECT_EQ(commands.program, QStringLiteral("/opt/v3d/bin/Quorbit"));
    EXPECT_TRUE(commands.bringToFront.isEmpty());

    QFile personal(user.filePath(QString::fromLatin1(Settings::FileName)));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // Without the C++ escapes the value reads "\"/opt/my tools/raise\" --pid %p". Reading the
    // settings removes the outer quotes, and the inner ones keep the path with its space together,
    // so the command splits into three words. The %p stays as it is at this stage.
    personal.write("[viewer3d]\nprogram=/usr/local/bin/quorbit-viewer\n"
                   "bringToFront=\"\\\"/opt/my tools/raise\\\" --pid %p\"\n");
    // Closing writes out the buffered text; the settings are read from the file straight
    // afterwards.
    personal.close();
    commands = ViewerCommands::from(Settings::load(resources.path(), user.path()), "/opt/v3d/bin");
    EXPECT_EQ(commands.program, QStringLiteral("/usr/local/bin/quorbit-viewer"));
    EXPECT_EQ(commands.bringToFront,
              (QStringList{QStringLiteral("/opt/my tools/raise"), QStringLiteral("--pid"), QStringLiteral("%p")}));

    // The form the README shows.
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // Opening for writing emptied the file, so the program line from before is gone and only this
    // command is set.
    personal.write("[viewer3d]\nbringToFront=\"xdotool search --pid %p windowactivate\"\n");
    personal.close();
    commands = ViewerCommands::from(Settings::load(resources.path(), user.path()), "/opt/v3d/bin");
    EXPECT_EQ(commands.bringToFront, QProcess::splitCommand(QStringLiteral("xdotool search --pid %p windowactivate")));
    // The five words are xdotool, search, --pid, %p and windowactivate. The count is checked
    // separately because the line above uses the same splitting function for its expected value.
    EXPECT_EQ(commands.bringToFront.size(), 5);
}

} // namespace

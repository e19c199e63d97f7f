// The built program started as the user starts it, more than once: a second
// start hands over to the running one and ends, touching nothing; a lock left
// by a run that was killed does not block the next start.

#include "TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// A ceiling that only a hang reaches.
constexpr int HangCeilingMs = 60000;

// Polls until `done`; false when the ceiling was reached first.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > HangCeilingMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Everything under a folder: path -> kind, size and modification time.
QMap<QString, QString> snapshot(const QString &root)
{
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(info.filePath(), QStringLiteral("%1 %2 %3")
                                            .arg(info.isDir() ? QStringLiteral("dir") : QStringLiteral("file"))
                                            .arg(info.isDir() ? 0 : info.size())
                                            .arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return entries;
}

// The paths whose entries differ between two snapshots, each with both entries.
QStringList changes(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList changed;
    QStringList paths = before.keys() + after.keys();
    paths.removeDuplicates();
    paths.sort();
    for (const QString &path : paths) {
        if (before.value(path) != after.value(path))
            changed << QStringLiteral("%1: [%2] -> [%3]").arg(path, before.value(path), after.value(path));
    }
    return changed;
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(program()) ||
            !QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "the program or its sample content is not built";
        for (const char *folder : {"data", "config", "tmp", "run"})
            QDir().mkpath(path(folder));
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        for (QProcess *p : {&first, &second, &third}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(HangCeilingMs);
            }
        }
    }

    static QString program() { return QStringLiteral(VINTORAL_BINARY_DIR "/vintoral-3d"); }
    QString path(const char *folder) const { return root.filePath(QString::fromLatin1(folder)); }
    QString lockFile() const { return path("config") + QStringLiteral("/Vintoral 3D/instance.lock"); }
    QString temporaryFolder() const { return path("run") + QStringLiteral("/Vintoral 3D"); }

    // Starts the program with the user's folders inside this test's folder.
    void start(QProcess &process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        env.insert(QStringLiteral("TMPDIR"), path("tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vintoral.debug=true"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(), {});
        ASSERT_TRUE(process.waitForStarted(HangCeilingMs));
    }

    // The program is up: its main window wrote the frequency legends.
    bool fullyStarted(QProcess &process) const
    {
        return process.state() == QProcess::Running &&
               QFileInfo::exists(temporaryFolder() + QStringLiteral("/ElectricalFrequencyLegend.jpg"));
    }

    // Adds what the process has written since the last call to its log.
    static void readLog(QProcess &process, QByteArray &log)
    {
        process.waitForReadyRead(50);
        log += process.readAll();
    }

    // The last write of a start: once shown and placed, the main window
    // stores its frame, a fraction of a second to more than a second after
    // the legends (longer on a slow build or a busy machine).
    static bool frameStored(const QByteArray &log)
    {
        const qsizetype last = log.lastIndexOf("prefsUpsert called with name = mainWindowHeight");
        return last >= 0 && log.indexOf("prefsUpsert returning", last) > last;
    }

    qint64 lockOwner() const
    {
        QFile lock(lockFile());
        if (!lock.open(QIODevice::ReadOnly))
            return -1;
        return lock.readLine().trimmed().toLongLong();
    }

    QTemporaryDir root;
    QProcess first, second, third;
};

TEST_F(SingleInstanceTest, SecondStartBringsTheRunningOneForwardAndEndsTouchingNothing)
{
    start(first);
    QByteArray firstLog;
    ASSERT_TRUE(waitFor([&] {
        readLog(first, firstLog);
        return fullyStarted(first) && frameStored(firstLog);
    })) << firstLog.toStdString();
    const QMap<QString, QString> before = snapshot(root.path());

    start(second);
    ASSERT_TRUE(second.waitForFinished(HangCeilingMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QStringList changed = changes(before, snapshot(root.path()));
    EXPECT_TRUE(changed.isEmpty()) << "the second start wrote, moved or removed nothing; changed:\n"
                                   << changed.join(QLatin1Char('\n')).toStdString();

    // The first run brings its window forward and goes on, its temporary
    // folder and its databases in place.
    ASSERT_TRUE(waitFor([&] {
        readLog(first, firstLog);
        return firstLog.contains("Brought to the front at the request of another start");
    })) << firstLog.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(fullyStarted(first));
    for (const char *file : {"custom.db", "notes.db", "reg.dat"})
        EXPECT_TRUE(QFileInfo::exists(path("data") + QStringLiteral("/Vintoral 3D/") + QLatin1String(file))) << file;
    EXPECT_EQ(lockOwner(), first.processId());
}

TEST_F(SingleInstanceTest, LockOfAKilledRunDoesNotBlockTheNextStart)
{
    start(first);
    ASSERT_TRUE(waitFor([&] { return lockOwner() == first.processId(); }));
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(HangCeilingMs));
    ASSERT_TRUE(QFileInfo::exists(lockFile())) << "a killed run leaves its lock behind";

    start(second);
    ASSERT_TRUE(waitFor([&] { return lockOwner() == second.processId() || second.state() != QProcess::Running; }));
    EXPECT_EQ(second.state(), QProcess::Running) << second.readAll().toStdString();
    EXPECT_EQ(lockOwner(), second.processId()) << "the next start took the lock over";

    // And it guards it in turn.
    start(third);
    ASSERT_TRUE(third.waitForFinished(HangCeilingMs));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(second.state(), QProcess::Running);
}

} // namespace

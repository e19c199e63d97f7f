/*
 * Writes two shell scripts into a temporary folder and reads back the small text files those
 * scripts leave there. The constructor must run first, because it creates both scripts; whatever
 * is then started through program() or raiseCommand() runs in its own process and shares nothing
 * with the test but that folder. The readers parse the files afresh on every call, and the wait
 * methods poll the readers until a record appears or CeilingMs has passed.
 */
#include "StandInViewer.h"

#include <QFile>
#include <QTest>

#include <csignal>

#include <signal.h>

namespace {

// Records are appended with one write each, so a reader never sees half a line.
constexpr const char *RecordArguments = R"(dir='@DIR@'
me=$$
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$dir/$me.args"
if [ -f "$1" ]; then cat -- "$1" > "$dir/$me.file"; fi
)";

// Short naps: a request is taken within a tenth of a second, and an end that
// comes before the trap is set leaves no long-lived child behind.
constexpr const char *EndWhenAsked = R"(trap 'echo "$me" >> "$dir/ended"; exit 0' TERM
echo "$me" >> "$dir/started"
while :; do sleep 0.1; done
)";

// SIGTERM stays ignored across exec, so only SIGKILL ends it.
constexpr const char *EndOnlyWhenKilled = R"(trap '' TERM
echo "$me" >> "$dir/started"
exec sleep 600
)";

constexpr const char *Raise = R"(printf '%s\n' "$*" >> '@DIR@/raised'
)";

// Fills in the folder wherever the body has @DIR@ and makes the result executable for its owner.
// The file is closed first, which flushes it and avoids Linux refusing to execute a file that is
// still open for writing.
void writeScript(const QString &path, const QString &folder, const QString &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the stand-in viewer");
    QString text = QStringLiteral("#!/bin/sh\n") + body;
    text.replace(QLatin1String("@DIR@"), folder);
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

StandInViewer::StandInViewer(Ending ending)
{
    // The folder is pasted between single quotes in the scripts, so a quote in it would end the
    // shell string early.
    if (dir_.path().contains(QLatin1Char('\'')))
        qFatal("the stand-in viewer's folder must not contain a quote");
    const QString ends = QString::fromLatin1(ending == Ending::WhenAsked ? EndWhenAsked : EndOnlyWhenKilled);
    // The recording part comes first because it sets dir and me, which the ending part uses. It
    // also means the arguments and the file copy are complete before the id appears in "started",
    // so a test may read them as soon as waitUntilStarted returns true.
    writeScript(program(), dir_.path(), QString::fromLatin1(RecordArguments) + ends);
    writeScript(dir_.filePath(QStringLiteral("raise")), dir_.path(), QString::fromLatin1(Raise));
}

QString StandInViewer::raiseCommand() const
{
    // Only %1 is filled in here; %p stays in the text for the program to replace.
    return QStringLiteral("\"%1\" --pid %p").arg(dir_.filePath(QStringLiteral("raise")));
}

QStringList StandInViewer::lines(const QString &file) const
{
    QFile f(dir_.filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList result = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Each record ends in a newline, so "12\n15\n" splits into "12", "15" and an empty piece. Just
    // that one piece is dropped, which keeps an empty last argument.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QList<qint64> StandInViewer::started() const
{
    QList<qint64> pids;
    for (const QString &line : lines(QStringLiteral("started")))
        pids.append(line.toLongLong());
    return pids;
}

QList<qint64> StandInViewer::ended() const
{
    QList<qint64> pids;
    for (const QString &line : lines(QStringLiteral("ended")))
        pids.append(line.toLongLong());
    return pids;
}

QStringList StandInViewer::argumentsOf(qint64 pid) const
{
    QStringList recorded = lines(QString::number(pid) + QStringLiteral(".args"));
    if (recorded.isEmpty())
        return {QStringLiteral("<not recorded>")};
    // The first line is the argument count. An argument with a line break in it gives more lines
    // than that: two arguments, one of them broken once, come back as "<2 arguments, 3 lines>"
    // instead of a misleading list.
    const int count = recorded.takeFirst().toInt();
    if (count != recorded.size())
        return {QStringLiteral("<%1 arguments, %2 lines>").arg(count).arg(recorded.size())};
    return recorded;
}

QByteArray StandInViewer::fileSeenBy(qint64 pid) const
{
    QFile f(dir_.filePath(QString::number(pid) + QStringLiteral(".file")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList StandInViewer::raised() const
{
    return lines(QStringLiteral("raised"));
}

bool StandInViewer::waitUntilStarted(qint64 pid) const
{
    // qWaitFor keeps handling events between its checks, so the program's own timers and process
    // signals go on working during the wait.
    return QTest::qWaitFor([&] { return started().contains(pid); }, CeilingMs);
}

bool StandInViewer::waitUntilStartCount(int count) const
{
    return QTest::qWaitFor([&] { return started().size() >= count; }, CeilingMs);
}

bool StandInViewer::waitUntilEnded(qint64 pid) const
{
    return QTest::qWaitFor([&] { return ended().contains(pid); }, CeilingMs);
}

bool StandInViewer::waitUntilRaisedCount(int count) const
{
    return QTest::qWaitFor([&] { return raised().size() >= count; }, CeilingMs);
}

bool StandInViewer::processExists(qint64 pid)
{
    // Signal 0 delivers nothing and only checks the target. Ids of zero and below are kept out
    // because kill would take them as process groups.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

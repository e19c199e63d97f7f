#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small stand-in for the companion 3D viewer, written at test time: a shell
// script that records its arguments and a copy of the file its first argument
// names, notes that it started, and waits until it is ended (noting that too
// when it was asked politely). A second script stands in for the
// bring-to-front command and records its arguments.
class StandInViewer
{
public:
    enum class Ending { WhenAsked, OnlyWhenKilled };

    explicit StandInViewer(Ending ending = Ending::WhenAsked);

    QString program() const { return dir_.filePath(QStringLiteral("Quorbit")); }
    // The bring-to-front command line with the process-id placeholder.
    QString raiseCommand() const;

    // Process ids in the order the viewers started / ended when asked.
    QList<qint64> started() const;
    QList<qint64> ended() const;
    // The arguments one viewer received, and the bytes of the file it was given.
    QStringList argumentsOf(qint64 pid) const;
    QByteArray fileSeenBy(qint64 pid) const;
    // One line per bring-to-front call: its arguments joined by spaces.
    QStringList raised() const;

    // Wait (with a ceiling that only catches hangs) for a record.
    bool waitUntilStarted(qint64 pid) const;
    bool waitUntilStartCount(int count) const;
    bool waitUntilEnded(qint64 pid) const;
    bool waitUntilRaisedCount(int count) const;

    // Whether a process with this id exists (a zombie counts).
    static bool processExists(qint64 pid);

    static constexpr int CeilingMs = 30000;

private:
    QStringList lines(const QString &file) const;
    QTemporaryDir dir_;
};

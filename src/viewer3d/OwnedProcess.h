#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QProcess;

// One program this application started and may end: the program is started
// with an argument list (no shell reads it), its standard streams go to the
// null device, and ending it acts on its own process handle only, so no other
// process of the same name is touched. Starting again ends the previous one
// first. Destroying the object ends the program.
class OwnedProcess
{
public:
    // Time a program gets to end after the polite request before it is killed,
    // and time allowed for a start to be confirmed.
    static constexpr int DefaultGraceMs = 2000;
    static constexpr int StartWaitMs = 10000;

    explicit OwnedProcess(int graceMs = DefaultGraceMs);
    ~OwnedProcess();
    OwnedProcess(const OwnedProcess &) = delete;
    OwnedProcess &operator=(const OwnedProcess &) = delete;

    // Ends the previous program, then starts `program` with `arguments`.
    // False, with the reason in `error`, when it could not be started.
    bool start(const QString &program, const QStringList &arguments, QString *error = nullptr);
    // Asks the program to end (SIGTERM); kills it when it is still running
    // after the grace period. Nothing happens when it is not running.
    void end();

    bool isRunning() const;
    // Whether the program started last ended by itself with an error (a
    // non-zero exit status or a signal), rather than through `end`.
    bool endedWithError() const;
    // The running program's process id; 0 when none runs.
    qint64 processId() const;

private:
    int graceMs_;
    std::unique_ptr<QProcess> process_;
    bool endAsked_ = false;
};

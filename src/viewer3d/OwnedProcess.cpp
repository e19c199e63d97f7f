/*
 * Runs one outside program at a time and ends it, by request first and by force once the grace
 * time is over. process_ is set only after a start is confirmed, so a failed start leaves nothing
 * to query or end. endAsked_ records that end() acted on a running program, which lets
 * endedWithError() tell a requested end from a failure. The calls block while they wait.
 */
#include "viewer3d/OwnedProcess.h"

#include "platform/Log.h"

#include <QProcess>

OwnedProcess::OwnedProcess(int graceMs) : graceMs_(graceMs) {}

OwnedProcess::~OwnedProcess()
{
    end();
}

bool OwnedProcess::start(const QString &program, const QStringList &arguments, QString *error)
{
    // Ending comes before the reset, because destroying a QProcess that still runs kills it
    // without the grace time.
    end();
    process_.reset();
    endAsked_ = false;
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("No program is set");
        return false;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // Blocks for up to 10 seconds; a missing or non-executable program fails here with Qt's
    // reason.
    if (!process->waitForStarted(StartWaitMs)) {
        if (error)
            *error = process->errorString();
        // A start that is still pending must not outlive this call unowned.
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(graceMs_);
        }
        return false;
    }
    process_ = std::move(process);
    return true;
}

void OwnedProcess::end()
{
    if (!isRunning())
        return;
    // Set before the request, since a program that dies of SIGTERM is reported as a crash exit and
    // would otherwise look like an error.
    endAsked_ = true;
    process_->terminate();
    if (process_->waitForFinished(graceMs_))
        return;
    Log::debug(QStringLiteral("%1 did not end when asked; killing it").arg(process_->program()));
    process_->kill();
    // Waits again so the killed process is collected. With the default grace of 2000 ms, end() can
    // block for about 4 seconds in total.
    process_->waitForFinished(graceMs_);
}

bool OwnedProcess::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

bool OwnedProcess::endedWithError() const
{
    // The exit status means something only once the process has stopped, so a running program is
    // never reported as failed.
    if (!process_ || endAsked_ || process_->state() != QProcess::NotRunning)
        return false;
    return process_->exitStatus() == QProcess::CrashExit || process_->exitCode() != 0;
}

qint64 OwnedProcess::processId() const
{
    return isRunning() ? process_->processId() : 0;
}

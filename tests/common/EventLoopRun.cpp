/*
 * Runs a local event loop beside two timers, one polling the caller's condition and one enforcing
 * the ceiling. Whichever fires first with a result records it and ends the loop; if neither has,
 * the exit came from elsewhere and its code is passed on.
 */
#include "EventLoopRun.h"

#include <QEventLoop>
#include <QTimer>

#include <optional>
#include <ostream>

namespace EventLoopRun {

Run runUntil(const std::function<bool()> &done, int ceilingMs)
{
    QEventLoop loop;
    // Set when this loop ends itself; otherwise the program's exit() ended it.
    std::optional<Ended> ours;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // An empty std::function throws when called, hence the test of `done` first.
        if (done && !ours && done()) {
            ours = Ended::Reached;
            loop.exit();
        }
    });
    poll.start(10);
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&] {
        if (!ours) {
            ours = Ended::TimedOut;
            loop.exit();
        }
    });
    ceiling.start(ceilingMs);
    const int code = loop.exec();
    // Endings of its own carry code 0, so that a reached condition compares equal to the constant
    // Reached.
    return ours ? Run{*ours, 0} : Run{Ended::Exited, code};
}

void PrintTo(const Run &run, std::ostream *os)
{
    switch (run.ended) {
    case Ended::Reached:
        *os << "reached";
        break;
    case Ended::Exited:
        *os << "exited with " << run.exitCode;
        break;
    case Ended::TimedOut:
        *os << "timed out";
        break;
    }
}

} // namespace EventLoopRun

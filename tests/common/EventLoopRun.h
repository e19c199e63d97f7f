#pragma once

#include <functional>
#include <iosfwd>

// Running the real program's event loop in a test until something happens:
// a condition comes true, or the program ends the loop itself
// (QCoreApplication::exit). A ceiling of a minute only catches a hang; a test
// waits for the event, never for a time, so a busy machine cannot fail it.
namespace EventLoopRun {

enum class Ended {
    Reached,  // the condition came true
    Exited,   // the program ended the loop, with `exitCode`
    TimedOut, // neither, within the ceiling: the program hangs
};

struct Run
{
    Ended ended = Ended::TimedOut;
    int exitCode = 0;
    bool operator==(const Run &) const = default;
};

inline constexpr int HangCeilingMs = 60000;

// Until `done` (polled every 10 ms), the program's exit or the ceiling;
// without a condition, until the program ends the loop.
Run runUntil(const std::function<bool()> &done = {}, int ceilingMs = HangCeilingMs);

inline constexpr Run Reached{Ended::Reached, 0};
inline constexpr Run exitedWith(int code)
{
    return {Ended::Exited, code};
}

// For GoogleTest's messages: "reached", "exited with 1", "timed out".
void PrintTo(const Run &run, std::ostream *os);

} // namespace EventLoopRun

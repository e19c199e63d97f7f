#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// What the benchmarks share: the content folders they run on, the program's
// folders pointed at a content set and a throw-away user folder, the spread
// of timings they report, and a main that sets up Qt and the application object.
namespace BenchSupport {

// The build's sample content and its ten-times library, or the folders given
// as --resources=<folder> and --large-resources=<folder>.
struct ContentFolders
{
    QString sample;
    QString large;
};
const ContentFolders &contentFolders();

// Points the program's folders at `resources` and at fresh folders inside
// `user`, and loads its settings and language file. Returns what is missing,
// or an empty text when the content is there.
std::string useContent(const QString &resources, const QTemporaryDir &user);

// useContent, then the content databases opened into the application object
// in English with the program's narrow font. Returns what failed, or an empty
// text.
std::string openContent(const QString &resources, const QTemporaryDir &user);

// Milliseconds until `step` has run and the events it left have been handled.
template <typename Step> double timedMs(Step &&step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The value below which a share `p` (0..1) of the timings lies.
double percentile(std::vector<double> values, double p);
// Adds <prefix>median_ms, <prefix>p95_ms and <prefix>max_ms to the counters.
void reportSpread(benchmark::State &state, const std::string &prefix, const std::vector<double> &milliseconds);

// The process's peak resident memory so far (VmHWM) and its resident memory
// now (VmRSS), in megabytes; 0 where the system does not tell.
double peakResidentMegabytes();
double residentMegabytes();

// Reads the folder options, starts a QApplication on the offscreen platform
// (unless another is asked for), creates the application object with silent
// message boxes and log, and runs the registered benchmarks.
int runBenchmarks(int argc, char **argv);

} // namespace BenchSupport

// Measures the loading phase: Window1.setup(False) from its call until the
// main window is shown (databases opened, lists loaded, label font, pictures
// and captions, frame, the first selection displayed), on the sample content
// and on the ten-times library. The user's files exist (a normal start); the
// first, creating run is reported apart as first_run_ms. Reports the median,
// the 95th percentile and the slowest load (targets: 95th percentile under
// 100 ms on the sample content, under 250 ms on the ten-times library).
//
//   startup_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "startup/MainWindowHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

void runLoadingPhase(benchmark::State &state, const QString &resources)
{
    QTemporaryDir user;
    if (const std::string missing = BenchSupport::useContent(resources, user); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    Window1 &window = window1();
    QElapsedTimer first;
    first.start();
    window.setup(false);
    state.counters["first_run_ms"] = double(first.nsecsElapsed()) / 1e6;
    window.hide();

    std::vector<double> loads;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.setup(false);
        benchmark::DoNotOptimize(window.isVisible());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        loads.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        window.hide();
        QCoreApplication::processEvents(); // the picture fetcher's slices run between loads
    }
    state.counters["items"] = double(app().ListItems.size());
    BenchSupport::reportSpread(state, "", loads);
}

void BM_LoadingPhase_Sample(benchmark::State &state)
{
    runLoadingPhase(state, BenchSupport::contentFolders().sample);
}

void BM_LoadingPhase_TenTimes(benchmark::State &state)
{
    runLoadingPhase(state, BenchSupport::contentFolders().large);
}

BENCHMARK(BM_LoadingPhase_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadingPhase_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

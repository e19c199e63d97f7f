// Measures the loading phase: Window1.setup(False) from its call until the
// main window is shown (databases opened, lists loaded, label font, pictures
// and captions, frame, the first selection displayed), on the sample content
// and on the ten-times library. The user's files exist (a normal start); the
// first, creating run is reported apart as first_run_ms.
//
//   startup_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

QString sampleResources = QStringLiteral(VINTORAL_RESOURCES_DIR);
QString largeResources = QStringLiteral(STARTUP_BENCH_LARGE_RESOURCES);

class SilentDialogs : public DialogHandler
{
public:
    void msgBox(const QString &) override {}
    DialogButton showModal(const MessageDialogSpec &) override { return DialogButton::Cancel; }
};

void runLoadingPhase(benchmark::State &state, const QString &resources)
{
    if (!QFile::exists(resources + QStringLiteral("/tu.dat"))) {
        state.SkipWithError(("no generated content in " + resources.toStdString()).c_str());
        return;
    }
    QTemporaryDir user;
    FolderRoots roots;
    roots.resources = resources;
    roots.applicationData = user.filePath(QStringLiteral("data"));
    roots.preferences = user.filePath(QStringLiteral("prefs"));
    roots.temporary = user.filePath(QStringLiteral("tmp"));
    Folders::setRoots(roots);
    Settings::reload();
    Strings::loadLangFilesFromDisk();

    Window1 &window = window1();
    QElapsedTimer first;
    first.start();
    window.setup(false);
    state.counters["first_run_ms"] = double(first.nsecsElapsed()) / 1e6;
    window.hide();

    for (auto _ : state) {
        window.setup(false);
        benchmark::DoNotOptimize(window.isVisible());
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents(); // let the picture fetcher's slices run between loads
        state.ResumeTiming();
    }
    state.counters["items"] = double(app().ListItems.size());
}

void BM_LoadingPhase_Sample(benchmark::State &state)
{
    runLoadingPhase(state, sampleResources);
}

void BM_LoadingPhase_TenTimes(benchmark::State &state)
{
    runLoadingPhase(state, largeResources);
}

BENCHMARK(BM_LoadingPhase_Sample)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadingPhase_TenTimes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--resources=", 12) == 0)
            sampleResources = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--large-resources=", 18) == 0)
            largeResources = QString::fromLocal8Bit(argv[i] + 18);
    }
    QApplication qtApp(argc, argv);
    App application;
    Dialogs::setHandler(std::make_unique<SilentDialogs>());
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Types search texts into the main window's search field a character at a
// time with the breadth slider at its broad end (3), as a user does, and
// measures each keystroke that starts a search: the content search over the
// text, custom and notes databases, the refill of the item list and its
// repaint. Keystrokes of fewer than two characters start no search and are
// not counted. Also reported: the content search alone (search_median_ms)
// and a fill that lists every item again (full_fill_ms). Runs on the sample
// content and on the ten-times library (target: under 16 ms per keystroke on
// the sample content).
//
//   itemlist_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "mainwindow/ItemListRules.h"
#include "mainwindow/ItemListSearch.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString sampleResources = QStringLiteral(VINTORAL_RESOURCES_DIR);
QString largeResources = QStringLiteral(ITEMLIST_BENCH_LARGE_RESOURCES);

// Names and words of the sample library (English), and texts that find little.
const QStringList Queries = {QStringLiteral("shen men"), QStringLiteral("liver yang"), QStringLiteral("intestine"),
                             QStringLiteral("pancreas"), QStringLiteral("ear apex"),   QStringLiteral("point zero"),
                             QStringLiteral("insomnia"), QStringLiteral("anxiety"),    QStringLiteral("xylophone")};

class SilentDialogs : public DialogHandler
{
public:
    void msgBox(const QString &) override {}
    DialogButton showModal(const MessageDialogSpec &) override { return DialogButton::Cancel; }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

void typeQueries(benchmark::State &state, const QString &resources)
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
    if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened()) {
        state.SkipWithError("the content databases could not be opened");
        return;
    }

    Window1 window;
    window.loadListDataFromDisk();
    window.broadFocusedSlider->setValue(3);
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> keystrokes;
    qint64 rowsFound = 0;
    for (auto _ : state) {
        double pass = 0;
        for (const QString &query : Queries) {
            window.SearchBox->clear();
            QCoreApplication::processEvents();
            for (qsizetype length = 1; length <= query.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                window.SearchBox->setText(query.left(length));
                QCoreApplication::processEvents(); // the list's repaint
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                if (length < 2)
                    continue;
                keystrokes.push_back(ms);
                pass += ms;
                rowsFound += window.namesListbox->ListCount() - 5;
            }
        }
        state.SetIterationTime(pass / 1000.0);
    }
    // Clearing the search: every item listed again.
    std::vector<double> fullFills;
    for (int i = 0; i < 5; ++i) {
        window.SearchBox->setText(QStringLiteral("shen"));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.FillNamesListBox(QString());
        QCoreApplication::processEvents();
        fullFills.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    window.hide();

    // The content search alone, for the same texts.
    std::vector<double> searches;
    App &application = app();
    for (const QString &query : Queries) {
        for (qsizetype length = 2; length <= query.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            ItemListSearch::markFound(application.ListItems, ItemListRules::searchTextFor(query.left(length)), 3,
                                      {application.txtDB, application.customDataDB, application.notesDB});
            searches.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    state.counters["search_median_ms"] = percentile(searches, 0.5);
    state.counters["full_fill_ms"] = percentile(fullFills, 0.5);
    state.counters["items"] = double(app().ListItems.size());
    state.counters["keystrokes"] = double(keystrokes.size());
    state.counters["rows_found_avg"] = keystrokes.empty() ? 0 : double(rowsFound) / double(keystrokes.size());
    state.counters["median_ms"] = percentile(keystrokes, 0.5);
    state.counters["p95_ms"] = percentile(keystrokes, 0.95);
    state.counters["max_ms"] = percentile(keystrokes, 1.0);
}

void BM_Keystroke_Sample(benchmark::State &state)
{
    typeQueries(state, sampleResources);
}

void BM_Keystroke_TenTimes(benchmark::State &state)
{
    typeQueries(state, largeResources);
}

BENCHMARK(BM_Keystroke_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keystroke_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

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
    Log::setSink([](const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Types search texts into the main window's search field a character at a
// time with the breadth slider at its broad end (3), as a user does, and
// measures each keystroke that starts a search: the content search over the
// text, custom and notes databases, the refill of the item list and its
// repaint. Keystrokes of fewer than two characters start no search and are
// not counted. Also reported: the content search alone (search_median_ms)
// and a fill that lists every item again (full_fill_ms). Runs on the sample
// content and on the ten-times library (target: under 16 ms per keystroke on
// the sample content). The content search alone, without the window, is
// itemlist_bench.
//
//   searchfield_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "content/ItemListSearch.h"
#include "content/ItemListSearchRules.h"
#include "i18n/Strings.h"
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

// Names and words of the sample library (English), and texts that find little.
const QStringList Queries = {QStringLiteral("shen men"), QStringLiteral("liver yang"), QStringLiteral("intestine"),
                             QStringLiteral("pancreas"), QStringLiteral("ear apex"),   QStringLiteral("point zero"),
                             QStringLiteral("insomnia"), QStringLiteral("anxiety"),    QStringLiteral("xylophone")};

void typeQueries(benchmark::State &state, const QString &resources)
{
    QTemporaryDir user;
    if (const std::string missing = BenchSupport::useContent(resources, user); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened()) {
        state.SkipWithError("the content databases could not be opened");
        return;
    }

    Window1 window;
    QLineEdit &searchField = *window.findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    const ListBox &list = *window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    window.loadListDataFromDisk();
    window.findChild<QSlider *>(QStringLiteral("broadFocusedSlider"))->setValue(3);
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> keystrokes;
    qint64 rowsFound = 0;
    for (auto _ : state) {
        double pass = 0;
        for (const QString &query : Queries) {
            searchField.clear();
            QCoreApplication::processEvents();
            for (qsizetype length = 1; length <= query.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                searchField.setText(query.left(length));
                QCoreApplication::processEvents(); // the list's repaint
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                if (length < 2)
                    continue;
                keystrokes.push_back(ms);
                pass += ms;
                rowsFound += list.ListCount() - 5;
            }
        }
        state.SetIterationTime(pass / 1000.0);
    }
    // Clearing the search: every item listed again.
    std::vector<double> fullFills;
    for (int i = 0; i < 5; ++i) {
        searchField.setText(QStringLiteral("shen"));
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
            ItemListSearch::markFound(application.ListItems, ItemListSearchRules::searchTextFor(query.left(length)), 3,
                                      {application.txtDB, application.customDataDB, application.notesDB});
            searches.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    state.counters["search_median_ms"] = BenchSupport::percentile(searches, 0.5);
    state.counters["full_fill_ms"] = BenchSupport::percentile(fullFills, 0.5);
    state.counters["items"] = double(app().ListItems.size());
    state.counters["keystrokes"] = double(keystrokes.size());
    state.counters["rows_found_avg"] = keystrokes.empty() ? 0 : double(rowsFound) / double(keystrokes.size());
    BenchSupport::reportSpread(state, "", keystrokes);
}

void BM_Keystroke_Sample(benchmark::State &state)
{
    typeQueries(state, BenchSupport::contentFolders().sample);
}

void BM_Keystroke_TenTimes(benchmark::State &state)
{
    typeQueries(state, BenchSupport::contentFolders().large);
}

BENCHMARK(BM_Keystroke_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Keystroke_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

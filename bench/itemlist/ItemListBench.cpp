// The content search behind the item list, as a keystroke in the search field
// starts it but without the window: the typed text in its matching form, the
// items of the list reset to their headers, the search over the text, custom
// and notes databases at the broad end of the breadth slider (3), and the
// rows that the list would show. Measured for every keystroke of two
// characters or more of the same texts searchfield_bench types; on the sample
// content and on the ten-times library.
//
//   itemlist_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "content/ItemListLoading.h"
#include "content/ItemListSearch.h"
#include "content/ItemListSearchRules.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Names and words of the sample library (English), and texts that find little.
const QStringList Queries = {QStringLiteral("shen men"), QStringLiteral("liver yang"), QStringLiteral("intestine"),
                             QStringLiteral("pancreas"), QStringLiteral("ear apex"),   QStringLiteral("point zero"),
                             QStringLiteral("insomnia"), QStringLiteral("anxiety"),    QStringLiteral("xylophone")};
constexpr int BroadSearch = 3;

// One keystroke's search: the number of rows the list would show.
qint64 searchOnce(App &application, const QString &typed)
{
    const QString searchText = ItemListSearchRules::searchTextFor(typed);
    const ListItemList &items = application.ListItems;
    for (const ListItemPtr &item : items) {
        if (item)
            item->IsVisible = item->ItemType == ListItem::HeaderType;
    }
    ItemListSearch::markFound(items, searchText, BroadSearch,
                              {application.txtDB, application.customDataDB, application.notesDB});
    qint64 rows = 0;
    for (const ListItemPtr &item : items) {
        if (item && item->IsVisible)
            ++rows;
    }
    return rows;
}

void searchQueries(benchmark::State &state, const QString &resources)
{
    QTemporaryDir user;
    if (const std::string missing = BenchSupport::useContent(resources, user); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    App &application = app();
    if (!Databases::openForLanguage(application, QStringLiteral("English")).opened()) {
        state.SkipWithError("the content databases could not be opened");
        return;
    }
    ItemListLoading::loadAllSections();

    std::vector<double> keystrokes;
    qint64 rowsFound = 0;
    for (auto _ : state) {
        double pass = 0;
        for (const QString &query : Queries) {
            for (qsizetype length = 2; length <= query.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                const qint64 rows = searchOnce(application, query.left(length));
                const double ms = double(timer.nsecsElapsed()) / 1e6;
                keystrokes.push_back(ms);
                pass += ms;
                rowsFound += rows - 5; // the five section headers always show
            }
        }
        state.SetIterationTime(pass / 1000.0);
    }

    state.counters["items"] = double(application.ListItems.size());
    state.counters["keystrokes"] = double(keystrokes.size());
    state.counters["rows_found_avg"] = keystrokes.empty() ? 0 : double(rowsFound) / double(keystrokes.size());
    BenchSupport::reportSpread(state, "", keystrokes);
}

void BM_Search_Sample(benchmark::State &state)
{
    searchQueries(state, BenchSupport::contentFolders().sample);
}

void BM_Search_TenTimes(benchmark::State &state)
{
    searchQueries(state, BenchSupport::contentFolders().large);
}

BENCHMARK(BM_Search_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Search_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

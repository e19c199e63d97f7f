// A custom point with a very long name, selected in the main window on the
// sample content (shown on the offscreen screen, English):
//
//  - LongTitle/<characters>/select: selecting the point's row, until the
//    window has settled (the picture composed and drawn with its title, the
//    list painted).
//  - LongTitle/<characters>/redraw: drawing the ear canvas again with the
//    title and showing it (target for 200,000 characters: under 50 ms).

#include "BenchSupport.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using BenchSupport::timedMs;

void longTitle(benchmark::State &state)
{
    QTemporaryDir user;
    const std::string missing = BenchSupport::openContent(BenchSupport::contentFolders().sample, user);
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    App &application = app();
    const QString name = QString(int(state.range(0)), QLatin1Char('W'));
    if (!application.customDataDB.execute("INSERT INTO PointInfoCustom (name, description, point_type, is_posterior, "
                                          "x_coord, y_coord) VALUES (?, 'long', '1', '0', '300', '300')",
                                          {name})) {
        state.SkipWithError("the custom point could not be stored");
        return;
    }
    auto window = std::make_unique<Window1>();
    window->loadListDataFromDisk();
    window->show();
    QCoreApplication::processEvents();
    ListBox &list = *window->findChild<ListBox *>(QStringLiteral("namesListbox"));
    qint64 row = -1;
    for (qint64 r = 0; r < list.ListCount() && row < 0; ++r) {
        if (const ListItem *item = window->itemAtRow(r); item && item->isCustom && item->Name.size() > name.size())
            row = r;
    }
    if (row < 0) {
        state.SkipWithError("the custom point is not listed");
        return;
    }

    std::vector<double> selects, redraws;
    for (auto _ : state) {
        list.setListIndex(0);
        QCoreApplication::processEvents();
        const double select = timedMs([&] { list.setListIndex(row); });
        const double redraw = timedMs([&] {
            window->drawEarCanvasNow(true);
            window->repaint();
        });
        selects.push_back(select);
        redraws.push_back(redraw);
        state.SetIterationTime((select + redraw) / 1000.0);
    }
    BenchSupport::reportSpread(state, "select_", selects);
    BenchSupport::reportSpread(state, "redraw_", redraws);
}

BENCHMARK(longTitle)
    ->Name("LongTitle")
    ->Arg(10000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

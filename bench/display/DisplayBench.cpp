// The item display of the main window, driven through the real window (shown
// on the offscreen screen, English), on the sample content and on the
// ten-times library:
//
//  - SelectEveryItem: selects every row of the item list in turn, as a click
//    in the list does, and measures until the window has settled: the
//    picture composed, the description built and laid out in the viewer, the
//    picture drawn on the canvas (target: 95th percentile under 8 ms on the
//    sample content, under 10 ms on the ten-times library). On the sample
//    content also where the time of a selection goes (compose_, describe_,
//    draw_), each stage measured on its own with nothing of the item kept.
//  - ZoomPanRedraw: on a protocol, an interactive map and a chart, zooms
//    with the slider through its range and pans by dragging on the canvas,
//    measuring each redraw with its paint (target: 95th percentile under
//    4 ms). The pan and the zoom are also reported apart.
//  - VisitEveryView: selects every item of the sample content in every view
//    it has and reports the process's peak resident memory (peak_mb, VmHWM;
//    target under 200 MB) and its resident memory at the end (rss_mb). Run it
//    on its own (--benchmark_filter=VisitEveryView) for a peak of its own.
//
//   display_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The main window with the clock of its drag throttle within reach.
class BenchWindow : public Window1
{
public:
    using Window1::display;

    template <typename T> T *find(const char *name) { return findChild<T *>(QString::fromLatin1(name)); }
    ListBox &list() { return *find<ListBox>("namesListbox"); }
    EventCanvas &canvas() { return *find<EventCanvas>("Canvas1"); }
    QSlider &zoomSlider() { return *find<QSlider>("EarZoomSlider"); }
};

// A content set opened into the application object, its list loaded into a
// shown main window.
class Display
{
public:
    explicit Display(const QString &resources)
    {
        error_ = BenchSupport::useContent(resources, user_);
        if (!error_.empty())
            return;
        app().fontToUse = QStringLiteral("Liberation Sans Narrow");
        if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened()) {
            error_ = "the content databases could not be opened";
            return;
        }
        window_ = std::make_unique<BenchWindow>();
        window_->loadListDataFromDisk();
        window_->SetupOverlayImages();
        window_->show();
        QCoreApplication::processEvents();
    }

    const std::string &error() const { return error_; }
    BenchWindow &window() { return *window_; }

    // The first row of an item of this kind with a picture.
    qint64 rowOf(ListItem::Kind kind)
    {
        for (qint64 row = 0; row < window_->list().ListCount(); ++row) {
            const ListItem *item = window_->itemAtRow(row);
            if (item && item->kind() == kind && item->PictureIDs.value(1) + item->PictureIDs.value(0) != 0)
                return row;
        }
        return -1;
    }

private:
    QTemporaryDir user_;
    std::string error_;
    std::unique_ptr<BenchWindow> window_;
};

using BenchSupport::timedMs;

void selectEveryItem(benchmark::State &state, const QString &resources, bool stages)
{
    Display display(resources);
    if (!display.error().empty()) {
        state.SkipWithError(display.error().c_str());
        return;
    }
    BenchWindow &w = display.window();
    const qint64 rows = w.list().ListCount();
    // One pass first: the backgrounds and pictures are decoded into the caches.
    for (qint64 row = 0; row < rows; ++row)
        timedMs([&] { w.list().setListIndex(row); });

    std::vector<double> times;
    for (auto _ : state) {
        double pass = 0;
        for (qint64 row = 0; row < rows; ++row) {
            const double ms = timedMs([&] { w.list().setListIndex(row); });
            times.push_back(ms);
            pass += ms;
        }
        state.SetIterationTime(pass / 1000.0);
    }
    state.counters["rows"] = double(rows);
    BenchSupport::reportSpread(state, "", times);
    if (!stages)
        return;

    // Where the time goes, for each row: composing, the description (built,
    // then laid out by the viewer) and the drawing on the canvas, each as a
    // first showing of the item makes it (nothing of it kept; the pictures
    // the composer decoded stay, as they do after the first pass).
    std::vector<double> compose, describe, draw;
    for (qint64 row = 0; row < rows; ++row) {
        w.list().setListIndex(row);
        QCoreApplication::processEvents();
        ListItem *item = w.selectedItem();
        if (!item)
            continue;
        w.display.composedPictures.clear();
        w.display.scaledPictures.clear();
        w.display.viewerHtml.clear();
        compose.push_back(timedMs([&] { app().currImage = w.composeItemPicture(*item); }));
        describe.push_back(timedMs([&] { w.loadCurrListItemDescription(); }));
        draw.push_back(timedMs([&] { w.drawEarCanvasNow(true); }));
    }
    BenchSupport::reportSpread(state, "compose_", compose);
    BenchSupport::reportSpread(state, "describe_", describe);
    BenchSupport::reportSpread(state, "draw_", draw);
}

void zoomPanRedraw(benchmark::State &state, const QString &resources)
{
    Display display(resources);
    if (!display.error().empty()) {
        state.SkipWithError(display.error().c_str());
        return;
    }
    BenchWindow &w = display.window();
    double clock = 0;
    w.display.microsecondCounter = [&clock] { return clock; };
    w.display.shiftKeyDown = [] { return false; };
    const std::vector<qint64> rows = {display.rowOf(ListItem::Kind::Protocol),
                                      display.rowOf(ListItem::Kind::Interactive), display.rowOf(ListItem::Kind::Chart)};
    for (qint64 row : rows) {
        if (row < 0) {
            state.SkipWithError("the sample content lacks a protocol, a map or a chart");
            return;
        }
    }

    std::vector<double> zooms, pans;
    for (auto _ : state) {
        double pass = 0;
        for (qint64 row : rows) {
            w.list().setListIndex(row);
            QCoreApplication::processEvents();
            for (int zoom = 0; zoom <= 100; zoom += 4) {
                const double ms = timedMs([&] { w.zoomSlider().setValue(zoom); });
                zooms.push_back(ms);
                pass += ms;
                // A drag across the canvas at this zoom, every event past the throttle.
                const QPoint centre = w.canvas().rect().center();
                w.canvas().mouseDown(centre.x(), centre.y());
                for (int step = 1; step <= 8; ++step) {
                    clock += 150000;
                    const double pan =
                        timedMs([&] { w.canvas().mouseDrag(centre.x() - 12 * step, centre.y() - 9 * step); });
                    pans.push_back(pan);
                    pass += pan;
                }
                w.canvas().mouseUp(centre.x() - 96, centre.y() - 72);
            }
            w.zoomSlider().setValue(0);
            w.setCurrImageOffsetX(0);
            w.setCurrImageOffsetY(0);
        }
        state.SetIterationTime(pass / 1000.0);
    }
    std::vector<double> all = zooms;
    all.insert(all.end(), pans.begin(), pans.end());
    BenchSupport::reportSpread(state, "", all);
    BenchSupport::reportSpread(state, "zoom_", zooms);
    BenchSupport::reportSpread(state, "pan_", pans);
}

void visitEveryView(benchmark::State &state)
{
    Display display(BenchSupport::contentFolders().sample);
    if (!display.error().empty()) {
        state.SkipWithError(display.error().c_str());
        return;
    }
    BenchWindow &w = display.window();
    const qint64 rows = w.list().ListCount();
    size_t views = 0;
    std::vector<double> times;
    for (auto _ : state) {
        double pass = 0;
        for (qint64 row = 0; row < rows; ++row) {
            pass += timedMs([&] { w.list().setListIndex(row); });
            ListItem *item = w.selectedItem();
            if (!item)
                continue;
            for (qint64 view = 0; view < 4; ++view) {
                if (item->PictureIDs.value(view) == 0 || view == item->CurrPicture)
                    continue;
                item->CurrPicture = view;
                const double ms = timedMs([&] { w.loadCurrListItem(); });
                times.push_back(ms);
                pass += ms;
                ++views;
            }
        }
        state.SetIterationTime(pass / 1000.0);
    }
    state.counters["views_changed"] = double(views);
    state.counters["peak_mb"] = BenchSupport::peakResidentMegabytes();
    state.counters["rss_mb"] = BenchSupport::residentMegabytes();
    BenchSupport::reportSpread(state, "view_", times);
}

void BM_SelectEveryItem_Sample(benchmark::State &state)
{
    selectEveryItem(state, BenchSupport::contentFolders().sample, true);
}

void BM_SelectEveryItem_TenTimes(benchmark::State &state)
{
    selectEveryItem(state, BenchSupport::contentFolders().large, false);
}

void BM_ZoomPanRedraw_Sample(benchmark::State &state)
{
    zoomPanRedraw(state, BenchSupport::contentFolders().sample);
}

void BM_ZoomPanRedraw_TenTimes(benchmark::State &state)
{
    zoomPanRedraw(state, BenchSupport::contentFolders().large);
}

// Registered first: in a run of every case the peak it reports is its own.
BENCHMARK(visitEveryView)->Name("VisitEveryView/sample")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectEveryItem_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelectEveryItem_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZoomPanRedraw_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZoomPanRedraw_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

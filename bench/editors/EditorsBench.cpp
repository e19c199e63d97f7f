// The editors on the generated content, their windows shown on the offscreen
// screen (English):
//
//  - PointEditorOpen: opens the point editor on a point of the list, as the
//    edit command does (reset, which composes the four ear backgrounds, load,
//    show), until the window has painted (target: under 60 ms).
//  - PointEditorRedraw: on an open editor, zooms with the slider and pans by
//    dragging on the canvas, each step measured with its paint (target: 95th
//    percentile under 8 ms); zoom and pan also reported apart.
//
//   editors_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "editors/EarPreview.h"
#include "editors/EditorHost.h"
#include "editors/ModifyPointWindow.h"

#include "mainwindow/controls/EventCanvas.h"

#include "app/App.h"
#include "app/Databases.h"
#include "content/ItemListLoading.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class QuietHost : public EditorHost
{
public:
    void reloadList() override {}
    void selectPoint(const PointDescriptor &) override {}
    void selectProtocol(qint64, const QString &) override {}
    Composer::CompositionContext compositionContext() override { return {}; }
};

// A content set opened into the application object with its list loaded.
class Content
{
public:
    explicit Content(const QString &resources)
    {
        error_ = BenchSupport::useContent(resources, user_);
        if (!error_.empty())
            return;
        app().fontToUse = QStringLiteral("Liberation Sans Narrow");
        if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened()) {
            error_ = "the content databases could not be opened";
            return;
        }
        ItemListLoading::loadAllSections();
    }
    const std::string &error() const { return error_; }

    // The library points of the list, every `step`-th one.
    std::vector<ListItemPtr> points(size_t count) const
    {
        std::vector<ListItemPtr> all;
        for (const ListItemPtr &item : app().ListItems)
            if (item->kind() == ListItem::Kind::Point && !item->isCustom)
                all.push_back(item);
        std::vector<ListItemPtr> chosen;
        for (size_t i = 0; i < count && !all.empty(); ++i)
            chosen.push_back(all[(i * 7919) % all.size()]);
        return chosen;
    }

private:
    QTemporaryDir user_;
    std::string error_;
};

template <typename Step> double timed(Step &&step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void pointEditorOpen(benchmark::State &state, const QString &resources)
{
    Content content(resources);
    if (!content.error().empty()) {
        state.SkipWithError(content.error().c_str());
        return;
    }
    QuietHost host;
    ModifyPointWindow editor(host);
    const std::vector<ListItemPtr> points = content.points(20);
    // Once first: the ear backgrounds are decoded into the application's caches.
    editor.ResetValues();
    std::vector<double> times;
    for (auto _ : state) {
        double pass = 0;
        for (const ListItemPtr &point : points) {
            const double ms = timed([&] {
                editor.ResetValues();
                editor.loadListItem(*point);
                editor.show();
                editor.preview().canvas()->repaint();
            });
            times.push_back(ms);
            pass += ms;
            editor.hide();
        }
        state.SetIterationTime(pass / 1000.0);
    }
    BenchSupport::reportSpread(state, "", times);

    // Where the time goes: composing a bare background and a map's picture
    // (the latter when the map's points are first shown), and the first
    // reduced copy of a picture for drawing.
    std::vector<double> bare, map, reduce;
    for (int i = 0; i < 5; ++i) {
        EarBackgrounds cache;
        cache.prepare(app().ListItems, {});
        bare.push_back(timed([&] { cache.picture(EarBackgrounds::Surface::Anterior, false); }));
        map.push_back(timed([&] { cache.picture(EarBackgrounds::Surface::Anterior, true); }));
        reduce.push_back(timed([&] { cache.forDrawing(EarBackgrounds::Surface::Anterior, false, 427); }));
    }
    BenchSupport::reportSpread(state, "bare_", bare);
    BenchSupport::reportSpread(state, "map_", map);
    BenchSupport::reportSpread(state, "reduce_", reduce);
}

void pointEditorRedraw(benchmark::State &state)
{
    Content content(BenchSupport::contentFolders().sample);
    if (!content.error().empty()) {
        state.SkipWithError(content.error().c_str());
        return;
    }
    QuietHost host;
    ModifyPointWindow editor(host);
    editor.ResetValues();
    editor.loadListItem(*content.points(1).front());
    editor.show();
    QCoreApplication::processEvents();
    EarPreview &preview = editor.preview();
    preview.shiftKeyDown = [] { return false; };
    QSlider *slider = preview.zoomSlider();
    EventCanvas *canvas = preview.canvas();
    // The map's picture is composed when its points are first shown (measured
    // in PointEditorOpen as map_): not a redraw.
    preview.backgrounds().picture(preview.surface(), true);

    std::vector<double> zooms, pans;
    for (auto _ : state) {
        double pass = 0;
        for (bool allPoints : {false, true}) {
            if (preview.showAllPoints() != allPoints)
                preview.setShowAllPoints(allPoints);
            for (int zoom = 0; zoom <= 100; zoom += 4) {
                const double ms = timed([&] {
                    slider->setValue(zoom);
                    canvas->repaint();
                });
                zooms.push_back(ms);
                pass += ms;
                const QPoint centre = canvas->rect().center();
                preview.Canvas1_MouseDown(centre.x(), centre.y());
                for (int step = 1; step <= 8; ++step) {
                    const double pan = timed([&] {
                        preview.Canvas1_MouseDrag(centre.x() - 12 * step, centre.y() - 9 * step);
                        canvas->repaint();
                    });
                    pans.push_back(pan);
                    pass += pan;
                }
                preview.Canvas1_MouseUp(centre.x() - 96, centre.y() - 72);
            }
            preview.setCurrImageOffsetX(0);
            preview.setCurrImageOffsetY(0);
        }
        state.SetIterationTime(pass / 1000.0);
    }
    std::vector<double> all = zooms;
    all.insert(all.end(), pans.begin(), pans.end());
    BenchSupport::reportSpread(state, "", all);
    BenchSupport::reportSpread(state, "zoom_", zooms);
    BenchSupport::reportSpread(state, "pan_", pans);
}

BENCHMARK_CAPTURE(pointEditorOpen, sample, BenchSupport::contentFolders().sample)
    ->Name("PointEditorOpen/sample")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(pointEditorOpen, large, BenchSupport::contentFolders().large)
    ->Name("PointEditorOpen/ten_times")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(pointEditorRedraw)
    ->Name("PointEditorRedraw/sample")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

// The editors on the generated content, their windows shown on the offscreen
// screen (English):
//
//  - PointEditorOpen: opens the point editor on a point of the list, as the
//    edit command does (reset, which composes the four ear backgrounds, load,
//    show), until the window has painted (target: under 60 ms).
//  - PointEditorRedraw: on an open editor, zooms with the slider and pans by
//    dragging on the canvas, each step measured with its paint (target: 95th
//    percentile under 8 ms); zoom and pan also reported apart.
//  - ProtocolEditorOpen: opens the protocol editor on the content's largest
//    protocol, as the edit command does (reset with the library filled, load,
//    show), until it has painted (target: under 80 ms).
//  - ProtocolEditorRedraw: on that protocol, moves points out of the protocol
//    and back in by their icons (both lists rebuilt, the preview redrawn),
//    and steps the zoom (target: 95th percentile under 8 ms for each).
//
//   editors_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "editors/EarPreview.h"
#include "editors/EditorHost.h"
#include "editors/ModifyPointWindow.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "content/ItemListLoading.h"

#include <QApplication>
#include <QMouseEvent>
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
    void recordZoom(qint64) override {}
};

// A content set opened into the application object with its list loaded.
class Content
{
public:
    explicit Content(const QString &resources)
    {
        error_ = BenchSupport::openContent(resources, user_);
        if (error_.empty())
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

    // The protocol of the list with the most points.
    ListItemPtr largestProtocol() const
    {
        ListItemPtr best;
        size_t most = 0;
        for (const ListItemPtr &item : app().ListItems) {
            if (item->kind() != ListItem::Kind::Protocol)
                continue;
            const size_t points = item->getProtocolPoints().value_or(ListItemList()).size();
            if (points > most) {
                most = points;
                best = item;
            }
        }
        return best;
    }

private:
    QTemporaryDir user_;
    std::string error_;
};

using BenchSupport::timedMs;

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
            const double ms = timedMs([&] {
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
        bare.push_back(timedMs([&] { cache.picture(EarBackgrounds::Surface::Anterior, false); }));
        map.push_back(timedMs([&] { cache.picture(EarBackgrounds::Surface::Anterior, true); }));
        reduce.push_back(timedMs([&] { cache.forDrawing(EarBackgrounds::Surface::Anterior, false, 427); }));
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
                const double ms = timedMs([&] {
                    slider->setValue(zoom);
                    canvas->repaint();
                });
                zooms.push_back(ms);
                pass += ms;
                const QPoint centre = canvas->rect().center();
                preview.Canvas1_MouseDown(centre.x(), centre.y());
                for (int step = 1; step <= 8; ++step) {
                    const double pan = timedMs([&] {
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

void protocolEditorOpen(benchmark::State &state, const QString &resources)
{
    Content content(resources);
    if (!content.error().empty()) {
        state.SkipWithError(content.error().c_str());
        return;
    }
    const ListItemPtr protocol = content.largestProtocol();
    if (!protocol) {
        state.SkipWithError("the content has no protocol");
        return;
    }
    QuietHost host;
    ModifyProtocolWindow editor(host);
    editor.ResetValues();
    std::vector<double> times;
    for (auto _ : state) {
        double pass = 0;
        for (int i = 0; i < 10; ++i) {
            const double ms = timedMs([&] {
                editor.ResetValues();
                editor.loadListItem(*protocol);
                editor.show();
                editor.preview().canvas()->repaint();
            });
            times.push_back(ms);
            pass += ms;
            editor.hide();
        }
        state.SetIterationTime(pass / 1000.0);
    }
    state.counters["points"] = double(editor.library().ProtocolPoints.size());
    BenchSupport::reportSpread(state, "", times);
}

// A click on the icon of a row of one of the protocol editor's lists.
void clickIcon(ModifyProtocolWindow &editor, const char *list, qint64 row)
{
    auto *box = editor.findChild<ListBox *>(QString::fromLatin1(list));
    const QModelIndex index = box->model()->index(int(row), 0);
    box->scrollTo(index);
    const QRect cell = box->visualRect(index);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.x() + 10, cell.center().y()),
                      box->viewport()->mapToGlobal(QPointF(cell.x() + 10, cell.center().y())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, press.position(), press.globalPosition(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &release);
}

void protocolEditorRedraw(benchmark::State &state)
{
    Content content(BenchSupport::contentFolders().sample);
    if (!content.error().empty()) {
        state.SkipWithError(content.error().c_str());
        return;
    }
    QuietHost host;
    ModifyProtocolWindow editor(host);
    editor.ResetValues();
    editor.loadListItem(*content.largestProtocol());
    editor.show();
    QCoreApplication::processEvents();
    auto *library = editor.findChild<ListBox *>(QStringLiteral("LibraryListbox"));
    QSlider *slider = editor.preview().zoomSlider();
    EventCanvas *canvas = editor.preview().canvas();

    std::vector<double> moves, zooms;
    for (auto _ : state) {
        double pass = 0;
        for (int i = 0; i < 10; ++i) {
            // Out of the protocol, then back in from the library's row that now holds it.
            const QString name = editor.library().ProtocolPoints.front()->Name;
            const double out = timedMs([&] {
                clickIcon(editor, "IncludedPointsListbox", 0);
                canvas->repaint();
            });
            qint64 row = 0;
            while (row < library->ListCount() && library->Cell(row, 0) != name)
                ++row;
            if (row == library->ListCount()) {
                state.SkipWithError("the protocol's point is not in the library list");
                return;
            }
            const double in = timedMs([&] {
                clickIcon(editor, "LibraryListbox", row);
                canvas->repaint();
            });
            moves.push_back(out);
            moves.push_back(in);
            pass += out + in;
        }
        for (int zoom = 0; zoom <= 100; zoom += 5) {
            const double ms = timedMs([&] {
                slider->setValue(zoom);
                canvas->repaint();
            });
            zooms.push_back(ms);
            pass += ms;
        }
        state.SetIterationTime(pass / 1000.0);
    }
    BenchSupport::reportSpread(state, "move_", moves);
    BenchSupport::reportSpread(state, "zoom_", zooms);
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
BENCHMARK_CAPTURE(protocolEditorOpen, sample, BenchSupport::contentFolders().sample)
    ->Name("ProtocolEditorOpen/sample")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(protocolEditorOpen, large, BenchSupport::contentFolders().large)
    ->Name("ProtocolEditorOpen/ten_times")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(protocolEditorRedraw)
    ->Name("ProtocolEditorRedraw/sample")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

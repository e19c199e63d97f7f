// Composes every item of a generated content set in every view it has, wide
// and with points, as the main window does, and reports the median and the
// 95th percentile of one composition (target: 95th percentile under 12 ms).
// The first pass, which decodes the backgrounds and area pictures into the
// caches, is reported apart as cold_pass_ms.
//
//   composer_bench [--resources=<folder>] [--large-resources=<folder>] [benchmark options]
//
// The default folders are the build's sample content and its ten-times
// library (Resources-x10); a folder without content is skipped with a message.

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "composer/Composer.h"
#include "content/ItemListLoading.h"
#include "i18n/Strings.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One content set opened into the application object, in English.
class Content
{
public:
    explicit Content(const QString &folder)
    {
        error_ = BenchSupport::useContent(folder, user_);
        if (!error_.empty())
            return;
        App &application = app();
        application.fontToUse = QStringLiteral("Liberation Sans Narrow");
        if (!Databases::openForLanguage(application, QStringLiteral("English")).opened()) {
            error_ = "the content databases of " + folder.toStdString() + " could not be opened";
            return;
        }
        ItemListLoading::loadAllSections();
    }

    const std::string &error() const { return error_; }

    // Every non-header item with each view it has a picture for.
    std::vector<std::pair<ListItemPtr, qint64>> compositions() const
    {
        std::vector<std::pair<ListItemPtr, qint64>> result;
        for (const ListItemPtr &item : app().ListItems) {
            if (item->IsBold)
                continue;
            for (qint64 view = 0; view < 4; ++view)
                if (item->PictureIDs[view] != 0)
                    result.emplace_back(item, view);
        }
        return result;
    }

private:
    QTemporaryDir user_;
    std::string error_;
};

void composeEveryItem(benchmark::State &state, const QString &folder)
{
    Log::Sink previous = Log::setSink([](const QString &) {}); // the picture store's lines
    Content content(folder);
    if (!content.error().empty()) {
        Log::setSink(previous);
        state.SkipWithError(content.error().c_str());
        return;
    }
    const auto compositions = content.compositions();
    using Clock = std::chrono::steady_clock;
    const auto composeOne = [](const std::pair<ListItemPtr, qint64> &entry) {
        entry.first->CurrPicture = entry.second;
        const auto start = Clock::now();
        Picture picture = Composer::GetPicture(*entry.first, true, true, true);
        benchmark::DoNotOptimize(picture);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return std::pair<double, bool>(ms, picture.isNull());
    };

    double coldPass = 0;
    for (const auto &entry : compositions)
        coldPass += composeOne(entry).first;

    std::vector<double> times;
    size_t failed = 0;
    for (auto _ : state) {
        double pass = 0;
        for (const auto &entry : compositions) {
            const auto [ms, isNull] = composeOne(entry);
            times.push_back(ms);
            pass += ms;
            failed += isNull ? 1 : 0;
        }
        state.SetIterationTime(pass / 1000.0);
    }
    Log::setSink(previous);

    state.counters["compositions"] = double(compositions.size());
    BenchSupport::reportSpread(state, "", times);
    state.counters["cold_pass_ms"] = coldPass;
    state.counters["failed"] = double(failed);
}

void BM_ComposeEveryItem_Sample(benchmark::State &state)
{
    composeEveryItem(state, BenchSupport::contentFolders().sample);
}

void BM_ComposeEveryItem_TenTimes(benchmark::State &state)
{
    composeEveryItem(state, BenchSupport::contentFolders().large);
}

BENCHMARK(BM_ComposeEveryItem_Sample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComposeEveryItem_TenTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

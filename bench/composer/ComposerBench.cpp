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

QString sampleResources = QStringLiteral(VINTORAL_RESOURCES_DIR);
QString largeResources = QStringLiteral(COMPOSER_BENCH_LARGE_RESOURCES);

// One content set opened into an application object, in English.
class Content
{
public:
    explicit Content(const QString &folder) : folder_(folder)
    {
        if (!QFile::exists(folder + QStringLiteral("/tu.dat"))) {
            error_ = "no generated content in " + folder.toStdString();
            return;
        }
        QFile langFile(folder + QStringLiteral("/lang.dat"));
        QHash<QString, Strings::Dictionary> tables;
        if (!langFile.open(QIODevice::ReadOnly) || !Strings::parseLanguageFile(langFile.readAll(), tables)) {
            error_ = "no readable lang.dat in " + folder.toStdString();
            return;
        }
        Strings::setTables(tables);
        const QString password = Settings::load(folder, QString()).databasePassword();
        application_.fontToUse = QStringLiteral("Liberation Sans Narrow");
        application_.currLang = QStringLiteral("English");
        const Databases::LanguageFiles files = Databases::filesForLanguage(application_.currLang);
        if (!open(application_.txtDB, files.text, password) || !open(application_.imgDB, "hinh.dat", password) ||
            !open(application_.imgDBLocalized, files.pictures, password) ||
            !open(application_.imgLocDB, "imgloc.dat", password))
            return;
        application_.customDataDB = Database(user_.filePath(QStringLiteral("custom.db")));
        if (!application_.customDataDB.createDatabaseFile()) {
            error_ = "cannot create a custom-data database";
            return;
        }
        for (const char *statement : Databases::CustomTableStatements)
            application_.customDataDB.execute(Sql::trusted(statement));
        ItemListLoading::loadAllSections();
    }
    ~Content() { Strings::setTables({}); }

    const std::string &error() const { return error_; }

    // Every non-header item with each view it has a picture for.
    std::vector<std::pair<ListItemPtr, qint64>> compositions() const
    {
        std::vector<std::pair<ListItemPtr, qint64>> result;
        for (const ListItemPtr &item : application_.ListItems) {
            if (item->IsBold)
                continue;
            for (qint64 view = 0; view < 4; ++view)
                if (item->PictureIDs[view] != 0)
                    result.emplace_back(item, view);
        }
        return result;
    }

private:
    bool open(Database &db, const QString &file, const QString &password)
    {
        db = Database(folder_ + QChar(u'/') + file, password);
        if (db.connect())
            return true;
        error_ = "cannot open " + file.toStdString() + ": " + db.errorMessage().toStdString();
        return false;
    }

    QString folder_;
    QTemporaryDir user_;
    App application_;
    std::string error_;
};

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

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
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p95_ms"] = percentile(times, 0.95);
    state.counters["max_ms"] = percentile(times, 1.0);
    state.counters["cold_pass_ms"] = coldPass;
    state.counters["failed"] = double(failed);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--resources=", 12) == 0)
            sampleResources = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--large-resources=", 18) == 0)
            largeResources = QString::fromLocal8Bit(argv[i] + 18);
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(count, args.data());

    benchmark::RegisterBenchmark("ComposeEveryItem/sample", composeEveryItem, sampleResources)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("ComposeEveryItem/tenTimes", composeEveryItem, largeResources)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Measures what checking every page of the user's own stores costs as they
// open, on large stores (10,000 own points, 1,000 own protocols of 8 points
// each, 5,000 notes), against what opening them costs anyway: the key
// derivation and probe of Database::connect, which every start pays for
// every database.
//
//  - Connect: Database::connect alone (key derivation and probe).
//  - QuickCheck: Database::checkPages (SQLite's quick check), which the
//    program runs on each user store as it opens.
//  - IntegrityCheck: SQLite's full integrity check, for comparison.
//  - OpenSet: the opening of all seven databases, as the loading phase runs
//    it (content side by side with the user's stores), with the small stores
//    of a first start, with the large ones, and with the large ones opened
//    ahead during the splash screen's wait, as a start opens them.
// Target: with the stores opened ahead, the loading phase's opening takes no
// longer with the large stores than with those of a first start (the check
// itself costs about as much per 10 MB of store as one key derivation).
// Each check runs on a connection opened for it, so it reads the file, not
// pages an earlier check left in the connection's cache (the system's file
// cache is warm, as on any start after the first).
//
//   user_stores_bench [--resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "app/Databases.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int OwnPoints = 10000;
constexpr int OwnProtocols = 1000;
constexpr int PointsPerProtocol = 8;
constexpr int Notes = 5000;
// The splash screen's fixed wait before the loading phase.
constexpr int SplashWaitMs = 2000;

// Words of varying length, the same on every run.
QString words(quint32 &seed, int characters)
{
    static const char *const vocabulary[] = {"ear",      "point",  "lobe",   "helix", "anxiety", "treatment", "needle",
                                             "pressure", "tragus", "concha", "sleep", "relief",  "emotional", "balance",
                                             "insomnia", "the",    "and",    "with",  "for",     "gently"};
    QString text;
    while (text.size() < characters) {
        seed = seed * 1103515245u + 12345u;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1String(vocabulary[(seed >> 16) % 20]);
    }
    return text;
}

struct Stores
{
    std::unique_ptr<QTemporaryDir> user;
    QString folder;
    std::string error;
};

// The user's two stores as the program creates them, filled when `large`.
Stores makeStores(bool large)
{
    Stores stores;
    stores.user = std::make_unique<QTemporaryDir>();
    if (std::string missing = BenchSupport::useContent(BenchSupport::contentFolders().sample, *stores.user);
        !missing.empty()) {
        stores.error = missing;
        return stores;
    }
    stores.folder = Folders::userFolder();
    Databases::DatabaseSet set;
    if (!Databases::openSet(QStringLiteral("English"), BenchSupport::contentFolders().sample, stores.folder,
                            Settings::current().databasePassword(), set)
             .opened()) {
        stores.error = "the user's stores could not be created";
        return stores;
    }
    if (!large)
        return stores;
    quint32 seed = 7;
    Database &custom = set.customDataDB;
    bool ok = custom.execute("BEGIN TRANSACTION");
    for (int i = 0; ok && i < OwnPoints; ++i) {
        ok = custom.execute("INSERT INTO PointInfoCustom (name, description, tcm, aka, emotions, point_type, "
                            "is_posterior, x_coord, y_coord) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {QStringLiteral("Own point %1").arg(i), words(seed, 400), words(seed, 150), words(seed, 40),
                             words(seed, 60), QString::number(1 + i % 3), QString::number(i % 2),
                             QString::number(100 + i % 700), QString::number(100 + i % 900)});
    }
    for (int p = 1; ok && p <= OwnProtocols; ++p) {
        ok = custom.execute("INSERT INTO ProtocolInfoCustom (ant_background_id, post_background_id, name, "
                            "description, causes, treatment, complications) VALUES (1, 2, ?, ?, ?, ?, ?)",
                            {QStringLiteral("Own protocol %1").arg(p), words(seed, 300), words(seed, 200),
                             words(seed, 300), words(seed, 150)});
        for (int k = 0; ok && k < PointsPerProtocol; ++k)
            ok = custom.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isSecondary, isCustom) "
                                "VALUES (?, ?, ?, ?)",
                                {p, 1 + (p * 31 + k * 7) % OwnPoints, k % 2, k % 3 == 0 ? 1 : 0});
    }
    ok = ok && custom.commit();
    for (int n = 0; ok && n < Notes; ++n)
        ok = set.notesDB.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)",
                                 {QStringLiteral("POINTS"), 1 + n, words(seed, 500)});
    ok = ok && set.notesDB.commit();
    if (!ok)
        stores.error = "the user's stores could not be filled";
    return stores;
}

const Stores &largeStores()
{
    static const Stores stores = makeStores(true);
    return stores;
}

const Stores &smallStores()
{
    static const Stores stores = makeStores(false);
    return stores;
}

QString storeFile(const Stores &stores, benchmark::State &state)
{
    const bool custom = state.range(0) == 0;
    state.SetLabel(custom ? "custom.db" : "notes.db");
    return stores.folder + (custom ? QStringLiteral("/custom.db") : QStringLiteral("/notes.db"));
}

// Times `step` on a new connection to the store, made for each iteration and
// connected before the timing starts when `connectFirst`.
template <typename Step> void timeOnNewConnection(benchmark::State &state, bool connectFirst, Step &&step)
{
    const Stores &stores = largeStores();
    if (!stores.error.empty()) {
        state.SkipWithError(stores.error.c_str());
        return;
    }
    const QString file = storeFile(stores, state);
    std::vector<double> times;
    for (auto _ : state) {
        Database db(file, Settings::current().databasePassword());
        if (connectFirst && !db.connect()) {
            state.SkipWithError("the store does not open");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const bool ok = step(db);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!ok) {
            state.SkipWithError("the step failed");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["file_mb"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    BenchSupport::reportSpread(state, "", times);
}

void BM_Connect(benchmark::State &state)
{
    timeOnNewConnection(state, false, [](Database &db) { return db.connect(); });
}

void BM_QuickCheck(benchmark::State &state)
{
    timeOnNewConnection(state, true, [](Database &db) { return db.checkPages(); });
}

void BM_IntegrityCheck(benchmark::State &state)
{
    timeOnNewConnection(state, true, [](Database &db) {
        const std::optional<RecordSet> verdict = db.select("PRAGMA integrity_check(1)");
        return verdict && !verdict->eof() && verdict->idxField(0).stringValue() == QLatin1String("ok");
    });
}

// The seven databases opened as the loading phase opens them: 0 with the
// stores of a first start, 1 with the large ones (as a language change opens
// them), 2 with the large ones opened ahead while the splash screen waits (as
// the first loading phase of a start finds them).
void BM_OpenSet(benchmark::State &state)
{
    const bool large = state.range(0) >= 1;
    const bool openedAhead = state.range(0) == 2;
    const Stores &stores = large ? largeStores() : smallStores();
    if (!stores.error.empty()) {
        state.SkipWithError(stores.error.c_str());
        return;
    }
    state.SetLabel(openedAhead ? "large stores opened ahead" : large ? "large stores" : "first-start stores");
    std::vector<double> times;
    for (auto _ : state) {
        if (openedAhead) {
            state.PauseTiming();
            Databases::openUserStoresAhead(stores.folder, Settings::current().databasePassword());
            std::this_thread::sleep_for(std::chrono::milliseconds(SplashWaitMs));
            state.ResumeTiming();
        }
        Databases::DatabaseSet set;
        QElapsedTimer timer;
        timer.start();
        const bool ok = Databases::openSet(QStringLiteral("English"), BenchSupport::contentFolders().sample,
                                           stores.folder, Settings::current().databasePassword(), set)
                            .opened();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!ok) {
            state.SkipWithError("the set does not open");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    BenchSupport::reportSpread(state, "", times);
}

BENCHMARK(BM_Connect)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuickCheck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IntegrityCheck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenSet)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}

/*
 * Records when each run starts and stops in an encrypted SQLite store and posts the finished runs
 * to the web service, deleting them once it answers OK. startUsageStats keeps the folder name that
 * the later store operations use, so it comes before finishUsageStats. The closing is a chain of
 * callbacks: write the stop, read the finished runs, probe the connection, post, delete. The flag
 * finishing_ holds the chain together: while it is set a busy store is tried again, and endClosing
 * clears it and reports once, whether the chain or the timer gets there first.
 */
#include "UsageStats.h"

#include "online/ConnectionCheck.h"
#include "online/KestovaWS.h"
#include "platform/Folders.h"
#include "platform/Guarded.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

UsageStats::UsageStats(WebServiceClient &client, ConnectionChecker &connection, Environment environment,
                       QObject *parent)
    : QObject(parent), client_(client), connection_(connection), environment_(std::move(environment))
{
    closingBound_.setSingleShot(true);
    // The bound ends the waiting, not a request already under way. A late OK can still delete the
    // sent runs; the endClosing after it finds finishing_ cleared and does nothing.
    connect(&closingBound_, &QTimer::timeout, this, [this] {
        Log::debug(QStringLiteral("Usage statistics: the closing reached its bound; what was not acknowledged "
                                  "stays for the next time"));
        endClosing();
    });
}

qint64 UsageStats::now() const
{
    return environment_.now ? environment_.now() : QDateTime::currentSecsSinceEpoch();
}

QString UsageStats::statsFile(const QString &appName) const
{
    return environment_.applicationData + QLatin1Char('/') + appName + QLatin1Char('/') + QLatin1String(FileName);
}

// The network steps run one after another, so their time-outs add up: the defaults give 3000 +
// 30000 + 15000 = 48000 ms. Waiting for a busy store uses up the same time.
int UsageStats::closingBoundMs(const WebServiceConfig &config)
{
    return config.probeTimeoutMs + config.handshakeTimeoutMs + config.requestTimeoutMs;
}

void UsageStats::startUsageStats(const QString &appName)
{
    // Set first, because writeTime opens the store by this name.
    myAppName = appName;
    saveTime(QStringLiteral("start"), now());
}

void UsageStats::finishUsageStats(const QString &id, int boundMs, std::function<void()> done)
{
    // Taken once, before any waiting: however often a busy store is tried again, the recorded stop
    // is the moment the closing began.
    const qint64 stop = now();
    licenseID = id;
    // Set before the first try: openStatsDB chooses the short busy wait by it, and whenStoreFree
    // tries again only while it is set.
    finishing_ = true;
    busyLogged_ = false;
    closingDone_ = std::move(done);
    closingBound_.start(std::max(boundMs, 0));
    whenStoreFree([this, stop] { return writeTime(QStringLiteral("stop"), stop); },
                  [this](StoreResult) {
                      // The result of writing the stop is not looked at: even if that failed, runs
                      // finished earlier can still be uploaded. Without an identifier the closing
                      // ends here and the finished runs stay in the store.
                      if (licenseID.isEmpty()) {
                          endClosing();
                          return;
                      }
                      // Shared, because the reading and the step after it are separate closures
                      // that may wait in a timer and be copied. Both must see the same list and
                      // the same id after finishUsageStats has returned.
                      auto runs = std::make_shared<Runs>();
                      auto lastSentID = std::make_shared<qint64>(0);
                      whenStoreFree([this, runs, lastSentID] { return readFinishedRuns(*runs, *lastSentID); },
                                    [this, runs, lastSentID](StoreResult read) {
                                        if (read != StoreResult::Done) {
                                            endClosing();
                                            return;
                                        }
                                        upload(std::move(*runs), *lastSentID, [this](bool) { endClosing(); });
                                    });
                  });
}

// Makes the attempt at once; a result other than Busy goes to `next` within the same call. Outside
// a closing Busy is passed on too, so there is one try only. While closing, a round takes up to
// about 150 ms: 50 ms waiting inside the database and 100 ms of pause, during which the event loop
// keeps running.
void UsageStats::whenStoreFree(std::function<StoreResult()> attempt, std::function<void(StoreResult)> next)
{
    const StoreResult result = attempt();
    if (result != StoreResult::Busy || !finishing_) {
        next(result);
        return;
    }
    if (!busyLogged_) {
        busyLogged_ = true;
        Log::debug(QStringLiteral("Usage statistics: another program holds the store; it is tried again until the "
                                  "closing's bound"));
    }
    // If the closing ends during the pause the chain stops here and `next` is not called;
    // endClosing has already seen to the caller by then.
    QTimer::singleShot(ClosingRetryMs, this, [this, attempt = std::move(attempt), next = std::move(next)] {
        if (finishing_)
            guarded("usage statistics", [&] { whenStoreFree(attempt, next); });
    });
}

void UsageStats::endClosing()
{
    if (!finishing_)
        return;
    // Cleared before anything else, so that a pending retry gives up and a second call returns at
    // the top. The callback is moved out below for the same reason: it can run once only.
    finishing_ = false;
    closingBound_.stop();
    // Always from the event loop, never from within finishUsageStats.
    if (std::function<void()> done = std::exchange(closingDone_, {}))
        QTimer::singleShot(0, this, [done] { guarded("usage statistics", done); });
}

// On success the connection stays open and the caller closes it. There are three ways through: no
// file yet, so one is made with its table; a file that is no database, which is set aside and
// replaced; a readable store, whose table definition is compared with CreateStatement.
bool UsageStats::openStatsDB(const QString &appName)
{
    // Without a folder name the store would land in the data folder itself.
    if (appName.trimmed().isEmpty())
        return false;
    const QString folder = environment_.applicationData + QLatin1Char('/') + appName;
    if (!Folders::ensureFolder(folder))
        return false;
    const QString file = statsFile(appName);
    statsDB.close();
    statsDB.setDatabaseFile(file);
    statsDB.setEncryptionKey(environment_.databasePassword);
    statsDB.setAutoCommit(true);
    // While closing, a busy store is tried again from the event loop instead.
    statsDB.setBusyTimeout(finishing_ ? ClosingBusyWaitMs : Database::BusyTimeoutMs);

    if (!QFileInfo::exists(file)) {
        if (!statsDB.createDatabaseFile())
            return false;
        return statsDB.execute(CreateStatement);
    }
    if (!statsDB.connect()) {
        // Only an error about the content itself leads to a new store. One that is busy or fails
        // for another reason is left in place, since it may hold good runs.
        if (!statsDB.errorMeansNotADatabase()) {
            if (!statsDB.errorMeansBusy())
                Log::debug(QStringLiteral("Usage statistics: the store cannot be opened: ") + statsDB.errorMessage());
            return false;
        }
        // A damaged or foreign file would switch the statistics off for good:
        // it is kept aside and a new store takes its place.
        const QString detail = statsDB.errorMessage();
        const QString aside = Folders::setAsideDamaged(file);
        if (aside.isEmpty()) {
            Log::debug(QStringLiteral("Usage statistics: %1 holds no store we can read (%2) and cannot be set aside")
                           .arg(file, detail));
            return false;
        }
        Log::debug(QStringLiteral("Usage statistics: %1 holds no store we can read (%2); it is kept as %3 and a new "
                                  "one is made")
                       .arg(file, detail, aside));
        if (!statsDB.createDatabaseFile())
            return false;
        return statsDB.execute(CreateStatement);
    }
    // SQLite keeps the text of the CREATE statement in sqlite_master, and that text is compared,
    // ignoring case. A changed blank is therefore already another definition: editing
    // CreateStatement drops the table, and the runs in it, from existing stores.
    bool found = false;
    bool current = false;
    if (std::optional<RecordSet> schema =
            statsDB.select("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           {QStringLiteral("stats")})) {
        for (RecordSet &rows = *schema; !rows.eof(); rows.moveNext()) {
            found = true;
            current = rows.field(QStringLiteral("sql"))
                          .stringValue()
                          .compare(QLatin1String(CreateStatement), Qt::CaseInsensitive) == 0;
        }
    }
    if (found && current)
        return true;
    if (found) {
        Log::debug(QStringLiteral("Usage statistics: replacing a stats table of another definition"));
        statsDB.execute("DROP TABLE stats");
    }
    // Also reached when the query above failed. If the table exists after all, this statement
    // fails, the store counts as not ready and its rows stay.
    return statsDB.execute(CreateStatement);
}

void UsageStats::closeStatsDB()
{
    statsDB.close();
}

void UsageStats::saveTime(const QString &kind, qint64 seconds)
{
    writeTime(kind, seconds);
}

UsageStats::StoreResult UsageStats::writeTime(const QString &kind, qint64 seconds)
{
    if (!openStatsDB(myAppName))
        return statsDB.errorMeansBusy() ? StoreResult::Busy : StoreResult::Failed;
    const QString moment = momentText(seconds);
    bool written = false;
    if (kind == QLatin1String("start")) {
        // A run without a stop never reached its end: it is not uploaded.
        statsDB.execute("DELETE FROM stats WHERE stop IS NULL OR stop = ''");
        written = statsDB.execute("INSERT INTO stats (start) VALUES (?)", {moment});
    } else {
        // Closes the open row, which the start of the run left as the only one. When no row is
        // open the UPDATE changes nothing, which SQLite does not treat as an error.
        written = statsDB.execute("UPDATE stats SET stop = ? WHERE stop IS NULL OR stop = ''", {moment});
    }
    // Asked before the store is closed, so that the answer is about the statement just run.
    const bool busy = !written && statsDB.errorMeansBusy();
    closeStatsDB();
    return written ? StoreResult::Done : busy ? StoreResult::Busy : StoreResult::Failed;
}

// A single try without whenStoreFree: a busy store gives false at once. licenseID is set by
// finishUsageStats alone, so before that call the answer is false as well.
void UsageStats::sendStats(std::function<void(bool acknowledged)> done)
{
    auto finish = [done](bool acknowledged) {
        if (done)
            done(acknowledged);
    };
    Runs runs;
    qint64 lastSentID = 0;
    if (licenseID.isEmpty() || readFinishedRuns(runs, lastSentID) != StoreResult::Done) {
        finish(false);
        return;
    }
    upload(std::move(runs), lastSentID, finish);
}

UsageStats::StoreResult UsageStats::readFinishedRuns(Runs &runs, qint64 &lastSentID)
{
    // Emptied at each call, because a retry fills the same list again.
    runs.clear();
    lastSentID = 0;
    if (!openStatsDB(myAppName))
        return statsDB.errorMeansBusy() ? StoreResult::Busy : StoreResult::Failed;
    // Read while the store is open anyway: this runs as the program closes,
    // so no run finishes during the probe.
    const std::optional<RecordSet> rows =
        statsDB.select("SELECT id, start, stop FROM stats WHERE stop IS NOT NULL ORDER BY id");
    const bool busy = !rows && statsDB.errorMeansBusy();
    closeStatsDB();
    if (busy)
        return StoreResult::Busy;
    if (rows) {
        for (RecordSet row = *rows; !row.eof(); row.moveNext()) {
            runs.emplace_back(row.field(QStringLiteral("start")).stringValue(),
                              row.field(QStringLiteral("stop")).stringValue());
            // The highest id read marks how far a later deletion may go: rows 4, 5 and 7 give 7.
            // With no rows it stays 0, which matches nothing, as the ids SQLite hands out here
            // begin at 1.
            lastSentID = std::max(lastSentID, row.field(QStringLiteral("id")).integerValue());
        }
    }
    return StoreResult::Done;
}

void UsageStats::upload(Runs runs, qint64 lastSentID, std::function<void(bool acknowledged)> finish)
{
    connection_.checkConnection([this, finish, runs = std::move(runs), lastSentID](bool reachable) {
        if (!reachable) {
            finish(false);
            return;
        }
        KestovaWS::FormFields fields;
        fields.insert(QStringLiteral("licenseID"), licenseID);
        fields.insert(QStringLiteral("statsData"), statsData(statsText(runs)));
        client_.performWSRequest(QStringLiteral("sendUsageStats"), fields,
                                 [this, finish, lastSentID](const QString &reply) {
                                     if (!KestovaWS::sameText(reply, QStringLiteral("OK"))) {
                                         finish(false);
                                         return;
                                     }
                                     // `finish` gets true whatever became of the deletion: it
                                     // tells that the service said OK, not that the store was
                                     // cleaned up.
                                     whenStoreFree([this, lastSentID] { return deleteSentRuns(lastSentID); },
                                                   [finish](StoreResult) { finish(true); });
                                 });
    });
}

// Comparing ids is enough because AUTOINCREMENT does not hand out an id again: a run added to the
// table after the reading has a higher one than `lastSentID`.
UsageStats::StoreResult UsageStats::deleteSentRuns(qint64 lastSentID)
{
    if (!openStatsDB(myAppName))
        return statsDB.errorMeansBusy() ? StoreResult::Busy : StoreResult::Failed;
    // Only what was uploaded goes; a run recorded meanwhile stays.
    const bool deleted = statsDB.execute("DELETE FROM stats WHERE stop IS NOT NULL AND id <= ?", {lastSentID});
    const bool busy = !deleted && statsDB.errorMeansBusy();
    closeStatsDB();
    return deleted ? StoreResult::Done : busy ? StoreResult::Busy : StoreResult::Failed;
}

QString UsageStats::momentText(qint64 seconds)
{
    // A clock set before 1970 gives "0", so the text never carries a sign.
    return QString::number(std::max<qint64>(seconds, 0));
}

QString UsageStats::statsText(const std::vector<std::pair<QString, QString>> &runs)
{
    // The runs 100 to 160 and 200 to 260 become "100|160&200|260&". The last "&" stays, and no
    // runs give an empty text.
    QString text;
    for (const auto &[start, stop] : runs)
        text += start + QLatin1Char('|') + stop + QLatin1Char('&');
    return text;
}

QString UsageStats::statsData(const QString &text)
{
    const QString encoded = QString::fromLatin1(text.toUtf8().toBase64());
    QStringList lines;
    // Qt delivers the Base64 text as one piece, so it is cut here: 100 bytes give 136 characters,
    // a line of 76 and one of 60. The last line gets no line end.
    for (qsizetype at = 0; at < encoded.size(); at += Base64LineLength)
        lines.append(encoded.mid(at, Base64LineLength));
    return lines.join(QLatin1Char('\n'));
}

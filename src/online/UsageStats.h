#pragma once

#include "platform/Database.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

class ConnectionChecker;
class WebServiceClient;
struct WebServiceConfig;

// The usage statistics: when each run of the program starts and stops, kept
// in "stat.dat" (an encrypted SQLite file beside the user's other databases)
// and uploaded as the main window closes. Only an installation with an
// identifier records anything; the caller checks that. The store is opened at
// the start of each operation and closed at its end. A store that holds no
// database we can read is set aside as "stat.dat.damaged" and a new one made.
class UsageStats : public QObject
{
    Q_OBJECT

public:
    struct Environment
    {
        QString applicationData;     // the platform's per-user application-data folder
        QString databasePassword;    // the shared database password
        std::function<qint64()> now; // POSIX seconds; empty: the system clock
    };

    static constexpr const char *CreateStatement =
        "CREATE TABLE stats (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, start text, stop text)";
    static constexpr const char *FileName = "stat.dat";
    static constexpr int Base64LineLength = 76;

    UsageStats(WebServiceClient &client, ConnectionChecker &connection, Environment environment,
               QObject *parent = nullptr);

    // Keeps the folder name, then records the start of this run.
    void startUsageStats(const QString &appName);
    // The closing: records the stop of this run, then uploads the finished
    // runs, all within `boundMs` from now. A store that another program holds
    // is tried again until then. Returns at once; `done` follows from the
    // event loop when the upload has ended or the bound has passed (what was
    // not acknowledged stays for the next time).
    void finishUsageStats(const QString &id, int boundMs, std::function<void()> done = {});
    bool isFinishing() const { return finishing_; }
    // The bound of the closing: the connectivity probe, the handshake and the
    // request, each at its time-out.
    static int closingBoundMs(const WebServiceConfig &config);
    // While closing, a busy store is waited for this long per try, and tried
    // again this long after.
    static constexpr int ClosingBusyWaitMs = 50;
    static constexpr int ClosingRetryMs = 100;

    // Opens or creates the store and replaces a `stats` table of another
    // definition; true when the store is ready.
    bool openStatsDB(const QString &appName);
    // One run edge: "start" drops runs that never stopped and opens a new
    // one; "stop" closes the open run.
    void saveTime(const QString &kind, qint64 seconds);
    void closeStatsDB();
    // Uploads the finished runs when the service can be reached; an "OK"
    // reply deletes them. `done` gets whether the service acknowledged.
    void sendStats(std::function<void(bool acknowledged)> done = {});

    QString statsFile(const QString &appName) const;
    qint64 now() const;

    // ---- pure rules ----
    // Whole seconds as plain decimal digits.
    static QString momentText(qint64 seconds);
    // "S1|E1&S2|E2&" for the finished runs (start, stop).
    static QString statsText(const std::vector<std::pair<QString, QString>> &runs);
    // Base64 of the text's UTF-8 bytes in lines of 76 characters joined by "\n".
    static QString statsData(const QString &text);

private:
    using Runs = std::vector<std::pair<QString, QString>>;
    enum class StoreResult { Done, Busy, Failed };
    StoreResult writeTime(const QString &kind, qint64 seconds);
    StoreResult readFinishedRuns(Runs &runs, qint64 &lastSentID);
    StoreResult deleteSentRuns(qint64 lastSentID);
    void upload(Runs runs, qint64 lastSentID, std::function<void(bool acknowledged)> finish);
    // While closing, `attempt` is made again after a short pause as long as
    // the store is busy (until the closing's bound); then `next` gets the result.
    void whenStoreFree(std::function<StoreResult()> attempt, std::function<void(StoreResult)> next);
    void endClosing();

    WebServiceClient &client_;
    ConnectionChecker &connection_;
    Environment environment_;
    Database statsDB;
    QString myAppName;
    QString licenseID;
    bool finishing_ = false;
    bool busyLogged_ = false;
    QTimer closingBound_;
    std::function<void()> closingDone_;
};

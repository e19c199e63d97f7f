#pragma once

#include "online/ConnectionCheck.h"
#include "online/FileDigest.h"
#include "online/WebServiceConfig.h"

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class App;
class DownloaderThread;
enum class VersionInHand;
class UpdateCheck;
class UpdateChecks;
class UpdaterInterface;
class UsageStats;
class VemloWindow;
class WebServiceClient;
struct Window1Links;

// What the online services need of the program, as values and small
// functions, so that tests can run them without the application object or
// the main window.
struct OnlineEnvironment
{
    WebServiceConfig config;
    VersionNumber version;    // the running program's
    QString applicationData;  // the platform's per-user data folder (the statistics' folder is below it)
    QString userFolder;       // the per-user folder: update downloads and "latestMD5Sum.txt"
    QString databasePassword; // the shared database password
    QString installationID;   // empty: no statistics, no advertisements
    ConnectionChecker::Section connectionSection;         // App.connectionCheckCriticalSection
    ConnectionChecker::Section versionCheckSection;       // App.LatestVersionCheckCriticalSection
    bool *isShuttingDownToInstallUpgrade = nullptr;       // App's flag; empty: one of the services' own
    ConnectionChecker::Ticks ticks;                       // empty: the system's tick counter
    std::function<qint64()> posixNow;                     // empty: the system clock
    std::function<QDateTime()> clock;                     // empty: the system clock
    std::function<QString()> currentLanguage;             // App.currLang
    std::function<void(const QString &)> statusMessage;   // Window1.setStatusMessage
    std::function<UpdaterInterface *()> progressReceiver; // the main window
    std::function<void()> quit;                           // the orderly quit: closing the main window
    std::function<void()> endProcess;                     // App.shutdown; empty: QCoreApplication::exit(0)
    std::function<QRect()> mainScreen;                    // empty: the primary screen
    FileDigest::Function digest;                          // empty: the MD5 of the installer
};

// The program's online services: the web-service client, the connectivity
// check, the usage statistics, the update check with its window, the update
// download and installation offer, and the advertisement window. One
// instance per run, made by connectOnlineServices; everything runs on the
// GUI thread. Once the main window closes, nothing of ours opens a window or
// a message any more: checks and replies under way are dropped and a download
// is cancelled. The statistics' upload still ends within its own time-outs,
// with every window hidden, before the process ends.
class OnlineServices : public QObject
{
    Q_OBJECT

public:
    explicit OnlineServices(OnlineEnvironment environment, QObject *parent = nullptr);
    ~OnlineServices() override;

    const OnlineEnvironment &environment() const { return environment_; }
    WebServiceClient &client() { return *client_; }
    ConnectionChecker &connection() { return *connection_; }
    UsageStats &usageStats() { return *usageStats_; }
    UpdateChecks &updateChecks() { return *updateChecks_; }
    DownloaderThread &downloader() { return *downloader_; }
    // The windows, created hidden on first use.
    UpdateCheck &updateCheckWindow();
    VemloWindow &vemloWindow();

    // ---- the main window's entries ----
    // Timer1's action, 2 s after the first activation: the ready installer
    // is offered, else the automatic check runs.
    void Timer1_Action();
    // File > Check For Updates (always handled). The window shows at once;
    // its check starts once no waiting installer was offered.
    bool _FileCheckForUpdates_Action();
    // DownloadUpdateProgress's action: the progress line, the failure
    // message, or the installation offer.
    void DownloadUpdateProgress_Action(qint64 total, qint64 received);
    // Both do nothing while the installation has no identifier (the
    // closing, which the second begins, still begins).
    void startUsageStats(const QString &appName);
    void finishUsageStats(const QString &installationID);
    // App.shutdown, as the main window's closing ends: the process ends now,
    // or when the statistics' upload has ended.
    void shutdown();

    // The main window is closing: what is under way is dropped, nothing new starts.
    void beginClosing();
    bool isClosing() const { return closing_; }
    // The statistics' upload of the closing is still under way.
    bool isFinishingStatistics() const;
    // How long a later start waits for a closing run to end: the bound of the
    // statistics' closing and a margin for the rest of it.
    static int endingRunWaitMs();

    // ---- the steps they take ----
    // Calls `done` with true when a waiting installer was offered. Its digest
    // is computed off the GUI thread; `done` runs within the call when there
    // is nothing to hash. `mayAsk`, when given, is asked once the digest is
    // known: false means the caller no longer wants the question (the user
    // closed the window that waited for it), and `done` hears false.
    void CheckForReadyInstaller(std::function<void(bool asked)> done, std::function<bool()> mayAsk = {});
    void DownloadNewVersion(const QString &newVersion, const QString &replyField2, const QString &downloadURL,
                            const QString &replyField3, const QString &expectedMD5);
    QDateTime downloadStartTime() const { return downloadStartTime_; }

    // Fills the main window's entries for the online services.
    void connectTo(Window1Links &links);

signals:
    void closingStarted();

private:
    // One caller's ready-installer check.
    struct ReadyCheckRequest
    {
        std::function<void(bool asked)> done;
        std::function<bool()> mayAsk;
    };

    VersionInHand versionInHand(const QString &version) const;
    void runReadyCheck();
    void endProcess();

    QDateTime now() const;
    bool *shuttingDownFlag();

    OnlineEnvironment environment_;
    WebServiceClient *client_ = nullptr;
    ConnectionChecker *connection_ = nullptr;
    UsageStats *usageStats_ = nullptr;
    UpdateChecks *updateChecks_ = nullptr;
    DownloaderThread *downloader_ = nullptr;
    std::unique_ptr<UpdateCheck> updateCheckWindow_;
    std::unique_ptr<VemloWindow> vemloWindow_;
    QDateTime downloadStartTime_;
    QSet<QString> offeredVersions_;                  // the versions offered in this run
    std::optional<VersionNumber> downloadedVersion_; // the last download verified in this run
    QString downloadedInstaller_;                    // ... and where its installer is
    std::deque<ReadyCheckRequest> readyChecks_;      // the ready-installer checks asked for
    bool readyCheckRunning_ = false;                 // the first of them is under way
    bool ownShuttingDownFlag_ = false;
    bool closing_ = false;
    bool endWhenFinished_ = false;
};

// Start-up: sets App.installationID from the settings (the per-user settings
// file overrides the one in the resources folder), makes the online services
// from the settings (or with `config` when given), creates the update-check
// window hidden and fills the main window's entries. The services live as
// long as the returned object; keep it until the event loop has ended.
std::unique_ptr<OnlineServices> connectOnlineServices(App &application, Window1Links &links,
                                                      const WebServiceConfig *config = nullptr);

/*
 * Joins the update check, the installer download, the advertisement window and the usage
 * statistics to the main window and the application. connectOnlineServices() builds the
 * environment and fills in the links, through which the main window's calls then arrive. A ready
 * installer is looked for before a check asks the service; a check can start a download, and a
 * finished download leads back to the installer question. These paths share closing_:
 * beginClosing() sets it for good, and later attempts to start a check, open the advertisement
 * window or ask about an installer are stopped by it.
 */
#include "OnlineServices.h"

#include "online/Downloader.h"
#include "online/KestovaWS.h"
#include "online/LatestVersionCheck.h"
#include "online/ReadyInstaller.h"
#include "online/UpdateCheck.h"
#include "online/UpdateRules.h"
#include "online/UsageStats.h"
#include "online/VemloWindow.h"
#include "platform/Guarded.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Links.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

OnlineServices::OnlineServices(OnlineEnvironment environment, QObject *parent)
    : QObject(parent), environment_(std::move(environment))
{
    client_ = new WebServiceClient(environment_.config, environment_.version.text(), this);
    connection_ = new ConnectionChecker(environment_.config, environment_.connectionSection, environment_.ticks, this);
    usageStats_ =
        new UsageStats(*client_, *connection_,
                       {environment_.applicationData, environment_.databasePassword, environment_.posixNow}, this);

    UpdateCheckHooks hooks;
    hooks.version = environment_.version;
    // get() hands over the window if there is one and null if not, so a check never creates it.
    hooks.window = [this] { return updateCheckWindow_.get(); };
    hooks.checkVemlo = [this] {
        if (!closing_)
            vemloWindow().CheckVemlo();
    };
    hooks.downloadNewVersion = [this](const QString &newVersion, const QString &field2, const QString &address,
                                      const QString &field3, const QString &md5) {
        DownloadNewVersion(newVersion, field2, address, field3, md5);
    };
    hooks.downloadRunning = [this] { return downloader_ && downloader_->isRunning(); };
    hooks.firstOffer = [this](const QString &version) {
        if (offeredVersions_.contains(version))
            return false;
        offeredVersions_.insert(version);
        return true;
    };
    hooks.inHand = [this](const QString &version) { return versionInHand(version); };
    updateChecks_ = new UpdateChecks(*client_, *connection_, environment_.versionCheckSection, hooks, this);
    downloader_ = new DownloaderThread(*client_, environment_.userFolder, environment_.clock, this);
    downloader_->digest = environment_.digest;
    // A failed download leaves the earlier version and path as they are, so an installer verified
    // before it still counts as in hand.
    connect(downloader_, &DownloaderThread::ended, this, [this](bool verified) {
        if (!verified)
            return;
        downloadedVersion_ = VersionNumber::parse(downloader_->version());
        downloadedInstaller_ = downloader_->installerPath();
    });
}

VersionInHand OnlineServices::versionInHand(const QString &version) const
{
    // Versions are compared as parsed numbers, not as text. offered holds a value past the test
    // below, so a running download whose version cannot be parsed does not equal it.
    const std::optional<VersionNumber> offered = VersionNumber::parse(version);
    if (!offered)
        return VersionInHand::No;
    if (downloader_->isRunning() && VersionNumber::parse(downloader_->version()) == offered)
        return VersionInHand::Downloading;
    // Until its installer is gone (installed, or deleted as changed on disk).
    if (downloadedVersion_ == offered && QFileInfo::exists(downloadedInstaller_))
        return VersionInHand::Downloaded;
    return VersionInHand::No;
}

OnlineServices::~OnlineServices() = default;

QDateTime OnlineServices::now() const
{
    return environment_.clock ? environment_.clock() : QDateTime::currentDateTimeUtc();
}

bool *OnlineServices::shuttingDownFlag()
{
    return environment_.isShuttingDownToInstallUpgrade ? environment_.isShuttingDownToInstallUpgrade
                                                       : &ownShuttingDownFlag_;
}

UpdateCheck &OnlineServices::updateCheckWindow()
{
    if (!updateCheckWindow_) {
        updateCheckWindow_ = std::make_unique<UpdateCheck>();
        updateCheckWindow_->startForcedCheck = [this] {
            if (!closing_)
                updateChecks_->start(true);
        };
    }
    return *updateCheckWindow_;
}

VemloWindow &OnlineServices::vemloWindow()
{
    // Created on first use, and created again if asked for after beginClosing() has reset it; the
    // hook that calls this therefore tests closing_ first.
    if (!vemloWindow_) {
        vemloWindow_ = std::make_unique<VemloWindow>(*client_, environment_.currentLanguage, environment_.mainScreen);
        vemloWindow_->SetUnqID(environment_.installationID);
    }
    return *vemloWindow_;
}

void OnlineServices::Timer1_Action()
{
    if (closing_)
        return;
    // An installer question takes the place of the automatic check. closing_ is tested again
    // because the answer can come after this method has returned.
    CheckForReadyInstaller([this](bool asked) {
        if (!asked && !closing_)
            updateChecks_->start(false);
    });
}

bool OnlineServices::_FileCheckForUpdates_Action()
{
    if (closing_)
        return true;
    // A large installer waiting to be offered takes a while to hash: the
    // window shows meanwhile, and its check starts only once that is known.
    struct Progress
    {
        bool answered = false;
        bool windowShown = false;
        int timesClosedBefore = 0;
    };
    // Shared by the callbacks, which can run after this method has returned, so it cannot live on
    // the stack.
    const auto progress = std::make_shared<Progress>();
    // Close pressed while the installer is hashed ends this check: neither
    // the installation question nor a check follows it.
    const auto closedByTheUser = [this, progress] {
        // The count of closings is compared with the one taken before the window was shown: 2 then
        // and 3 now means it was closed meanwhile. If the busy window was not shown there was
        // nothing to close, and the result is false.
        return progress->windowShown && updateCheckWindow().timesClosed() != progress->timesClosedBefore;
    };
    CheckForReadyInstaller(
        [this, progress, closedByTheUser](bool asked) {
            // Set even when the answer comes at once, inside CheckForReadyInstaller(), so that the
            // busy window below is not shown for a check that is over.
            progress->answered = true;
            if (asked || closing_ || closedByTheUser())
                return;
            if (!environment_.config.enabled()) {
                // Without a web-service host there is nothing to ask, now or later.
                if (progress->windowShown)
                    updateCheckWindow().hide();
                Dialogs::msgBox(Strings::translate(QStringLiteral("NO_UPDATE_SERVICE_IS_SET_UP")));
                return;
            }
            updateCheckWindow().showWaiting();
        },
        [closedByTheUser] { return !closedByTheUser(); });
    if (!progress->answered) {
        progress->windowShown = true;
        progress->timesClosedBefore = updateCheckWindow().timesClosed();
        updateCheckWindow().showBusy();
    }
    return true;
}

void OnlineServices::CheckForReadyInstaller(std::function<void(bool asked)> done, std::function<bool()> mayAsk)
{
    // One at a time: a second caller gets its own answer after the first one's question.
    readyChecks_.push_back({std::move(done), std::move(mayAsk)});
    if (!readyCheckRunning_)
        runReadyCheck();
}

void OnlineServices::runReadyCheck()
{
    ReadyInstallerCheck check;
    check.folder = environment_.userFolder;
    check.running = environment_.version;
    check.isShuttingDownToInstallUpgrade = shuttingDownFlag();
    check.quit = environment_.quit;
    // The caller's function is copied out of the queue entry, so this test does not depend on the
    // entry, which is removed when the answer comes.
    check.mayAsk = [this, callerMayAsk = readyChecks_.front().mayAsk] {
        return !closing_ && (!callerMayAsk || callerMayAsk());
    };
    // The question answers a check the user asked for: its window goes first.
    check.beforeAsking = [this] {
        if (updateCheckWindow_)
            updateCheckWindow_->hide();
    };
    check.digest = environment_.digest;
    readyCheckRunning_ = true;
    check(*this, [this](bool asked) {
        readyCheckRunning_ = false;
        // The entry is removed and the running flag cleared before done is called, because done
        // may ask for another check. With A and B queued, if A's done adds C, that call starts B
        // from within; the test below then sees a run under way and does not start a second one.
        std::function<void(bool)> done = std::move(readyChecks_.front().done);
        readyChecks_.pop_front();
        if (done)
            guarded("update check", [&] { done(asked); });
        if (!readyCheckRunning_ && !readyChecks_.empty())
            runReadyCheck();
    });
}

void OnlineServices::DownloadNewVersion(const QString &newVersion, const QString &, const QString &downloadURL,
                                        const QString &, const QString &expectedMD5)
{
    downloadStartTime_ = now();
    downloader_->url = downloadURL;
    downloader_->md5 = expectedMD5;
    downloader_->fileAppendName = newVersion + QLatin1Char('.');
    downloader_->myInterface = environment_.progressReceiver ? environment_.progressReceiver() : nullptr;
    downloader_->Run();
}

void OnlineServices::DownloadUpdateProgress_Action(qint64 total, qint64 received)
{
    // A report still on its way when the closing began shows nothing.
    if (closing_)
        return;
    const auto status = [this](const QString &text) {
        if (environment_.statusMessage)
            environment_.statusMessage(text);
    };
    // A negative total marks the end of the download and is not an amount. With it, a received
    // value of -2 means failure and is told to the user; other values lead to the ready installer,
    // with no callback to run afterwards.
    if (total < 0) {
        status(QString());
        if (received == -2) {
            Log::debug(UpdateRules::DownloadFailedText);
            Dialogs::msgBox(UpdateRules::DownloadFailedText);
        } else {
            CheckForReadyInstaller({});
        }
        return;
    }
    // Milliseconds become seconds: a report 2500 ms after the start gives 2.5. Without a start
    // time the elapsed time is 0.
    const double elapsed = downloadStartTime_.isValid() ? downloadStartTime_.msecsTo(now()) / 1000.0 : 0.0;
    const QString line = UpdateRules::progressLine(total, received, elapsed);
    Log::debug(QString(line).replace(QStringLiteral(": "), QStringLiteral(":  ")));
    status(line);
}

void OnlineServices::startUsageStats(const QString &appName)
{
    if (environment_.installationID.isEmpty())
        return;
    usageStats_->startUsageStats(appName);
}

void OnlineServices::finishUsageStats(const QString &installationID)
{
    // Closing begins first, because the test below can return without starting an upload: an
    // identifier is empty, or an upload is already under way.
    beginClosing();
    if (environment_.installationID.isEmpty() || installationID.isEmpty() || usageStats_->isFinishing())
        return;
    // Every window is hidden by now; the upload ends within its own time-outs.
    usageStats_->finishUsageStats(installationID, UsageStats::closingBoundMs(environment_.config), [this] {
        // Ends the process only if shutdown() came while the upload ran; otherwise a later
        // shutdown() finds the upload over and ends it itself.
        if (endWhenFinished_)
            endProcess();
    });
}

bool OnlineServices::isFinishingStatistics() const
{
    return usageStats_->isFinishing();
}

void OnlineServices::beginClosing()
{
    if (closing_)
        return;
    // Set before anything is cancelled, so that whatever the cancelling sets off already finds the
    // closing begun. The early return above leaves a second call, such as the one from shutdown()
    // after finishUsageStats(), without effect.
    closing_ = true;
    // Nothing of ours opens a window or a message from here on: the replies
    // still on their way are dropped, and a download with its partial file.
    updateChecks_->cancelAll();
    downloader_->cancel();
    if (updateCheckWindow_)
        updateCheckWindow_->hide();
    vemloWindow_.reset();
    emit closingStarted();
}

void OnlineServices::shutdown()
{
    beginClosing();
    // An upload under way puts off the end: the flag hands it to the callback given in
    // finishUsageStats().
    if (usageStats_->isFinishing()) {
        endWhenFinished_ = true;
        return;
    }
    endProcess();
}

void OnlineServices::endProcess()
{
    if (environment_.endProcess)
        environment_.endProcess();
    else
        QCoreApplication::exit(0);
}

int OnlineServices::endingRunWaitMs()
{
    return UsageStats::closingBoundMs(WebServiceConfig{}) + 30000;
}

void OnlineServices::connectTo(Window1Links &links)
{
    // The links keep a plain pointer to this object, so they must not be called after it is gone.
    links.updateCheckTimer = [this] { guarded("update check", [&] { Timer1_Action(); }); };
    links.checkForUpdates = [this] { guarded("update check", [&] { _FileCheckForUpdates_Action(); }); };
    // statusLabelClicked stays unset: a press on the status line changes nothing.
    links.downloadProgress = [this](qint64 total, qint64 received) {
        guarded("update download", [&] { DownloadUpdateProgress_Action(total, received); });
    };
    links.startUsageStats = [this](const QString &appName) {
        guarded("usage statistics", [&] { startUsageStats(appName); });
    };
    links.finishUsageStats = [this](const QString &installationID) {
        guarded("usage statistics", [&] { finishUsageStats(installationID); });
    };
    links.shutdown = [this] { guarded("closing", [&] { shutdown(); }); };
}

std::unique_ptr<OnlineServices> connectOnlineServices(App &application, Window1Links &links,
                                                      const WebServiceConfig *config)
{
    const Settings &settings = Settings::current();
    // An identifier of nothing but spaces becomes empty, which turns the usage statistics off.
    application.installationID = settings.installationID().trimmed();

    OnlineEnvironment environment;
    environment.config = config ? *config : WebServiceConfig::fromSettings(settings);
    // A version text that cannot be parsed gives a default VersionNumber rather than stopping the
    // start-up.
    environment.version = VersionNumber::parse(application.getVersionNumber()).value_or(VersionNumber{});
    environment.applicationData = Folders::applicationData();
    environment.userFolder = Folders::userFolder();
    environment.databasePassword = settings.databasePassword();
    environment.installationID = application.installationID;
    // The application object creates its critical sections at start-up, after this.
    App *owner = &application;
    environment.connectionSection = [owner] { return owner->connectionCheckCriticalSection.get(); };
    environment.versionCheckSection = [owner] { return owner->LatestVersionCheckCriticalSection.get(); };
    environment.isShuttingDownToInstallUpgrade = &application.isShuttingDownToInstallUpgrade;
    environment.currentLanguage = [owner] { return owner->currLang; };
    // The main window is looked up at each call, because it may not exist yet, or may be gone,
    // when a message comes.
    environment.statusMessage = [](const QString &text) {
        if (window1Exists())
            window1().setStatusMessage(text);
    };
    environment.progressReceiver = []() -> UpdaterInterface * { return window1Exists() ? &window1() : nullptr; };
    environment.endProcess = [owner] { owner->shutdown(); };
    environment.quit = [] {
        if (window1Exists())
            window1().close();
        else
            QCoreApplication::exit(0);
    };

    auto services = std::make_unique<OnlineServices>(std::move(environment));
    services->connectTo(links);
    // Created at start-up and kept hidden until File > Check For Updates.
    services->updateCheckWindow().hide();
    return services;
}

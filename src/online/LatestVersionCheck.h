#pragma once

#include "online/ConnectionCheck.h"
#include "online/KestovaWS.h"
#include "online/KestovaWSBaseSecureSocket.h"
#include "online/UpdateRules.h"
#include "online/WebServiceConfig.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

class UpdateCheck;

// What this run holds of an offered version.
enum class VersionInHand {
    No,
    Downloading, // its download, or the check of its digest, is under way
    Downloaded,  // downloaded and verified in this run, its installer waiting to be installed
};

// What an update check calls outside itself.
struct UpdateCheckHooks
{
    VersionNumber version; // the running program's
    // The update-check window (the forced check writes into it while it is visible).
    std::function<UpdateCheck *()> window;
    // Asks the advertisement service (after an automatic check that found nothing newer).
    std::function<void()> checkVemlo;
    // Window1.DownloadNewVersion with the reply's fields 1, 2, 4, 3 and 5.
    std::function<void(const QString &newVersion, const QString &field2, const QString &address, const QString &field3,
                       const QString &expectedMD5)>
        downloadNewVersion;
    // Whether an update download is under way: no check starts while one runs.
    std::function<bool()> downloadRunning;
    // Records that a version is offered; true when it was not offered before in this run.
    std::function<bool(const QString &version)> firstOffer;
    // What this run holds of a version: one in hand is never offered.
    std::function<VersionInHand(const QString &version)> inHand;
};

class LatestVersionCheckThread;

// The update check's exchange: the token request, then the update-check
// request "/WebServices/vintoralInterface.php?request_type=checkForUpdatesVintoral&version=…",
// then the reply's handling (the up-to-date text, the new-version dialog, or
// the advertisement service). Any failure or time-out ends the check
// silently; the check's owner is resumed in every case.
class LatestVersionCheckSocket : public KestovaWSBaseSecureSocket
{
    Q_OBJECT

public:
    LatestVersionCheckSocket(WebServiceClient &client, UpdateCheckHooks hooks, QObject *parent = nullptr);

    KestovaWS::FormFields params;
    bool forceShowResults = false;
    LatestVersionCheckThread *myThread = nullptr;

    void startTokenRequest();

protected:
    void Event_Error(int code) override;
    void Event_PageReceived(const QUrl &url, int status, const QString &content) override;

private:
    void handleUpdateReply(const QString &content);
    void offerNewVersion(const UpdateRules::UpdateReply &reply);
    void openInfoPage(const QString &address);
    void resumeThread();
    // A check the user asked for that ends without an answer says so in its window.
    void reportNoAnswer();

    UpdateCheckHooks hooks_;
};

// One update check (automatic, or forced by the user): probes connectivity,
// then runs the exchange. While an update download runs it makes no request:
// a forced check then says in its window that the update is being
// downloaded. A reply that names the version being downloaded, or the one
// downloaded in this run whose installer waits, offers nothing: the
// download's own installation question speaks for it. An automatic check
// offers no version that was already offered in this run; a forced check
// otherwise always answers. The design ran it on a thread that waited for its
// socket; here it is a state machine on the GUI thread whose `finished`
// stands for the thread's end. Whoever runs it holds the update-check
// critical section until `finished`.
class LatestVersionCheckThread : public QObject
{
    Q_OBJECT

public:
    LatestVersionCheckThread(WebServiceClient &client, ConnectionChecker &connection, UpdateCheckHooks hooks,
                             QObject *parent = nullptr);

    bool forceShowResults = false;
    LatestVersionCheckSocket *s = nullptr;

    void Run();
    // The exchange has ended (after its dialog, if any, was answered).
    void Resume();

signals:
    void finished();

private:
    WebServiceClient &client_;
    ConnectionChecker &connection_;
    UpdateCheckHooks hooks_;
    bool ended_ = false;
};

// Runs update checks one at a time under the update-check critical section:
// a check asked for while another one waits for its reply or its dialog
// starts when that one has ended.
class UpdateChecks : public QObject
{
    Q_OBJECT

public:
    UpdateChecks(WebServiceClient &client, ConnectionChecker &connection, ConnectionChecker::Section section,
                 UpdateCheckHooks hooks, QObject *parent = nullptr);
    ~UpdateChecks() override;

    void start(bool forceShowResults);
    // Drops the check under way, its reply unread, and those waiting.
    void cancelAll();
    bool isRunning() const { return running_ != nullptr; }
    int waiting() const { return int(waiting_.size()); }

signals:
    void checkFinished(bool forced);

private:
    void runNext();

    WebServiceClient &client_;
    ConnectionChecker &connection_;
    UpdateCheckHooks hooks_;
    std::deque<bool> waiting_;
    QPointer<LatestVersionCheckThread> running_;
    SectionTurns turns_;
};

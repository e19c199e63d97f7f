/*
 * Runs update checks one after the other, from the queue of requests to the dialog that offers a
 * new version. UpdateChecks takes a request once it can enter the critical section and makes a
 * thread object for it, which probes the connection and then starts a socket. The socket sends two
 * requests in turn, tracked by stage, and acts on the second reply through the hooks. Its end
 * travels back through resumeThread(), Resume() and finished, where the section is left and the
 * next request taken. Deleting a check emits no finished, so whoever does that must leave the
 * section itself.
 */
#include "LatestVersionCheck.h"

#include "online/UpdateCheck.h"
#include "platform/Guarded.h"

#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <QTimer>

namespace {

const QString UpdateRequest = QStringLiteral("/WebServices/vintoralInterface.php?request_type=checkForUpdatesVintoral");

} // namespace

// ---- the exchange ----

LatestVersionCheckSocket::LatestVersionCheckSocket(WebServiceClient &client, UpdateCheckHooks hooks, QObject *parent)
    : KestovaWSBaseSecureSocket(client, parent), hooks_(std::move(hooks))
{}

void LatestVersionCheckSocket::startTokenRequest()
{
    stage = 1;
    get(client().config().secureUrl(KestovaWS::HandshakePath), client().config().updateCheckTimeoutMs);
}

void LatestVersionCheckSocket::Event_Error(int code)
{
    // The base closes the request and sets allFinished first; the window is told next, and the
    // owner is resumed last, since that may begin the next check.
    KestovaWSBaseSecureSocket::Event_Error(code);
    Log::debug(QStringLiteral("Update check: the exchange failed at stage %1 (%2)").arg(stage).arg(code));
    reportNoAnswer();
    resumeThread();
}

void LatestVersionCheckSocket::Event_PageReceived(const QUrl &, int, const QString &content)
{
    // The first reply is compared with NoConnection and otherwise not used. stage becomes 2 before
    // the second get(), so the next page to arrive falls through to the update handling below.
    if (stage == 1) {
        stage = 2;
        if (KestovaWS::sameText(content, KestovaWS::NoConnection)) {
            reportNoAnswer();
            resumeThread();
            return;
        }
        get(client().config().secureUrl(UpdateRequest + KestovaCommonWebServices::convertDictToURL(params)),
            client().config().updateCheckTimeoutMs);
        return;
    }
    // The reply may bring up a modal dialog: handled from the event loop,
    // not from within the network reply's signal.
    QTimer::singleShot(0, this, [this, content] {
        guarded("update check", [&] { handleUpdateReply(content); });
        // Resumed after the handling returns, so a dialog has been answered before the next
        // waiting check can start.
        resumeThread();
    });
}

void LatestVersionCheckSocket::handleUpdateReply(const QString &content)
{
    allFinished = true;
    const UpdateRules::UpdateReply reply = UpdateRules::parseUpdateReply(content);
    UpdateCheck *window = hooks_.window ? hooks_.window() : nullptr;
    switch (reply.kind) {
    case UpdateRules::UpdateReply::Kind::NothingNewer:
        if (!forceShowResults) {
            if (hooks_.checkVemlo)
                hooks_.checkVemlo();
        } else if (window && window->isVisible()) {
            window->showUpToDate();
        }
        break;
    case UpdateRules::UpdateReply::Kind::NewVersion: {
        // The download may have begun or ended while this reply was on its way.
        const VersionInHand held = hooks_.inHand ? hooks_.inHand(reply.newVersion()) : VersionInHand::No;
        if (held != VersionInHand::No) {
            Log::debug(QStringLiteral("Update check: version %1 is in hand already; it is not offered again")
                           .arg(reply.newVersion()));
            if (forceShowResults && window && window->isVisible()) {
                if (held == VersionInHand::Downloading)
                    window->showDownloading();
                else
                    window->hide(); // the installation question of the download answers the check
            }
            break;
        }
        // firstOffer is called for a forced check too, because the call also records the version:
        // a forced offer of 2.1 keeps a later automatic check in this run from offering 2.1 again.
        const bool firstOffer = !hooks_.firstOffer || hooks_.firstOffer(reply.newVersion());
        if (!firstOffer && !forceShowResults) {
            Log::debug(
                QStringLiteral("Update check: version %1 was offered already in this run").arg(reply.newVersion()));
            break;
        }
        if (window && window->isVisible())
            window->hide();
        offerNewVersion(reply);
        break;
    }
    case UpdateRules::UpdateReply::Kind::Unusable:
        Log::debug(QStringLiteral("Update check: an answer without meaning was ignored"));
        reportNoAnswer();
        break;
    }
}

void LatestVersionCheckSocket::offerNewVersion(const UpdateRules::UpdateReply &reply)
{
    MessageDialogSpec dialog;
    dialog.message = Strings::translate(QStringLiteral("THERE_IS_A_NEWER_VERSION_OF_VINTORAL_AVAILABLE"));
    dialog.cancelCaption = Strings::translate(QStringLiteral("REMIND_ME_LATER"));
    if (reply.isFree()) {
        // The question, then the running and the offered version on two indented lines.
        const QString running = Strings::translate(QStringLiteral("YOU_ARE_CURRENTLY_USING_VERSION"));
        const QString offered = Strings::translate(QStringLiteral("THE_NEW_FREE_UPDATE_IS_VERSION"));
        // The five texts go into one arg() call, which fills the places in a single pass; a per
        // cent sign followed by a digit inside a translation is then not taken for a place.
        dialog.explanation = QStringLiteral("%1\n\n     %2 %3\n     %4 %5")
                                 .arg(Strings::translate(QStringLiteral("WOULD_YOU_LIKE_TO_INSTALL_IT_NOW")), running,
                                      hooks_.version.text(), offered, reply.newVersion());
        dialog.actionCaption = Strings::translate(QStringLiteral("DOWNLOAD_AND_INSTALL_NOW"));
        dialog.alternateCaption = Strings::translate(QStringLiteral("LEARN_MORE"));
        switch (Dialogs::showModal(dialog)) {
        case DialogButton::Action:
            // Fields 4 and 3 change places here: the hook takes the address, field 4, before field
            // 3.
            if (hooks_.downloadNewVersion)
                hooks_.downloadNewVersion(reply.fields[1], reply.fields[2], reply.fields[4], reply.fields[3],
                                          reply.fields[5]);
            break;
        case DialogButton::Alternate:
            openInfoPage(reply.infoPage());
            break;
        case DialogButton::Cancel:
            break;
        }
        return;
    }
    dialog.explanation = Strings::translate(QStringLiteral("WOULD_YOU_LIKE_TO_LEARN_ABOUT_IT_NOW"));
    dialog.actionCaption = Strings::translate(QStringLiteral("LEARN_MORE"));
    if (Dialogs::showModal(dialog) == DialogButton::Action)
        openInfoPage(reply.infoPage());
}

void LatestVersionCheckSocket::openInfoPage(const QString &address)
{
    // Only web pages go to the browser, whatever the service names.
    if (isWebAddress(address))
        Dialogs::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
    else if (!address.isEmpty())
        Log::debug(QStringLiteral("Update check: an information page that is not a web address was not opened"));
}

void LatestVersionCheckSocket::reportNoAnswer()
{
    // An automatic check ends here without a word, and so does a forced one whose window is no
    // longer visible.
    UpdateCheck *window = hooks_.window ? hooks_.window() : nullptr;
    if (forceShowResults && window && window->isVisible())
        window->showFailed();
}

void LatestVersionCheckSocket::resumeThread()
{
    allFinished = true;
    if (myThread)
        myThread->Resume();
}

// ---- one check ----

LatestVersionCheckThread::LatestVersionCheckThread(WebServiceClient &client, ConnectionChecker &connection,
                                                   UpdateCheckHooks hooks, QObject *parent)
    : QObject(parent), client_(client), connection_(connection), hooks_(std::move(hooks))
{}

void LatestVersionCheckThread::Run()
{
    if (hooks_.downloadRunning && hooks_.downloadRunning()) {
        // The download will offer its installer when it is verified.
        UpdateCheck *window = hooks_.window ? hooks_.window() : nullptr;
        if (forceShowResults && window && window->isVisible())
            window->showDownloading();
        // Posted, so finished is emitted after Run() has returned to runNext().
        QTimer::singleShot(0, this, [this] { Resume(); });
        return;
    }
    // The probe can answer after cancelAll() has deleted this object. The guarded pointer is then
    // null, and the callback leaves before it touches a member.
    const QPointer<LatestVersionCheckThread> self(this);
    connection_.checkConnection([this, self](bool reachable) {
        if (!self)
            return;
        if (!reachable) {
            if (forceShowResults) {
                // One message: the window that waited for the check goes before the message box says why.
                UpdateCheck *window = hooks_.window ? hooks_.window() : nullptr;
                if (window && window->isVisible())
                    window->button2_Action();
                Dialogs::msgBox(Strings::translate(
                    QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_INTERNET_TO_CHECK_FOR_AN_UPDATE__P")));
            }
            Resume();
            return;
        }
        KestovaWS::FormFields params;
        params.insert(QStringLiteral("version"), hooks_.version.text());
        // The socket belongs to this object and dies with it. Its fields are set before the first
        // request, because the handling of the replies reads params, forceShowResults and
        // myThread.
        s = new LatestVersionCheckSocket(client_, hooks_, this);
        s->params = params;
        s->forceShowResults = forceShowResults;
        s->myThread = this;
        s->startTokenRequest();
    });
}

void LatestVersionCheckThread::Resume()
{
    // finished is emitted at most once, since its handler leaves the section and a second leave()
    // would have no matching entry.
    if (ended_)
        return;
    ended_ = true;
    emit finished();
}

// ---- one check at a time ----

UpdateChecks::UpdateChecks(WebServiceClient &client, ConnectionChecker &connection, ConnectionChecker::Section section,
                           UpdateCheckHooks hooks, QObject *parent)
    : QObject(parent), client_(client), connection_(connection), hooks_(std::move(hooks)),
      turns_(std::move(section), [this] { runNext(); })
{}

UpdateChecks::~UpdateChecks()
{
    // Deleted here, while turns_ still exists, and not left to QObject, which removes children
    // after the members are gone.
    if (running_) {
        delete running_;
        turns_.leave();
    }
}

void UpdateChecks::start(bool forceShowResults)
{
    waiting_.push_back(forceShowResults);
    turns_.wake(running_ != nullptr);
}

void UpdateChecks::cancelAll()
{
    waiting_.clear();
    if (!running_)
        return;
    // Deleting the check closes its requests without a reply event.
    delete running_;
    running_ = nullptr;
    turns_.leave();
}

void UpdateChecks::runNext()
{
    if (running_ || waiting_.empty())
        return;
    // A request stays in waiting_ until the section has been entered, so a failed tryEnter() loses
    // nothing and turns_ can call runNext() again later.
    if (!turns_.tryEnter())
        return;
    const bool forced = waiting_.front();
    waiting_.pop_front();
    running_ = new LatestVersionCheckThread(client_, connection_, hooks_, this);
    running_->forceShowResults = forced;
    connect(running_, &LatestVersionCheckThread::finished, this, [this, forced] {
        // The section is left and running_ cleared before checkFinished, so a slot that calls
        // start() finds no check running. deleteLater() is needed because this runs inside the
        // object's own signal. If a slot has already started the next check, the closing runNext()
        // returns at its first test.
        turns_.leave();
        if (running_)
            running_->deleteLater();
        running_ = nullptr;
        emit checkFinished(forced);
        runNext();
    });
    guarded("update check", [&] { running_->Run(); });
}

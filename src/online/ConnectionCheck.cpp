/*
 * Answers reachability checks by opening a TLS connection to the configured host and dropping it
 * once it is encrypted. checkConnection either answers false from the event loop or queues the
 * caller. startNextProbe takes the front caller once the section is entered, and probeFinished
 * records the result, answers that caller and turns to the next. A probe ends through end(),
 * whichever of success, socket error, disconnection or time-out comes first.
 */
#include "ConnectionCheck.h"

#include "platform/Guarded.h"

#include <QElapsedTimer>
#include <QSslSocket>

ConnectionCheckThread::ConnectionCheckThread(const WebServiceConfig &config, QObject *parent)
    : QObject(parent), config_(config)
{
    budget_.setSingleShot(true);
    connect(&budget_, &QTimer::timeout, this, [this] { end(); });
}

ConnectionCheckThread::~ConnectionCheckThread()
{
    if (s)
        s->abort();
}

void ConnectionCheckThread::Run()
{
    connected = false;
    s = new QSslSocket(this);
    s->setSslConfiguration(config_.tlsConfiguration());
    // Only an encrypted, verified connection counts; every failure ends the probe.
    connect(s, &QSslSocket::encrypted, this, [this] { Event_Connected(); });
    connect(s, &QSslSocket::errorOccurred, this, [this] { end(); });
    connect(s, &QSslSocket::disconnected, this, [this] { end(); });
    budget_.start(config_.probeTimeoutMs);
    s->connectToHostEncrypted(config_.host, config_.httpsPort);
}

void ConnectionCheckThread::Event_Connected()
{
    connected = true;
    end();
}

// The first call settles the result and later ones return at the flag. Run does not reset that
// flag, so an object serves one probe. The socket is disconnected before the abort, whose own
// signals would otherwise lead back here.
void ConnectionCheckThread::end()
{
    if (ended_)
        return;
    ended_ = true;
    budget_.stop();
    if (s) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
        s = nullptr;
    }
    // Reported from the event loop, so a socket that fails inside
    // connectToHostEncrypted never finishes the probe before Run returns.
    QTimer::singleShot(0, this, [this] { emit finished(connected); });
}

// ---- the check ----

ConnectionChecker::ConnectionChecker(WebServiceConfig config, Section section, Ticks ticks, QObject *parent)
    : QObject(parent), config_(std::move(config)),
      ticks_(ticks ? std::move(ticks) : Ticks(&ConnectionChecker::systemTicks)),
      turns_(std::move(section), [this] { startNextProbe(); })
{}

ConnectionChecker::~ConnectionChecker()
{
    if (running_) {
        delete running_;
        turns_.leave();
    }
}

// Multiplying before dividing keeps the fraction to the end: 17 ms give 1020 / 1000 = 1 tick,
// 10000 ms give 600.
qint64 ConnectionChecker::systemTicks()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // The monotonic clock counts from the start of the system.
    return (clock.msecsSinceReference() + clock.elapsed()) * 60 / 1000;
}

void ConnectionChecker::checkConnection(std::function<void(bool reachable)> done)
{
    const qint64 now = ticks_();
    // With a failure at tick 1000, a check at 1600 is still answered from memory and one at 1601
    // probes. A success leaves lastConnectionCheckTicks as it was, so haveActiveConnection is what
    // cancels an older failure.
    const bool failureRemembered =
        !haveActiveConnection && lastConnectionCheckTicks >= 0 && now - lastConnectionCheckTicks <= FailureMemoryTicks;
    if (!config_.enabled() || failureRemembered) {
        QTimer::singleShot(0, this, [done = std::move(done)] { guarded("connectivity check", [&] { done(false); }); });
        return;
    }
    waiting_.push_back(std::move(done));
    turns_.wake(running_ != nullptr);
}

void ConnectionChecker::startNextProbe()
{
    if (running_ || waiting_.empty())
        return;
    // Another user of the section (none today) makes the probe wait its turn.
    if (!turns_.tryEnter())
        return;
    runningDone_ = std::move(waiting_.front());
    waiting_.pop_front();
    running_ = new ConnectionCheckThread(config_, this);
    connect(running_, &ConnectionCheckThread::finished, this, [this](bool connected) { probeFinished(connected); });
    emit probeStarted();
    running_->Run();
}

void ConnectionChecker::probeFinished(bool connected)
{
    turns_.leave();
    if (running_)
        running_->deleteLater();
    running_ = nullptr;
    if (connected) {
        haveActiveConnection = true;
    } else {
        lastConnectionCheckTicks = ticks_();
        haveActiveConnection = false;
    }
    // The callback may call checkConnection, which can start a probe and fill runningDone_ again,
    // so it is moved out and the state settled before it runs.
    std::function<void(bool)> done = std::move(runningDone_);
    runningDone_ = nullptr;
    emit probeEnded(connected);
    if (done)
        guarded("connectivity check", [&] { done(connected); });
    startNextProbe();
}

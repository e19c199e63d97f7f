#pragma once

#include "online/SectionTurns.h"
#include "online/WebServiceConfig.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QSslSocket;

// One connectivity probe: opens a verified TLS connection to the web-service
// host and tells whether it came up within the probe's budget (3 seconds). It
// never waits for a reply: the connection is closed as soon as it is up.
// Named after the design's probe thread; it runs on the GUI thread as a small
// state machine driven by the socket's signals.
class ConnectionCheckThread : public QObject
{
    Q_OBJECT

public:
    ConnectionCheckThread(const WebServiceConfig &config, QObject *parent = nullptr);
    ~ConnectionCheckThread() override;

    // Starts the probe; `finished` follows from the event loop.
    void Run();
    bool connected = false; // the probe's result, valid once `finished` was sent

signals:
    void finished(bool connected);

private:
    void Event_Connected();
    void end();

    WebServiceConfig config_;
    QSslSocket *s = nullptr;
    QTimer budget_;
    bool ended_ = false;
};

// KestovaCommonWebServices.checkConnection: tells whether the web service can
// be reached. A failed probe is remembered for 600 ticks (1/60 s each), during
// which every check answers false without a probe; a success is not
// remembered. Probes run one at a time while holding the connectivity
// critical section; every caller gets the result of its own probe, after
// that probe has ended. Without a host every check answers false at once.
class ConnectionChecker : public QObject
{
    Q_OBJECT

public:
    using Ticks = std::function<qint64()>;
    using Section = SectionTurns::Source;

    static constexpr qint64 FailureMemoryTicks = 600;

    // `ticks` defaults to systemTicks; `section` to a section of its own.
    ConnectionChecker(WebServiceConfig config, Section section = {}, Ticks ticks = {}, QObject *parent = nullptr);
    ~ConnectionChecker() override;

    // Calls `done` with the answer from the event loop (never from within the call).
    void checkConnection(std::function<void(bool reachable)> done);

    bool haveActiveConnection = false;
    qint64 lastConnectionCheckTicks = -1; // when the last failed probe ended; -1: none yet

    // 60 ticks a second, from a monotonic clock.
    static qint64 systemTicks();

signals:
    void probeStarted();
    void probeEnded(bool connected);

private:
    void startNextProbe();
    void probeFinished(bool connected);

    WebServiceConfig config_;
    Ticks ticks_;
    std::deque<std::function<void(bool)>> waiting_;
    QPointer<ConnectionCheckThread> running_;
    std::function<void(bool)> runningDone_;
    SectionTurns turns_;
};

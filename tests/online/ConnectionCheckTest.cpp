/*
 * Drives a ConnectionChecker against the local fake service and checks its answers, the probes it
 * starts and the state it leaves behind. Each test hands the checker two callbacks, one for the
 * critical section and one for a tick count that the test sets by hand, so moving time forward
 * costs no waiting. Answers come through a callback from the event loop, so the tests turn that
 * loop with waitUntil() until the answer is there.
 */
#include "FakeServiceTest.h"

#include "online/ConnectionCheck.h"
#include "platform/CriticalSection.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ConnectionCheckTest : public FakeServiceTest
{
protected:
    // Makes the asynchronous check a blocking one: the callback fills answer while waitUntil()
    // turns the event loop. If the wait runs out, the optional stays empty and equals neither true
    // nor false, so a missing answer cannot pass for a "no".
    std::optional<bool> check(ConnectionChecker &checker)
    {
        std::optional<bool> answer;
        checker.checkConnection([&](bool reachable) { answer = reachable; });
        waitUntil([&] { return answer.has_value(); });
        return answer;
    }

    // unusedPort() closes its listener before it returns the number, so a connection there should
    // find nobody listening. The rest of the configuration stays as in the passing tests.
    WebServiceConfig unreachable()
    {
        WebServiceConfig config = fake.config();
        config.httpsPort = FakeWebService::unusedPort();
        return config;
    }

    CriticalSection section;
    // The checkers read this through a lambda that captures the fixture, so assigning here changes
    // the time they see from then on.
    qint64 ticks = 100000;
};

TEST_F(ConnectionCheckTest, TheFirstCheckProbesWithAVerifiedConnection)
{
    ConnectionChecker checker(
        fake.config(), [this] { return &section; }, [this] { return ticks; });
    int probes = 0;
    QObject::connect(&checker, &ConnectionChecker::probeStarted, [&] { ++probes; });
    EXPECT_EQ(check(checker), std::optional<bool>(true));
    EXPECT_EQ(probes, 1);
    // The fake counts attempts in a slot run by the same event loop, so the count is awaited
    // rather than read once.
    EXPECT_TRUE(waitUntil([&] { return fake.secureConnectionAttempts() == 1; }));
    EXPECT_TRUE(fake.requests().isEmpty()) << "the probe sends no request";
    EXPECT_TRUE(checker.haveActiveConnection);
    EXPECT_EQ(checker.lastConnectionCheckTicks, -1);
    EXPECT_FALSE(section.isHeld());

    // A success is not remembered: the next check probes again, however soon.
    EXPECT_EQ(check(checker), std::optional<bool>(true));
    EXPECT_EQ(probes, 2);
}

TEST_F(ConnectionCheckTest, AFailureIsRememberedForSixHundredTicks)
{
    ConnectionChecker checker(
        unreachable(), [this] { return &section; }, [this] { return ticks; });
    int probes = 0;
    QObject::connect(&checker, &ConnectionChecker::probeStarted, [&] { ++probes; });

    ticks = 5000;
    EXPECT_EQ(check(checker), std::optional<bool>(false));
    EXPECT_EQ(probes, 1);
    EXPECT_FALSE(checker.haveActiveConnection);
    EXPECT_EQ(checker.lastConnectionCheckTicks, 5000);

    // 5600 - 5000 = 600 is still inside the limit. The stored tick must stay at 5000, or repeated
    // asking would keep pushing the next probe away.
    ticks = 5600;
    EXPECT_EQ(check(checker), std::optional<bool>(false));
    EXPECT_EQ(probes, 1) << "within 600 ticks no probe is made";
    EXPECT_EQ(checker.lastConnectionCheckTicks, 5000);

    // 5601 - 5000 = 601 is the first difference past the limit, and the new failure moves the
    // stored tick to 5601.
    ticks = 5601;
    EXPECT_EQ(check(checker), std::optional<bool>(false));
    EXPECT_EQ(probes, 2) << "at 601 ticks the next probe runs";
    EXPECT_EQ(checker.lastConnectionCheckTicks, 5601);
}

TEST_F(ConnectionCheckTest, ASuccessAfterAFailureKeepsTheOldTickCount)
{
    WebServiceConfig config = unreachable();
    ConnectionChecker failing(
        config, [this] { return &section; }, [this] { return ticks; });
    ticks = 700;
    ASSERT_EQ(check(failing), std::optional<bool>(false));
    EXPECT_EQ(failing.lastConnectionCheckTicks, 700);

    ConnectionChecker checker(
        fake.config(), [this] { return &section; }, [this] { return ticks; });
    // The failed state is copied in by hand from the checker above, because this one needs a
    // configuration that works. With 1301 - 700 = 601 ticks gone by, a probe is due.
    checker.haveActiveConnection = false;
    checker.lastConnectionCheckTicks = 700;
    ticks = 1301;
    EXPECT_EQ(check(checker), std::optional<bool>(true));
    EXPECT_TRUE(checker.haveActiveConnection);
    EXPECT_EQ(checker.lastConnectionCheckTicks, 700);
}

TEST_F(ConnectionCheckTest, TwoChecksAtOnceProbeOneAfterTheOther)
{
    ConnectionChecker checker(
        fake.config(), [this] { return &section; }, [this] { return ticks; });
    QStringList events;
    QObject::connect(&checker, &ConnectionChecker::probeStarted, [&] {
        events << (section.isHeld() ? QStringLiteral("start(held)") : QStringLiteral("start(free)"));
    });
    QObject::connect(&checker, &ConnectionChecker::probeEnded,
                     [&](bool ok) { events << (ok ? QStringLiteral("end(ok)") : QStringLiteral("end(failed)")); });
    std::optional<bool> first;
    std::optional<bool> second;
    checker.checkConnection([&](bool r) {
        events << QStringLiteral("first answered");
        first = r;
    });
    checker.checkConnection([&](bool r) {
        events << QStringLiteral("second answered");
        second = r;
    });
    EXPECT_TRUE(events.isEmpty()) << "nothing is answered from within the call";
    ASSERT_TRUE(waitUntil([&] { return first.has_value() && second.has_value(); }));
    // The first answer stands between the two probes: the second may start only after the first
    // caller has been told, and the section is held at both starts.
    EXPECT_EQ(events, (QStringList{QStringLiteral("start(held)"), QStringLiteral("end(ok)"),
                                   QStringLiteral("first answered"), QStringLiteral("start(held)"),
                                   QStringLiteral("end(ok)"), QStringLiteral("second answered")}));
    EXPECT_TRUE(waitUntil([&] { return fake.secureConnectionAttempts() == 2; }));
    EXPECT_FALSE(section.isHeld());
}

TEST_F(ConnectionCheckTest, EachCallerGetsItsOwnProbesResult)
{
    // A service that goes away between the two probes: the first caller hears yes, the second no.
    auto service = std::make_unique<FakeWebService>();
    ConnectionChecker checker(
        service->config(), [this] { return &section; }, [this] { return ticks; });
    // Destroys the service as the first probe ends, before the second can reach it. At the second
    // probe's end the pointer is already empty and reset() does nothing.
    QObject::connect(&checker, &ConnectionChecker::probeEnded, [&] { service.reset(); });
    std::optional<bool> first;
    std::optional<bool> second;
    checker.checkConnection([&](bool r) { first = r; });
    checker.checkConnection([&](bool r) { second = r; });
    ASSERT_TRUE(waitUntil([&] { return first.has_value() && second.has_value(); }));
    EXPECT_TRUE(*first);
    EXPECT_FALSE(*second);
}

TEST_F(ConnectionCheckTest, FailuresEndTheProbe)
{
    // A peer that accepts the connection but never speaks TLS: the probe's budget ends it.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    WebServiceConfig silent = fake.config();
    silent.httpsPort = mute.serverPort();
    // This case ends only when the budget runs out, so it gets 300 ms instead of the 20000 ms that
    // config() sets.
    silent.probeTimeoutMs = 300;

    WebServiceConfig noHost = fake.config();
    noHost.host = QStringLiteral("no-such-host.invalid");

    ASSERT_TRUE(TestAuthority::untrusted().valid());
    FakeWebService stranger(&TestAuthority::untrusted());
    // config() lists the trusted authority's certificate whatever authority the fake runs under,
    // so nothing in this configuration vouches for the stranger's certificate.
    WebServiceConfig strange = stranger.config();

    FakeWebService impostor(&TestAuthority::trusted(), true);

    for (const WebServiceConfig &config : {silent, noHost, strange, impostor.config(), unreachable()}) {
        ConnectionChecker checker(
            config, [this] { return &section; }, [this] { return ticks; });
        EXPECT_EQ(check(checker), std::optional<bool>(false)) << config.host.toStdString() << ':' << config.httpsPort;
        EXPECT_FALSE(section.isHeld());
    }
    EXPECT_EQ(stranger.secureConnections(), 0);
}

TEST_F(ConnectionCheckTest, WithoutAHostNoProbeIsMade)
{
    WebServiceConfig config = fake.config();
    config.host.clear();
    ConnectionChecker checker(
        config, [this] { return &section; }, [this] { return ticks; });
    int probes = 0;
    QObject::connect(&checker, &ConnectionChecker::probeStarted, [&] { ++probes; });
    EXPECT_EQ(check(checker), std::optional<bool>(false));
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(fake.secureConnectionAttempts(), 0);
}

} // namespace

/*
 * Checks the client's side of the web service protocol, first as pure functions and then over TLS
 * against a fake service. A request takes two steps: a GET fetches a ten-byte key, a token is
 * derived from it, and a form POST to the same path carries that token with the version and the
 * request type. Answers arrive through callbacks from the event loop, so the fixture's helpers
 * start a request and then wait. Failures are reported as text: "No Connection" replaces the key
 * of an unresolvable host and the token of an unusable key, while time-outs, refused connections
 * and oversized replies give an empty string.
 */
#include "FakeServiceTest.h"

#include "online/KestovaWS.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Serves the key request and the form POST alike, so a handler installed for it has to look at the
// method to tell the two apart.
const QString AuthPath = ServicePaths::Auth;

// Turns the callback interface into calls that wait. An optional without a value means the
// callback did not run in time, and one holding an empty string means it ran with an empty reply.
// That is why the tests compare with std::optional<QString>(QString()) instead of testing for
// emptiness.
class WebServiceClientTest : public FakeServiceTest
{
protected:
    // Sends one form request and waits for its reply.
    std::optional<QString> perform(WebServiceClient &client, const KestovaWS::FormFields &fields)
    {
        std::optional<QString> reply;
        client.performWSRequest(QStringLiteral("sendUsageStats"), fields, [&](const QString &r) { reply = r; });
        waitUntil([&] { return reply.has_value(); });
        return reply;
    }

    // Runs the first step alone and returns the key as received, before any token is derived from
    // it.
    std::optional<QString> handshake(WebServiceClient &client)
    {
        std::optional<QString> key;
        client.makeAuthRequest([&](const QString &k) { key = k; });
        waitUntil([&] { return key.has_value(); });
        return key;
    }
};

// ---- pure rules ----

TEST(KestovaWSRules, TokenIsDerivedFromExactlyTenBytes)
{
    const QString token = KestovaWS::deriveTokenFromKey(QStringLiteral("Kv7#pQ2!xZ"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{25}$")).match(token).hasMatch()) << token.toStdString();
    EXPECT_EQ(token, FakeWebService::expectedToken("Kv7#pQ2!xZ")) << "the service applies the same rule";
    EXPECT_EQ(KestovaWS::deriveTokenFromKey(QStringLiteral("Kv7#pQ2!xZ")), token) << "pure";
    // Only the last byte differs, so this shows that the end of the key counts towards the token
    // too.
    EXPECT_NE(KestovaWS::deriveTokenFromKey(QStringLiteral("Kv7#pQ2!xY")), token);
    EXPECT_EQ(KestovaCommonWebServices::deriveTokenFromKey(QStringLiteral("Kv7#pQ2!xZ")), token);

    // The length must match exactly and nothing is trimmed: nine and eleven digits fail, and so do
    // ten digits followed by a line break. An error page sent in place of a key is caught by the
    // same rule.
    for (const QString &unusable : {QString(), QStringLiteral("123456789"), QStringLiteral("12345678901"),
                                    QStringLiteral("1234567890\n"), QStringLiteral("<html>Error 500</html>"),
                                    QStringLiteral("ééééé6789")}) // ten characters, but more than ten bytes
        EXPECT_EQ(KestovaWS::deriveTokenFromKey(unusable), KestovaWS::NoConnection) << unusable.toStdString();
}

TEST(KestovaWSRules, QueryTailsArePercentEncoded)
{
    // A null dictionary is allowed and means the same as an empty one.
    EXPECT_EQ(KestovaWS::convertDictToURL(nullptr), QString());
    EXPECT_EQ(KestovaWS::convertDictToURL(KestovaWS::FormFields{}), QString());
    EXPECT_EQ(KestovaWS::convertDictToURL(KestovaWS::FormFields{{QStringLiteral("version"), QStringLiteral("3.1.0")}}),
              QStringLiteral("&version=3.1.0"));
    // Each pair starts with "&", so the tail can be appended to a query that already has a
    // parameter. Names are encoded as well as values: the blank becomes %20, "&" %26, "=" %3D, "+"
    // %2B, and "ü" its two UTF-8 bytes, %C3%BC.
    const KestovaWS::FormFields odd{{QStringLiteral("a b"), QStringLiteral("x&y=z+ü")}};
    EXPECT_EQ(KestovaCommonWebServices::convertDictToURL(odd), QStringLiteral("&a%20b=x%26y%3Dz%2B%C3%BC"));
}

TEST(KestovaWSRules, FormBodiesAreUrlEncoded)
{
    // A form body writes a blank as "+", where the query tail writes %20. A real "+" must
    // therefore become %2B, or the receiver would read it as a blank and the Base64 data would be
    // spoilt. The line break inside the data survives as %0A.
    const KestovaWS::FormFields fields{{QStringLiteral("licenseID"), QStringLiteral("ab cd")},
                                       {QStringLiteral("statsData"), QStringLiteral("MTIz\nNDU2+/=")},
                                       {QStringLiteral("x&y"), QStringLiteral("1=2")}};
    EXPECT_EQ(KestovaWS::formEncode(fields), QByteArray("licenseID=ab+cd&statsData=MTIz%0ANDU2%2B%2F%3D&x%26y=1%3D2"));
}

TEST(KestovaWSRules, RequestFieldsReplaceTheCallersEntries)
{
    KestovaWS::FormFields fields{{QStringLiteral("version"), QStringLiteral("old")},
                                 {QStringLiteral("token"), QStringLiteral("old")},
                                 {QStringLiteral("mine"), QStringLiteral("kept")}};
    KestovaWS::addRequestFields(fields, QStringLiteral("3.1.0"), QStringLiteral("123"), QStringLiteral("ping"));
    // Three entries go in and four come out: version and token are overwritten, request_type is
    // added, and the caller's own field is left alone.
    EXPECT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.value(QStringLiteral("version")), QStringLiteral("3.1.0"));
    EXPECT_EQ(fields.value(QStringLiteral("token")), QStringLiteral("123"));
    EXPECT_EQ(fields.value(QStringLiteral("request_type")), QStringLiteral("ping"));
    EXPECT_EQ(fields.value(QStringLiteral("mine")), QStringLiteral("kept"));
}

// ---- against the fake service ----

TEST_F(WebServiceClientTest, HandshakeThenFormPostWithVersionTokenAndRequestType)
{
    WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
    const std::optional<QString> reply =
        perform(client, {{QStringLiteral("licenseID"), QStringLiteral("install 1&2")}});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, QStringLiteral("OK"));

    // One call to perform() makes two requests, in this order: the GET for the key, then the POST
    // that depends on it.
    ASSERT_EQ(fake.requests().size(), 2);
    const LoggedRequest &handshake = fake.requests()[0];
    EXPECT_TRUE(handshake.secure);
    EXPECT_EQ(handshake.method, QByteArray("GET"));
    EXPECT_EQ(handshake.path, AuthPath);
    EXPECT_EQ(handshake.rawQuery, QByteArray("request_type=authRequest"));

    const LoggedRequest &post = fake.requests()[1];
    EXPECT_TRUE(post.secure);
    EXPECT_EQ(post.method, QByteArray("POST"));
    EXPECT_EQ(post.path, AuthPath);
    // The fields travel in the body alone, so neither the token nor the identifier appears in the
    // address.
    EXPECT_TRUE(post.rawQuery.isEmpty());
    EXPECT_TRUE(post.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(post.form.value(QStringLiteral("version")), QStringLiteral("3.1.0"));
    EXPECT_EQ(post.form.value(QStringLiteral("request_type")), QStringLiteral("sendUsageStats"));
    EXPECT_EQ(post.form.value(QStringLiteral("token")), FakeWebService::expectedToken(fake.nextKey));
    EXPECT_TRUE(post.tokenAccepted);
    // The blank and the "&" come back intact after decoding. Unescaped, the "&" would have ended
    // the field after "install 1".
    EXPECT_EQ(post.form.value(QStringLiteral("licenseID")), QStringLiteral("install 1&2")) << "escaped on the wire";
    EXPECT_EQ(client.pendingRequests(), 0);
}

TEST_F(WebServiceClientTest, EveryRequestFetchesAFreshKey)
{
    WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
    ASSERT_TRUE(perform(client, {}).has_value());
    // The key is changed between two requests of the same client. A token kept from the first
    // request would not match the one expected for the new key.
    fake.nextKey = "0123456789";
    ASSERT_TRUE(perform(client, {}).has_value());
    // Two requests for each call, so index 3 is the second POST.
    ASSERT_EQ(fake.requests().size(), 4);
    EXPECT_EQ(fake.requests()[3].form.value(QStringLiteral("token")), FakeWebService::expectedToken("0123456789"));
    EXPECT_TRUE(fake.requests()[3].tokenAccepted);
}

TEST_F(WebServiceClientTest, AnUnusableKeyStillSendsThePostWithNoConnectionAsToken)
{
    // One byte short, one byte long, and ten digits with a line break. The client does not give up
    // on any of them: the POST goes out with "No Connection" in the token field.
    for (const QByteArray &key : {QByteArray("123456789"), QByteArray("12345678901"), QByteArray("1234567890\n")}) {
        fake.clearLog();
        fake.nextKey = key;
        WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
        const std::optional<QString> reply = perform(client, {});
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(fake.requests().size(), 2) << key.toStdString();
        EXPECT_EQ(fake.requests()[1].form.value(QStringLiteral("token")), QStringLiteral("No Connection"));
        EXPECT_EQ(*reply, QStringLiteral("OK")) << "the service decides what a bad token means";
    }
}

TEST_F(WebServiceClientTest, RepliesAreReturnedAsReceived)
{
    // The line break must survive, because it is for the caller to decide whether "OK\n" counts as
    // "OK".
    fake.statsReply = "OK\n";
    WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
    EXPECT_EQ(perform(client, {}), std::optional<QString>(QStringLiteral("OK\n")));

    // An error page is a reply like any other; the caller compares.
    fake.setHandler(AuthPath, [](const LoggedRequest &request) {
        // The key request still gets a good key, so the error is met by the POST. Its status of
        // 500 is not turned into an empty reply: the body is handed on.
        return request.method == "GET" ? FakeReply::text("Kv7#pQ2!xZ") : FakeReply::text("Server Error", 500);
    });
    EXPECT_EQ(perform(client, {}), std::optional<QString>(QStringLiteral("Server Error")));
}

TEST_F(WebServiceClientTest, AnUnresolvableHostGivesNoConnection)
{
    WebServiceConfig config = fake.config();
    // The top-level domain "invalid" is reserved and does not resolve, so the test does not depend
    // on the network it runs in.
    config.host = QStringLiteral("no-such-host.invalid");
    WebServiceClient client(config, QStringLiteral("3.1.0"));
    EXPECT_EQ(handshake(client), std::optional<QString>(QStringLiteral("No Connection")));
    // The two steps report the same failure differently: the key becomes "No Connection", while
    // the reply to the form request is empty.
    EXPECT_EQ(perform(client, {}), std::optional<QString>(QString()));
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(WebServiceClientTest, ASilentServerGivesAnEmptyReplyAtTheTimeOut)
{
    // Neither step gets an answer, so perform() below runs through both time-outs, about 300 + 300
    // ms, before its reply arrives.
    fake.setReply(AuthPath, FakeReply::never());
    WebServiceConfig config = fake.config();
    config.handshakeTimeoutMs = 300;
    config.requestTimeoutMs = 300;
    WebServiceClient client(config, QStringLiteral("3.1.0"));
    EXPECT_EQ(handshake(client), std::optional<QString>(QString())) << "a time-out is not an unresolved host";

    // Removes the key request made just above, so that the count of two covers perform() alone.
    fake.clearLog();
    EXPECT_EQ(perform(client, {}), std::optional<QString>(QString()));
    ASSERT_EQ(fake.requests().size(), 2) << "the POST goes out after the handshake's time-out";
    EXPECT_EQ(fake.requests()[1].form.value(QStringLiteral("token")), QStringLiteral("No Connection"));
    EXPECT_EQ(client.pendingRequests(), 0);
}

TEST_F(WebServiceClientTest, ARequestPendingWhenTheClientGoesRunsNoCallback)
{
    const struct
    {
        const char *name;
        // Chooses the step at which the client is destroyed: while it waits for the key, or after
        // the key arrived and the POST is open.
        bool holdHandshake;
    } cases[] = {{"the upload unanswered", false}, {"the handshake unanswered", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearLog();
        fake.holdStatsUpload = !c.holdHandshake;
        if (c.holdHandshake)
            fake.setReply(AuthPath, FakeReply::never());
        // Outlives the client, as a caller's state may not.
        auto calls = std::make_shared<int>(0);
        {
            WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
            // The callback holds its own share of the counter, so counting would still be valid if
            // it ran during or after the client's destruction.
            client.performWSRequest(QStringLiteral("sendUsageStats"), {}, [calls](const QString &) { ++*calls; });
            // With the key withheld just the GET arrives. Otherwise the GET has been answered and
            // the POST is the second request.
            const int waitingFor = c.holdHandshake ? 1 : 2;
            // The request must have reached the service before the client goes, or the test would
            // end a request that had not yet been sent.
            ASSERT_TRUE(waitUntil([&] { return fake.requests().size() == waitingFor; }));
            // Both steps together count as one pending request, whichever of them is open.
            EXPECT_EQ(client.pendingRequests(), 1);
        }
        EXPECT_EQ(*calls, 0) << "no callback runs while the client is destroyed";
    }
}

TEST_F(WebServiceClientTest, RefusedConnectionsAndStrangeCertificatesGiveAnEmptyKey)
{
    WebServiceConfig refused = fake.config();
    refused.httpsPort = FakeWebService::unusedPort();
    WebServiceClient refusedClient(refused, QStringLiteral("3.1.0"));
    // The host resolves here, so the key is empty and not "No Connection".
    EXPECT_EQ(handshake(refusedClient), std::optional<QString>(QString()));

    // Verification stays on: a service whose certificate no trusted authority signed is not talked to.
    ASSERT_TRUE(TestAuthority::untrusted().valid());
    FakeWebService stranger(&TestAuthority::untrusted());
    WebServiceConfig strange = stranger.config();
    WebServiceClient strangeClient(strange, QStringLiteral("3.1.0"));
    EXPECT_EQ(handshake(strangeClient), std::optional<QString>(QString()));
    // The POST is tried after the failed handshake as well, and has to be turned away by the same
    // certificate check.
    EXPECT_EQ(perform(strangeClient, {}), std::optional<QString>(QString()));
    // The refusal must come before any data is sent: the service sees neither a request nor an
    // established secure connection.
    EXPECT_TRUE(stranger.requests().isEmpty());
    EXPECT_EQ(stranger.secureConnections(), 0);

    // A trusted authority's certificate for another host is refused as well.
    FakeWebService impostor(&TestAuthority::trusted(), true);
    WebServiceClient impostorClient(impostor.config(), QStringLiteral("3.1.0"));
    // The signature is good this time, so it is the comparison of the host name that has to refuse
    // the certificate.
    EXPECT_EQ(handshake(impostorClient), std::optional<QString>(QString()));
    EXPECT_TRUE(impostor.requests().isEmpty());
}

TEST_F(WebServiceClientTest, RepliesPastTheLimitAreRefused)
{
    const qint64 limit = WebServiceConfig().replyLimit;
    ASSERT_EQ(limit, 1024 * 1024);
    // Builds a reply of `head` followed by `filler` further bytes, which arrive as "x".
    const auto sized = [](const QByteArray &head, qint64 filler, FakeReply::Mode mode) {
        FakeReply reply = FakeReply::text(head);
        reply.filler = filler;
        reply.mode = mode;
        return reply;
    };
    const struct
    {
        // The mode matters because a reply with a declared length can be refused by its header,
        // while one without a length has to be counted as it arrives. Too long a reply gives an
        // empty string and not a shortened one. The last case has 2 + (limit - 2) bytes, exactly
        // the limit, and is still accepted whole.
        const char *what;
        bool handshake; // else the form POST
        FakeReply reply;
        QString expected;
    } cases[] = {
        {"a key of 2 MB", true, sized("Kv7#pQ2!xZ", 2 * limit, FakeReply::Mode::Complete), QString()},
        {"a key of 2 MB without a length", true, sized("Kv7#pQ2!xZ", 2 * limit, FakeReply::Mode::NoLength), QString()},
        {"an answer of 2 MB", false, sized("OK", 2 * limit, FakeReply::Mode::Complete), QString()},
        {"an answer of 2 MB without a length", false, sized("OK", 2 * limit, FakeReply::Mode::NoLength), QString()},
        {"an answer just within the limit", false, sized("OK", limit - 2, FakeReply::Mode::NoLength),
         QStringLiteral("OK") + QString(limit - 2, QLatin1Char('x'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clearLog();
        // Copied for the handler to capture by value, since the handler stays with the fake
        // service, which outlives the table of cases.
        const FakeReply reply = c.reply;
        const bool handshakeCase = c.handshake;
        fake.setHandler(AuthPath, [reply, handshakeCase](const LoggedRequest &request) {
            const bool isHandshake = request.method == "GET";
            // The oversized reply goes to the step under test and the other step gets a normal
            // answer. For a POST case, the GET gives true == false and so receives the usable key,
            // while the POST gives false == false and receives the case's reply.
            return isHandshake == handshakeCase ? reply : FakeReply::text(isHandshake ? "Kv7#pQ2!xZ" : "OK");
        });
        WebServiceClient client(fake.config(), QStringLiteral("3.1.0"));
        if (c.handshake)
            EXPECT_EQ(handshake(client), std::optional<QString>(c.expected));
        else
            EXPECT_EQ(perform(client, {}), std::optional<QString>(c.expected));
        // A refused reply must also end the request, and not leave it counted as pending.
        EXPECT_EQ(client.pendingRequests(), 0);
    }
}

TEST_F(WebServiceClientTest, WithoutAHostNothingIsSent)
{
    WebServiceConfig config = fake.config();
    config.host.clear();
    WebServiceClient client(config, QStringLiteral("3.1.0"));
    bool calledWithin = false;
    std::optional<QString> key;
    client.makeAuthRequest([&](const QString &k) { key = k; });
    // Taken right after the call returns and before the event loop turns. Even a failure known at
    // once must not reach the callback from inside makeAuthRequest.
    calledWithin = key.has_value();
    waitUntil([&] { return key.has_value(); });
    EXPECT_FALSE(calledWithin) << "answers come from the event loop";
    // A missing host is reported like one that cannot be resolved, for the key as well as for the
    // reply below.
    EXPECT_EQ(key, std::optional<QString>(QStringLiteral("No Connection")));
    EXPECT_EQ(perform(client, {}), std::optional<QString>(QString()));
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(fake.secureConnectionAttempts(), 0);
}

} // namespace

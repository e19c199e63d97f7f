/*
 * Checks that the program's requests do not follow a redirect to another host, while a redirect
 * within the service is followed. Two fake services run side by side: `fake` is the one the
 * clients are set up for and sends the redirects, and `elsewhere` stands ready with answers that
 * would leave a trace if they were used. A table gives each kind of request its path, its redirect
 * status and a function that runs it to its end. One loop installs the redirecting handler, runs
 * the request and reads both request logs.
 */
#include "FakeServiceTest.h"
#include "ScriptedDialogs.h"

#include "online/KestovaWS.h"
#include "online/LatestVersionCheck.h"
#include "online/OnlineServices.h"
#include "online/UpdateCheck.h"
#include "online/VemloWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString AuthPath = ServicePaths::Auth;
const QString UpdatePath = ServicePaths::Update;
const QString AdvertPath = ServicePaths::Advert;

// The web service redirects each of the program's requests to another host,
// "localhost" (its certificate is valid for that name too), which answers as
// the service would. Its answers must never be used.
class RedirectTest : public DownloadFolderTest
{
protected:
    void SetUp() override
    {
        // An ASSERT in the base set-up returns only from that function; this wrapper stops here
        // too when it failed.
        ASSERT_NO_FATAL_FAILURE(DownloadFolderTest::SetUp());
        // Without a listening server the empty request log of `elsewhere` would prove nothing.
        ASSERT_TRUE(elsewhere.listening());
    }

    // Scheme and port are chosen together. Nothing is put between the port and `pathAndQuery`, so
    // that has to bring its own leading slash. It is filled in last, which keeps percent signs in
    // it from being taken for place markers.
    QString elsewhereUrl(bool secure, const QString &pathAndQuery) const
    {
        return QStringLiteral("%1://localhost:%2%3")
            .arg(secure ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(secure ? elsewhere.httpsPort() : elsewhere.httpPort())
            .arg(pathAndQuery);
    }

    OnlineEnvironment environment()
    {
        OnlineEnvironment env;
        // Nothing here names `elsewhere`, so a request in its log can only come from a redirect
        // that was followed.
        env.config = fake.config();
        env.version = VersionNumber{3, 0, 5};
        env.applicationData = dir.path();
        env.userFolder = folder;
        env.databasePassword = QStringLiteral("pw");
        env.installationID = QStringLiteral("install-7");
        env.isShuttingDownToInstallUpgrade = &shuttingDown;
        env.currentLanguage = [] { return QStringLiteral("English"); };
        env.mainScreen = [] { return QRect(0, 0, 800, 600); };
        return env;
    }

    FakeWebService elsewhere;
    ScriptedDialogs dialogs;
    bool shuttingDown = false;
};

TEST_F(RedirectTest, WebServiceRequestsFollowNoRedirectToAnotherHost)
{
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    OnlineServices services(environment());
    // Offers 3.1.0 to a program running 3.0.5, so using this reply would bring up a dialog, which
    // the update case looks for.
    const QString offer = QStringLiteral("http://localhost/info|3.1.0|a|b|http://localhost/x.dmg|%1|FREE")
                              .arg(QString(32, QLatin1Char('0')));
    elsewhere.updateReply = offer.toUtf8();
    // This key and the advertisement number 9 below are marks: a case that finds one of them knows
    // that the answer came from the other host.
    elsewhere.nextKey = "0123456789";
    elsewhere.advertReply = "getVemlo|9|" + fake.plainUrl(QStringLiteral("/ads/b.png")).toUtf8();

    const struct
    {
        const char *what;
        QString path;
        std::function<bool(const LoggedRequest &)> redirected; // which requests to that path go elsewhere
        bool secure;
        int status;
        std::function<bool()> elsewhereAnswerUsed; // runs the request to its end
    } cases[] = {
        {"the handshake", AuthPath, [](const LoggedRequest &r) { return r.method == "GET"; }, true, 302,
         [&] {
             std::optional<QString> key;
             client.makeAuthRequest([&](const QString &k) { key = k; });
             EXPECT_TRUE(waitUntil([&] { return key.has_value(); }));
             // An empty optional is unequal to any string, so a handshake without an answer counts
             // as "not used" here and fails at the wait above instead.
             return key == QStringLiteral("0123456789");
         }},
        {"the form request", AuthPath, [](const LoggedRequest &r) { return r.method == "POST"; }, true, 307,
         [&] {
             // Status 307 asks for the same method and body again, so following it would hand the
             // form itself to the other host. A GET to this path is answered normally, and since
             // POSTs are redirected, "OK" cannot come from `fake`.
             std::optional<QString> reply;
             client.performWSRequest(QStringLiteral("sendUsageStats"), {}, [&](const QString &r) { reply = r; });
             EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
             return reply == QStringLiteral("OK");
         }},
        {"the update check", UpdatePath, [](const LoggedRequest &) { return true; }, true, 302,
         [&] {
             int ended = 0;
             const QMetaObject::Connection counting =
                 QObject::connect(&services.updateChecks(), &UpdateChecks::checkFinished, [&] { ++ended; });
             services.updateCheckWindow().show();
             services.updateChecks().start(true);
             EXPECT_TRUE(waitUntil([&] { return ended == 1; }));
             // The lambda holds a reference to the local `ended` while `services` lives on, so the
             // connection has to go before this function returns.
             QObject::disconnect(counting);
             return !dialogs.dialogs().isEmpty();
         }},
        {"the advertisement", AdvertPath, [](const LoggedRequest &) { return true; }, false, 302,
         [&] {
             int handled = 0;
             VemloWindow &window = services.vemloWindow();
             const QMetaObject::Connection counting =
                 QObject::connect(&window, &VemloWindow::replyHandled, [&] { ++handled; });
             window.CheckVemlo();
             EXPECT_TRUE(waitUntil([&] { return handled >= 1; }));
             // The condition is never true. The event loop runs on for 300 ms, so that the effect
             // of a followed redirect could still show.
             waitUntil([] { return false; }, 300);
             QObject::disconnect(counting);
             return window.adID == QStringLiteral("9");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clearLog();
        elsewhere.clearLog();
        dialogs.clear();
        const QString target = elsewhereUrl(c.secure, c.path);
        const auto redirected = c.redirected;
        const int status = c.status;
        // The handler stays installed after its round, and later cases may need the same path: the
        // update check asks for a key at the authentication path first. Clearing this shared flag
        // at the end of the round turns the handler into a plain service.
        auto redirecting = std::make_shared<bool>(true);
        fake.setHandler(c.path, [this, target, redirected, status, redirecting](const LoggedRequest &request) {
            // The query goes along, so the other host would see the same request and could answer
            // it as usual.
            if (*redirecting && redirected(request))
                return FakeReply::redirect(target + QLatin1Char('?') + QString::fromLatin1(request.rawQuery), status);
            if (request.path != AuthPath)
                return FakeReply::text("N/A");
            return request.method == "GET" ? FakeReply::text(fake.nextKey) : FakeReply::text("OK");
        });
        // Runs the request, so it has to come before the two logs are read.
        EXPECT_FALSE(c.elsewhereAnswerUsed());
        EXPECT_FALSE(fake.requestsTo(c.path).isEmpty()) << "the service was asked";
        EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the other host was never asked";
        *redirecting = false;
    }
    EXPECT_TRUE(dialogs.urls().isEmpty());
}

TEST_F(RedirectTest, ARedirectWithinTheServiceIsFollowed)
{
    fake.setHandler(AuthPath, [this](const LoggedRequest &request) {
        // The first request lacks the mark and is sent to the same address with moved=1 added. The
        // second carries it and gets the key, which also keeps the redirects from going round for
        // ever.
        if (request.queryValue(QStringLiteral("moved")).isEmpty())
            return FakeReply::redirect(fake.config().secureUrl(AuthPath).toString() + QLatin1Char('?') +
                                       QString::fromLatin1(request.rawQuery) + QStringLiteral("&moved=1"));
        return FakeReply::text(fake.nextKey);
    });
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    std::optional<QString> key;
    client.makeAuthRequest([&](const QString &k) { key = k; });
    ASSERT_TRUE(waitUntil([&] { return key.has_value(); }));
    EXPECT_EQ(*key, QString::fromLatin1(fake.nextKey));
    // Two entries, the original request and the followed one, show that the key came by way of the
    // redirect.
    EXPECT_EQ(fake.requestsTo(AuthPath).size(), 2);
}

} // namespace

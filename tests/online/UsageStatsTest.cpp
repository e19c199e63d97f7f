/*
 * Runs the recording and upload of program runs against a fake web service and an encrypted SQLite
 * store on disk. A test moves a simulated clock, starts and finishes a run through OnlineServices,
 * then checks both ends: the rows, read back over a separate database connection, and the requests
 * the fake service logged. A finished run stays stored until an upload of it is acknowledged, so
 * what one closing leaves behind goes out with the next. Closing goes on after finishUsageStats
 * returns, so the results are read after waiting for isFinishingStatistics() to turn false. The
 * last test checks how the installation identifier travels from the settings files to the
 * application object.
 */
#include "FakeServiceTest.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1Links.h"
#include "online/KestovaWS.h"
#include "online/OnlineServices.h"
#include "online/UsageStats.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Used both for the services under test and for the direct connections in rows() and
// tableDefinition(). The two must agree, because rows() answers a store it cannot open with an
// empty vector, which looks the same as an emptied table.
const QString Password = QStringLiteral("stats-test-password");
const QString AppName = QStringLiteral("Vintoral 3D");

// One stored run as the table holds it, with its moments as text. stopIsNull is a field of its own
// so that an open run is recognised without relying on the text a NULL is read as.
struct Row
{
    qint64 id;
    QString start;
    QString stop;
    bool stopIsNull;
};

// Gives each test a fake service, a clock it can set and direct access to the store. The
// environment's clock callback captures the fixture, so no OnlineServices made from it may be used
// after the fixture is gone.
class UsageStatsTest : public FakeServiceTest
{
protected:
    OnlineEnvironment environment(const QString &installationID = QStringLiteral("install-42"))
    {
        OnlineEnvironment env;
        env.config = fake.config();
        env.version = VersionNumber{3, 1, 0};
        env.applicationData = Folders::applicationData();
        env.databasePassword = Password;
        env.installationID = installationID;
        // Reads the member at each call instead of copying its value, so a test moves time by
        // assigning to now, even after the services were built.
        env.posixNow = [this] { return now; };
        return env;
    }

    QString statsFile() const { return Folders::applicationData() + QLatin1Char('/') + AppName + "/stat.dat"; }

    // Opens a connection of its own at each call, so it sees what has been committed and not what
    // the services merely hold in memory. An empty result means either no rows or a store that
    // could not be opened.
    std::vector<Row> rows()
    {
        std::vector<Row> result;
        Database db(statsFile(), Password);
        if (!db.connect())
            return result;
        // The NULL test is done in SQL and comes back as a separate column. Ordering by id makes
        // the index of a row predictable for the tests.
        if (auto rs = db.select("SELECT id, start, stop, stop IS NULL AS stopIsNull FROM stats ORDER BY id")) {
            for (RecordSet &r = *rs; !r.eof(); r.moveNext())
                result.push_back({r.field(QStringLiteral("id")).integerValue(),
                                  r.field(QStringLiteral("start")).stringValue(),
                                  r.field(QStringLiteral("stop")).stringValue(),
                                  r.field(QStringLiteral("stopIsNull")).booleanValue()});
        }
        return result;
    }

    QString tableDefinition()
    {
        Database db(statsFile(), Password);
        if (!db.connect())
            return QString();
        // SQLite keeps the text of the CREATE statement in sqlite_master, so comparing it with
        // UsageStats::CreateStatement checks the whole definition, column types included. A
        // missing table gives an empty string.
        auto rs = db.select("SELECT sql FROM sqlite_master WHERE name = 'stats'");
        return rs && !rs->eof() ? rs->field(QStringLiteral("sql")).stringValue() : QString();
    }

    // One run of the program: start at `from`, close at `to`, and (unless
    // told otherwise) the closing's upload to its end.
    void run(OnlineServices &services, qint64 from, qint64 to, bool untilClosed = true)
    {
        // The clock is set before each of the two calls, so the start is recorded as `from` and
        // the stop as `to`, however little real time passes between them.
        now = from;
        services.startUsageStats(AppName);
        now = to;
        services.finishUsageStats(services.environment().installationID);
        if (untilClosed) {
            // A failed ASSERT leaves run() but not the calling test, which then goes on to its own
            // checks.
            ASSERT_TRUE(waitUntil([&] { return !services.isFinishingStatistics(); }));
        }
    }

    // The uploaded runs of a "sendUsageStats" POST, decoded.
    static QByteArray uploadedRuns(const LoggedRequest &post)
    {
        // fromBase64 skips characters outside the Base64 alphabet by default, so the line breaks
        // in a long upload need no removal first.
        return QByteArray::fromBase64(post.form.value(QStringLiteral("statsData")).toLatin1());
    }

    // Log lines containing `part`, from now until the returned object goes.
    struct LogLines
    {
        explicit LogLines(QString part) : part_(std::move(part))
        {
            // The sink captures this object, so it must stay where it was built. Lines are not
            // passed on to the previous sink while this one is installed.
            previous_ = Log::setSink([this](const QString &line) {
                if (line.contains(part_))
                    lines.append(line);
            });
        }
        // Puts back the sink found at construction. Nested objects therefore have to end in
        // reverse order, which block scope ensures.
        ~LogLines() { Log::setSink(previous_); }
        QStringList lines;

    private:
        QString part_;
        Log::Sink previous_;
    };

    // Keeps the POSTs alone, because the log also holds the GET that fetches the key before an
    // upload. One ordinary closing logs two requests but counts as one upload here.
    QList<LoggedRequest> uploads() const
    {
        QList<LoggedRequest> posts;
        for (const LoggedRequest &r : fake.requests()) {
            if (r.method == "POST")
                posts.append(r);
        }
        return posts;
    }

    TestFolders folders;
    qint64 now = 1700000000;
};

TEST_F(UsageStatsTest, TheFirstRunCreatesTheStoreWithOneOpenRow)
{
    OnlineServices services(environment());
    services.startUsageStats(AppName);
    ASSERT_TRUE(QFileInfo::exists(statsFile()));
    EXPECT_EQ(tableDefinition(), QLatin1String(UsageStats::CreateStatement));
    // Read while the services still exist, so the open row must already be committed and the file
    // must not be left locked after the start.
    const std::vector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].start, QStringLiteral("1700000000"));
    EXPECT_TRUE(stored[0].stopIsNull);
    EXPECT_TRUE(fake.requests().isEmpty()) << "nothing is sent at the start";

    // The same file opened without a password. connect() itself has to fail, not some later query.
    Database plain(statsFile());
    EXPECT_FALSE(plain.connect()) << "the store is encrypted with the shared password";
}

TEST_F(UsageStatsTest, AForeignTableIsReplacedAndAnUnfinishedRunDropped)
{
    // SQLite creates a database file but not the folder it lies in.
    QDir().mkpath(QFileInfo(statsFile()).path());
    {
        // The block ends this connection before the services open the file, so the foreign table
        // is met as something an earlier process left behind.
        Database db(statsFile(), Password);
        ASSERT_TRUE(db.createDatabaseFile());
        ASSERT_TRUE(db.execute("CREATE TABLE stats (id integer, begun text, ended text, extra blob)"));
        ASSERT_TRUE(db.execute("INSERT INTO stats VALUES (1, 'x', 'y', NULL)"));
    }
    OnlineServices services(environment());
    now = 1700000100;
    services.startUsageStats(AppName);
    EXPECT_EQ(tableDefinition(), QLatin1String(UsageStats::CreateStatement));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].start, QStringLiteral("1700000100"));

    // A run that never reached its stop is dropped at the next start.
    now = 1700000200;
    // No finish came between the two starts, so the row of 1700000100 still has a NULL stop. It
    // must be gone and not closed with an invented moment, which leaves the new run as the single
    // row.
    services.startUsageStats(AppName);
    const std::vector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].start, QStringLiteral("1700000200"));
    EXPECT_TRUE(stored[0].stopIsNull);
}

TEST_F(UsageStatsTest, ThreeRunsGoOutAsBase64InLinesOfSeventySix)
{
    OnlineServices services(environment());
    // A refusal lets the runs pile up, so that the third upload is long enough to need a second
    // line.
    fake.statsReply = "FAIL";
    run(services, 1700000001, 1700000011);
    run(services, 1700000002, 1700000022);
    ASSERT_EQ(rows().size(), 2u) << "an unacknowledged upload keeps the runs";
    // The lower-case reply also checks that the acknowledgement is compared without regard to
    // case.
    fake.statsReply = "ok";
    run(services, 1700000003, 1700000033);

    const QList<LoggedRequest> posts = uploads();
    ASSERT_EQ(posts.size(), 3);
    const LoggedRequest &last = posts.last();
    EXPECT_EQ(last.form.value(QStringLiteral("request_type")), QStringLiteral("sendUsageStats"));
    EXPECT_EQ(last.form.value(QStringLiteral("licenseID")), QStringLiteral("install-42"));
    EXPECT_EQ(last.form.value(QStringLiteral("version")), QStringLiteral("3.1.0"));
    EXPECT_TRUE(last.tokenAccepted);
    const QString data = last.form.value(QStringLiteral("statsData"));
    const QStringList lines = data.split(QLatin1Char('\n'));
    // A run is written as "start|stop&", here 10 + 1 + 10 + 1 = 22 bytes. Three runs make 66
    // bytes, which is 88 Base64 characters: one full line of 76 and a rest of 12.
    ASSERT_EQ(lines.size(), 2) << data.toStdString();
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 12);
    EXPECT_EQ(QByteArray::fromBase64(lines.join(QString()).toLatin1()),
              QByteArray("1700000001|1700000011&1700000002|1700000022&1700000003|1700000033&"));

    // The first upload carried only the first run.
    EXPECT_EQ(QByteArray::fromBase64(posts[0].form.value(QStringLiteral("statsData")).toLatin1()),
              QByteArray("1700000001|1700000011&"));
    EXPECT_TRUE(rows().empty()) << "\"ok\" empties the table";
}

TEST_F(UsageStatsTest, OnlyAnOkReplyDeletesTheRuns)
{
    // The whole reply must be "OK" in upper or lower case. "OK\n" is in the list because a
    // trailing line break is enough to make it no acknowledgement, so nothing is trimmed before
    // the comparison.
    const struct
    {
        QByteArray reply;
        bool emptied;
    } cases[] = {{"OK", true}, {"oK", true}, {"FAIL", false}, {"", false}, {"OK\n", false}, {"No Connection", false}};
    for (const auto &c : cases) {
        // Cases that keep their run would otherwise pass it on to the next case, whose row and
        // upload would then no longer stand for that case alone.
        QFile::remove(statsFile());
        fake.clearLog();
        fake.statsReply = c.reply;
        // Built anew in each pass and destroyed at its end, before the next pass removes the file.
        OnlineServices services(environment());
        run(services, 1700000001, 1700000002);
        EXPECT_EQ(uploads().size(), 1) << c.reply.toStdString();
        EXPECT_EQ(rows().empty(), c.emptied) << c.reply.toStdString();
    }
}

TEST_F(UsageStatsTest, WithoutAConnectionTheRunsWaitForTheNextClose)
{
    OnlineEnvironment offline = environment();
    // Nothing listens on this port, so the connection is refused and the closing ends without an
    // acknowledgement.
    offline.config.httpsPort = FakeWebService::unusedPort();
    {
        OnlineServices services(offline);
        run(services, 1700000001, 1700000002);
    }
    EXPECT_TRUE(fake.requests().isEmpty());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].stop, QStringLiteral("1700000002"));

    // A new object stands for the next start of the program. That start drops runs without a stop
    // but must keep the finished one, so the upload below carries both, the older first.
    OnlineServices services(environment());
    run(services, 1700000003, 1700000004);
    ASSERT_EQ(uploads().size(), 1);
    EXPECT_EQ(QByteArray::fromBase64(uploads()[0].form.value(QStringLiteral("statsData")).toLatin1()),
              QByteArray("1700000001|1700000002&1700000003|1700000004&"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(UsageStatsTest, WithoutAnIdentifierNothingIsRecordedOrSent)
{
    Window1Links links;
    // An empty identifier switches off recording as well as sending. The "someone" handed to
    // finishUsageStats below must not stand in for it.
    OnlineServices services(environment(QString()));
    // Both links are called below without a check, so connectTo has to fill them even when there
    // is nothing to record.
    services.connectTo(links);
    links.startUsageStats(AppName);
    links.finishUsageStats(QStringLiteral("someone"));
    EXPECT_FALSE(QFileInfo::exists(statsFile()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(statsFile()).path()));
    // The condition is never met, so the full wait passes with the event loop turning. A request
    // sent with a delay would show up in the log by then.
    waitUntil([] { return false; }, 200);
    EXPECT_TRUE(fake.requests().isEmpty());
    // Also rules out a connection that was opened but carried no request, which the request log
    // would not show.
    EXPECT_EQ(fake.secureConnectionAttempts(), 0);
}

TEST_F(UsageStatsTest, WithoutAHostTheRunsAreKeptAndNothingIsSent)
{
    OnlineEnvironment env = environment();
    // Unlike a missing identifier, a missing host stops the sending but not the recording: the run
    // stays for a later closing that has a host.
    env.config.host.clear();
    OnlineServices services(env);
    run(services, 1700000001, 1700000002);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(fake.secureConnectionAttempts(), 0);
}

TEST_F(UsageStatsTest, AHungUploadEndsTheClosingWithinItsTimeOuts)
{
    // The key request and the upload use the same path, so both stay unanswered. The upload is
    // still tried after the first time-out, which makes the closing last about 300 + 300 ms.
    fake.setReply(ServicePaths::Auth, FakeReply::never());
    OnlineEnvironment env = environment();
    env.config.handshakeTimeoutMs = 300;
    env.config.requestTimeoutMs = 300;
    OnlineServices services(env);
    run(services, 1700000001, 1700000002); // ends although the service never answers
    EXPECT_EQ(rows().size(), 1u) << "an unanswered upload keeps the run";
    EXPECT_EQ(rows()[0].stop, QStringLiteral("1700000002"));
}

TEST_F(UsageStatsTest, ClosingWaitsForALateAcknowledgement)
{
    fake.holdStatsUpload = true;
    OnlineServices services(environment());
    // run() must not wait for the end here, since the reply it would wait for is held until the
    // release below.
    run(services, 1700000001, 1700000002, false);
    // Waiting for the POST to arrive first gives the next check its meaning: the closing is then
    // held up by the missing answer and not by an upload that has yet to start.
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1; }));
    ASSERT_TRUE(services.isFinishingStatistics()) << "the closing waits for the acknowledgement";
    fake.releaseStatsUploads();
    ASSERT_TRUE(waitUntil([&] { return !services.isFinishingStatistics(); }));
    EXPECT_TRUE(rows().empty()) << "a late \"OK\" still counts: the runs are not sent again";
}

TEST_F(UsageStatsTest, AnUploadStillPendingWhenTheServicesEndRunsNoCallback)
{
    fake.holdStatsUpload = true;
    // Held by pointer so that the test can destroy the services at a chosen moment, while requests
    // are still open.
    auto services = std::make_unique<OnlineServices>(environment());
    // The process ends while the closing still waits for the acknowledgement.
    run(*services, 1700000001, 1700000002, false);
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1; }));

    // A second upload whose caller counts its answers, pending as well.
    auto answers = std::make_shared<int>(0);
    // The first upload is unacknowledged, so the run is still in the table and there is something
    // to send again. The counter is shared with the callback and stays valid after the services
    // are gone.
    services->usageStats().sendStats([answers](bool) { ++*answers; });
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 2; }));
    EXPECT_EQ(services->client().pendingRequests(), 2);

    // Destroying the services drops both pending requests. A callback run at this point could
    // reach objects that are already partly destroyed.
    services.reset();
    EXPECT_EQ(*answers, 0) << "no callback runs while the services are destroyed";
    ASSERT_EQ(rows().size(), 1u) << "an unanswered upload keeps the run";
    EXPECT_EQ(rows()[0].stop, QStringLiteral("1700000002"));
}

// Another program holds "stat.dat" (an exclusive transaction) as the main window closes.
TEST_F(UsageStatsTest, AStoreHeldAtClosingGetsTheStopOnceItIsFree)
{
    OnlineServices services(environment());
    now = 1700000001;
    services.startUsageStats(AppName);
    Database holder(statsFile(), Password);
    ASSERT_TRUE(holder.connect());
    // An exclusive transaction keeps other connections from writing and, outside WAL mode, from
    // reading too. The services can therefore neither store the stop nor collect the runs until
    // holder is closed.
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    // The other program lets go while the closing goes on.
    QTimer::singleShot(300, &services, [&holder] { holder.close(); });
    now = 1700000002;
    services.finishUsageStats(services.environment().installationID);
    // The timer that closes holder needs a turning event loop, which this wait provides.
    ASSERT_TRUE(waitUntil([&] { return !services.isFinishingStatistics(); }));

    ASSERT_EQ(uploads().size(), 1);
    EXPECT_EQ(uploadedRuns(uploads()[0]), QByteArray("1700000001|1700000002&")) << "the stop was written";
    EXPECT_TRUE(rows().empty());
}

TEST_F(UsageStatsTest, AStoreHeldThroughoutEndsTheClosingAtItsBound)
{
    OnlineEnvironment env = environment();
    env.config.probeTimeoutMs = 200;
    env.config.handshakeTimeoutMs = 200;
    env.config.requestTimeoutMs = 200;
    OnlineServices services(env);
    now = 1700000001;
    services.startUsageStats(AppName);
    auto holder = std::make_unique<Database>(statsFile(), Password);
    ASSERT_TRUE(holder->connect());
    ASSERT_TRUE(holder->execute("BEGIN EXCLUSIVE"));
    // Installed before the closing begins, so that it catches the report. One line is expected for
    // the whole closing, not one for each attempt.
    LogLines held(QStringLiteral("holds the store"));
    now = 1700000002;
    services.finishUsageStats(services.environment().installationID);
    ASSERT_TRUE(waitUntil([&] { return !services.isFinishingStatistics(); }));
    // The lock must go before rows() is called, or that read would be shut out as well and return
    // nothing.
    holder.reset();

    EXPECT_TRUE(uploads().isEmpty()) << "nothing could be read to send";
    EXPECT_EQ(held.lines.size(), 1) << held.lines.join(QLatin1Char('\n')).toStdString();
    const std::vector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 1u) << "a held store is not set aside";
    // The stop could not be written, so the run remains open in the store.
    EXPECT_TRUE(stored[0].stopIsNull);
    // A locked store must be told apart from an unreadable one. Setting it aside would take the
    // file away from the program that is using it.
    EXPECT_FALSE(QFileInfo::exists(statsFile() + QStringLiteral(".damaged")));
}

TEST_F(UsageStatsTest, MomentsAreDigitsOnly)
{
    EXPECT_EQ(UsageStats::momentText(1700000000), QStringLiteral("1700000000"));
    EXPECT_EQ(UsageStats::momentText(0), QStringLiteral("0"));
    // No runs give no text, and no text gives no data, so neither step adds a separator or a line
    // break of its own.
    EXPECT_EQ(UsageStats::statsText({}), QString());
    EXPECT_EQ(UsageStats::statsData(QString()), QString());
    OnlineServices services(environment());
    now = 1700000123;
    services.startUsageStats(AppName);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(rows()[0].start).hasMatch());
}

TEST_F(UsageStatsTest, ADamagedStoreIsSetAsideAndTheRunRecordedInANewOne)
{
    const QByteArray junk(2048, 'z');
    // The bytes of an intact store under a different password. It cannot be read with the password
    // in use, and it has to be treated just like junk.
    QByteArray otherKey;
    {
        const QString scratch = folders.root() + QStringLiteral("/other-key.dat");
        Database db(scratch, QStringLiteral("another password"));
        ASSERT_TRUE(db.createDatabaseFile());
        ASSERT_TRUE(db.execute(UsageStats::CreateStatement));
        // Closed before the file is read as plain bytes, so that the copy is the finished
        // database.
        db.close();
        otherKey = TestFiles::readFile(scratch);
        ASSERT_FALSE(otherKey.isEmpty());
    }
    const struct
    {
        const char *what;
        QByteArray content;
        // When set, a file called "stat.dat.damaged" is there beforehand, so the store has to go
        // to the next free name, ".damaged-2".
        bool firstNameTaken;
        const char *aside;
    } cases[] = {
        {"junk", junk, false, ".damaged"},
        {"a store under another password", otherKey, false, ".damaged"},
        {"junk, the first name taken", junk, true, ".damaged-2"},
    };
    for (const auto &c : cases) {
        // Clears the whole folder and not just the store. The ".damaged" file of the pass before
        // would otherwise take the first name and move this one on to ".damaged-2".
        QDir(QFileInfo(statsFile()).path()).removeRecursively();
        QDir().mkpath(QFileInfo(statsFile()).path());
        ASSERT_TRUE(TestFiles::writeFile(statsFile(), c.content));
        if (c.firstNameTaken) {
            ASSERT_TRUE(TestFiles::writeFile(statsFile() + QStringLiteral(".damaged"), "set aside before"));
        }
        fake.clearLog();
        // Declared before the services, so it is destroyed after them and also hears what they log
        // while ending.
        LogLines setAside(QStringLiteral("kept as"));
        OnlineServices services(environment());
        run(services, 1700000001, 1700000002);

        // The file set aside must match the original byte for byte, since it may be the one copy
        // of the earlier runs.
        EXPECT_EQ(TestFiles::readFile(statsFile() + QLatin1String(c.aside)), c.content) << c.what;
        if (c.firstNameTaken) {
            EXPECT_EQ(TestFiles::readFile(statsFile() + QStringLiteral(".damaged")), QByteArray("set aside before"));
        }
        EXPECT_EQ(setAside.lines.size(), 1) << c.what;
        ASSERT_EQ(uploads().size(), 1) << c.what;
        EXPECT_EQ(uploadedRuns(uploads()[0]), QByteArray("1700000001|1700000002&")) << c.what << ": this run";
        EXPECT_EQ(tableDefinition(), QLatin1String(UsageStats::CreateStatement)) << c.what;
    }
}

// ---- the installation identifier from the settings ----

TEST(InstallationIdentifier, ReachesTheApplicationObjectWithThePersonalSettingWinning)
{
    QTemporaryDir resources;
    // The shipped file is in place before TestFolders is given its folder, so the first
    // connectOnlineServices below finds an identifier there but no personal one.
    ASSERT_TRUE(Settings::writeShipped(resources.filePath(QLatin1String(Settings::FileName)), QStringLiteral("pw"),
                                       QString(), QStringLiteral("shipped-id")));
    TestFolders folders(resources.path());
    {
        App application;
        Window1Links links;
        const std::unique_ptr<OnlineServices> services = connectOnlineServices(application, links);
        EXPECT_EQ(application.installationID, QStringLiteral("shipped-id"));
        // The links are set although no host is configured, because recording needs an identifier
        // but no network.
        EXPECT_TRUE(links.startUsageStats && links.finishUsageStats);
        EXPECT_FALSE(services->environment().config.enabled()) << "no host in the settings: no network";
    }
    QDir().mkpath(Folders::userFolder());
    QFile personal(Folders::userFolder() + QLatin1Char('/') + QLatin1String(Settings::FileName));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // The quotes keep the blanks as part of the value when the file is read, so the expected
    // "personal-id" shows that they are trimmed afterwards.
    personal.write("[online]\ninstallationID=\" personal-id \"\nwebServiceHost=updates.example.org\n");
    personal.close();
    // The settings were already read in the block above. Reloading makes the newly written
    // personal file count.
    Settings::reload();
    App application;
    Window1Links links;
    const std::unique_ptr<OnlineServices> services = connectOnlineServices(application, links);
    EXPECT_EQ(application.installationID, QStringLiteral("personal-id"));
    EXPECT_EQ(services->environment().installationID, QStringLiteral("personal-id"));
    EXPECT_EQ(services->environment().config.host, QStringLiteral("updates.example.org"));
}

} // namespace

/*
 * Runs the online services against a fake web service and follows update checks from the first
 * request to the installation question. A typical test sets the fake's reply, scripts the dialog
 * answers, creates the services with start(), triggers a check and waits until the count of
 * finished checks is reached. It then looks at the request log, the recorded dialogs, the window's
 * controls and the files in the download folder. Replies, timers and results of workers arrive
 * through the event loop, which runs only inside the waits. HeldDigests lets a test stop in the
 * middle of hashing.
 */
#include "FakeServiceTest.h"
#include "ScriptedDialogs.h"

#include "i18n/Strings.h"
#include "mainwindow/UpdaterInterface.h"
#include "online/Downloader.h"
#include "online/FileDigest.h"
#include "online/LatestVersionCheck.h"
#include "online/OnlineServices.h"
#include "online/UpdateCheck.h"
#include "online/UpdateRules.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString UpdatePath = ServicePaths::Update;
const QString AuthPath = ServicePaths::Auth;
const QString AdvertPath = ServicePaths::Advert;

// The main window's side of the download: each report reaches the display
// from the event loop, as the main window's timer hands it on.
class ForwardedProgress : public UpdaterInterface
{
public:
    void updateDownloadProgress(qint64 total, qint64 received) override
    {
        QTimer::singleShot(0, [this, total, received] {
            // The pointer is read when the event is handled, not when it was queued, so a report
            // meets whichever services are set at that moment, or none.
            if (services)
                services->DownloadUpdateProgress_Action(total, received);
        });
    }
    OnlineServices *services = nullptr;
};

// Digests that end when the test says so: the n-th digest to start (from 0)
// ends once `release` was called n + 1 times. Shared with the workers, which
// may outlive the test by a moment.
struct HeldDigests
{
    // Counts the digests begun. Tests wait for a value here to know that hashing is under way and
    // held.
    std::atomic_int started{0};
    std::atomic_int released{0};

    static FileDigest::Function function(const std::shared_ptr<HeldDigests> &held)
    {
        return [held](const QString &path, const std::atomic_bool &stop) {
            // The old value is the digest's number. The first one gets 0 and waits while
            // `released` is 0; one release() lets it go, while the second, number 1, goes on
            // waiting for another.
            const int index = held->started++;
            QDeadlineTimer ceiling(60000); // only ends a digest that is never released
            // `stop` ends the waiting too, so a digest that was called off does not keep its
            // worker for the full minute.
            while (held->released.load() <= index && !stop.load() && !ceiling.hasExpired())
                QThread::msleep(2);
            // The real digest is computed after the wait, so a held run still gives the true
            // result for the file.
            return FileDigest::md5(path, stop);
        };
    }
    void release() { ++released; }
};

class UpdateCheckTest : public DownloadFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DownloadFolderTest::SetUp());
        // The pattern repeats every 253 bytes, which fits no power of two, so a block of such a
        // size that was lost or written twice would show in the comparison of contents.
        for (int i = 0; i < 200000; ++i)
            installer.append(char(i % 253));
        fake.setFile(QStringLiteral("/files/Vintoral.dmg"), installer);
    }

    // The callbacks and the flag's address refer to this fixture, so services made from this
    // environment must not outlive it.
    OnlineEnvironment environment(const WebServiceConfig &config)
    {
        OnlineEnvironment env;
        env.config = config;
        env.version = VersionNumber{3, 0, 5};
        env.applicationData = dir.path();
        env.userFolder = folder;
        env.databasePassword = QStringLiteral("pw");
        env.installationID = QStringLiteral("install-7");
        env.isShuttingDownToInstallUpgrade = &shuttingDown;
        env.currentLanguage = [] { return QStringLiteral("English"); };
        env.statusMessage = [this](const QString &text) { status.append(text); };
        env.progressReceiver = [this] { return &progress; };
        env.quit = [this] { ++quits; };
        env.mainScreen = [] { return QRect(0, 0, 800, 600); };
        return env;
    }

    OnlineServices &start(const WebServiceConfig &config) { return start(environment(config)); }
    // Calling this again replaces the services: the new ones are built first, then the old ones
    // are destroyed, and references from the earlier call are no longer valid. checksEnded is left
    // as it is, so a test that starts several times resets it or goes on counting.
    OnlineServices &start(OnlineEnvironment env)
    {
        services = std::make_unique<OnlineServices>(std::move(env));
        // Without this, progress reports would go to the services that were just replaced.
        progress.services = services.get();
        QObject::connect(&services->updateChecks(), &UpdateChecks::checkFinished, [this] { ++checksEnded; });
        return *services;
    }
    OnlineServices &start() { return start(fake.config()); }

    // `count` is the total since the last reset of checksEnded, not the number of further checks:
    // after one finished check, waiting for the next one takes waitForChecks(2).
    bool waitForChecks(int count)
    {
        return waitUntil([&] { return checksEnded >= count; });
    }
    // Each case of a table starts with an empty download folder and nothing
    // recorded of the one before.
    void startCaseAfresh()
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Empties the recorded messages, dialogs and addresses. Scripted answers that were not
        // used stay in the script.
        dialogs.clear();
        fake.clearLog();
        checksEnded = 0;
    }
    // Lets late events arrive, so that "nothing more happened" means something.
    void settle()
    {
        // The condition is never true, so the event loop simply runs for 300 ms.
        waitUntil([] { return false; }, 300);
    }

    // Builds the seven fields of a reply, divided by bars: information page, version, two fillers,
    // download address, digest and kind. All are put in by a single arg() call, so a percent sign
    // in an address is not taken for a place marker.
    QByteArray offer(const QString &version, const QString &address, const QString &digest,
                     const QString &kind = QStringLiteral("FREE")) const
    {
        return QStringLiteral("%1|%2|two|three|%3|%4|%5")
            .arg(fake.plainUrl(QStringLiteral("/info")), version, address, digest, kind)
            .toUtf8();
    }
    // A verified installer of 3.1.0 waiting in the folder, recorded with the digest of `recorded`.
    void writeWaitingInstaller(const QByteArray &recorded)
    {
        QFile record(folder + QLatin1Char('/') + UpdateRules::RecordFileName);
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        // The file written below has the content of `installer` in any case. Passing other bytes
        // as `recorded` therefore gives a record that does not match, as if the installer had
        // changed since its download.
        record.write(UpdateRules::recordText(QStringLiteral("3.1.0.Vintoral.dmg"), md5Of(recorded)).toUtf8());
        record.close();
        QFile waiting(folder + QStringLiteral("/3.1.0.Vintoral.dmg"));
        ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
        waiting.write(installer);
        waiting.close();
    }
    // Finds a control of the check window by its object name and type. The result is null when
    // either does not fit, and callers use it without a test, so a control that is renamed has to
    // be renamed here too. start() must have run before.
    template <typename T> T *control(const char *name)
    {
        return services->updateCheckWindow().findChild<T *>(QLatin1String(name));
    }

    // Declared before `services`, so it is destroyed after them, and a dialog raised while they
    // shut down would still be recorded instead of shown.
    ScriptedDialogs dialogs;
    QByteArray installer;
    ForwardedProgress progress;
    std::unique_ptr<OnlineServices> services;
    QStringList status;
    bool shuttingDown = false;
    int quits = 0;
    int checksEnded = 0;
};

// "N/A" means that there is no update. After an automatic check this leads on to one advertisement
// request, so the log holds exactly three entries: token, update check, advertisement.
TEST_F(UpdateCheckTest, AnAutomaticCheckAnsweredNAAsksForOneAdvertisement)
{
    fake.updateReply = "N/A";
    OnlineServices &online = start();
    online.Timer1_Action();
    ASSERT_TRUE(waitForChecks(1));
    // The advertisement is requested on its own after the check, so the end of the check is not
    // enough to wait for.
    ASSERT_TRUE(waitUntil([&] { return !fake.requestsTo(AdvertPath).isEmpty(); }));
    settle();

    const QList<LoggedRequest> &log = fake.requests();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].secure);
    EXPECT_EQ(log[0].path, AuthPath);
    EXPECT_EQ(log[0].rawQuery, QByteArray("request_type=authRequest"));
    EXPECT_TRUE(log[1].secure);
    EXPECT_EQ(log[1].path, UpdatePath);
    EXPECT_EQ(log[1].rawQuery, QByteArray("request_type=checkForUpdatesVintoral&version=3.0.5"));
    EXPECT_FALSE(log[2].secure) << "the advertisement service is plain HTTP";
    EXPECT_EQ(log[2].path, AdvertPath);
    // The values come from the environment: the installation ID as it stands, and the language
    // "English" as EN.
    EXPECT_EQ(log[2].rawQuery, QByteArray("request_type=vemloget&appID=2&unqID=install-7&lang=EN"));
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
}

TEST_F(UpdateCheckTest, AForcedCheckAnsweredNaShowsTheUpToDateText)
{
    // Lower case here, capitals in the test before: both spellings have to be understood as "no
    // update".
    fake.updateReply = "n/a";
    OnlineServices &online = start();
    EXPECT_TRUE(online._FileCheckForUpdates_Action());
    UpdateCheck &window = online.updateCheckWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(control<QWidget>("ProgressWheel1")->isVisible());
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT")));
    // The check begins only when this timer of the window fires, so the waiting state above can be
    // read without a race against the reply.
    EXPECT_TRUE(control<QTimer>("Timer1")->isActive());

    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
    EXPECT_FALSE(control<QWidget>("ProgressWheel1")->isVisible());
    EXPECT_TRUE(control<QPushButton>("button2")->isVisible());
    settle();
    EXPECT_TRUE(fake.requestsTo(AdvertPath).isEmpty()) << "a check the user asked for shows no advertisement";

    // Coming to the front again does not claim a check under way.
    window.Event_Activate();
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
}

// Goes the whole way once: offer, download, verification, question, a second and third round with
// the installer already waiting, and at last the installation.
TEST_F(UpdateCheckTest, AFreeOfferIsDownloadedVerifiedAndOffered)
{
    fake.updateReply =
        offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true));
    // Both answers are scripted in advance, because the second question follows the download
    // without the test stepping in.
    dialogs.answer(DialogButton::Action); // Download and Install Now
    dialogs.answer(DialogButton::Cancel); // Install Later
    OnlineServices &online = start();
    online.Timer1_Action();
    ASSERT_TRUE(waitForChecks(1));
    // The check is finished once its offer was answered. Download and verification go on after
    // that, so the second dialog needs a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 2; }));

    const MessageDialogSpec &newer = dialogs.dialogs()[0];
    EXPECT_EQ(newer.message, Strings::translate(QStringLiteral("THERE_IS_A_NEWER_VERSION_OF_VINTORAL_AVAILABLE")));
    EXPECT_TRUE(newer.explanation.startsWith(Strings::translate(QStringLiteral("WOULD_YOU_LIKE_TO_INSTALL_IT_NOW"))));
    EXPECT_TRUE(newer.explanation.contains(QStringLiteral("3.0.5")) &&
                newer.explanation.contains(QStringLiteral("3.1.0")));
    EXPECT_EQ(newer.actionCaption, Strings::translate(QStringLiteral("DOWNLOAD_AND_INSTALL_NOW")));
    EXPECT_EQ(newer.alternateCaption, Strings::translate(QStringLiteral("LEARN_MORE")));
    EXPECT_EQ(newer.cancelCaption, Strings::translate(QStringLiteral("REMIND_ME_LATER")));

    EXPECT_EQ(dialogs.dialogs()[1].message, UpdateRules::ReadyQuestion);
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("3.1.0.Vintoral.dmg"), QStringLiteral("latestMD5Sum.txt")}));
    EXPECT_EQ(read(QStringLiteral("3.1.0.Vintoral.dmg")), installer);
    // The record is the file's name, a colon and the digest just as the offer gave it.
    EXPECT_EQ(read(QStringLiteral("latestMD5Sum.txt")), ("3.1.0.Vintoral.dmg:" + md5Of(installer, true)).toUtf8());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().isEmpty()) << "the end of the download empties the status line";
    EXPECT_TRUE(fake.requestsTo(AdvertPath).isEmpty());

    // The next check offers the waiting installer instead of asking the service.
    fake.clearLog();
    dialogs.answer(DialogButton::Cancel);
    online.Timer1_Action();
    EXPECT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 3; }));
    // No answer is scripted for this round; the empty script gives Cancel, which is Install Later
    // again.
    EXPECT_TRUE(online._FileCheckForUpdates_Action());
    EXPECT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 4; }));
    settle();
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
    EXPECT_TRUE(fake.requests().isEmpty());

    // Install Now: the desktop opens the installer and the program quits the orderly way.
    dialogs.answer(DialogButton::Action);
    online.Timer1_Action();
    // The installer is hashed again before the question comes, so quitting has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }));
    EXPECT_EQ(dialogs.urls().last(), QUrl::fromLocalFile(folder + QStringLiteral("/3.1.0.Vintoral.dmg")).toString());
    EXPECT_TRUE(shuttingDown);
    EXPECT_EQ(quits, 1);
}

TEST_F(UpdateCheckTest, NoCheckStartsWhileADownloadRuns)
{
    // This download gets no answer, so it is still running when each of the later checks arrives.
    fake.setReply(QStringLiteral("/files/Slow.dmg"), FakeReply::never());
    fake.updateReply =
        offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Slow.dmg")), md5Of(installer, true));
    dialogs.answer(DialogButton::Action); // Download and Install Now
    OnlineServices &online = start();
    online.updateChecks().start(true);
    ASSERT_TRUE(waitForChecks(1));
    ASSERT_TRUE(waitUntil([&] { return !fake.requestsTo(QStringLiteral("/files/Slow.dmg")).isEmpty(); }));
    ASSERT_TRUE(online.downloader().isRunning());

    // The automatic check, and a queued one, make no request while the download runs.
    online.Timer1_Action();
    online.updateChecks().start(false);
    // A check that is turned away because of the download still reports its end. The count rises
    // to 3 here and to 4 below, although the log holds a single update request.
    ASSERT_TRUE(waitForChecks(3));
    // The one the user asks for answers in its window.
    online._FileCheckForUpdates_Action();
    ASSERT_TRUE(waitForChecks(4));
    settle();
    EXPECT_EQ(fake.requestsTo(UpdatePath).size(), 1);
    EXPECT_EQ(fake.requestsTo(QStringLiteral("/files/Slow.dmg")).size(), 1) << "the download is not restarted";
    EXPECT_EQ(dialogs.dialogs().size(), 1) << "the version is not offered again";
    EXPECT_TRUE(fake.requestsTo(AdvertPath).isEmpty());
    EXPECT_TRUE(online.updateCheckWindow().isVisible());
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("THE_UPDATE_IS_ALREADY_BEING_DOWNLOADED")));
    EXPECT_FALSE(control<QWidget>("ProgressWheel1")->isVisible());
    EXPECT_TRUE(online.downloader().isRunning());
}

TEST_F(UpdateCheckTest, TheAutomaticCheckOffersAVersionOncePerRun)
{
    fake.updateReply =
        offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true));
    OnlineServices &online = start();
    // The steps share one set of services and build on each other, and dialogsAfter is a running
    // total. An offer made by a forced check counts for the automatic one as well: step 1 shows
    // 3.1.0, so step 2 leaves the total at 1. In step 4 the version 3.2.0 is new and takes it from
    // 2 to 3.
    const struct
    {
        const char *what;
        bool forced;
        QByteArray version;
        int dialogsAfter;
    } steps[] = {
        {"a forced check offers 3.1.0", true, "3.1.0", 1},
        {"the automatic check does not offer it again", false, "3.1.0", 1},
        {"a forced check always answers", true, "3.1.0", 2},
        {"the automatic check offers another version", false, "3.2.0", 3},
        {"but that one only once", false, "3.2.0", 3},
    };
    int checks = 0;
    for (const auto &step : steps) {
        fake.updateReply = offer(QString::fromLatin1(step.version),
                                 fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true));
        // Steps without a dialog leave their answer in the script. That makes no difference, since
        // the answers here are all Cancel.
        dialogs.answer(DialogButton::Cancel); // Remind Me Later
        online.updateChecks().start(step.forced);
        ASSERT_TRUE(waitForChecks(++checks)) << step.what;
        EXPECT_EQ(fake.requestsTo(UpdatePath).size(), checks) << step.what << ": every check asks the service";
        EXPECT_EQ(dialogs.dialogs().size(), step.dialogsAfter) << step.what;
    }
    settle();
    EXPECT_TRUE(fake.requestsTo(AdvertPath).isEmpty()) << "a newer version exists: no advertisement";
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(UpdateCheckTest, AFailedDownloadIsDeletedAndReportedOnce)
{
    // Breaks the transfer off after 1000 of the 200,000 bytes, so a partial file has to be cleared
    // away.
    fake.setHandler(QStringLiteral("/files/Cut.dmg"), [this](const LoggedRequest &) {
        FakeReply reply = FakeReply::text(installer);
        reply.mode = FakeReply::Mode::Cut;
        reply.cutAfter = 1000;
        return reply;
    });
    const QString refused = QStringLiteral("http://127.0.0.1:%1/files/Vintoral.dmg").arg(FakeWebService::unusedPort());
    // The download fails at a different point in each case: complete but with the wrong digest,
    // refused with an error status, broken off halfway, and never connected. The user has to see
    // the same thing each time: one message, no installation question and an empty folder.
    const struct
    {
        const char *what;
        QString address;
        QString digest;
    } cases[] = {
        {"bad digest", fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of("other", true)},
        {"404", fake.plainUrl(QStringLiteral("/files/Gone.dmg")), md5Of(installer, true)},
        {"cut transfer", fake.plainUrl(QStringLiteral("/files/Cut.dmg")), md5Of(installer, true)},
        {"refused connection", refused, md5Of(installer, true)},
    };
    for (const auto &c : cases) {
        dialogs.clear();
        checksEnded = 0;
        fake.updateReply = offer(QStringLiteral("3.1.0"), c.address, c.digest);
        dialogs.answer(DialogButton::Action);
        // New services for each case, because the automatic check offers a version only once per
        // run: with the old ones the second case would get no dialog for 3.1.0.
        OnlineServices &online = start();
        online.Timer1_Action();
        ASSERT_TRUE(waitForChecks(1)) << c.what;
        ASSERT_TRUE(waitUntil([&] { return !dialogs.messages().isEmpty(); })) << c.what;
        // Leaves time for a second message, which the comparison below would then catch.
        settle();
        EXPECT_EQ(dialogs.messages(), QStringList{UpdateRules::DownloadFailedText}) << c.what;
        EXPECT_EQ(dialogs.dialogs().size(), 1) << c.what << ": no installation offer";
        EXPECT_TRUE(folderEntries().isEmpty())
            << c.what << ": " << folderEntries().join(QLatin1Char(',')).toStdString();
    }
}

// The version becomes the first part of the installer's file name, as in 3.1.0.Vintoral.dmg, so
// "../x" would lead out of the folder. Such an offer has to fail before the file is even
// requested, though the user agreed to the download.
TEST_F(UpdateCheckTest, OffersWithAStrangeVersionAreRefused)
{
    for (const QString &version : {QStringLiteral("../x"), QStringLiteral("custom")}) {
        dialogs.clear();
        fake.clearLog();
        checksEnded = 0;
        fake.updateReply = offer(version, fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true));
        dialogs.answer(DialogButton::Action);
        OnlineServices &online = start();
        online.Timer1_Action();
        ASSERT_TRUE(waitForChecks(1));
        ASSERT_TRUE(waitUntil([&] { return !dialogs.messages().isEmpty(); }));
        EXPECT_EQ(dialogs.messages(), QStringList{UpdateRules::DownloadFailedText});
        EXPECT_TRUE(fake.requestsTo(QStringLiteral("/files/Vintoral.dmg")).isEmpty()) << version.toStdString();
    }
    EXPECT_TRUE(folderEntries().isEmpty());
    // Looks one level up as well: the download folder is the only entry there, so nothing was
    // written next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vintoral 3D")});
}

TEST_F(UpdateCheckTest, TheInstallersDigestIsComputedWhileTheInterfaceGoesOn)
{
    // Each digest waits until the GUI thread has handled two timer events
    // after it began: it can only end when it runs beside the event loop.
    std::atomic_int ticks{0};
    // These counters are shared between the GUI thread and the threads that compute digests, hence
    // atomic.
    std::atomic_int digests{0};
    std::atomic_int digestsBesideTheLoop{0};
    OnlineEnvironment env = environment(fake.config());
    // `ticks` rises only while the GUI thread handles events. A digest that ran on that thread
    // would keep it from rising, wait until its ceiling, and leave digestsBesideTheLoop behind
    // `digests`.
    env.digest = [&](const QString &path, const std::atomic_bool &stop) {
        ++digests;
        const int start = ticks.load();
        QDeadlineTimer ceiling(10000); // only ends a digest that holds up the GUI thread
        while (ticks.load() < start + 2 && !ceiling.hasExpired())
            QThread::msleep(2);
        if (ticks.load() >= start + 2)
            ++digestsBesideTheLoop;
        return FileDigest::md5(path, stop);
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(5);
    services = std::make_unique<OnlineServices>(env);
    progress.services = services.get();

    // The download's verification, then the installation offer's check.
    dialogs.answer(DialogButton::Cancel); // Install Later
    // Starts the download directly, without a check and its dialog, so the installation question
    // is the first dialog recorded.
    services->DownloadNewVersion(QStringLiteral("3.1.0"), QString(),
                                 fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), QString(), md5Of(installer));
    ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 1; }));
    EXPECT_EQ(dialogs.dialogs()[0].message, UpdateRules::ReadyQuestion);
    EXPECT_FALSE(services->downloader().isRunning());

    // The automatic check's look for a waiting installer.
    dialogs.answer(DialogButton::Cancel);
    services->Timer1_Action();
    ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 2; }));
    settle();
    // One digest verifies the download, one comes before the first question and one before the
    // second.
    EXPECT_EQ(digests.load(), 3);
    EXPECT_EQ(digestsBesideTheLoop.load(), 3);
    EXPECT_TRUE(fake.requestsTo(UpdatePath).isEmpty()) << "the offered installer stands in for the check";
}

// Check For Updates chosen while the offered installer is being verified:
// the window's check runs once the download is verified, before or after its
// installation question. The version in hand is not offered a second time.
TEST_F(UpdateCheckTest, TheVersionJustDownloadedIsNeverOfferedAgain)
{
    const struct
    {
        const char *what;
        bool questionFirst; // the installation question is answered before the check's reply
    } cases[] = {
        {"the reply comes while the installation question is still to come", false},
        {"the reply comes after Install Later", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startCaseAfresh();
        // A fresh pair of counters for each case, so the digest numbers start from 0 again and a
        // worker left over from the case before cannot use up a release.
        const auto held = std::make_shared<HeldDigests>();
        OnlineEnvironment env = environment(fake.config());
        env.digest = HeldDigests::function(held);
        OnlineServices &online = start(env);
        fake.updateReply = offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")),
                                 md5Of(installer, true));
        dialogs.answer(DialogButton::Action); // Download and Install Now
        online._FileCheckForUpdates_Action();
        // Digest 0 is the verification of the download, held here. Digest 1 will be the one the
        // installation offer computes.
        ASSERT_TRUE(waitUntil([&] { return held->started.load() == 1; })) << "the download is being verified";

        // Check For Updates again, in the download's last moments: the
        // window waits its second, and the download is verified meanwhile.
        online._FileCheckForUpdates_Action();
        QTimer *timer = control<QTimer>("Timer1");
        ASSERT_TRUE(online.updateCheckWindow().isVisible() && timer->isActive());
        // With the timer stopped, the test itself decides when the window's check runs and calls
        // its action by hand further down.
        timer->stop();
        held->release();
        ASSERT_TRUE(waitUntil([&] { return held->started.load() == 2; }))
            << "the installation offer hashes the verified installer";
        // The download counts as over once it is verified, even with the question still to come.
        // The window's check is therefore not turned away and really reaches the service.
        ASSERT_FALSE(online.downloader().isRunning());
        if (c.questionFirst) {
            dialogs.answer(DialogButton::Cancel); // Install Later
            // Lets digest 1 end, so the question is put and answered before the check begins.
            held->release();
            ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 2; }));
        }
        online.updateCheckWindow().Timer1_Action(); // the window's second is over
        ASSERT_TRUE(waitForChecks(2));
        // In this order the check has ended while digest 1 is still held, so the question can only
        // come now.
        if (!c.questionFirst) {
            dialogs.answer(DialogButton::Cancel); // Install Later
            held->release();
            ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() >= 2; }));
        }
        settle();

        EXPECT_EQ(fake.requestsTo(UpdatePath).size(), 2) << "the second check asked the service";
        EXPECT_EQ(dialogs.dialogs().size(), 2) << "no second offer";
        EXPECT_EQ(dialogs.dialogs().first().message,
                  Strings::translate(QStringLiteral("THERE_IS_A_NEWER_VERSION_OF_VINTORAL_AVAILABLE")));
        EXPECT_EQ(dialogs.dialogs().last().message, UpdateRules::ReadyQuestion);
        EXPECT_FALSE(online.updateCheckWindow().isVisible()) << "the installation question answers the check";
        EXPECT_EQ(fake.requestsTo(QStringLiteral("/files/Vintoral.dmg")).size(), 1);
        EXPECT_EQ(folderEntries(),
                  (QStringList{QStringLiteral("3.1.0.Vintoral.dmg"), QStringLiteral("latestMD5Sum.txt")}));
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// Check For Updates with an installer waiting: the window shows at once while
// the installer is hashed; what follows depends on the installer.
TEST_F(UpdateCheckTest, CheckForUpdatesShowsItsWindowAtOnceWhileAWaitingInstallerIsHashed)
{
    // The last two columns follow from the first two. The question comes only for an intact
    // installer with the window left open, the check only for a changed one with the window left
    // open; Close rules out both.
    const struct
    {
        const char *what;
        bool intact;         // the installer still has its recorded digest
        bool closeMeanwhile; // the user presses Close while it is hashed
        bool question;       // the installation question is asked
        bool check;          // the service is asked
    } cases[] = {
        {"an intact installer is offered, and nothing is checked", true, false, true, false},
        {"a changed installer is deleted, then the check runs", false, false, false, true},
        {"Close while it is hashed: no check follows", false, true, false, false},
        {"Close while an intact installer is hashed: no question and no check follow", true, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startCaseAfresh();
        fake.updateReply = "N/A";
        // Other bytes in the record make the waiting installer look changed.
        ASSERT_NO_FATAL_FAILURE(writeWaitingInstaller(c.intact ? installer : QByteArray("what the installer was")));
        const auto held = std::make_shared<HeldDigests>();
        OnlineEnvironment env = environment(fake.config());
        env.digest = HeldDigests::function(held);
        OnlineServices &online = start(env);

        EXPECT_TRUE(online._FileCheckForUpdates_Action());
        // With digest 0 held, the window can be examined between the menu choice and the result
        // for as long as the test needs.
        ASSERT_TRUE(waitUntil([&] { return held->started.load() == 1; }));
        UpdateCheck &window = online.updateCheckWindow();
        EXPECT_TRUE(window.isVisible()) << "the window shows while the installer is hashed";
        EXPECT_EQ(control<QLabel>("statusLabel")->text(),
                  Strings::translate(QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT")));
        EXPECT_TRUE(control<QWidget>("ProgressWheel1")->isVisible());
        EXPECT_FALSE(control<QTimer>("Timer1")->isActive()) << "no check before the installer is known";
        // Pressed before the release, so Close surely comes ahead of the result of the digest.
        if (c.closeMeanwhile)
            control<QPushButton>("button2")->click();
        // Cases without a question leave this answer in the script for the next one, which changes
        // nothing, since it is the same answer there.
        dialogs.answer(DialogButton::Cancel); // Install Later, if asked
        held->release();

        if (c.question) {
            ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 1; }));
            EXPECT_EQ(dialogs.dialogs()[0].message, UpdateRules::ReadyQuestion);
        }
        if (c.check) {
            ASSERT_TRUE(waitForChecks(1));
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(control<QLabel>("statusLabel")->text(),
                      Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
        } else {
            waitUntil([] { return false; }, 1500); // the window's timer would have started a check by now
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(checksEnded, 0);
        }
        EXPECT_EQ(fake.requestsTo(UpdatePath).size(), c.check ? 1 : 0);
        EXPECT_EQ(dialogs.dialogs().size(), c.question ? 1 : 0);
        // A changed installer is deleted even after Close: the third case ends with an empty
        // folder too, although no check follows.
        EXPECT_EQ(folderEntries().size(), c.intact ? 2 : 0) << "a changed installer goes with its record";
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// Close while a waiting installer is hashed ends that check: its question
// never comes. The next automatic check, and the user's next Check For
// Updates, ask it again.
TEST_F(UpdateCheckTest, CloseWhileAWaitingInstallerIsHashedEndsItsQuestionUntilTheNextCheck)
{
    ASSERT_NO_FATAL_FAILURE(writeWaitingInstaller(installer));
    const auto held = std::make_shared<HeldDigests>();
    OnlineEnvironment env = environment(fake.config());
    env.digest = HeldDigests::function(held);
    OnlineServices &online = start(env);

    EXPECT_TRUE(online._FileCheckForUpdates_Action());
    ASSERT_TRUE(waitUntil([&] { return held->started.load() == 1; }));
    ASSERT_TRUE(online.updateCheckWindow().isVisible());
    control<QPushButton>("button2")->click();
    // Digest 0 now ends with a good result, which must no longer lead to a question, because the
    // window was closed before.
    held->release();

    // The automatic check's look for the installer begins once the closed check has ended.
    online.Timer1_Action();
    // The count of 2 shows that a new look at the file has begun. This digest is held as well, so
    // the lack of a dialog can be tested before it ends.
    ASSERT_TRUE(waitUntil([&] { return held->started.load() == 2; }));
    EXPECT_TRUE(dialogs.dialogs().isEmpty()) << "no question after Close";
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
    // No answer is scripted in this test; the empty script gives Cancel for both questions.
    held->release(); // Install Later
    ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 1; }));
    EXPECT_EQ(dialogs.dialogs()[0].message, UpdateRules::ReadyQuestion);

    // The user asks again.
    EXPECT_TRUE(online._FileCheckForUpdates_Action());
    // The file is hashed anew for each check, so an earlier good result is not relied on.
    ASSERT_TRUE(waitUntil([&] { return held->started.load() == 3; }));
    EXPECT_TRUE(online.updateCheckWindow().isVisible());
    held->release(); // Install Later
    ASSERT_TRUE(waitUntil([&] { return dialogs.dialogs().size() == 2; }));
    EXPECT_EQ(dialogs.dialogs()[1].message, UpdateRules::ReadyQuestion);
    EXPECT_FALSE(online.updateCheckWindow().isVisible()) << "the question answers the check";
    settle();
    EXPECT_EQ(dialogs.dialogs().size(), 2);
    EXPECT_TRUE(fake.requestsTo(UpdatePath).isEmpty()) << "the waiting installer stands in for every check";
    EXPECT_EQ(folderEntries().size(), 2) << "the installer and its record stay";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Feeds progress values in by hand and moves the clock itself. The test does not run the event
// loop between the calls, so reports of the real download do not get in between.
TEST_F(UpdateCheckTest, ProgressReachesTheStatusLine)
{
    QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    OnlineEnvironment env = environment(fake.config());
    // The clock reads the local variable by reference, so setting `now` is enough to let time
    // pass.
    env.clock = [&] { return now; };
    services = std::make_unique<OnlineServices>(env);
    services->DownloadNewVersion(QStringLiteral("3.1.0"), QString(),
                                 fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), QString(),
                                 md5Of(installer, true));
    EXPECT_EQ(services->downloadStartTime(), now);
    now = now.addSecs(12);
    // 3,145,728 of 10,485,760 bytes are 30%. They took 12 seconds, which is 262,144 bytes a
    // second, so the remaining 7,340,032 bytes need 28 seconds: "0:28".
    services->DownloadUpdateProgress_Action(10485760, 3145728);
    EXPECT_EQ(status.last(), QStringLiteral("Downloading Update: 30%, Time Remaining: 0:28"));
    // With a total of 0 there is no percentage and no remaining time to work out, so the line
    // gives the amount received.
    services->DownloadUpdateProgress_Action(0, 0);
    EXPECT_EQ(status.last(), QStringLiteral("Downloading Update: 0.0 MB received"));
}

TEST_F(UpdateCheckTest, AHungCheckEndsAtItsTimeOutAndTheNextOneCompletes)
{
    // The token request is still answered; only the update request hangs, so the check gets as far
    // as waiting for its reply.
    fake.setReply(UpdatePath, FakeReply::never());
    WebServiceConfig config = fake.config();
    config.updateCheckTimeoutMs = 3000; // long enough for the answers that do come
    OnlineServices &online = start(config);
    online.updateCheckWindow().show();
    online.Timer1_Action();
    online.updateChecks().start(true); // a forced check asked for meanwhile waits for the hung one
    ASSERT_TRUE(waitUntil([&] { return online.updateChecks().isRunning(); }));
    // One check runs and the forced one stands in the queue. They do not run side by side.
    EXPECT_EQ(online.updateChecks().waiting(), 1);
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_EQ(fake.requestsTo(UpdatePath).size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "a silent end";

    // In time for the second check, which has to fetch its token before it asks for the update.
    fake.setReply(UpdatePath, FakeReply::text("N/A"));
    ASSERT_TRUE(waitForChecks(2));
    const QList<LoggedRequest> &log = fake.requests();
    // Two requests for each check. Neither leads to an advertisement: the first got no answer, and
    // the second was forced.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(QStringList({log[0].path, log[1].path, log[2].path, log[3].path}),
              QStringList({AuthPath, UpdatePath, AuthPath, UpdatePath}))
        << "the second check's requests come after the first one ended";
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
}

TEST_F(UpdateCheckTest, WithoutConnectivityOnlyAForcedCheckSaysSo)
{
    WebServiceConfig config = fake.config();
    // Only the secure port is dead. The advertisement goes over plain HTTP and could still reach
    // the service, so the empty log below shows that it was held back.
    config.httpsPort = FakeWebService::unusedPort();
    OnlineServices &online = start(config);
    online.Timer1_Action();
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(fake.requests().isEmpty()) << "no advertisement after a failed probe";

    // Otherwise the result of the probe just made could still be used, and the second check would
    // not test the connection itself.
    online.connection().lastConnectionCheckTicks = -1; // probe again at once
    online._FileCheckForUpdates_Action();
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(dialogs.messages(),
              QStringList{Strings::translate(
                  QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_INTERNET_TO_CHECK_FOR_AN_UPDATE__P"))});
    EXPECT_FALSE(online.updateCheckWindow().isVisible()) << "one message: the waiting window does not repeat it";
}

TEST_F(UpdateCheckTest, WithoutAHostCheckForUpdatesSaysThatNoServiceIsSetUp)
{
    WebServiceConfig config = fake.config();
    // An empty host stands for a program without an update service.
    config.host.clear();
    OnlineServices &online = start(config);
    EXPECT_TRUE(online._FileCheckForUpdates_Action());
    EXPECT_EQ(dialogs.messages(), QStringList{Strings::translate(QStringLiteral("NO_UPDATE_SERVICE_IS_SET_UP"))});
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
    online.Timer1_Action(); // the automatic check stays silent
    // The automatic check ends at once and is counted. The menu choice above only showed its
    // message and started none, so the count stays at 1 to the end.
    ASSERT_TRUE(waitForChecks(1));
    waitUntil([] { return false; }, 1500); // a window's timer would have started a check by now
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(checksEnded, 1);
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
    // Counts connection attempts too, so contact that never became a request would also show.
    EXPECT_EQ(fake.secureConnectionAttempts(), 0);
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(UpdateCheckTest, AForcedCheckWithoutAnAnswerSaysSoInItsWindow)
{
    // The second reply has seven fields like an offer, but its page starts with https. The tests
    // below show a dialog for a comparable reply that starts with http, and none for this form.
    for (const QByteArray &reply : {QByteArray("<html>oops</html>"), QByteArray("https://example.org/|1|2|3|4|5|6")}) {
        checksEnded = 0;
        fake.updateReply = reply;
        OnlineServices &online = start();
        online._FileCheckForUpdates_Action();
        ASSERT_TRUE(waitForChecks(1));
        EXPECT_EQ(control<QLabel>("statusLabel")->text(),
                  Strings::translate(QStringLiteral("THE_CHECK_FOR_UPDATES_COULD_NOT_BE_COMPLETED")))
            << reply.toStdString();
        EXPECT_FALSE(control<QWidget>("ProgressWheel1")->isVisible());
        // Coming to the front must not bring back the waiting text over the result.
        online.updateCheckWindow().Event_Activate();
        EXPECT_EQ(control<QLabel>("statusLabel")->text(),
                  Strings::translate(QStringLiteral("THE_CHECK_FOR_UPDATES_COULD_NOT_BE_COMPLETED")));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << "no message box for an answer without meaning";
    }
    // Asking again starts from the waiting state.
    fake.updateReply = "N/A";
    // Uses the services left over from the last round, whose window already shows a failure. One
    // check has been counted there, so the next wait is for 2.
    services->_FileCheckForUpdates_Action();
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT")));
    EXPECT_TRUE(control<QWidget>("ProgressWheel1")->isVisible());
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
}

TEST_F(UpdateCheckTest, AnUpdateReplyPastTheLimitIsAFailedCheck)
{
    for (const FakeReply::Mode mode : {FakeReply::Mode::Complete, FakeReply::Mode::NoLength}) {
        checksEnded = 0;
        // The body holds a valid offer of a newer version, so using any part of it in spite of the
        // size would bring up a dialog.
        FakeReply reply = FakeReply::text(
            offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer)));
        // 2 MiB of filler takes the reply past the size that is accepted for an update reply.
        reply.filler = 2 * 1024 * 1024;
        reply.mode = mode;
        fake.setReply(UpdatePath, reply);
        OnlineServices &online = start();
        online._FileCheckForUpdates_Action();
        ASSERT_TRUE(waitForChecks(1));
        EXPECT_TRUE(dialogs.dialogs().isEmpty()) << "nothing of the reply is used";
        EXPECT_EQ(control<QLabel>("statusLabel")->text(),
                  Strings::translate(QStringLiteral("THE_CHECK_FOR_UPDATES_COULD_NOT_BE_COMPLETED")));
    }
}

TEST_F(UpdateCheckTest, OffersThatAreNotFreeOnlyLeadToTheirPage)
{
    // A dialog comes up in each case; what differs is what may be opened after it. For a PAID
    // offer the main button opens the information page and downloads nothing. For a FREE one the
    // same page is behind the alternate button.
    const struct
    {
        QByteArray reply;
        DialogButton answer;
        QStringList opened;
    } cases[] = {
        {offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true),
               QStringLiteral("PAID")),
         DialogButton::Action,
         {fake.plainUrl(QStringLiteral("/info"))}},
        {"http://example.org/page|3.1.0", DialogButton::Action, {}}, // two fields: nothing to open
        {"http://|1|2|3|4|5|6", DialogButton::Action, {}},           // no host: not opened
        {offer(QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Vintoral.dmg")), md5Of(installer, true)),
         DialogButton::Alternate,
         {fake.plainUrl(QStringLiteral("/info"))}}, // Learn More of the install dialog
    };
    for (const auto &c : cases) {
        dialogs.clear();
        checksEnded = 0;
        fake.updateReply = c.reply;
        dialogs.answer(c.answer);
        OnlineServices &online = start();
        online.Timer1_Action();
        ASSERT_TRUE(waitForChecks(1));
        ASSERT_EQ(dialogs.dialogs().size(), 1) << c.reply.toStdString();
        EXPECT_EQ(dialogs.urls(), c.opened) << c.reply.toStdString();
        EXPECT_TRUE(folderEntries().isEmpty()) << "no download from " << c.reply.toStdString();
    }
    // `dialogs` is emptied at the start of each round, so this is the dialog of the last case, the
    // FREE offer.
    EXPECT_EQ(dialogs.dialogs()[0].alternateCaption, Strings::translate(QStringLiteral("LEARN_MORE")));
}

TEST_F(UpdateCheckTest, RepliesWithoutMeaningEndTheCheckSilently)
{
    // The first reply names a newer version and the kind FREE, yet it starts with https and so is
    // not taken as an offer.
    for (const QByteArray &reply :
         {QByteArray("https://example.org/|3.1.0|a|b|c|d|FREE"), QByteArray("<html>oops</html>"), QByteArray("")}) {
        checksEnded = 0;
        fake.clearLog();
        fake.updateReply = reply;
        OnlineServices &online = start();
        online.Timer1_Action();
        ASSERT_TRUE(waitForChecks(1));
        settle();
        EXPECT_TRUE(dialogs.dialogs().isEmpty());
        // An unreadable reply is not the same as "N/A": it does not lead on to an advertisement.
        EXPECT_TRUE(fake.requestsTo(AdvertPath).isEmpty()) << reply.toStdString();
    }
    // A token request answered "No Connection" ends the check before the update request.
    checksEnded = 0;
    fake.clearLog();
    // This text comes back where a key is expected and has to be recognised as a failure, not
    // passed on as a token.
    fake.nextKey = "No Connection";
    start().Timer1_Action();
    ASSERT_TRUE(waitForChecks(1));
    EXPECT_TRUE(fake.requestsTo(UpdatePath).isEmpty());
}

TEST_F(UpdateCheckTest, ClosingTheWindowWithinTheFirstSecondMakesNoCheck)
{
    OnlineServices &online = start();
    online._FileCheckForUpdates_Action();
    // Clicked without running the event loop in between, so the window's timer cannot have fired
    // yet.
    control<QPushButton>("button2")->click();
    EXPECT_FALSE(online.updateCheckWindow().isVisible());
    // Longer than the second the window waits, so a timer that was left running would have started
    // its check by now.
    waitUntil([] { return false; }, 1500);
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(checksEnded, 0);
}

TEST_F(UpdateCheckTest, TheWindowSpeaksTheCurrentLanguage)
{
    // The string tables and the language source belong to the whole process. They are put back at
    // the end, or later tests would read these few entries instead of their own.
    const QHash<QString, Strings::Dictionary> previous = Strings::tables();
    Strings::setTables({{QStringLiteral("English"),
                         {{QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT"), QStringLiteral("Checking...")},
                          {QStringLiteral("CLOSE"), QStringLiteral("Close")}}},
                        {QStringLiteral("Deutsch"),
                         {{QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT"), QStringLiteral("Suche...")},
                          {QStringLiteral("CLOSE"), QStringLiteral("Schließen")}}}});
    QString language = QStringLiteral("English");
    // The source reads the local variable whenever a text is looked up, so assigning to `language`
    // switches the language.
    Strings::setLanguageSource([&] { return language; });
    OnlineServices &online = start();
    online.updateCheckWindow().TranslateUI();
    EXPECT_EQ(control<QLabel>("statusLabel")->text(), QStringLiteral("Checking..."));
    language = QStringLiteral("Deutsch");
    // Nothing has told the window about the new language; coming to the front makes it fetch its
    // texts again.
    online.updateCheckWindow().Event_Activate();
    EXPECT_EQ(control<QLabel>("statusLabel")->text(), QStringLiteral("Suche..."));
    EXPECT_EQ(control<QPushButton>("button2")->text(), QStringLiteral("Schließen"));
    // The window has this size with the longer German caption too.
    EXPECT_EQ(online.updateCheckWindow().size(), QSize(464, 121));
    // The source refers to the local `language`, so it has to be removed before this function
    // returns.
    Strings::setLanguageSource({});
    Strings::setTables(previous);
}

} // namespace

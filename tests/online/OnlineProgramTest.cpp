/*
 * Runs the program's real start-up, main window and closing inside the test process, with the fake
 * service answering its requests and scripted dialogs answering its questions. A case makes its
 * folders, writes settings and prepares replies before it constructs App and calls start(),
 * because the program sends requests on its own soon after the window shows. Control then
 * alternates: runUntil turns the event loop until a condition holds or the program exits, and the
 * case inspects the request log, the dialogs and the user's folder. Cases about closing hold the
 * statistics upload to keep the program between "closed" and "ended", and release it before they
 * wait for the exit.
 */
#include "EventLoopRun.h"
#include "FakeWebService.h"
#include "ScriptedDialogs.h"
#include "TestAuthority.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "online/OnlineServices.h"
#include "online/UpdateRules.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/StartUp.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace EventLoopRun;

// The real program on the sample content, with its online services talking
// to the fake service. Each case runs in a process of its own.
class OnlineProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the cases can
        // use the dialogs without checking that they were made.
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        ASSERT_TRUE(TestAuthority::trusted().valid()) << TestAuthority::trusted().error.toStdString();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    // Replaces the whole settings file and has the settings read again. Call it after the case's
    // TestFolders exists and before App is constructed, so that start-up sees the new values. A
    // failed ASSERT here leaves this helper but not the calling case.
    void writePersonalSettings(const QByteArray &text)
    {
        QDir().mkpath(Folders::userFolder());
        QFile file(Folders::userFolder() + QLatin1Char('/') + QLatin1String(Settings::FileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        Settings::reload();
    }

    // Start-up as main() does it, with the fake service in place of the settings' host.
    void start(App &application)
    {
        const WebServiceConfig config = fake.config();
        online = connectOnlineServices(application, Window1::links(), &config);
        // The factory is called when the host is asked for, not here. The wait below asks
        // window1Exists() first, so polling calls window1() only once there is a window.
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
        ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
        ASSERT_TRUE(window1Exists() && window1().isVisible());
    }

    // The close is posted with a zero timer so that it happens inside the loop that runUntil
    // starts; Qt ignores an exit request made while no loop is running. Without a condition,
    // runUntil goes on until the program exits, and the result carries the exit status.
    EventLoopRun::Run closeMainWindow()
    {
        QTimer::singleShot(0, [] { window1().close(); });
        return runUntil();
    }

    // A top-level window of the program by its object name.
    static QWidget *topLevel(const QString &name)
    {
        // Hidden windows are found too, so callers check isVisible() themselves. The result is
        // null while no window of that name exists, which lets a wait condition ask repeatedly for
        // a window that is made late.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name)
                return widget;
        }
        return nullptr;
    }

    // Some window of the program is shown.
    static bool anyWindowShown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                return true;
        }
        return false;
    }

    // The "sendUsageStats" posts the fake service received.
    QList<LoggedRequest> statsUploads() const
    {
        // The key handshake and the upload share one path. The handshake is a GET and the upload a
        // POST, so the method tells them apart.
        QList<LoggedRequest> uploads;
        for (const LoggedRequest &request : fake.requestsTo(ServicePaths::Auth)) {
            if (request.method == "POST")
                uploads.append(request);
        }
        return uploads;
    }

    // The finished runs left in "stat.dat"; -1 when it cannot be read.
    static qint64 storedRuns()
    {
        // Reads the store through a connection of its own. count(*) gives a row even for an empty
        // table, so 0 means that no runs are left, while -1 means that connecting or the query
        // failed.
        Database db(Folders::userFolder() + QStringLiteral("/stat.dat"), Settings::current().databasePassword());
        if (!db.connect())
            return -1;
        const std::optional<RecordSet> left = db.select("SELECT count(*) AS n FROM stats");
        return left ? left->field(QStringLiteral("n")).integerValue() : -1;
    }

    // Closes the main window (by its close box, or by File > Quit) and runs
    // until the closing's upload reached the service (it is held there); true
    // when some window was still shown then.
    bool closeUntilTheUploadArrives(bool byQuit = false)
    {
        QTimer::singleShot(0, [byQuit] {
            if (byQuit)
                fileMenu("FileQuit");
            else
                window1().close();
        });
        // Starts as true so that a run which ends without an upload also fails the callers, which
        // expect false.
        bool shownAtUpload = true;
        // The windows are looked at inside the condition, at the moment the upload is first seen,
        // and not after the loop has returned. Set holdStatsUpload before calling this: an upload
        // answered at once would let the program go on to its end.
        const EventLoopRun::Run run = runUntil([&] {
            if (statsUploads().isEmpty())
                return false;
            shownAtUpload = anyWindowShown();
            return true;
        });
        EXPECT_EQ(run, Reached) << "the program waits for the acknowledgement";
        return shownAtUpload;
    }

    static void fileMenu(const char *item)
    {
        // Triggers the action directly, without opening the menu. Its directly connected slots
        // have run when this returns, so a case may check their effect on the next line.
        QAction *action = MenuBars::findItem(*window1().menuBar(), QLatin1String(item));
        ASSERT_TRUE(action);
        action->trigger();
    }

    void installNow(int downloadDelayMs);

    // Members are destroyed in reverse order: the online services go first, then the fake service
    // they talk to, then the dialogs. App and TestFolders are locals of each case and are already
    // gone by then.
    std::unique_ptr<ScriptedDialogs> dialogs;
    FakeWebService fake;
    std::unique_ptr<OnlineServices> online;
};

TEST_F(OnlineProgramTest, StatisticsGoOutWhenTheMainWindowCloses)
{
    // Comes first in each case, because the settings file, the statistics store and the downloads
    // are all placed through Folders.
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    App application;
    start(application);
    EXPECT_EQ(application.installationID, QStringLiteral("program-test"));

    const QString store = Folders::userFolder() + QStringLiteral("/stat.dat");
    ASSERT_TRUE(QFileInfo::exists(store)) << "the main window's opening records the start";

    // Returns after the program has ended, so the request log and the store below are in their
    // final state.
    EXPECT_EQ(closeMainWindow(), exitedWith(0)) << "closing ends the program with status 0";
    QList<LoggedRequest> uploads;
    for (const LoggedRequest &request : fake.requestsTo(ServicePaths::Auth)) {
        if (request.method == "POST")
            uploads.append(request);
    }
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].form.value(QStringLiteral("licenseID")), QStringLiteral("program-test"));
    EXPECT_EQ(uploads[0].form.value(QStringLiteral("version")), application.getVersionNumber());
    // The decoded text must be exactly one pair of numbers for the one run: "12|3&" matches,
    // "12|3&4|5&" does not.
    const QByteArray runs = QByteArray::fromBase64(uploads[0].form.value(QStringLiteral("statsData")).toLatin1());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\|[0-9]+&$")).match(QString::fromLatin1(runs)).hasMatch())
        << runs.toStdString();

    Database db(store, Settings::current().databasePassword());
    ASSERT_TRUE(db.connect());
    const std::optional<RecordSet> left = db.select("SELECT count(*) AS n FROM stats");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->field(QStringLiteral("n")).integerValue(), 0) << "the acknowledged run is gone";
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OnlineProgramTest, UpdateCheckFromTheFileMenu)
{
    TestFolders folders;
    fake.updateReply = "N/A";
    App application;
    start(application);
    // No settings file is written here, so there is no identifier. The advertisement check near
    // the end of this case depends on that.
    EXPECT_TRUE(application.installationID.isEmpty());

    QWidget *window = topLevel(QStringLiteral("UpdateCheck"));
    ASSERT_TRUE(window) << "the update-check window is made at start-up";
    EXPECT_FALSE(window->isVisible());
    // The automatic check, two seconds after the main window's first activation.
    const QString updatePath = ServicePaths::Update;
    ASSERT_EQ(runUntil([&] { return !fake.requestsTo(updatePath).isEmpty(); }), Reached);
    ASSERT_EQ(fake.requestsTo(updatePath).size(), 1);
    EXPECT_FALSE(window->isVisible()) << "the automatic check shows no window";

    fileMenu("FileCheckForUpdates");
    EXPECT_TRUE(window->isVisible());
    QLabel *status = window->findChild<QLabel *>(QStringLiteral("statusLabel"));
    ASSERT_TRUE(status);
    // No event loop has run since the menu item was triggered, so the reply cannot have been
    // handled yet and the waiting text is still there.
    EXPECT_EQ(status->text(), QStringLiteral("Checking for updates, please wait..."));
    EXPECT_EQ(
        runUntil([&] { return status->text() == QStringLiteral("You are using the latest version of Vintoral."); }),
        Reached);
    // Repeats the condition of the wait so that a failure prints the text that was actually shown.
    EXPECT_EQ(status->text(), QStringLiteral("You are using the latest version of Vintoral."));
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("ProgressWheel1"))->isVisible());
    EXPECT_EQ(fake.requestsTo(updatePath).size(), 2) << "one automatic check per run, and the one asked for";
    EXPECT_TRUE(fake.requestsTo(ServicePaths::Advert).isEmpty()) << "no identifier, no advertisement";
    const QString shots = TestFolders::keptFolder(QStringLiteral("update-check-window"));
    ASSERT_FALSE(shots.isEmpty());
    EXPECT_TRUE(window->grab().save(shots + QStringLiteral("/update-check-window.png")));

    EXPECT_EQ(closeMainWindow(), exitedWith(0));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OnlineProgramTest, AnAdvertisementLargerThanTheScreenLiesWhollyOnIt)
{
    TestFolders folders;
    // The identifier is needed here: without one the program asks for no advertisement, as the
    // update-check case shows.
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    // The picture is square and far larger than common screens, so it must be scaled down. Equal
    // width and height of the canvas then prove that both sides shrank by the same factor.
    QImage huge(5000, 5000, QImage::Format_RGB32);
    huge.fill(QColor(200, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    fake.setFile(QStringLiteral("/ads/huge.png"), png);
    fake.advertReply = "getVemlo|5|" + fake.plainUrl(QStringLiteral("/ads/huge.png")).toUtf8();
    fake.updateReply = "N/A";
    App application;
    start(application);

    // The automatic check finds nothing newer and asks for an advertisement.
    QWidget *advert = nullptr;
    // The pointer is set inside the condition because the window need not exist when the wait
    // begins. Once Reached is returned it is not null.
    ASSERT_EQ(runUntil([&] {
                  advert = topLevel(QStringLiteral("VemloWindow"));
                  return advert && advert->isVisible();
              }),
              Reached);
    const QRect available = advert->screen()->availableGeometry();
    // frameGeometry() includes the window frame, so a title bar or border beyond the screen's edge
    // fails as well.
    EXPECT_TRUE(available.contains(advert->frameGeometry()))
        << available.width() << "x" << available.height() << " holds " << advert->frameGeometry().width() << "x"
        << advert->frameGeometry().height() << " at " << advert->x() << "," << advert->y();
    QWidget *canvas = advert->findChild<QWidget *>(QStringLiteral("adCanvas"));
    QWidget *closeBox = advert->findChild<QWidget *>(QStringLiteral("closeButtonCanvas"));
    ASSERT_TRUE(canvas && closeBox);
    EXPECT_EQ(canvas->width(), canvas->height()) << "the picture keeps its shape";
    // The close box's corner is mapped to screen coordinates, since its own position is relative
    // to its parent. A box off the screen could not be clicked.
    EXPECT_TRUE(available.contains(QRect(closeBox->mapToGlobal(QPoint(0, 0)), closeBox->size())));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window's state can be checked without
    // running the loop.
    QCoreApplication::sendEvent(advert, &escape);
    EXPECT_FALSE(advert->isVisible());
    EXPECT_EQ(fake.requestsTo(ServicePaths::Advert).size(), 1) << "no click was reported";

    EXPECT_EQ(closeMainWindow(), exitedWith(0));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

// Download and Install Now, then Install Now: the program opens the verified
// installer and quits. A download slower than the automatic check's timer
// must not let that check offer the version again.
void OnlineProgramTest::installNow(int downloadDelayMs)
{
    TestFolders folders;
    QByteArray installer;
    // The pattern repeats every 249 bytes, which does not divide common block sizes, so a lost or
    // doubled block shows in the final comparison. Dropping 4096 bytes, for example, shifts the
    // pattern by 4096 % 249 = 112.
    for (int i = 0; i < 500000; ++i)
        installer.append(char(i % 249));
    FakeReply download = FakeReply::text(installer);
    download.contentType = "application/octet-stream";
    download.delayMs = downloadDelayMs;
    fake.setReply(QStringLiteral("/dl/Vintoral.dmg"), download);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex());
    // The first arg() fills both places marked %1, so the information address and the download
    // address get the same port; the second puts the checksum into %2. The checksum must belong to
    // the bytes served above, or the download would not pass as verified.
    fake.updateReply = QStringLiteral("http://127.0.0.1:%1/info|99.0.0|a|b|http://127.0.0.1:%1/dl/Vintoral.dmg|%2|FREE")
                           .arg(fake.httpPort())
                           .arg(md5)
                           .toUtf8();
    // Answers are used in the order they are queued, and are queued before start() because a
    // question may come up as soon as the loop runs. The count of two dialogs below shows that no
    // further offer was made.
    dialogs->answer(DialogButton::Action); // Download and Install Now
    dialogs->answer(DialogButton::Action); // Install Now
    App application;
    start(application);

    // Asked for right after start-up, before the automatic check's two seconds are over, so this
    // request is the one that leads to the download.
    fileMenu("FileCheckForUpdates");
    // The test itself closes nothing here: the exit has to come from the Install Now answer.
    EXPECT_EQ(runUntil(), exitedWith(0)) << "Install Now quits through the main window's close";
    EXPECT_TRUE(application.isShuttingDownToInstallUpgrade);
    ASSERT_EQ(dialogs->dialogs().size(), 2);
    EXPECT_EQ(dialogs->dialogs()[1].message, UpdateRules::ReadyQuestion);
    EXPECT_EQ(fake.requestsTo(QStringLiteral("/dl/Vintoral.dmg")).size(), 1);
    // The stored name is the offered version, a dot and the last part of the download address:
    // "99.0.0" and "Vintoral.dmg" give "99.0.0.Vintoral.dmg".
    const QString installerPath = Folders::userFolder() + QStringLiteral("/99.0.0.Vintoral.dmg");
    EXPECT_EQ(dialogs->urls(), QStringList{QUrl::fromLocalFile(installerPath).toString()});
    QFile saved(installerPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), installer);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OnlineProgramTest, InstallNowOpensTheVerifiedInstallerAndQuits)
{
    installNow(0);
}

TEST_F(OnlineProgramTest, InstallNowAfterADownloadSlowerThanTheAutomaticCheck)
{
    // Three seconds is longer than the two seconds the automatic check waits, so its timer fires
    // while the download is still unanswered.
    installNow(3000);
}

// Closing while the statistics' upload waits for its acknowledgement: every
// window goes at once, and the program ends once the late "OK" arrived.
TEST_F(OnlineProgramTest, ClosingHidesEveryWindowAndEndsAfterALateAcknowledgement)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    fake.holdStatsUpload = true;
    App application;
    start(application);
    // Opens a second window, so that the check after closing covers more than the main window.
    fileMenu("FileCheckForUpdates");
    ASSERT_TRUE(topLevel(QStringLiteral("UpdateCheck"))->isVisible()) << "a second window of the program is shown";

    EXPECT_FALSE(closeUntilTheUploadArrives()) << "no window is shown while the upload goes on";
    // The program is still running and waiting at this point. The default reply "OK" acknowledges
    // the run, which is then removed from the store.
    fake.releaseStatsUploads();
    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_EQ(storedRuns(), 0) << "the late acknowledgement counts: the run is not sent again";
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

// The same by File > Quit, which closes every window.
TEST_F(OnlineProgramTest, QuitWaitsForALateAcknowledgementToo)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    fake.holdStatsUpload = true;
    App application;
    start(application);

    EXPECT_FALSE(closeUntilTheUploadArrives(true)) << "no window is shown while the upload goes on";
    fake.releaseStatsUploads();
    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_EQ(storedRuns(), 0) << "the late acknowledgement counts: the run is not sent again";
}

// An update offer whose answer arrives after the user closed shows nothing.
TEST_F(OnlineProgramTest, AnOfferArrivingWhileClosingShowsNothing)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    fake.holdStatsUpload = true;
    const QString updatePath = ServicePaths::Update;
    // A held request is still logged on arrival, so the case can wait for the question to be asked
    // while its answer stays back.
    fake.hold(updatePath);
    fake.updateReply = QStringLiteral("http://127.0.0.1:%1/info|99.0.0|a|b|http://127.0.0.1:%1/dl/Vintoral.dmg|%2|FREE")
                           .arg(fake.httpPort())
                           .arg(QString(32, QLatin1Char('0')))
                           .toUtf8();
    // With this answer ready, an offer that did come up would go on to a download, which gives the
    // check for download requests below its meaning.
    dialogs->answer(DialogButton::Action); // Download and Install Now, were it asked
    App application;
    start(application);
    // The automatic check asks; its answer is held back.
    ASSERT_EQ(runUntil([&] { return !fake.requestsTo(updatePath).isEmpty(); }), Reached);

    EXPECT_FALSE(closeUntilTheUploadArrives());
    // Released while the upload is still held: the program must be alive to receive the offer, or
    // its silence would prove nothing.
    fake.release(updatePath);
    // Time for an offer to come up, were it still going to.
    runUntil([&] { return !dialogs->dialogs().isEmpty(); }, 2000);
    // The wait above is expected to run its full two seconds, so its result is not checked here.
    EXPECT_TRUE(dialogs->dialogs().isEmpty()) << "no offer after the user quit";
    EXPECT_FALSE(anyWindowShown());
    EXPECT_TRUE(fake.requestsTo(QStringLiteral("/dl/Vintoral.dmg")).isEmpty()) << "no download";
    fake.releaseStatsUploads();
    EXPECT_EQ(runUntil(), exitedWith(0));
}

// A download under way when the user closes is cancelled and leaves no file.
TEST_F(OnlineProgramTest, ADownloadUnderWayIsCancelledAtClosing)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    fake.holdStatsUpload = true;
    QByteArray installer;
    for (int i = 0; i < 400000; ++i)
        installer.append(char(i % 251));
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex());
    FakeReply slow = FakeReply::text(installer);
    slow.contentType = "application/octet-stream";
    slow.pieces = 200; // a minute in all: it is still under way when the user closes
    slow.pieceDelayMs = 300;
    fake.setReply(QStringLiteral("/dl/Vintoral.dmg"), slow);
    fake.updateReply = QStringLiteral("http://127.0.0.1:%1/info|99.0.0|a|b|http://127.0.0.1:%1/dl/Vintoral.dmg|%2|FREE")
                           .arg(fake.httpPort())
                           .arg(md5)
                           .toUtf8();
    dialogs->answer(DialogButton::Action); // Download and Install Now
    App application;
    start(application);
    // The download's progress lines, as the status line shows them.
    QStringList progress;
    // The sink writes into a local list, so the previous sink is kept and put back once the
    // program has ended.
    const Log::Sink previousSink = Log::setSink([&progress](const QString &line) {
        if (line.startsWith(QStringLiteral("Downloading Update")))
            progress.append(line);
    });
    ASSERT_EQ(runUntil([&] { return !progress.isEmpty(); }), Reached) << "the automatic check's offer started it";

    EXPECT_FALSE(closeUntilTheUploadArrives());
    // Counted while the program still waits for its acknowledgement and compared after it ended,
    // so progress reported in between would show.
    const qsizetype progressAtClosing = progress.size();
    fake.releaseStatsUploads();
    EXPECT_EQ(runUntil(), exitedWith(0));
    Log::setSink(previousSink);
    EXPECT_EQ(progress.size(), progressAtClosing) << "no progress after the user closed";
    // Hidden files are listed too, so a leftover whose name begins with a dot is not missed. The
    // loop looks for a partial download, a finished installer and the record that describes one.
    const QStringList files = QDir(Folders::userFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : files) {
        EXPECT_FALSE(name.endsWith(QStringLiteral(".part")) || name.contains(QStringLiteral("Vintoral.dmg")) ||
                     name == UpdateRules::RecordFileName)
            << name.toStdString();
    }
    EXPECT_EQ(dialogs->dialogs().size(), 1) << "the offer only";
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

// A second start while this run's closing waits for the upload: it waits
// for this run to end, then starts as usual (the built program is the second).
TEST_F(OnlineProgramTest, ASecondStartWhileClosingWaitsForTheEndThenStarts)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    fake.holdStatsUpload = true;
    // As main() does it.
    auto instance = std::make_unique<SingleInstance>(Folders::instanceFolder());
    ASSERT_EQ(instance->claim(), SingleInstance::Claim::Claimed);
    App application;
    start(application);
    // When closing starts, this run stops listening but keeps its lock. That is the state in which
    // the second start has to wait instead of handing over to this run.
    QObject::connect(online.get(), &OnlineServices::closingStarted, instance.get(), &SingleInstance::stopListening);
    EXPECT_FALSE(closeUntilTheUploadArrives());

    // The second shares the instance folder (under the preferences root) and
    // nothing else.
    const QString root = folders.root() + QStringLiteral("/second");
    for (const char *folder : {"/data", "/tmp", "/run"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1String(folder)));
    // The runtime directory must be accessible to its owner only, as the XDG rules require and Qt
    // checks.
    QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.roots().preferences);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Turns on the program's debug messages. The wait below recognises the waiting state by one of
    // them, and the merged channels bring it in whether it goes to standard output or standard
    // error.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vintoral.debug=true"));
    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(VINTORAL_BINARY_DIR "/vintoral-3d"), {});
    ASSERT_TRUE(second.waitForStarted(HangCeilingMs));
    QByteArray log;
    // Output is collected across reads because the phrase may arrive in parts. The condition also
    // holds when the process has stopped, so an early exit ends the wait at once; the check after
    // it tells the two cases apart.
    ASSERT_EQ(runUntil([&] {
                  log += second.readAll();
                  return log.contains("waiting for it to end") || second.state() == QProcess::NotRunning;
              }),
              Reached);
    ASSERT_EQ(second.state(), QProcess::Running) << "the second start waits: " << log.toStdString();

    fake.releaseStatsUploads();
    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_EQ(storedRuns(), 0);
    // The test process lives on after the program's loop has ended, so the lock has to be given up
    // explicitly for the second start to go on.
    instance.reset(); // this run's process ends here, and its lock with it

    // The second start goes on as a start of its own: it takes the lock and
    // shows its window (which writes the frequency legends).
    const QString legend = root + QStringLiteral("/run/Vintoral 3D/ElectricalFrequencyLegend.jpg");
    QElapsedTimer clock;
    clock.start();
    // The program under test has ended, so this polls without its event loop: waitForReadyRead
    // works without one, and its 50 ms limit keeps the file check frequent. The loop also stops
    // when the second process dies or the ceiling is reached.
    while (!QFileInfo::exists(legend) && second.state() == QProcess::Running && clock.elapsed() < HangCeilingMs) {
        second.waitForReadyRead(50);
        log += second.readAll();
    }
    EXPECT_TRUE(QFileInfo::exists(legend)) << log.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
    QFile lock(Folders::instanceFolder() + QStringLiteral("/instance.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The first line of the lock file is the owner's process number, so this shows that the lock
    // passed to the second process and is not a leftover of this run.
    EXPECT_EQ(lock.readLine().trimmed().toLongLong(), second.processId());
    second.kill();
    // Waits until the killed process is really gone before its QProcess and the folders it uses
    // are destroyed.
    second.waitForFinished(HangCeilingMs);
}

} // namespace

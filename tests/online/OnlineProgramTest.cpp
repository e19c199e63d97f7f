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
#include "platform/Settings.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/StartUp.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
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
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        ASSERT_TRUE(TestAuthority::trusted().valid()) << TestAuthority::trusted().error.toStdString();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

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
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
        ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
        ASSERT_TRUE(window1Exists() && window1().isVisible());
    }

    EventLoopRun::Run closeMainWindow()
    {
        QTimer::singleShot(0, [] { window1().close(); });
        return runUntil();
    }

    // A top-level window of the program by its object name.
    static QWidget *topLevel(const QString &name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name)
                return widget;
        }
        return nullptr;
    }

    static void fileMenu(const char *item)
    {
        QAction *action = MenuBars::findItem(*window1().menuBar(), QLatin1String(item));
        ASSERT_TRUE(action);
        action->trigger();
    }

    void installNow(int downloadDelayMs);

    std::unique_ptr<ScriptedDialogs> dialogs;
    FakeWebService fake;
    std::unique_ptr<OnlineServices> online;
};

TEST_F(OnlineProgramTest, StatisticsGoOutWhenTheMainWindowCloses)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
    App application;
    start(application);
    EXPECT_EQ(application.installationID, QStringLiteral("program-test"));

    const QString store = Folders::userFolder() + QStringLiteral("/stat.dat");
    ASSERT_TRUE(QFileInfo::exists(store)) << "the main window's opening records the start";

    EXPECT_EQ(closeMainWindow(), exitedWith(0)) << "closing ends the program with status 0";
    QList<LoggedRequest> uploads;
    for (const LoggedRequest &request : fake.requestsTo(QStringLiteral("/WebServices/interface.php"))) {
        if (request.method == "POST")
            uploads.append(request);
    }
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].form.value(QStringLiteral("licenseID")), QStringLiteral("program-test"));
    EXPECT_EQ(uploads[0].form.value(QStringLiteral("version")), application.getVersionNumber());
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
    EXPECT_TRUE(application.installationID.isEmpty());

    QWidget *window = topLevel(QStringLiteral("UpdateCheck"));
    ASSERT_TRUE(window) << "the update-check window is made at start-up";
    EXPECT_FALSE(window->isVisible());
    // The automatic check, two seconds after the main window's first activation.
    const QString updatePath = QStringLiteral("/WebServices/vintoralInterface.php");
    ASSERT_EQ(runUntil([&] { return !fake.requestsTo(updatePath).isEmpty(); }), Reached);
    ASSERT_EQ(fake.requestsTo(updatePath).size(), 1);
    EXPECT_FALSE(window->isVisible()) << "the automatic check shows no window";

    fileMenu("FileCheckForUpdates");
    EXPECT_TRUE(window->isVisible());
    QLabel *status = window->findChild<QLabel *>(QStringLiteral("statusLabel"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QStringLiteral("Checking for updates, please wait..."));
    EXPECT_EQ(
        runUntil([&] { return status->text() == QStringLiteral("You are using the latest version of Vintoral."); }),
        Reached);
    EXPECT_EQ(status->text(), QStringLiteral("You are using the latest version of Vintoral."));
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("ProgressWheel1"))->isVisible());
    EXPECT_EQ(fake.requestsTo(updatePath).size(), 2) << "one automatic check per run, and the one asked for";
    EXPECT_TRUE(fake.requestsTo(QStringLiteral("/vemlo/interface.php")).isEmpty()) << "no identifier, no advertisement";
    const QString shots = TestFolders::keptFolder(QStringLiteral("update-check-window"));
    ASSERT_FALSE(shots.isEmpty());
    EXPECT_TRUE(window->grab().save(shots + QStringLiteral("/update-check-window.png")));

    EXPECT_EQ(closeMainWindow(), exitedWith(0));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(OnlineProgramTest, AnAdvertisementLargerThanTheScreenLiesWhollyOnIt)
{
    TestFolders folders;
    writePersonalSettings("[online]\ninstallationID=program-test\n");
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
    ASSERT_EQ(runUntil([&] {
                  advert = topLevel(QStringLiteral("VemloWindow"));
                  return advert && advert->isVisible();
              }),
              Reached);
    const QRect available = advert->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(advert->frameGeometry()))
        << available.width() << "x" << available.height() << " holds " << advert->frameGeometry().width() << "x"
        << advert->frameGeometry().height() << " at " << advert->x() << "," << advert->y();
    QWidget *canvas = advert->findChild<QWidget *>(QStringLiteral("adCanvas"));
    QWidget *closeBox = advert->findChild<QWidget *>(QStringLiteral("closeButtonCanvas"));
    ASSERT_TRUE(canvas && closeBox);
    EXPECT_EQ(canvas->width(), canvas->height()) << "the picture keeps its shape";
    EXPECT_TRUE(available.contains(QRect(closeBox->mapToGlobal(QPoint(0, 0)), closeBox->size())));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(advert, &escape);
    EXPECT_FALSE(advert->isVisible());
    EXPECT_EQ(fake.requestsTo(QStringLiteral("/vemlo/interface.php")).size(), 1) << "no click was reported";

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
    for (int i = 0; i < 500000; ++i)
        installer.append(char(i % 249));
    FakeReply download = FakeReply::text(installer);
    download.contentType = "application/octet-stream";
    download.delayMs = downloadDelayMs;
    fake.setReply(QStringLiteral("/dl/Vintoral.dmg"), download);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex());
    fake.updateReply = QStringLiteral("http://127.0.0.1:%1/info|99.0.0|a|b|http://127.0.0.1:%1/dl/Vintoral.dmg|%2|FREE")
                           .arg(fake.httpPort())
                           .arg(md5)
                           .toUtf8();
    dialogs->answer(DialogButton::Action); // Download and Install Now
    dialogs->answer(DialogButton::Action); // Install Now
    App application;
    start(application);

    fileMenu("FileCheckForUpdates");
    EXPECT_EQ(runUntil(), exitedWith(0)) << "Install Now quits through the main window's close";
    EXPECT_TRUE(application.isShuttingDownToInstallUpgrade);
    ASSERT_EQ(dialogs->dialogs().size(), 2);
    EXPECT_EQ(dialogs->dialogs()[1].message, UpdateRules::ReadyQuestion);
    EXPECT_EQ(fake.requestsTo(QStringLiteral("/dl/Vintoral.dmg")).size(), 1);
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
    installNow(3000);
}

} // namespace

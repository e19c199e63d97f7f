#include "FakeWebService.h"
#include "RecordedDialogs.h"
#include "TestAuthority.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "online/OnlineServices.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "startup/MainWindowHost.h"
#include "startup/StartUp.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done` or the time is up; returns the loop's exit
// code when the program ended it (QCoreApplication::exit), else -1000.
int runUntil(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.exit(-1000);
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, [&] { loop.exit(-1000); });
    return loop.exec();
}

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
        dialogs = std::make_unique<RecordedDialogs>(DialogButton::Cancel);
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
        ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }, 20000), -1000);
        ASSERT_TRUE(window1Exists() && window1().isVisible());
    }

    int closeMainWindow()
    {
        QTimer::singleShot(0, [] { window1().close(); });
        return runUntil([] { return false; }, 20000);
    }

    std::unique_ptr<RecordedDialogs> dialogs;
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

    EXPECT_EQ(closeMainWindow(), 0) << "closing ends the program with status 0";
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

} // namespace

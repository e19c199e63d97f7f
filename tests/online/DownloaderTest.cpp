/*
 * Runs DownloaderThread against the fake service and checks what ends up in the download folder,
 * what the progress interface is told and what is requested. A Reports object records each pair of
 * total and received; a pair of -1 marks a verified and saved file, a pair of -2 a failure. The
 * fixture's download() fills in the downloader's fields, starts it and turns the event loop until
 * an end code arrives. The tests then compare the folder listing, the installer's bytes and the
 * record in latestMD5Sum.txt.
 */
#include "FakeServiceTest.h"

#include "mainwindow/UpdaterInterface.h"
#include "online/Downloader.h"
#include "online/KestovaWS.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Collects what the download hands to the main window.
class Reports : public UpdaterInterface
{
public:
    void updateDownloadProgress(qint64 total, qint64 received) override { calls.emplace_back(total, received); }
    // Counts only pairs that carry the code on both sides, so a half-formed end such as (-1, 0) is
    // missed here and makes the expected count of one fail.
    int endCodes(qint64 code) const
    {
        int n = 0;
        for (const auto &[total, received] : calls)
            n += total == code && received == code;
        return n;
    }
    std::vector<std::pair<qint64, qint64>> calls;
};

// The bytes run 0, 7, 14 and so on and repeat after 251, a length that does not line up with round
// buffer sizes, so pieces joined in the wrong order change the content and the digest.
QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7 % 251));
    return bytes;
}

class DownloaderTest : public DownloadFolderTest
{
protected:
    void SetUp() override
    {
        // A failed assertion in the base returns from the base function alone. The macro passes
        // the stop on, so the set-up does not carry on without a listening service or a folder.
        ASSERT_NO_FATAL_FAILURE(DownloadFolderTest::SetUp());
        fake.setFile(QStringLiteral("/files/Setup.dmg"), installer);
    }

    // Runs one download to its end code.
    void download(DownloaderThread &downloader, const QString &version, const QString &address, const QString &md5)
    {
        downloader.myInterface = &reports;
        // The prefix goes before the file name from the address: "3.1.0." and "Setup.dmg" are
        // saved as "3.1.0.Setup.dmg".
        downloader.fileAppendName = version + QLatin1Char('.');
        downloader.url = address;
        downloader.md5 = md5;
        // Reports of an earlier run may already hold an end code. Looking only from this index on
        // keeps a second download in the same test from being taken as finished at once.
        const size_t before = reports.calls.size();
        downloader.Run();
        ASSERT_TRUE(waitUntil([&] {
            for (size_t i = before; i < reports.calls.size(); ++i) {
                if (reports.calls[i].first < 0)
                    return true;
            }
            return false;
        }));
        // The condition is never true, so this turns the event loop for the full 50 ms and gives a
        // late end code time to be counted.
        waitUntil([] { return false; }, 50); // no second end code follows
    }

    QByteArray installer = installerBytes();
    Reports reports;
};

TEST_F(DownloaderTest, AVerifiedDownloadIsSavedAndRecorded)
{
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    DownloaderThread downloader(client, folder);
    // Capital digits show two things: the comparison must not depend on letter case, and the
    // record must keep the digest as it was given.
    const QString md5 = md5Of(installer, true);
    download(downloader, QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Setup.dmg")), md5);

    EXPECT_EQ(reports.endCodes(-1), 1);
    EXPECT_EQ(reports.endCodes(-2), 0);
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("3.1.0.Setup.dmg"), QStringLiteral("latestMD5Sum.txt")}));
    EXPECT_EQ(read(QStringLiteral("3.1.0.Setup.dmg")), installer);
    EXPECT_EQ(read(QStringLiteral("latestMD5Sum.txt")), ("3.1.0.Setup.dmg:" + md5).toUtf8())
        << "the digest as received, no line end";
    // Nobody may execute the saved file, and users outside the owner and group may neither read
    // nor write it. Group reading and writing are left open by this test.
    const QFile::Permissions permissions = QFile::permissions(folder + QStringLiteral("/3.1.0.Setup.dmg"));
    EXPECT_FALSE(permissions & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    EXPECT_FALSE(permissions & (QFile::ReadOther | QFile::WriteOther));
}

TEST_F(DownloaderTest, EveryFailureDeletesTheFileAndEndsOnce)
{
    QByteArray cut;
    // The reply announces all 300000 bytes but closes the connection after 150000, so the client
    // can see that the transfer fell short.
    fake.setHandler(QStringLiteral("/files/Cut.dmg"), [this](const LoggedRequest &) {
        FakeReply reply = FakeReply::text(installer);
        reply.mode = FakeReply::Mode::Cut;
        reply.cutAfter = installer.size() / 2;
        return reply;
    });
    const QString md5 = md5Of(installer);
    const QString refused = QStringLiteral("http://127.0.0.1:%1/files/Setup.dmg").arg(FakeWebService::unusedPort());
    // The "error page" case passes the digest of the very body the fake sends with its 404. A
    // digest check alone would accept it, so the status has to count as well.
    const struct
    {
        const char *what;
        QString address;
        QString md5;
    } cases[] = {
        {"wrong digest", fake.plainUrl(QStringLiteral("/files/Setup.dmg")), md5Of("something else")},
        {"error page", fake.plainUrl(QStringLiteral("/files/Missing.dmg")),
         md5Of("<html><body>Not Found</body></html>")},
        {"cut transfer", fake.plainUrl(QStringLiteral("/files/Cut.dmg")), md5},
        {"refused connection", refused, md5},
        {"not a digest", fake.plainUrl(QStringLiteral("/files/Setup.dmg")), QStringLiteral("1234")},
    };
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    for (const auto &c : cases) {
        // The counts below are per case, so the reports of the previous case must go first.
        reports.calls.clear();
        DownloaderThread downloader(client, folder);
        download(downloader, QStringLiteral("3.1.0"), c.address, c.md5);
        EXPECT_EQ(reports.endCodes(-2), 1) << c.what;
        EXPECT_EQ(reports.endCodes(-1), 0) << c.what;
        EXPECT_TRUE(folderEntries().isEmpty())
            << c.what << ": " << folderEntries().join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(DownloaderTest, UnusableOffersAreRefusedBeforeAnythingIsWritten)
{
    // A user database beside the downloads must never be touched.
    QFile custom(folder + QStringLiteral("/custom.db"));
    ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
    custom.write("precious");
    custom.close();

    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    const QString address = fake.plainUrl(QStringLiteral("/files/Setup.dmg"));
    // Two of these versions climb out of the folder, one is a plain word that begins like the
    // database's name, and the last is empty. The request log is emptied for each, so an entry in
    // it belongs to the current version.
    for (const QString &version :
         {QStringLiteral("../x"), QStringLiteral("custom"), QStringLiteral("../../3.1.0"), QString()}) {
        reports.calls.clear();
        fake.clearLog();
        DownloaderThread downloader(client, folder);
        download(downloader, version, address, md5Of(installer));
        EXPECT_EQ(reports.endCodes(-2), 1) << version.toStdString();
        EXPECT_TRUE(fake.requests().isEmpty()) << "nothing is fetched for " << version.toStdString();
    }
    // In turn: no address, a scheme other than HTTP, a path that ends without a file name, and a
    // relative address without scheme or host.
    for (const QString &badAddress : {QString(), QStringLiteral("file:///etc/passwd"),
                                      fake.plainUrl(QStringLiteral("/files/")), QStringLiteral("Setup.dmg")}) {
        reports.calls.clear();
        DownloaderThread downloader(client, folder);
        download(downloader, QStringLiteral("3.1.0"), badAddress, md5Of(installer));
        EXPECT_EQ(reports.endCodes(-2), 1) << badAddress.toStdString();
    }
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("custom.db")});
    EXPECT_EQ(read(QStringLiteral("custom.db")), QByteArray("precious"));
    // Looks one level up, where a file named with "../x" would have landed: the download folder
    // must still be the only entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vintoral 3D")});
}

TEST_F(DownloaderTest, ASecondVerifiedDownloadReplacesTheRecord)
{
    const QByteArray second = installer + "2";
    fake.setFile(QStringLiteral("/files/Setup2.dmg"), second);
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    DownloaderThread downloader(client, folder);
    download(downloader, QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Setup.dmg")), md5Of(installer));
    download(downloader, QStringLiteral("3.2.0"), fake.plainUrl(QStringLiteral("/files/Setup2.dmg")), md5Of(second));
    // The first installer stays beside the second; only the record is replaced, and it names the
    // newer file alone.
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("3.1.0.Setup.dmg"), QStringLiteral("3.2.0.Setup2.dmg"),
                                            QStringLiteral("latestMD5Sum.txt")}));
    EXPECT_EQ(read(QStringLiteral("latestMD5Sum.txt")), ("3.2.0.Setup2.dmg:" + md5Of(second)).toUtf8());

    // A failed download leaves the earlier record and installer as they were.
    download(downloader, QStringLiteral("3.3.0"), fake.plainUrl(QStringLiteral("/files/Setup.dmg")), md5Of("x"));
    EXPECT_EQ(read(QStringLiteral("latestMD5Sum.txt")), ("3.2.0.Setup2.dmg:" + md5Of(second)).toUtf8());
    EXPECT_EQ(folderEntries().size(), 3);
}

TEST_F(DownloaderTest, TheInstallerMayComeThroughARedirectToAnotherHost)
{
    // Its digest vouches for it, wherever it comes from.
    FakeWebService mirror;
    ASSERT_TRUE(mirror.listening());
    mirror.setFile(QStringLiteral("/mirror/Setup.dmg"), installer);
    fake.setReply(QStringLiteral("/files/Moved.dmg"),
                  FakeReply::redirect(QStringLiteral("http://localhost:%1/mirror/Setup.dmg").arg(mirror.httpPort())));
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    DownloaderThread downloader(client, folder);
    download(downloader, QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Moved.dmg")), md5Of(installer));
    EXPECT_EQ(reports.endCodes(-1), 1);
    // The name comes from the address that was asked for, Moved.dmg, and not from the redirect's
    // target, Setup.dmg.
    EXPECT_EQ(read(QStringLiteral("3.1.0.Moved.dmg")), installer);
    EXPECT_EQ(mirror.requestsTo(QStringLiteral("/mirror/Setup.dmg")).size(), 1);
}

TEST_F(DownloaderTest, ProgressIsHandedOnAtMostOnceASecond)
{
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    DownloaderThread downloader(client, folder, [&] { return now; });
    downloader.myInterface = &reports;
    // Starts the first second at the test's own clock. At 999 ms the report is held back, at 1000
    // ms the one with 30 passes, and 400 ms after that the one with 40 is dropped.
    downloader.lastUpdateTime = now;

    downloader.updateData(1000, 10);
    now = now.addMSecs(999);
    downloader.updateData(1000, 20);
    EXPECT_TRUE(reports.calls.empty()) << "nothing in the first second";
    now = now.addMSecs(1);
    downloader.updateData(1000, 30);
    now = now.addMSecs(400);
    downloader.updateData(1000, 40);
    downloader.updateData(-2, -2); // end codes always pass
    EXPECT_EQ(reports.calls, (std::vector<std::pair<qint64, qint64>>{{1000, 30}, {-2, -2}}));
}

TEST_F(DownloaderTest, AnUnknownLengthIsReportedAsZero)
{
    // Without a Content-Length the body ends where the connection closes. Four pieces of 75000
    // bytes give the client something to report before that.
    fake.setHandler(QStringLiteral("/files/Stream.dmg"), [this](const LoggedRequest &) {
        FakeReply reply = FakeReply::text(installer);
        reply.mode = FakeReply::Mode::NoLength;
        reply.pieces = 4;
        return reply;
    });
    WebServiceClient client(fake.config(), QStringLiteral("3.0.5"));
    QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // Every reading of the clock is two seconds later, so every report passes.
    DownloaderThread downloader(client, folder, [&] { return now = now.addSecs(2); });
    download(downloader, QStringLiteral("3.1.0"), fake.plainUrl(QStringLiteral("/files/Stream.dmg")), md5Of(installer));
    ASSERT_GE(reports.calls.size(), 2u);
    EXPECT_EQ(reports.calls.front().first, 0) << "the length is not known while the body arrives";
    // A report is either progress, with both numbers at zero or above, or the success code on both
    // sides; a mixture of the two fails.
    for (const auto &[total, received] : reports.calls)
        EXPECT_TRUE(total >= 0 ? received >= 0 : total == -1 && received == -1) << total << '/' << received;
    EXPECT_EQ(reports.calls.back(), std::make_pair(qint64(-1), qint64(-1)));
}

} // namespace

/*
 * Exercises the check that looks in a download folder for an installer recorded earlier and asks
 * whether to install it now. Tests fill a temporary folder through ready() or write(), script the
 * dialog answers, run asked(), and then look at what is left: the files in the folder, the
 * recorded dialogs and opened addresses, the quit counter and the shutdown flag. Answers have to
 * be scripted before asked() is called, because the question is put while it waits. The record
 * ties the installer's name to the MD5 digest of its content.
 */
#include "FakeWebService.h"
#include "ScriptedDialogs.h"

#include "online/ReadyInstaller.h"
#include "online/UpdateRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ReadyInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path();
        check.folder = folder;
        // Installers are compared with this version: 3.1.0 counts as newer, 3.0.5 itself does not.
        check.running = VersionNumber{3, 0, 5};
        // The check works on the fixture's own flag. Tests can read it afterwards, and once it is
        // true a later check in the same test puts no question.
        check.isShuttingDownToInstallUpgrade = &shuttingDown;
        check.quit = [this] { ++quits; };
    }

    // Replaces the whole content, since WriteOnly truncates, which lets a test swap an installer
    // behind an existing record. The file is closed on return, so a check that follows reads the
    // complete content. A failed open ends only this helper, because ASSERT_TRUE returns from the
    // function it stands in.
    void write(const QString &name, const QByteArray &content)
    {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An installer and its record, as a verified download leaves them.
    void ready(const QString &name, const QByteArray &content = "installer bytes", bool capitals = false)
    {
        write(name, content);
        // toHex() gives lower-case digits. With `capitals` the record holds upper-case ones, which
        // must match the same file.
        QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        if (capitals)
            md5 = md5.toUpper();
        write(UpdateRules::RecordFileName, UpdateRules::recordText(name, md5).toUtf8());
    }

    // Runs the check to its answer.
    bool asked()
    {
        std::optional<bool> answer;
        // The answer comes through a callback, possibly after this call has returned, so the event
        // loop runs until it is set.
        check(context, [&](bool a) { answer = a; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        // If waiting gave up, the expectation above has already failed, and false keeps the test
        // going without reading an empty optional.
        return answer.value_or(false);
    }

    // Sorted by name, so comparing with a literal list does not depend on the order the file
    // system gives.
    QStringList entries() const { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    ScriptedDialogs dialogs;
    ReadyInstallerCheck check;
    QObject context;
    bool shuttingDown = false;
    int quits = 0;
};

// The same installer is offered twice. asked() gives true for Install Later as well as for Install
// Now, so the answer means that the question was put, not that the user agreed.
TEST_F(ReadyInstallerTest, ANewerVerifiedInstallerIsOffered)
{
    ready(QStringLiteral("3.1.0.Setup.dmg"), "installer bytes", true);
    dialogs.answer(DialogButton::Cancel); // Install Later
    EXPECT_TRUE(asked());
    ASSERT_EQ(dialogs.dialogs().size(), 1);
    const MessageDialogSpec &question = dialogs.dialogs()[0];
    EXPECT_EQ(question.message,
              QStringLiteral("An update to Vintoral is now ready to install.  Would you like to install now?"));
    EXPECT_EQ(question.icon, DialogIcon::Question);
    EXPECT_EQ(question.actionCaption, QStringLiteral("Install Now"));
    EXPECT_EQ(question.cancelCaption, QStringLiteral("Install Later"));
    EXPECT_TRUE(question.alternateCaption.isEmpty());
    EXPECT_TRUE(dialogs.urls().isEmpty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(entries().size(), 2) << "Install Later keeps both files";

    // Asked again next time; Install Now hands the installer to the desktop and quits.
    dialogs.answer(DialogButton::Action);
    EXPECT_TRUE(asked());
    EXPECT_EQ(dialogs.dialogs().size(), 2);
    // One address in all: the first round, answered with Install Later, added none.
    EXPECT_EQ(dialogs.urls(), QStringList{QUrl::fromLocalFile(folder + QStringLiteral("/3.1.0.Setup.dmg")).toString()});
    EXPECT_TRUE(shuttingDown);
    EXPECT_EQ(quits, 1);
    const QFile::Permissions permissions = QFile::permissions(folder + QStringLiteral("/3.1.0.Setup.dmg"));
    EXPECT_FALSE(permissions & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)) << "never made executable";

    // While quitting to install, nothing more is asked.
    EXPECT_FALSE(asked());
    EXPECT_EQ(dialogs.dialogs().size(), 2);
}

// openUrl() reports failure here. The check still answers true, since the question was put, but it
// must not call quit or leave the flag set; a message box tells the user instead.
TEST_F(ReadyInstallerTest, AnInstallerTheDesktopCannotOpenDoesNotQuit)
{
    ready(QStringLiteral("3.1.0.Setup.dmg"));
    dialogs.failOpening();
    dialogs.answer(DialogButton::Action);
    EXPECT_TRUE(asked());
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(shuttingDown);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("The update could not be opened.")));
}

TEST_F(ReadyInstallerTest, InstallersThatAreNotNewerAreDeleted)
{
    for (const QString &name :
         {QStringLiteral("3.0.5.Setup.dmg"), QStringLiteral("2.9.9.Setup.dmg"), QStringLiteral("3.0.4.Setup.dmg")}) {
        write(QStringLiteral("notes.db"), "keep me");
        ready(name);
        EXPECT_FALSE(asked()) << name.toStdString();
        EXPECT_EQ(entries(), QStringList{QStringLiteral("notes.db")}) << name.toStdString();
    }
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

// The record still holds the digest of "installer bytes" while the file now has other content. The
// mismatch removes the file and its record without a question.
TEST_F(ReadyInstallerTest, AChangedInstallerIsDeleted)
{
    ready(QStringLiteral("3.1.0.Setup.dmg"));
    write(QStringLiteral("3.1.0.Setup.dmg"), "tampered");
    EXPECT_FALSE(asked());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

// After the rename the record names a file that does not exist. The first check drops the record,
// so the second one finds none and leaves the folder alone.
TEST_F(ReadyInstallerTest, OnlyTheRecordedNameIsEverTaken)
{
    ready(QStringLiteral("3.1.0.Setup.dmg"));
    QFile::rename(folder + QStringLiteral("/3.1.0.Setup.dmg"), folder + QStringLiteral("/x3.1.0.Setup.dmg"));
    EXPECT_FALSE(asked()) << "a name that merely contains the recorded one is not the installer";
    EXPECT_EQ(entries(), QStringList{QStringLiteral("x3.1.0.Setup.dmg")})
        << "the record of an installer that is gone goes, and only the record";
    EXPECT_TRUE(dialogs.dialogs().isEmpty());

    // No record: nothing happens.
    EXPECT_FALSE(asked());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("x3.1.0.Setup.dmg")});
}

TEST_F(ReadyInstallerTest, ARecordThisProgramDidNotWriteTouchesNothingElse)
{
    write(QStringLiteral("custom.db"), "precious");
    // This is the true digest of custom.db, so a matching digest alone must not make a file count
    // as an installer: its recorded name has to be acceptable too.
    const QByteArray digest = QCryptographicHash::hash("precious", QCryptographicHash::Md5).toHex();
    for (const QByteArray &record :
         {QByteArray("custom.db:") + digest, QByteArray("../Vintoral 3D/custom.db:") + digest, QByteArray("no colon"),
          QByteArray("3.1.Setup:") + digest}) {
        write(UpdateRules::RecordFileName, record);
        EXPECT_FALSE(asked()) << record.toStdString();
        EXPECT_EQ(entries(), QStringList{QStringLiteral("custom.db")}) << record.toStdString();
    }
    // The listings above show only that the name is still there; reading the file shows that its
    // content was left alone as well.
    QFile custom(folder + QStringLiteral("/custom.db"));
    ASSERT_TRUE(custom.open(QIODevice::ReadOnly));
    EXPECT_EQ(custom.readAll(), QByteArray("precious"));
}

// The link's target holds the very bytes the record was made from. The digest would match if the
// link were followed, so only looking at the kind of file can prevent the question.
TEST_F(ReadyInstallerTest, ALinkInPlaceOfTheInstallerIsNotFollowed)
{
    write(QStringLiteral("target.bin"), "installer bytes");
    ready(QStringLiteral("3.1.0.Setup.dmg"));
    // ready() left a regular file under this name. It has to go first, because QFile::link() does
    // not replace an existing file.
    QFile::remove(folder + QStringLiteral("/3.1.0.Setup.dmg"));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/target.bin"), folder + QStringLiteral("/3.1.0.Setup.dmg")));
    EXPECT_FALSE(asked());
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/target.bin")));
}

} // namespace

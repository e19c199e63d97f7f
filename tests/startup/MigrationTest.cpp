/*
 * Checks the folder moves and copies of Migration on real files in a temporary folder, then the
 * two StartUp steps that bring an older preferences folder to its later places. Each test lays out
 * files with write(), runs the operation and reads the results back. A move deletes an old file
 * only once its copy is verified, while a copy leaves the old folder alone and does nothing if the
 * new folder already exists.
 */
#include "TestFiles.h"
#include "TestFolders.h"

#include "startup/Migration.h"
#include "startup/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates missing parent folders first, since opening a file for writing does not. A failed open
// ends only this helper, not the calling test. The file is closed on return, so its content is
// complete before the migration reads it.
void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString &path)
{
    return TestFiles::readFile(path);
}

class MigrationTest : public ::testing::Test
{
protected:
    QString path(const QString &rel) const { return dir.filePath(rel); }
    // gtest builds a new fixture for each test, so no files carry over from one to the next.
    QTemporaryDir dir;
};

TEST_F(MigrationTest, MovesContentsAndRemovesOldFolder)
{
    write(path("prefs/Vintoral PC/reg.dat"), "prefs");
    write(path("prefs/Vintoral PC/sub/custom.db"), "custom");
    Migration::moveFolderContents(path("prefs/Vintoral PC"), path("data/Vintoral PC"));
    EXPECT_EQ(read(path("data/Vintoral PC/reg.dat")), QByteArray("prefs"));
    EXPECT_EQ(read(path("data/Vintoral PC/sub/custom.db")), QByteArray("custom"));
    EXPECT_FALSE(QFileInfo::exists(path("prefs/Vintoral PC")));
}

TEST_F(MigrationTest, KeepsWhatCouldNotBeCopied)
{
    write(path("prefs/Vintoral PC/reg.dat"), "old prefs");
    write(path("prefs/Vintoral PC/notes.db"), "notes");
    // The new folder already holds a different reg.dat: the copy cannot replace it.
    write(path("data/Vintoral PC/reg.dat"), "newer prefs");
    Migration::moveFolderContents(path("prefs/Vintoral PC"), path("data/Vintoral PC"));
    EXPECT_EQ(read(path("prefs/Vintoral PC/reg.dat")), QByteArray("old prefs")) << "not verified, not deleted";
    EXPECT_EQ(read(path("data/Vintoral PC/reg.dat")), QByteArray("newer prefs"));
    EXPECT_EQ(read(path("data/Vintoral PC/notes.db")), QByteArray("notes"));
    EXPECT_FALSE(QFileInfo::exists(path("prefs/Vintoral PC/notes.db"))) << "verified copies leave";
}

TEST_F(MigrationTest, FileInPlaceOfNewFolderIsReplaced)
{
    write(path("data/Vintoral PC/custom.db"), "custom");
    write(path("data/Vintoral 3D"), "a stray file");
    Migration::copyIntoNewFolder(path("data/Vintoral PC"), path("data/Vintoral 3D"));
    EXPECT_EQ(read(path("data/Vintoral 3D/custom.db")), QByteArray("custom"));
    EXPECT_EQ(read(path("data/Vintoral PC/custom.db")), QByteArray("custom")) << "the old folder stays";
}

TEST_F(MigrationTest, ExistingNewFolderIsNeverFilled)
{
    write(path("data/Vintoral PC/custom.db"), "old");
    write(path("data/Vintoral 3D/custom.db"), "current");
    Migration::copyIntoNewFolder(path("data/Vintoral PC"), path("data/Vintoral 3D"));
    EXPECT_EQ(read(path("data/Vintoral 3D/custom.db")), QByteArray("current"));
}

TEST_F(MigrationTest, NothingToMigrate)
{
    Migration::moveFolderContents(path("prefs/Vintoral PC"), path("data/Vintoral PC"));
    Migration::copyIntoNewFolder(path("data/Vintoral PC"), path("data/Vintoral 3D"));
    EXPECT_FALSE(QFileInfo::exists(path("data/Vintoral PC")));
    EXPECT_FALSE(QFileInfo::exists(path("data/Vintoral 3D")));
    // With source and target the same, a copy would verify against itself and the clean-up would
    // then delete the sole copy.
    write(path("same/x"), "x");
    Migration::moveFolderContents(path("same"), path("same"));
    EXPECT_TRUE(QFileInfo::exists(path("same/x")));
}

TEST_F(MigrationTest, SameTreeComparesBytes)
{
    // All three files are three bytes long, so comparing names or sizes would not tell abc from
    // abd.
    write(path("a/f"), "abc");
    write(path("b/f"), "abd");
    write(path("c/f"), "abc");
    EXPECT_FALSE(Migration::sameTree(path("a"), path("b")));
    EXPECT_TRUE(Migration::sameTree(path("a"), path("c")));
    EXPECT_FALSE(Migration::sameTree(path("a"), path("missing")));
}

TEST(StartUpMigrationTest, OlderPreferencesFolderEndsUpInThePerUserFolder)
{
    TestFolders folders;
    const QString legacy = Folders::preferences() + QStringLiteral("/Vintoral PC");
    write(legacy + QStringLiteral("/reg.dat"), "prefs");
    write(legacy + QStringLiteral("/custom.db"), "custom");

    // After both steps two folders must hold the files and the old one must be gone, so the data
    // is moved once and copied once.
    StartUp::migratePrefsForMAS();
    StartUp::migratePrefsForVintoral3D();

    EXPECT_FALSE(QFileInfo::exists(legacy)) << "the preferences folder no longer holds it";
    for (const QString &folder : {Folders::applicationData() + QStringLiteral("/Vintoral PC"), Folders::userFolder()}) {
        EXPECT_EQ(read(folder + QStringLiteral("/reg.dat")), QByteArray("prefs")) << folder.toStdString();
        EXPECT_EQ(read(folder + QStringLiteral("/custom.db")), QByteArray("custom")) << folder.toStdString();
    }
}

} // namespace

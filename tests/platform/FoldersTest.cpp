/*
 * Checks where Folders puts the program's private temporary folder and user folder, what it
 * refuses to use, and that NamedPictureFiles keeps only pictures that loaded. Folders is asked
 * through static calls that answer from roots set beforehand, so a test builds its TestFolders
 * object before asking. Tests that plant something put it at privateTemporaryPath(), which names
 * the place, and then call privateTemporary(), which creates or vets it.
 */
#include "TestFolders.h"

#include "platform/Folders.h"
#include "platform/NamedPictureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Uses lstat, so a symbolic link reports its own mode and not that of its target.
mode_t modeOf(const QString &path)
{
    // Zeroed first: if lstat fails, the result is mode 0, which matches none of the modes expected
    // below.
    struct stat st
    {
    };
    lstat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type and the set-id and sticky bits, so a folder's 040700 compares
    // as 0700.
    return st.st_mode & 0777;
}

TEST(FoldersTest, PrivateTemporaryFolderIsCreatedPrivate)
{
    TestFolders folders;
    QString error;
    const auto path = Folders::privateTemporary(&error);
    ASSERT_TRUE(path) << error.toStdString();
    EXPECT_TRUE(QFileInfo(*path).isDir());
    EXPECT_EQ(modeOf(*path), mode_t(0700));
    EXPECT_TRUE(path->startsWith(folders.roots().temporary)) << "under the injected temporary root";
    EXPECT_TRUE(path->contains(QStringLiteral("Vintoral 3D-"))) << "per-user name in a shared temporary folder";
    // A second call accepts the folder it made.
    EXPECT_EQ(Folders::privateTemporary(), path);
}

TEST(FoldersTest, RuntimeFolderIsPreferredWhenKnown)
{
    TestFolders folders;
    // Only the runtime root is changed in this copy. The temporary root stays usable, so the
    // expected path shows which of the two wins.
    FolderRoots roots = folders.roots();
    roots.runtime = folders.root() + QStringLiteral("/run");
    QDir().mkpath(roots.runtime);
    Folders::setRoots(roots);
    EXPECT_EQ(Folders::privateTemporaryPath(), roots.runtime + QStringLiteral("/Vintoral 3D"));
}

TEST(FoldersTest, PlantedSymlinkIsRefused)
{
    TestFolders folders;
    const QString elsewhere = folders.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    // The link's target is a real folder, so a check that followed the link would find nothing
    // wrong with it.
    ASSERT_TRUE(QFile::link(elsewhere, Folders::privateTemporaryPath()));
    QString error;
    EXPECT_FALSE(Folders::privateTemporary(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link")));
    // A file in the folder is refused alike: no reader gets a path through the link.
    error.clear();
    EXPECT_FALSE(Folders::privateTemporaryFile(QStringLiteral("ElectricalFrequencyLegend.jpg"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link")));
    // Removes the link and not its target. The same call then succeeds, which ties the refusals
    // above to the link alone.
    QFile::remove(Folders::privateTemporaryPath());
    EXPECT_EQ(Folders::privateTemporaryFile(QStringLiteral("a.jpg")), Folders::privateTemporaryPath() + "/a.jpg");
}

TEST(FoldersTest, PlantedFileIsRefused)
{
    TestFolders folders;
    QFile f(Folders::privateTemporaryPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(Folders::privateTemporary());
}

TEST(FoldersTest, LoosePermissionsAreTightened)
{
    TestFolders folders;
    const QString path = Folders::privateTemporaryPath();
    ASSERT_TRUE(QDir().mkpath(path));
    // Set outright, because the mode mkpath leaves depends on the umask of the run.
    chmod(QFile::encodeName(path).constData(), 0777);
    ASSERT_TRUE(Folders::privateTemporary());
    EXPECT_EQ(modeOf(path), mode_t(0700));
}

TEST(FoldersTest, UserFolderLivesInApplicationData)
{
    TestFolders folders;
    EXPECT_EQ(Folders::userFolder(), folders.roots().applicationData + QStringLiteral("/Vintoral 3D"));
}

TEST(FoldersTest, NamedPictureIsKeptAndMissingOneRetried)
{
    QTemporaryDir resources;
    QDir().mkpath(resources.filePath(QStringLiteral("Pictures")));
    TestFolders folders(resources.path());
    const QString file = resources.filePath(QStringLiteral("Pictures/dot.png"));

    // Asked before the file exists: if this null result were remembered, the load after the save
    // would fail too.
    EXPECT_TRUE(NamedPictureFiles::load(QStringLiteral("dot")).isNull());
    Picture made(2, 2);
    made.fill(Qt::red);
    ASSERT_TRUE(made.save(file));
    const Picture first = NamedPictureFiles::load(QStringLiteral("dot"));
    ASSERT_FALSE(first.isNull()) << "a failed load is not kept";
    QFile::remove(file);
    EXPECT_FALSE(NamedPictureFiles::load(QStringLiteral("dot")).isNull()) << "a loaded picture is kept";
}

} // namespace

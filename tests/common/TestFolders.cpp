/*
 * Points the program's folder roots into a temporary folder for the lifetime of a TestFolders
 * object, then puts the earlier roots back. Settings and named pictures are refreshed after both
 * switches, so that neither keeps content of the other folders. Kept folders take a separate path:
 * keptFolder records each one in a shared list, which the listener sweeps when a test ends and
 * again after the whole run.
 */
#include "TestFolders.h"

#include "platform/NamedPictureFiles.h"
#include "platform/Settings.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The folders keptFolder made since the last test ended.
QStringList &madeFolders()
{
    static QStringList folders;
    return folders;
}

// Removes the folders made since the last sweep, unless they are to be kept.
void sweep(bool failed)
{
    const QByteArray keep = qgetenv("VINTORAL_KEEP_TEST_FILES");
    if (!failed && (keep.isEmpty() || keep == "0")) {
        for (const QString &folder : madeFolders())
            QDir(folder).removeRecursively();
    }
    // A failed test's folders leave the list too, so the sweep after a later passing test does not
    // remove them.
    madeFolders().clear();
}

class KeptFolderSweeper : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &test) override { sweep(test.result()->Failed()); }
    // Folders made outside any test follow the whole run.
    void OnTestProgramEnd(const ::testing::UnitTest &run) override { sweep(run.Failed()); }
};

} // namespace

TestFolders::TestFolders(const QString &resources) : previous_(Folders::overrides())
{
    roots_.resources = resources.isEmpty() ? sampleResources() : resources;
    roots_.applicationData = dir_.path() + QStringLiteral("/appdata");
    roots_.preferences = dir_.path() + QStringLiteral("/prefs");
    roots_.temporary = dir_.path() + QStringLiteral("/tmp");
    roots_.runtime = QString();
    for (const QString &p : {roots_.applicationData, roots_.preferences, roots_.temporary})
        QDir().mkpath(p);
    // The roots go in before the reload, so that the settings are read from the new folders.
    Folders::setRoots(roots_);
    Settings::reload();
    NamedPictureFiles::clearCache();
}

TestFolders::~TestFolders()
{
    Folders::setRoots(previous_);
    Settings::reload();
    NamedPictureFiles::clearCache();
}

QString TestFolders::sampleResources()
{
#ifdef VINTORAL_RESOURCES_DIR
    return QStringLiteral(VINTORAL_RESOURCES_DIR);
#else
    return QString();
#endif
}

QString TestFolders::keptFolder(const QString &what)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vintoral-") + what + QStringLiteral("-XXXXXX"));
    if (!dir.isValid())
        return QString();
    // Without this the folder would vanish when dir goes out of scope, before the caller can use
    // the path.
    dir.setAutoRemove(false);
    madeFolders() << dir.path();
    std::printf("%s: %s\n", qPrintable(what), qPrintable(dir.path()));
    std::fflush(stdout);
    return dir.path();
}

void TestFolders::removeKeptFoldersOfPassingTests()
{
    // The listeners take ownership.
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeptFolderSweeper);
}

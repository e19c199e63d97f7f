#include "TestFolders.h"

#include "platform/NamedPictureFiles.h"
#include "platform/Settings.h"

#include <QDir>

#include <cstdio>

TestFolders::TestFolders(const QString &resources) : previous_(Folders::overrides())
{
    roots_.resources = resources.isEmpty() ? sampleResources() : resources;
    roots_.applicationData = dir_.path() + QStringLiteral("/appdata");
    roots_.preferences = dir_.path() + QStringLiteral("/prefs");
    roots_.temporary = dir_.path() + QStringLiteral("/tmp");
    roots_.runtime = QString();
    for (const QString &p : {roots_.applicationData, roots_.preferences, roots_.temporary})
        QDir().mkpath(p);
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
    dir.setAutoRemove(false);
    std::printf("%s: %s\n", qPrintable(what), qPrintable(dir.path()));
    std::fflush(stdout);
    return dir.path();
}

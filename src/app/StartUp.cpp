// The open event of the application object, the two migrations of older
// per-user folders, the splash screen's opening and shutdown.

#include "App.h"
#include "Foldrix.h"
#include "Migration.h"
#include "SplashScreen.h"
#include "Utilities.h"
#include "layout/LabelFont.h"

#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const QString LegacyFolderName = QStringLiteral("Vintoral PC");

void deleteStaleLog()
{
    const QString log = Folders::temporary() + QStringLiteral("/VintoralLog.txt");
    if (QFileInfo::exists(log))
        QFile::remove(log);
}

// The private temporary folder: a plain file in its place is removed (as a
// folder left by an earlier run stays); a link or a stranger's folder is refused.
void prepareTemporaryFolder()
{
    const QString path = Folders::privateTemporaryPath();
    const QFileInfo info(path);
    if (info.exists() && !info.isSymLink() && !info.isDir())
        Utilities::recursiveDelete(path);
    QString error;
    if (!Folders::privateTemporary(&error))
        Log::debug(error);
}

} // namespace

void App::Event_Open()
{
    deleteStaleLog();
    prepareTemporaryFolder();
    migratePrefsForMAS();
    migratePrefsForVintoral3D();
    currLang = Strings::loadLangFilesFromDisk();
    LabelFont::registerSubstitutions();

    SplashScreen &splash = SplashScreen::instance();
    splash.hide();
    // A loading phase that ended early leaves no usable window: end with an error status.
    QObject::connect(&splash, &SplashScreen::loadingFailed, &splash, [] {
        // A start that ends early removes its private temporary folder too.
        Utilities::removePrivateTemporaryFolder();
        QCoreApplication::exit(1);
    });

    connectionCheckCriticalSection = std::make_unique<CriticalSection>();
    mMutex = std::make_unique<MyMutex>(QStringLiteral("Vintoral 3D"));
    resourcesFolder = Foldrix::Resources();
    openSplashScreen();
    LatestVersionCheckCriticalSection = std::make_unique<CriticalSection>();
}

void App::openSplashScreen()
{
    SplashScreen::instance().open();
}

void App::migratePrefsForMAS()
{
    Migration::moveFolderContents(Folders::preferences() + QLatin1Char('/') + LegacyFolderName,
                                  Folders::applicationData() + QLatin1Char('/') + LegacyFolderName);
}

void App::migratePrefsForVintoral3D()
{
    Migration::copyIntoNewFolder(Folders::applicationData() + QLatin1Char('/') + LegacyFolderName,
                                 Folders::userFolder());
}

void App::shutdown()
{
    QCoreApplication::exit(0);
}

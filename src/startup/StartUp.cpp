// The open event of the application object, the two migrations of older
// per-user folders and the splash screen's opening.

#include "StartUp.h"

#include "Migration.h"
#include "SplashScreen.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/Foldrix.h"
#include "app/Utilities.h"
#include "i18n/Messages.h"
#include "i18n/QtTranslations.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "resources/AppIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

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

namespace StartUp {

void Event_Open(App &application)
{
    // Every window (the splash, dialogs and message boxes included) shows the
    // program's icon; the desktop entry of the same name describes the program.
    QGuiApplication::setWindowIcon(AppIcon::icon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppIcon::DesktopName));
    // Every font name of the design draws in the program's own faces, not the desktop's.
    DesignFonts::install();
    deleteStaleLog();
    prepareTemporaryFolder();
    migratePrefsForMAS();
    migratePrefsForVintoral3D();
    std::optional<Strings::LanguageFileFault> languageFault;
    application.currLang = Strings::loadLangFilesFromDisk(&languageFault);
    // Qt's own texts (context menus, the dialogs Qt draws) in the same language.
    QtTranslations::follow(application.currLang);
    // Said before anything else shows: the texts that follow may be their keys.
    if (languageFault)
        Dialogs::msgBox(Messages::languageFileUnreadable(languageFault->file, languageFault->cause));
    // The user's stores open and have their pages checked while the splash
    // screen waits; the loading phase takes them.
    Databases::openUserStoresAhead(Folders::userFolder(), Settings::current().databasePassword());

    SplashScreen &splash = SplashScreen::instance();
    splash.hide();
    // A loading phase that ended early leaves no usable window: end with an error status.
    QObject::connect(&splash, &SplashScreen::loadingFailed, &splash, [] {
        // A start that ends early removes its private temporary folder too.
        Utilities::removePrivateTemporaryFolder();
        QCoreApplication::exit(1);
    });

    application.connectionCheckCriticalSection = std::make_unique<CriticalSection>();
    application.mMutex = std::make_unique<MyMutex>(QStringLiteral("Vintoral 3D"));
    application.resourcesFolder = Foldrix::Resources();
    openSplashScreen();
    application.LatestVersionCheckCriticalSection = std::make_unique<CriticalSection>();
}

void openSplashScreen()
{
    SplashScreen::instance().open();
}

void bringToFront(QWidget *mainWindow)
{
    QWidget *window = nullptr;
    if (mainWindow && mainWindow->isVisible())
        window = mainWindow;
    else if (SplashScreen::exists() && SplashScreen::instance().isVisible())
        window = &SplashScreen::instance();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    Log::debug(QStringLiteral("Brought to the front at the request of another start"));
}

void migratePrefsForMAS()
{
    Migration::moveFolderContents(Folders::preferences() + QLatin1Char('/') + LegacyFolderName,
                                  Folders::applicationData() + QLatin1Char('/') + LegacyFolderName);
}

void migratePrefsForVintoral3D()
{
    Migration::copyIntoNewFolder(Folders::applicationData() + QLatin1Char('/') + LegacyFolderName,
                                 Folders::userFolder());
}

} // namespace StartUp

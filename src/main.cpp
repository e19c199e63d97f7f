#include "app/App.h"
#include "editors/EditorCommands.h"
#include "mainwindow/Window1.h"
#include "online/OnlineServices.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PixelMemory.h"
#include "platform/SingleInstance.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/StartUp.h"
#ifdef VINTORAL_DEVELOPER_BUILD
#include "startup/PointNudging.h"
#endif
#include "viewer3d/Viewer3D.h"
#include "windows/Windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Ear pictures are large: the memory of one that goes serves the next.
    PixelMemory::keepFreedBuffers();
    QApplication qtApp(argc, argv);
    // One running program per user: a later start brings the running one to
    // the front and ends, having opened no database and written no file.
    SingleInstance instance(Folders::instanceFolder());
    QString unguarded;
    SingleInstance::Claim claim = instance.claim(&unguarded);
    if (claim == SingleInstance::Claim::RunningElsewhere) {
        if (instance.askRunningToShow())
            return 0;
        // No one answers: the running program is ending. This start waits
        // for its end, then starts as usual.
        Log::debug(QStringLiteral("The running program does not answer: waiting for it to end"));
        claim = instance.claimWhenFree(OnlineServices::endingRunWaitMs(), &unguarded);
        if (claim == SingleInstance::Claim::RunningElsewhere) {
            Log::debug(QStringLiteral("The running program did not end: this start ends"));
            return 0;
        }
    }
    if (claim == SingleInstance::Claim::Unguarded)
        Log::debug(QStringLiteral("Starting without the guard against a second run: ") + unguarded);
    QObject::connect(&instance, &SingleInstance::showRequested,
                     [] { StartUp::bringToFront(window1Exists() ? &window1() : nullptr); });

    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    // Closing the main window ends the program through its own close handling.
    QApplication::setQuitOnLastWindowClosed(false);

    App application;
    QApplication::setApplicationVersion(application.getVersionNumber());
    // In force before the open event shows anything: Quit works from the splash screen.
    MenuBars::installDefaultMenuBar();
#ifdef VINTORAL_DEVELOPER_BUILD
    // The hidden point-nudging buttons of developer builds.
    Window1::links().movePoints = [](qint64 dx, qint64 dy) { PointNudging::moveCurrPointLocations(app(), dx, dy); };
#endif
    Viewer3D::connect(Window1::links());
    Windows::connect(Window1::links());
    // The online services answer the main window's update, download and statistics entries.
    const std::unique_ptr<OnlineServices> online = connectOnlineServices(application, Window1::links());
    // From the main window's closing on, a later start waits for this run to end.
    QObject::connect(online.get(), &OnlineServices::closingStarted, &instance, &SingleInstance::stopListening);
    EditorCommands::connect(Window1::links());
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    StartUp::Event_Open(application);
    return qtApp.exec();
}

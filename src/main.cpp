#include "app/App.h"
#include "app/MainWindowHost.h"
#include "mainwindow/Window1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setApplicationVersion(QStringLiteral("3.1.0"));
    // Closing the main window ends the program through its own close handling.
    QApplication::setQuitOnLastWindowClosed(false);

    App application;
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    application.Event_Open();
    return qtApp.exec();
}

/*
 * Starts the program, waits in the event loop until the main window's list has items, hands the
 * window to a script and can save what the screen shows. A caller uses start before
 * runOnMainWindow, which polls for the window that start-up opens.
 */
#include "ProgramScreenGrab.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "startup/MainWindowHost.h"
#include "startup/StartUp.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace ProgramScreenGrab {

void start(App &application)
{
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    StartUp::Event_Open(application);
}

int runOnMainWindow(QApplication &qtApp, const std::function<int(Window1 &)> &script)
{
    int result = 1;
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Counts ticks, not clock time: the 301st tick, nominally at 30.1 seconds, is the first to
        // give up.
        waited += 100;
        if (waited > 30000) {
            std::printf("the main window did not open\n");
            qtApp.exit(1);
            return;
        }
        if (!window1Exists() || !window1().isVisible())
            return;
        const auto *list = window1().content()->findChild<ListBox *>(QStringLiteral("namesListbox"));
        if (!list || list->ListCount() == 0)
            return;
        // A script may process events itself, as saveScreen does; a poll still running could then
        // start it a second time.
        poll.stop();
        result = script(window1());
        window1().close();
        qtApp.exit(result);
    });
    poll.start(100);
    qtApp.exec();
    // Still 1 when the loop ended before the script ran.
    return result;
}

bool saveScreen(const QString &file, const QRect &area, QScreen *screen)
{
    // What the display shows, not a fresh rendering of a window.
    QCoreApplication::processEvents();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QPixmap picture =
        area.isNull() ? screen->grabWindow(0) : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return picture.save(file, "PNG");
}

} // namespace ProgramScreenGrab

#pragma once

#include <QRect>
#include <QString>

#include <functional>

class App;
class QApplication;
class QScreen;
class Window1;

// What the screen-grab tools share: the program started as main.cpp starts
// it, a script run once its main window is up, and pictures of the screen.
namespace ProgramScreenGrab {

// Starts the program on `application` as main.cpp does (after the caller has
// connected the commands it drives).
void start(App &application);

// Runs the event loop until the main window is shown with its item list
// filled, then `script` on it; closes the window and returns the script's
// result, or 1 when the window did not come up within 30 seconds.
int runOnMainWindow(QApplication &qtApp, const std::function<int(Window1 &)> &script);

// Saves a picture of the screen (of `area` of it, when given) into `file` as
// PNG, after the pending events; false when it could not be taken or saved.
bool saveScreen(const QString &file, const QRect &area = QRect(), QScreen *screen = nullptr);

} // namespace ProgramScreenGrab

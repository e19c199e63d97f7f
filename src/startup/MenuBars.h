#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The two menu bars, each built once from fixed English captions. Menus and
// items carry their design names as object names, by which code finds them.
// This platform has no application-wide menu bar: the default bar is not
// shown, but once installed its items (and their shortcuts) are in force in
// every window that has no menu bar of its own, the splash screen and the
// secondary windows; the main window shows its own bar.
namespace MenuBars {

// The application's menu bar: File (About, Check For Updates, -, Quit) and
// Edit (Cut, Copy, Paste, Clear, Select All, acting on the focused text control).
QMenuBar &DefaultMenuBar();
// Puts the default menu bar in force for every window shown from now on that
// has no menu bar of its own. Start-up calls it once, before the open event.
void installDefaultMenuBar();
// The main window's menu bar: File (About, Check For Updates, Print, -, Quit).
// Created on the first call; the caller (the main window) takes it as its bar.
QMenuBar &MainWindowMenuBar();

QAction *findItem(QMenuBar &bar, const QString &name);
QMenu *findMenu(QMenuBar &bar, const QString &name);
// The default bar's Edit menu.
QMenu *EditMenu();

// What Quit does: close every window (the main window's close handling ends
// the program; before it is shown, this ends the program with status 0).
void quitApplication();

} // namespace MenuBars

#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The two menu bars, each built once from fixed English captions. Menus and
// items carry their design names as object names, by which code finds them.
// This platform has no application-wide menu bar: the default bar exists (its
// Edit menu is re-captioned with the language) but is not shown; the main
// window shows its own bar, and the other windows get the Quit shortcut.
namespace MenuBars {

// The application's menu bar: File (About, Check For Updates, -, Quit) and Edit (Copy, Paste).
QMenuBar &DefaultMenuBar();
// The main window's menu bar: File (About, Check For Updates, Print, -, Quit).
// Created on the first call; the caller (the main window) takes it as its bar.
QMenuBar &MainWindowMenuBar();
bool hasMainWindowMenuBar();

QAction *findItem(QMenuBar &bar, const QString &name);
QMenu *findMenu(QMenuBar &bar, const QString &name);
// The default bar's Edit menu.
QMenu *EditMenu();

// Ctrl+Q on a window that has no menu bar of its own.
void installQuitShortcut(QWidget *window);
// What Quit does: close every window (the main window's close handling ends the program).
void quitApplication();

} // namespace MenuBars

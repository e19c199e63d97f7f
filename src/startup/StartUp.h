#pragma once

class App;
class QWidget;

// The program's start: the open event of the application object, the two
// migrations of older per-user folders and the splash screen, which then
// places the main window (reached through MainWindowHost) and runs its
// loading phase.
namespace StartUp {

// App.Event_Open: removes the log of an earlier run, prepares the private
// temporary folder, migrates older preferences, loads the language files
// (a language file that cannot be read is told in one message, and the texts
// then show their keys), puts the design's font names in force, starts
// opening the user's stores (which the loading phase takes) and opens the
// splash screen. A loading phase that ends early ends the program with exit
// status 1.
void Event_Open(App &application);

void openSplashScreen();

// What a second start asks of the running program: its window to the front,
// the main window once it is shown, the splash screen before.
void bringToFront(QWidget *mainWindow);

// The older per-user folder "Vintoral PC" moves from the preferences folder
// into the application data folder.
void migratePrefsForMAS();
// A new per-user folder is filled once from that older folder.
void migratePrefsForVintoral3D();

} // namespace StartUp

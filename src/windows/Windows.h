#pragma once

class AboutBox;
class LegendWindow;
class LicenseAgreement;
class NotesEditWindow;
class PrintOptionsWindow;
class SourcesWindow;
class QUrl;
struct Window1Links;

// The notes editor, printing and the information windows, as the main window
// reaches them. Each window exists at most once, created on first use by the
// accessor named after it as a child window of the main window; a window
// that its close box destroyed is created again by the next call.
namespace Windows {

// Fills the main window's links to this library: the notes editor, the print
// options, About and legend windows, printing, and opening a web or mail
// address. Start-up calls it before the main window is made.
void connect(Window1Links &links);

NotesEditWindow &notesEditWindow();
PrintOptionsWindow &printOptionsWindow();
LegendWindow &legendWindow();
AboutBox &aboutBox();
LicenseAgreement &licenseAgreement();
SourcesWindow &sourcesWindow();

// Hands an address to the system's browser or mail program when it is an
// http, https or mailto address; anything else is refused (and logged).
void openUrl(const QUrl &url);

} // namespace Windows

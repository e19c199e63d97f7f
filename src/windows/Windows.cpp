/*
 * Links the main window to its secondary windows, to printing and to the system's browser through
 * the callbacks that connect() stores in Window1Links. A window callback asks an accessor, which
 * goes through instance(): that keeps one pointer per window and makes the window only when the
 * pointer is empty. The callbacks look up window1() when they run, not when they are stored, so
 * connect() can be called before the main window exists; the accessors need it as the parent.
 */
#include "Windows.h"

#include "windows/AboutBox.h"
#include "windows/LegendWindow.h"
#include "windows/LicenseAgreement.h"
#include "windows/LinkRules.h"
#include "windows/NotesEditWindow.h"
#include "windows/PrintOptionsWindow.h"
#include "windows/Printer.h"
#include "windows/Printing.h"

#include "mainwindow/Window1.h"

#include "app/App.h"
#include "platform/Log.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace Windows {

namespace {

// The one instance of a window, made on first use over the main window.
template <typename W, typename Make> W &instance(QPointer<W> &slot, Make make)
{
    // A QPointer turns null when its window is deleted, so this one test covers both the first use
    // and a window that has since been destroyed.
    if (!slot)
        slot = make(&window1());
    return *slot;
}

// Looks up the main window's link at each call, so a handler stored there also gets the addresses
// of the About box. connect() stores openUrl there, and then both branches pass the same address
// check.
void openThroughLinks(const QUrl &url)
{
    if (Window1::links().openUrl)
        Window1::links().openUrl(url);
    else
        openUrl(url);
}

// These pointers do not own the windows; the parent given at creation does.
QPointer<NotesEditWindow> theNotesEditWindow;
QPointer<PrintOptionsWindow> thePrintOptionsWindow;
QPointer<LegendWindow> theLegendWindow;
QPointer<AboutBox> theAboutBox;
QPointer<LicenseAgreement> theLicenseAgreement;
QPointer<SourcesWindow> theSourcesWindow;

} // namespace

NotesEditWindow &notesEditWindow()
{
    return instance(theNotesEditWindow, [](QWidget *parent) {
        // A note changes the description only: the picture and the toolbar
        // stay as they are, and the note shows at once.
        const auto showNote = [] { window1().loadCurrListItemDescription(); };
        return new NotesEditWindow(NotesStore::appSources(), showNote, parent);
    });
}

PrintOptionsWindow &printOptionsWindow()
{
    return instance(thePrintOptionsWindow, [](QWidget *parent) {
        return new PrintOptionsWindow([](bool everything) { window1().DoPrinting(everything); }, parent);
    });
}

LegendWindow &legendWindow()
{
    return instance(theLegendWindow, [](QWidget *parent) {
        return new LegendWindow([] { return app().getImageByName(QStringLiteral("Legend")); }, parent);
    });
}

AboutBox &aboutBox()
{
    return instance(theAboutBox, [](QWidget *parent) {
        AboutBox::Actions actions;
        actions.openUrl = openThroughLinks;
        actions.showAgreement = [] {
            LicenseAgreement &agreement = licenseAgreement();
            agreement.show();
            agreement.raise();
            agreement.activateWindow();
        };
        actions.showSources = [] { window1().showCentred(&sourcesWindow()); };
        auto *box = new AboutBox(std::move(actions), parent);
        // Qt can show a child widget along with its parent unless it was hidden by an explicit
        // call.
        box->hide();
        return box;
    });
}

LicenseAgreement &licenseAgreement()
{
    return instance(theLicenseAgreement, [](QWidget *parent) {
        auto *agreement = new LicenseAgreement(parent);
        // Placed once, where the main window is; the user cannot move it.
        agreement->setGeometry(window1().centredGeometry(agreement->size()));
        return agreement;
    });
}

SourcesWindow &sourcesWindow()
{
    return instance(theSourcesWindow, [](QWidget *parent) { return new SourcesWindow(parent); });
}

void openUrl(const QUrl &url)
{
    // The check comes before the system is asked, so a refused scheme never reaches it. Refusal
    // and failure are only logged; the caller is not told.
    if (!LinkRules::mayOpen(url)) {
        Log::debug(QStringLiteral("Not opened (no web or mail address): ") + url.scheme());
        return;
    }
    if (!QDesktopServices::openUrl(url))
        Log::debug(QStringLiteral("The system could not open ") + url.toString());
}

void connect(Window1Links &links)
{
    links.openNotesEditor = [](qint64 id, const QString &itemType, bool custom) {
        NotesEditWindow &editor = notesEditWindow();
        // The note is loaded before the editor is shown, so that it opens on the requested item.
        editor.loadNoteFromItemIDAndTypeAndCustom(id, itemType, custom);
        editor.showModalWithin(window1().content());
    };
    links.printOptionsWindow = []() -> QWidget * { return &printOptionsWindow(); };
    links.aboutBox = []() -> QWidget * { return &aboutBox(); };
    links.legendWindow = []() -> QWidget * { return &legendWindow(); };
    links.doPrinting = [](bool everything) { Printing::DoPrinting(window1(), Printer::dialog(), everything); };
    links.openUrl = openUrl;
}

} // namespace Windows

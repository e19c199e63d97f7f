/*
 * Runs the add, edit and delete commands that the main window reaches through its links. Add and
 * edit record the calling window in one shared host, unmirror its views and run an editor modally,
 * loaded from the selected list item for an edit or just reset for an addition. Both editors are
 * constructed with that host, so its calls reach whichever window was recorded last. Delete opens
 * no editor: it asks for confirmation, removes the item through its store and refreshes the list
 * itself.
 */
#include "editors/EditorCommands.h"

#include "editors/CustomPointStore.h"
#include "editors/CustomProtocolStore.h"
#include "editors/EditorHost.h"
#include "editors/EditorWindow.h"
#include "editors/ModifyPointWindow.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/Window1.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <QMenu>
#include <QPointer>

namespace {

// The main window as the editors see it: the one whose command opened them.
class Window1EditorHost : public EditorHost
{
public:
    // QPointer turns null when the window is destroyed, so each call below tests it before use.
    QPointer<Window1> window;

    void reloadList() override
    {
        if (window)
            window->loadListDataFromDisk();
    }
    void selectPoint(const PointDescriptor &point) override
    {
        if (window)
            window->SelectPoint(point);
    }
    void selectProtocol(qint64 id, const QString &name) override
    {
        if (window)
            window->SelectProtocol(id, name);
    }
    void recordZoom(qint64 zoom) override
    {
        if (window)
            window->setLastSliderValue(zoom);
    }
    Composer::CompositionContext compositionContext() override
    {
        Composer::CompositionContext context;
        // Without a window the overlay is off: the left side of && is then false and
        // overlayFreqZones is not called.
        context.overlayFreqZones = window && window->overlayFreqZones();
        return context;
    }
};

// One host serves both editors, so setting its window redirects them together. It is built on the
// first call and lasts until the program ends.
Window1EditorHost &host()
{
    static Window1EditorHost theHost;
    return theHost;
}

// A null item means a new point. The reset comes first in both cases because the same editor
// object is reused and could still hold values from its last use. exec returns only once the
// editor is closed or hidden.
void openPointEditor(const ListItem *toEdit)
{
    ModifyPointWindow &editor = EditorCommands::modifyPointWindow();
    editor.ResetValues();
    // A point of the user's that cannot be read opens no editor; the user is
    // told so, the reason is in the log.
    if (toEdit && !editor.loadListItem(*toEdit)) {
        Dialogs::msgBox(Strings::langText("SORRY_THIS_ITEM_COULD_NOT_BE_OPENED"));
        return;
    }
    editor.exec();
}

// Keeps the order of openPointEditor: reset, load when there is an item, then run. A failed load
// returns before exec, so the editor stays closed.
void openProtocolEditor(const ListItem *toEdit)
{
    ModifyProtocolWindow &editor = EditorCommands::modifyProtocolWindow();
    editor.ResetValues();
    // Likewise a protocol that cannot be read.
    if (toEdit && !editor.loadListItem(*toEdit)) {
        Dialogs::msgBox(Strings::langText("SORRY_THIS_ITEM_COULD_NOT_BE_OPENED"));
        return;
    }
    editor.exec();
}

} // namespace

namespace EditorCommands {

ModifyPointWindow &modifyPointWindow()
{
    // Lives for the rest of the run, hidden between uses.
    static ModifyPointWindow *editor = new ModifyPointWindow(host());
    return *editor;
}

// The static pointer is set once and nothing here deletes the window, so the reference stays valid
// between calls; callers must not delete it.
ModifyProtocolWindow &modifyProtocolWindow()
{
    static ModifyProtocolWindow *editor = new ModifyProtocolWindow(host());
    return *editor;
}

void connect(Window1Links &links)
{
    // window1() is evaluated when a command runs, not here, so the links can be filled before the
    // main window exists.
    links.addNewItem = [](QPoint at) { addNewItem(window1(), at); };
    links.editThisItem = [] { editThisItem(window1()); };
    links.deleteThisItem = [] { deleteThisItem(window1()); };
}

void addNewItem(Window1 &window, QPoint globalPosition)
{
    guarded("The add command", [&] {
        QMenu menu(&window);
        QAction *point = menu.addAction(Strings::langText("ADD_NEW_POINT"));
        QAction *protocol = menu.addAction(Strings::langText("ADD_NEW_PROTOCOL"));
        // exec returns null when the menu is dismissed; the views then stay as they are and the
        // host keeps its window.
        QAction *chosen = menu.exec(globalPosition);
        if (!chosen)
            return;
        // Set before an editor opens, since the host's calls do nothing while its window is null.
        host().window = &window;
        window.UnflipEverything();
        if (chosen == point)
            openPointEditor(nullptr);
        else if (chosen == protocol)
            openProtocolEditor(nullptr);
    });
}

void editThisItem(Window1 &window)
{
    guarded("The edit command", [&] {
        const ListItem *item = window.selectedItem();
        if (!item)
            return;
        host().window = &window;
        window.UnflipEverything();
        if (item->kind() == ListItem::Kind::Point)
            openPointEditor(item);
        else if (item->kind() == ListItem::Kind::Protocol)
            openProtocolEditor(item);
    });
}

void deleteThisItem(Window1 &window)
{
    guarded("The delete command", [&] {
        const qint64 row = window.selectedRow();
        const ListItem *item = window.selectedItem();
        // Library items stop here, because only items with isCustom set may be deleted.
        if (row < 0 || !item || !item->isCustom)
            return;
        const bool point = item->kind() == ListItem::Kind::Point;
        if (!point && item->kind() != ListItem::Kind::Protocol)
            return;
        // The row, the kind and the id are held as plain values, and the steps after the dialog
        // use only these, not the item pointer.
        const qint64 id = item->ID;

        MessageDialogSpec spec;
        spec.icon = DialogIcon::Caution;
        spec.message = Strings::langText(point ? "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_POINT"
                                               : "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_PROTOCOL") +
                       QLatin1Char(' ') + item->Name + QLatin1Char('?');
        spec.explanation = Strings::langText("THIS_CANNOT_BE_UNDONE");
        spec.actionCaption =
            Strings::langText(point ? "PERMANENTLY_DELETE_THIS_POINT" : "PERMANENTLY_DELETE_THIS_PROTOCOL");
        spec.alternateCaption = Strings::langText(point ? "KEEP_THIS_POINT" : "KEEP_THIS_PROTOCOL");
        // Any answer other than the action button keeps the item, closing the dialog included.
        if (Dialogs::showModal(spec) != DialogButton::Action)
            return;

        App &a = app();
        QString error;
        const bool removed = point ? CustomPointStore::remove(a.customDataDB, id, &error)
                                   : CustomProtocolStore::remove(a.customDataDB, id, &error);
        // On failure the list is neither reloaded nor reselected; the user sees a general message
        // and the store's reason goes to the log.
        if (!removed) {
            Log::debug(QStringLiteral("A custom item could not be deleted: ") + error);
            Dialogs::msgBox(Strings::langText("SORRY_THIS_ITEM_COULD_NOT_BE_DELETED"));
            return;
        }
        window.loadListDataFromDisk();
        // Selecting follows the reload so that it acts on the new list: deleting row 4 selects row
        // 3.
        window.selectRow(row - 1);
    });
}

} // namespace EditorCommands

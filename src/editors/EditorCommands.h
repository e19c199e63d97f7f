#pragma once

#include <QPoint>

class ModifyPointWindow;
class ModifyProtocolWindow;
class Window1;
struct Window1Links;

// The main window's add, edit and delete commands for the user's own points
// and protocols, and the editor windows they open. Each editor exists once,
// created on first use and kept for the rest of the run; after a save it has
// the main window reload its list and select the saved item.
namespace EditorCommands {

// Fills the main window's links to these commands (start-up calls it before
// the main window is created).
void connect(Window1Links &links);

// Add: a pop-up menu at the position offers a new point or a new protocol;
// the chosen editor opens, reset, on the unmirrored views.
void addNewItem(Window1 &window, QPoint globalPosition);
// Edit: the selected point or protocol opens in its editor (a library item as
// a new copy of its own); one of the user's that cannot be read opens nothing
// and a message says so. Any other selection only has the views unmirrored.
void editThisItem(Window1 &window);
// Delete: after a confirmation, removes the selected item of the user's own
// (a point, or a protocol with its point rows) and reloads the list with the
// row above it selected. Nothing happens without a selected item of the user's.
void deleteThisItem(Window1 &window);

// The editors, made on first use.
ModifyPointWindow &modifyPointWindow();
ModifyProtocolWindow &modifyProtocolWindow();

} // namespace EditorCommands

#pragma once

#include <QtGlobal>

class PageSurface;
class PrintDialog;
class PrintJob;
class PrintProgress;
class Window1;
struct DescriptionContext;

// Window1.DoPrinting: puts the item selected in the main window on paper. The
// picture pages show the current view and the other surface of the same ear
// as the ear canvas draws them; `everything` adds the frequency legend (when
// the overlay is on) and every text section of the item. Asks the print
// dialog for a job first (not when no item, or a section's header, is
// selected); a cancelled dialog prints nothing, and a job cancelled while it
// runs leaves nothing behind. The main
// window's picture state is the same afterwards, and its canvas is redrawn.
namespace Printing {

void DoPrinting(Window1 &window, PrintDialog &dialog, bool everything);

// The pages of one job, on a job that has begun (what DoPrinting does after
// the dialog). A long job shows `progress` (its own when none is given) and
// stops early when the user cancels there.
void printItem(Window1 &window, PrintJob &job, bool everything, PrintProgress *progress = nullptr);

// The frequency legend that opens the text part: the one the description page
// shows for the same overlay state, none when the overlay is off, the type has
// no legend or its picture cannot be read. Returns the y below it where the
// sections start (0 without a legend).
qint64 printLegendOf(PageSurface &pages, const DescriptionContext &overlay, qint64 x);

} // namespace Printing

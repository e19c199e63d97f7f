#pragma once

#include "layout/PointDescriptor.h"
#include "platform/Picture.h"

#include <memory>
#include <optional>
#include <vector>

class ListItem;
struct CompositionDrawing; // a gathered composition (Composition.h, the composer's own)

// The ear picture composer: the picture of one list item in its current view
// (`ListItem::CurrPicture`: 0 anterior left, 1 anterior right, 2 posterior
// left, 3 posterior right, -1 not chosen), as the main window, printing, the
// picture fetcher and the editors show it.
//
// A composition reads app()'s databases and picture store, fills the three
// picture caches of app() (ear backgrounds and frequency-zone overlay) on first
// use, and publishes the state the main window's hit tests read:
// `currImagePointDescriptors` (emptied first, then one box per drawn point, in
// pixels of the returned picture), `imageIsFlipped` and
// `earBackgroundLeftEdge`. A composition made for anything but the main canvas
// should run under a PictureStateGuard (PictureStateGuard.h).
//
// Compositions run on the GUI thread and never yield, so two never interleave;
// only the drawing of a composition split with prepare/draw/finish (below),
// pure picture work, may run on another thread meanwhile.
namespace Composer {

// Label text size of protocols, maps and charts.
inline constexpr qint64 LabelTextSize = 46;

// What the composer reads of the windows above it.
struct CompositionContext
{
    // Window1.overlayFreqZones: the frequency-zone overlay is switched on. It
    // shows in views 0, 1 and -1, never on the posterior views; one overlay
    // serves every overlay type.
    bool overlayFreqZones = false;
};

// ListItem.GetPicture. `mapPoints` False gives a point item no picture (other
// kinds ignore it); `wide` widens the canvas by 1.3333 with the ear centred
// (the point coordinates shift with it); `drawBackground` draws the ear
// background. The main window, printing and the fetcher pass (true, true,
// true), the editors (false, false, true).
//
// Returns a null picture for a header row other than the information header
// (whose picture is the legend), for a point item when `mapPoints` is False,
// and when the composition fails (a missing ear background, legend or area
// picture; a canvas that cannot be made): then one line goes to the log and
// what was published before the failure stays.
Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context = {});

// Compositions reuse what earlier ones kept of the pictures they draw: area
// pictures cut down to their drawn part and the mirror images of those and of
// the zone overlay, so that a mirrored view is drawn mirrored from the start
// instead of being mirrored whole at the end. The pictures are the same
// either way. On by default; off, every composition draws as it always did
// (the tests compare the two).
void setReuse(bool on);
bool reuses();
// Forgets what compositions kept for reuse; the next ones read and cut the
// pictures afresh (the pictures in the databases changed).
void forgetKeptParts();

// What a composition published on app() besides its picture: the point boxes
// (always), the mirror flag and the left edge when it wrote them.
struct PublishedState
{
    std::vector<PointDescriptor> pointDescriptors;
    std::optional<bool> imageIsFlipped;
    std::optional<qint64> earBackgroundLeftEdge;

    // Writes it on app() again, as the composition did.
    void publish() const;
};

// GetPicture, also telling what it published (when it composed a picture).
Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context, PublishedState *published);

// GetPicture in two halves, for a caller with other work to do meanwhile.
// prepare reads the databases and the picture store and publishes the mirror
// flag and the left edge as GetPicture does (GUI thread); draw then makes the
// picture, pure picture work that may run on any thread, once; finish, back
// on the GUI thread, publishes the point boxes, logs a failure, and gives what
// GetPicture gives. Nothing else may compose between prepare and finish.
std::shared_ptr<CompositionDrawing> prepare(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                                            const CompositionContext &context);
void draw(CompositionDrawing &drawing);
// The picture draw made (null before or when it failed), for further pure
// picture work on the drawing's thread.
const Picture &drawnPicture(const CompositionDrawing &drawing);
Picture finish(CompositionDrawing &drawing, PublishedState *published = nullptr);

// ListItem.FlipHorizontal: a new picture, the left-right mirror image of the
// one given (which is not changed); null for a null picture.
Picture FlipHorizontal(const Picture &picture);

} // namespace Composer

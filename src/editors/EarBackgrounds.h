#pragma once

#include "composer/Composer.h"
#include "content/ListItem.h"
#include "layout/PointDescriptor.h"
#include "platform/Picture.h"

#include <QImage>

#include <array>
#include <memory>
#include <vector>

// The four ear backgrounds an editor's canvas shows: each surface of the ear
// bare ("NoPoints") and with every point of that surface's interactive map
// ("AllPoints"), with the boxes of those points for the hover. The anterior
// pair comes from the interactive map with ID 1 composed on view 0, the
// posterior pair from the map with ID 2 on view 3, whatever views the main
// window left the maps on, so each pair always shows its own surface.
//
// Each opening of an editor prepares the cache anew (the maps and the main
// window's overlay setting of that moment); a picture is composed when it is
// first asked for and kept until the next opening, so a redraw never composes
// and an opening composes only what it shows. The compositions leave the main
// window's picture state as it was.
class EarBackgrounds
{
public:
    enum class Surface { Anterior, Posterior };

    // Empties the cache and remembers what to compose its pictures from: the
    // interactive maps of `items` and the overlay setting.
    void prepare(const ListItemList &items, const Composer::CompositionContext &context);
    // Empties the cache: the next redraw prepares it again.
    void invalidate();
    bool isPrepared() const { return prepared_; }

    // The picture of a surface, bare or with the map's points; null when its
    // composition failed or, with the points, the surface's map is missing
    // (logged, not tried again).
    const Picture &picture(Surface surface, bool allPoints);
    // The picture to draw at a drawn width: the picture itself, or a copy
    // reduced by halves (made on first use and kept) as long as it stays at
    // least as wide as drawn, so that scaling it down keeps thin lines.
    const QImage &forDrawing(Surface surface, bool allPoints, double drawnWidth);
    // The boxes of the map's points on the "AllPoints" picture of a surface,
    // in its pixels (unmirrored).
    const std::vector<PointDescriptor> &mapBoxes(Surface surface);

private:
    struct Entry
    {
        bool composed = false;
        Picture picture;
        std::vector<QImage> reduced; // halves, then quarters ...
    };
    static size_t index(Surface surface, bool allPoints)
    {
        return size_t(surface == Surface::Posterior) * 2 + size_t(allPoints);
    }
    Entry &entry(Surface surface, bool allPoints);

    std::array<Entry, 4> entries_;
    std::array<std::vector<PointDescriptor>, 2> boxes_;
    std::array<std::shared_ptr<ListItem>, 2> maps_; // copies of the maps, on the views they are composed on
    Composer::CompositionContext context_;
    bool prepared_ = false;
};

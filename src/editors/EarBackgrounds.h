#pragma once

#include "composer/Composer.h"
#include "content/ListItem.h"
#include "layout/PointDescriptor.h"
#include "platform/Picture.h"

#include <QImage>

#include <array>
#include <vector>

// The four ear backgrounds an editor's canvas shows, composed once per opening
// of the editor and reused by every redraw: each surface of the ear bare
// ("NoPoints") and with every point of that surface's interactive map
// ("AllPoints"), with the boxes of those points for the hover. The anterior
// pair comes from the interactive map with ID 1 composed on view 0, the
// posterior pair from the map with ID 2 on view 3, whatever views the main
// window left the maps on, so each pair always shows its own surface. The
// compositions leave the main window's picture state as it was.
class EarBackgrounds
{
public:
    enum class Surface { Anterior, Posterior };

    // Composes the four pictures from the maps of `items` (replacing what was
    // there). A surface whose map is missing, or whose composition fails,
    // stays empty (and is logged); the cache still counts as filled, so a
    // redraw does not compose again.
    void populate(const ListItemList &items, const Composer::CompositionContext &context);
    // Empties the cache: the next redraw composes it again.
    void invalidate();
    bool isFilled() const { return filled_; }

    // The picture of a surface, bare or with the map's points; null when missing.
    const Picture &picture(Surface surface, bool allPoints) const;
    // The picture to draw at a drawn width: the picture itself, or a copy
    // reduced by halves (made on first use and kept) as long as it stays at
    // least as wide as drawn, so that scaling it down keeps thin lines.
    const QImage &forDrawing(Surface surface, bool allPoints, double drawnWidth);
    // The boxes of the map's points on the "AllPoints" picture of a surface,
    // in its pixels (unmirrored).
    const std::vector<PointDescriptor> &mapBoxes(Surface surface) const;

private:
    struct Entry
    {
        Picture picture;
        std::vector<QImage> reduced; // halves, then quarters ...
    };
    static size_t index(Surface surface, bool allPoints)
    {
        return size_t(surface == Surface::Posterior) * 2 + size_t(allPoints);
    }
    void compose(const ListItemList &items, qint64 mapID, qint64 view, Surface surface,
                 const Composer::CompositionContext &context);

    std::array<Entry, 4> entries_;
    std::array<std::vector<PointDescriptor>, 2> boxes_;
    bool filled_ = false;
};

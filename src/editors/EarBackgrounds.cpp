#include "editors/EarBackgrounds.h"

#include "app/App.h"
#include "composer/PictureStateGuard.h"
#include "platform/Log.h"

namespace {

// Reduced copies are made while they stay at least this wide.
constexpr int SmallestReduction = 64;

const ListItem *interactiveMap(const ListItemList &items, qint64 id)
{
    for (const ListItemPtr &item : items) {
        if (item && item->kind() == ListItem::Kind::Interactive && item->ID == id)
            return item.get();
    }
    return nullptr;
}

} // namespace

void EarBackgrounds::populate(const ListItemList &items, const Composer::CompositionContext &context)
{
    invalidate();
    // The compositions publish their boxes and mirror state where the main
    // window's hit tests read them: keep those, and take the boxes from here.
    PictureStateGuard keep;
    compose(items, 2, 3, Surface::Posterior, context);
    compose(items, 1, 0, Surface::Anterior, context);
    filled_ = true;
}

void EarBackgrounds::compose(const ListItemList &items, qint64 mapID, qint64 view, Surface surface,
                             const Composer::CompositionContext &context)
{
    const ListItem *map = interactiveMap(items, mapID);
    if (!map) {
        Log::debug(
            QStringLiteral("Editor ear canvas: no interactive map with ID %1; that surface stays empty").arg(mapID));
        return;
    }
    App &application = app();
    ListItem onView(*map);
    onView.CurrPicture = view;
    application.currImagePointDescriptors.clear();
    entries_[index(surface, true)].picture = Composer::GetPicture(onView, false, false, true, context);
    boxes_[size_t(surface == Surface::Posterior)] = application.currImagePointDescriptors;

    ListItem bare;
    bare.CurrPicture = view;
    entries_[index(surface, false)].picture = Composer::GetPicture(bare, false, false, true, context);
}

void EarBackgrounds::invalidate()
{
    for (Entry &entry : entries_)
        entry = Entry();
    for (std::vector<PointDescriptor> &boxes : boxes_)
        boxes.clear();
    filled_ = false;
}

const Picture &EarBackgrounds::picture(Surface surface, bool allPoints) const
{
    return entries_[index(surface, allPoints)].picture;
}

const QImage &EarBackgrounds::forDrawing(Surface surface, bool allPoints, double drawnWidth)
{
    Entry &entry = entries_[index(surface, allPoints)];
    const QImage *best = &entry.picture.image();
    for (size_t level = 0; !best->isNull(); ++level) {
        const int width = best->width() / 2, height = best->height() / 2;
        if (double(width) < drawnWidth || width < SmallestReduction || height < 1)
            break;
        if (entry.reduced.size() <= level)
            entry.reduced.push_back(best->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        best = &entry.reduced[level];
    }
    return *best;
}

const std::vector<PointDescriptor> &EarBackgrounds::mapBoxes(Surface surface) const
{
    return boxes_[size_t(surface == Surface::Posterior)];
}

#include "editors/EarBackgrounds.h"

#include "composer/PictureStateGuard.h"
#include "platform/Log.h"
#include "platform/SmoothScale.h"

namespace {

// Reduced copies are made while they stay at least this wide.
constexpr int SmallestReduction = 64;

// The unmirrored views of the two surfaces.
constexpr qint64 AnteriorView = 0;
constexpr qint64 PosteriorView = 3;

// The map of a surface on the unmirrored view of that surface; none when the
// list has no such map.
std::shared_ptr<ListItem> mapOnView(const ListItemList &items, qint64 id, qint64 view)
{
    for (const ListItemPtr &item : items) {
        if (item && item->kind() == ListItem::Kind::Interactive && item->ID == id) {
            auto copy = std::make_shared<ListItem>(*item);
            copy->CurrPicture = view;
            return copy;
        }
    }
    Log::debug(
        QStringLiteral("Editor ear canvas: no interactive map with ID %1; that surface has no map points").arg(id));
    return nullptr;
}

} // namespace

void EarBackgrounds::prepare(const ListItemList &items, const Composer::CompositionContext &context)
{
    invalidate();
    maps_[0] = mapOnView(items, 1, AnteriorView);
    maps_[1] = mapOnView(items, 2, PosteriorView);
    context_ = context;
    prepared_ = true;
}

void EarBackgrounds::invalidate()
{
    for (Entry &entry : entries_)
        entry = Entry();
    for (std::vector<PointDescriptor> &boxes : boxes_)
        boxes.clear();
    maps_ = {};
    prepared_ = false;
}

EarBackgrounds::Entry &EarBackgrounds::entry(Surface surface, bool allPoints)
{
    Entry &entry = entries_[index(surface, allPoints)];
    const size_t side = size_t(surface == Surface::Posterior);
    if (entry.composed || !prepared_)
        return entry;
    entry.composed = true;
    const ListItem *map = maps_[side].get();
    if (allPoints && !map)
        return entry;
    // The composition publishes its boxes and mirror state where the main
    // window's hit tests read them: keep those; the boxes come back with the picture.
    PictureStateGuard keep;
    if (allPoints) {
        Composer::PublishedState published;
        entry.picture = Composer::GetPicture(*map, false, false, true, context_, &published);
        boxes_[side] = std::move(published.pointDescriptors);
    } else {
        // The bare ear needs no map: an item of no kind on the surface's view.
        ListItem bare;
        bare.CurrPicture = surface == Surface::Posterior ? PosteriorView : AnteriorView;
        entry.picture = Composer::GetPicture(bare, false, false, true, context_);
    }
    return entry;
}

const Picture &EarBackgrounds::picture(Surface surface, bool allPoints)
{
    return entry(surface, allPoints).picture;
}

const QImage &EarBackgrounds::forDrawing(Surface surface, bool allPoints, double drawnWidth)
{
    Entry &shown = entry(surface, allPoints);
    const QImage *best = &shown.picture.image();
    for (size_t level = 0; !best->isNull(); ++level) {
        const int width = best->width() / 2, height = best->height() / 2;
        if (double(width) < drawnWidth || width < SmallestReduction || height < 1)
            break;
        if (shown.reduced.size() <= level)
            shown.reduced.push_back(SmoothScale::scaled(*best, QSize(width, height)));
        best = &shown.reduced[level];
    }
    return *best;
}

const std::vector<PointDescriptor> &EarBackgrounds::mapBoxes(Surface surface)
{
    entry(surface, true);
    return boxes_[size_t(surface == Surface::Posterior)];
}

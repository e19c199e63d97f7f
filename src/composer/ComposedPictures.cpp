/*
 * Keeps finished ear pictures in a list ordered by last use and hands them out again with the
 * state their composition published on the application. A request is turned into a text key; a
 * match is republished, anything else is composed and then stored. picture() does this in one
 * call, while start() and take() split it around a drawing on a worker thread. Both ways store
 * through keep(), which holds the byte budget. A pending request points to the caller's item, so
 * that item must stay alive and in place until take() has returned.
 */
#include "ComposedPictures.h"

#include "CompositionRules.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "platform/PictureWorker.h"

#include <QStringList>

QString ComposedPictures::keyOf(const ListItem &item, const Composer::CompositionContext &context)
{
    const App &a = app();
    // The overlay counts only where the view can show it, so switching it on or off leaves the
    // keys of the posterior views unchanged.
    const bool overlay = context.overlayFreqZones && CompositionRules::allowsZoneOverlay(item.CurrPicture);
    // The joining control character keeps neighbouring fields apart: without it, 1 followed by 12
    // and 11 followed by 2 would read the same. Anything new that a composition comes to depend on
    // must be added here, or outdated pictures will be found.
    return QStringList{QString::number(int(CompositionRules::kindOf(item))),
                       QString::number(item.ID),
                       QString::number(int(item.isCustom)),
                       item.Name,
                       item.ItemType,
                       QString::number(item.CurrPicture),
                       QString::number(int(overlay)),
                       a.currLang,
                       a.fontToUse,
                       QString::number(a.AnteriorBGImage.image().cacheKey()),
                       QString::number(a.PosteriorBGImage.image().cacheKey()),
                       QString::number(overlay ? a.overlayImage.image().cacheKey() : 0),
                       a.txtDB.databaseFile(),
                       a.imgDB.databaseFile(),
                       a.imgDBLocalized.databaseFile(),
                       a.imgLocDB.databaseFile(),
                       a.customDataDB.databaseFile(),
                       QString::number(a.customDataDB.changeCount()),
                       QString::number(a.imgLocDB.changeCount())}
        .join(QChar(u'\x1f'));
}

const ComposedPictures::Entry *ComposedPictures::find(const QString &key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key) {
            // Moves the node to the front without copying it. The returned pointer holds until the
            // entry is evicted by keep() or dropped by clear().
            entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
    }
    return nullptr;
}

Picture ComposedPictures::picture(const ListItem &item, const Composer::CompositionContext &context)
{
    if (!enabled_)
        return Composer::GetPicture(item, true, true, true, context);
    if (const Entry *entry = find(keyOf(item, context))) {
        // The application may still hold the boxes and flags of another item, so they are put back
        // to match the picture returned.
        entry->published.publish();
        return entry->picture;
    }
    Composer::PublishedState published;
    const Picture picture = Composer::GetPicture(item, true, true, true, context, &published);
    keep(item, context, picture, published);
    return picture;
}

ComposedPictures::Pending ComposedPictures::start(const ListItem &item, const Composer::CompositionContext &context,
                                                  Maker alsoMake)
{
    Pending pending;
    pending.item_ = &item;
    pending.context_ = context;
    if (!enabled_)
        return pending; // composed by take(), as picture() composes
    if (const Entry *entry = find(keyOf(item, context))) {
        // Copied out of the list, so the entry may be evicted before take(). The state is
        // published there, not here.
        pending.kept_ = entry->picture;
        pending.published_ = entry->published;
        return pending;
    }
    // Gathering already writes the mirror flag and the left edge on the application; the point
    // boxes follow in take().
    pending.drawing_ = Composer::prepare(item, true, true, true, context);
    // The task shares ownership of the drawing, so the drawing outlives a pending request that is
    // dropped early.
    pending.drawn_ = PictureWorker::instance().run([drawing = pending.drawing_, alsoMake = std::move(alsoMake)] {
        Composer::draw(*drawing);
        const Picture &picture = Composer::drawnPicture(*drawing);
        return alsoMake && !picture.isNull() ? alsoMake(picture.image()) : QImage();
    });
    return pending;
}

ComposedPictures::Taken ComposedPictures::take(Pending &pending)
{
    if (!pending.item_)
        return {};
    // keep() refuses null pictures, so a picture here means that start() found an entry.
    if (!pending.kept_.isNull()) {
        pending.published_.publish();
        return {pending.kept_, QImage()};
    }
    // Without a drawing, start() ran while keeping was disabled, and the whole composition happens
    // now.
    if (!pending.drawing_)
        return {picture(*pending.item_, pending.context_), QImage()};
    // get() waits for the worker, so finish() cannot read the drawing while it is still being
    // drawn.
    const QImage made = pending.drawn_.valid() ? pending.drawn_.get() : QImage();
    Composer::PublishedState published;
    const Picture picture = Composer::finish(*pending.drawing_, &published);
    pending.drawing_.reset();
    if (picture.isNull())
        return {};
    keep(*pending.item_, pending.context_, picture, published);
    return {picture, made};
}

void ComposedPictures::keep(const ListItem &item, const Composer::CompositionContext &context, const Picture &picture,
                            const Composer::PublishedState &published)
{
    if (picture.isNull())
        return;
    Entry entry;
    // Known by what it was made of: a first composition also loads the backgrounds.
    entry.key = keyOf(item, context);
    entry.picture = picture;
    entry.published = published;
    entry.bytes =
        picture.image().sizeInBytes() + qsizetype(published.pointDescriptors.size() * sizeof(PointDescriptor));
    // A picture larger than the whole budget is turned away before the loop below, which would
    // otherwise empty the list for nothing.
    if (entry.bytes > budget_)
        return;
    // Evicts from the least recently used end. With a budget of 48, 45 held and 12 to add, entries
    // go until at most 36 remain.
    while (!entries_.empty() && bytes_ + entry.bytes > budget_) {
        bytes_ -= entries_.back().bytes;
        entries_.pop_back();
    }
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
}

void ComposedPictures::clear()
{
    entries_.clear();
    bytes_ = 0;
}

void ComposedPictures::setEnabled(bool on)
{
    // Switching off also frees what is held; switching on again starts with an empty list.
    enabled_ = on;
    if (!on)
        clear();
}

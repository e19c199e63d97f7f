#include "ComposedPictures.h"

#include "CompositionRules.h"

#include "app/App.h"
#include "content/ListItem.h"

#include <QStringList>

QString ComposedPictures::keyOf(const ListItem &item, const Composer::CompositionContext &context)
{
    const App &a = app();
    const bool overlay = context.overlayFreqZones && CompositionRules::allowsZoneOverlay(item.CurrPicture);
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

Picture ComposedPictures::picture(const ListItem &item, const Composer::CompositionContext &context)
{
    if (!enabled_)
        return Composer::GetPicture(item, true, true, true, context);
    const QString key = keyOf(item, context);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key != key)
            continue;
        entries_.splice(entries_.begin(), entries_, it);
        const Entry &entry = entries_.front();
        entry.published.publish();
        return entry.picture;
    }
    Entry entry;
    entry.picture = Composer::GetPicture(item, true, true, true, context, &entry.published);
    if (entry.picture.isNull())
        return entry.picture;
    // Known by what it was made of: a first composition also loads the backgrounds.
    entry.key = keyOf(item, context);
    entry.bytes = entry.picture.image().sizeInBytes() +
                  qsizetype(entry.published.pointDescriptors.size() * sizeof(PointDescriptor));
    const Picture picture = entry.picture;
    keep(std::move(entry));
    return picture;
}

void ComposedPictures::keep(Entry entry)
{
    if (entry.bytes > budget_)
        return;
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
    enabled_ = on;
    if (!on)
        clear();
}

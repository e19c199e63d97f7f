#pragma once

#include "Composer.h"

#include <QString>

#include <list>

class ListItem;

// The ear pictures of the main canvas (Composer::GetPicture(item, true, true,
// true)), kept with the state each composition published, so that going back
// to an item, flipping back or drawing it again composes nothing. A picture is
// known by everything its composition reads: the item (kind, id, name,
// section, custom flag), its view, whether the zone overlay shows in that
// view, the language, the label font, the ear backgrounds and overlay of the
// application, the databases it came from, and the rows written since into the
// user's custom data and the point locations; a write through those
// connections therefore makes every kept picture stale by itself. At most
// `budget` bytes of pictures stay, the least recently used going first. Owned
// by the main window's display; GUI thread only.
class ComposedPictures
{
public:
    static constexpr qsizetype DefaultBudget = 64 * 1024 * 1024;
    explicit ComposedPictures(qsizetype budget = DefaultBudget) : budget_(budget) {}

    // The item's picture for its current view, as GetPicture(item, true, true,
    // true, context) gives it, with the same state published on app(); the
    // kept one when there is one. A failed composition is not kept, so the
    // next call tries again.
    Picture picture(const ListItem &item, const Composer::CompositionContext &context);

    // Forgets every kept picture.
    void clear();
    // Pictures are kept while enabled (the default); disabled, every call
    // composes and nothing is kept.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    size_t count() const { return entries_.size(); }
    qsizetype bytes() const { return bytes_; }

private:
    struct Entry
    {
        QString key;
        Picture picture;
        Composer::PublishedState published;
        qsizetype bytes = 0;
    };
    static QString keyOf(const ListItem &item, const Composer::CompositionContext &context);
    void keep(Entry entry);

    std::list<Entry> entries_; // the most recently used first
    qsizetype budget_;
    qsizetype bytes_ = 0;
    bool enabled_ = true;
};

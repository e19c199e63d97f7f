#pragma once

#include "Composer.h"

#include <QImage>
#include <QString>

#include <functional>
#include <future>
#include <list>
#include <memory>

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
    static constexpr qsizetype DefaultBudget = 48 * 1024 * 1024; // four wide ear pictures
    explicit ComposedPictures(qsizetype budget = DefaultBudget) : budget_(budget) {}

    // The item's picture for its current view, as GetPicture(item, true, true,
    // true, context) gives it, with the same state published on app(); the
    // kept one when there is one. A failed composition is not kept, so the
    // next call tries again.
    Picture picture(const ListItem &item, const Composer::CompositionContext &context);

    // The item's picture begun, for a caller with other work to do before it
    // needs it: a kept picture is ready at once; otherwise the composition
    // gathers now and draws on a worker thread, where `alsoMake` (pure
    // picture work) then makes an extra image from the picture. take() ends
    // it on the GUI thread; nothing else may compose in between.
    class Pending;
    using Maker = std::function<QImage(const QImage &picture)>;
    Pending start(const ListItem &item, const Composer::CompositionContext &context, Maker alsoMake = {});
    struct Taken
    {
        Picture picture; // as picture() gives it, its state published as picture() publishes it
        QImage made;     // what alsoMake made; null when the picture was kept or none was made
    };
    Taken take(Pending &pending);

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
    const Entry *find(const QString &key);
    void keep(const ListItem &item, const Composer::CompositionContext &context, const Picture &picture,
              const Composer::PublishedState &published);

    std::list<Entry> entries_; // the most recently used first
    qsizetype budget_;
    qsizetype bytes_ = 0;
    bool enabled_ = true;
};

class ComposedPictures::Pending
{
    friend class ComposedPictures;
    const ListItem *item_ = nullptr;
    Composer::CompositionContext context_;
    Picture kept_;
    Composer::PublishedState published_;
    std::shared_ptr<CompositionDrawing> drawing_;
    std::future<QImage> drawn_;
};

#include "ScaledPictures.h"

#include "platform/PictureWorker.h"
#include "platform/SmoothScale.h"

#include <chrono>

ScaledPictures::~ScaledPictures()
{
    abandonPending();
}

ScaledPictures::Kept *ScaledPictures::findKept(qint64 pictureKey, QSize size)
{
    for (Kept &kept : kept_) {
        if (kept.pictureKey == pictureKey && kept.size == size)
            return &kept;
    }
    return nullptr;
}

void ScaledPictures::abandonPending()
{
    // A copy nobody will take is not made: the worker runs its work in
    // order, and the next selection's picture waits behind it.
    if (pending_)
        *pending_->wanted = false;
    pending_.reset();
}

QImage ScaledPictures::scaled(const QImage &picture, QSize size)
{
    if (!enabled_)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qint64 key = picture.cacheKey();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->pictureKey == key && it->size == size) {
            kept_.splice(kept_.begin(), kept_, it);
            return kept_.front().image;
        }
    }
    QImage image;
    if (pending_ && pending_->pictureKey == key && pending_->size == size) {
        image = pending_->image.get();
        pending_.reset();
    }
    if (image.isNull())
        image = SmoothScale::scaled(picture, size);
    keep({key, size, image});
    return image;
}

QImage ScaledPictures::visiblePart(const QImage &picture, QSize size, QRect visible, QPoint *offset)
{
    *offset = QPoint(0, 0);
    const QRect whole(QPoint(0, 0), size);
    visible = visible.intersected(whole);
    if (!enabled_ || visible == whole || !SmoothScale::handles(picture, size))
        return scaled(picture, size);
    const qint64 key = picture.cacheKey();
    if (findKept(key, size))
        return scaled(picture, size);
    if (pending_ && pending_->pictureKey == key && pending_->size == size &&
        pending_->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return scaled(picture, size);

    *offset = visible.topLeft();
    if (lastPart_.pictureKey == key && lastPart_.size == size && lastPart_.visible == visible)
        return lastPart_.image;
    // Panning at this size: the whole copy serves every next position.
    if (lastPart_.pictureKey == key && lastPart_.size == size)
        prepare(picture, size);
    lastPart_ = {key, size, visible, SmoothScale::scaledPart(picture, size, visible)};
    return lastPart_.image;
}

void ScaledPictures::prepare(const QImage &picture, QSize size)
{
    if (!enabled_ || picture.isNull() || size.isEmpty())
        return;
    const qint64 key = picture.cacheKey();
    if ((pending_ && pending_->pictureKey == key && pending_->size == size) || findKept(key, size))
        return;
    abandonPending();
    // A thread of its own rather than one of Qt's pool, so that the scaling
    // itself still spreads over the pool as it does on the GUI thread.
    auto wanted = std::make_shared<std::atomic<bool>>(true);
    pending_ = Pending{key, size, wanted, PictureWorker::instance().run([picture, size, wanted] {
                           return *wanted ? SmoothScale::scaled(picture, size) : QImage();
                       })};
}

void ScaledPictures::add(const QImage &picture, const QImage &image)
{
    if (!enabled_ || picture.isNull() || image.isNull())
        return;
    const qint64 key = picture.cacheKey();
    if (!findKept(key, image.size()))
        keep({key, image.size(), image});
}

void ScaledPictures::keep(Kept kept)
{
    // A copy larger than the whole budget (a picture zoomed far on a large
    // window) is still kept, alone: every pan at that size draws it again.
    const qsizetype bytes = kept.image.sizeInBytes();
    while (!kept_.empty() && bytes_ + bytes > budget_) {
        bytes_ -= kept_.back().image.sizeInBytes();
        kept_.pop_back();
    }
    bytes_ += bytes;
    kept_.push_front(std::move(kept));
}

void ScaledPictures::clear()
{
    kept_.clear();
    bytes_ = 0;
    abandonPending();
    lastPart_ = Part();
}

void ScaledPictures::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        clear();
}

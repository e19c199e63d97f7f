#include "ScaledPictures.h"

#include "platform/PictureWorker.h"
#include "platform/SmoothScale.h"

#include <chrono>

namespace {

QImage smoothlyScaled(const QImage &picture, QSize size)
{
    return SmoothScale::scaled(picture, size);
}

} // namespace

ScaledPictures::~ScaledPictures() = default;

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
    } else {
        image = smoothlyScaled(picture, size);
    }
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
    for (const Kept &kept : kept_) {
        if (kept.pictureKey == key && kept.size == size)
            return scaled(picture, size);
    }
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
    if (pending_ && pending_->pictureKey == key && pending_->size == size)
        return;
    for (const Kept &kept : kept_) {
        if (kept.pictureKey == key && kept.size == size)
            return;
    }
    // A thread of its own rather than one of Qt's pool, so that the scaling
    // itself still spreads over the pool as it does on the GUI thread.
    pending_ =
        Pending{key, size, PictureWorker::instance().run([picture, size] { return smoothlyScaled(picture, size); })};
}

void ScaledPictures::add(const QImage &picture, const QImage &image)
{
    if (!enabled_ || picture.isNull() || image.isNull())
        return;
    const qint64 key = picture.cacheKey();
    for (const Kept &kept : kept_) {
        if (kept.pictureKey == key && kept.size == image.size())
            return;
    }
    keep({key, image.size(), image});
}

void ScaledPictures::keep(Kept kept)
{
    const qsizetype bytes = kept.image.sizeInBytes();
    if (bytes > budget_)
        return;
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
    pending_.reset();
    lastPart_ = Part();
}

void ScaledPictures::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        clear();
}

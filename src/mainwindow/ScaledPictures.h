#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <atomic>
#include <future>
#include <list>
#include <memory>
#include <optional>

// The ear picture scaled to the sizes the canvas draws it at. Scaling the
// whole picture smoothly is the dearest part of a redraw: a scaled copy is
// kept for the pan, which draws the same size again, and for going back to a
// picture; the copy a selection will draw is made ahead on a worker thread
// (pure picture work: the picture's pixels are shared read-only) while the
// description is loaded; and a zoomed picture, of which the canvas shows a
// part, is scaled in that part only. Every pixel is what QImage::scaled gives.
// Owned by the main window's display; used from the GUI thread only.
class ScaledPictures
{
public:
    static constexpr qsizetype DefaultBudget = 16 * 1024 * 1024;
    explicit ScaledPictures(qsizetype budget = DefaultBudget) : budget_(budget) {}
    ~ScaledPictures();
    ScaledPictures(const ScaledPictures &) = delete;
    ScaledPictures &operator=(const ScaledPictures &) = delete;

    // `picture` smoothly scaled to `size`: a kept copy, the one made ahead,
    // or one made now (and kept).
    QImage scaled(const QImage &picture, QSize size);
    // What to draw of `picture` scaled to `size` when only `visible` (in
    // pixels of the scaled picture) shows: a whole scaled copy when one is
    // kept or made, else that part only; `offset` gets where the image lies
    // in the scaled picture. A pan over a part starts the whole copy ahead.
    QImage visiblePart(const QImage &picture, QSize size, QRect visible, QPoint *offset);
    // Starts scaling `picture` to `size` on a worker thread for a later
    // scaled() of the same two; replaces a copy being made that was not used.
    void prepare(const QImage &picture, QSize size);

    // Keeps a scaled copy made elsewhere: `image` is `picture` scaled to its size.
    void add(const QImage &picture, const QImage &image);

    void clear();
    // Disabled, every call scales afresh and nothing is kept or made ahead.
    void setEnabled(bool on);

private:
    struct Kept
    {
        qint64 pictureKey = 0;
        QSize size;
        QImage image;
    };
    struct Pending
    {
        qint64 pictureKey = 0;
        QSize size;
        std::shared_ptr<std::atomic<bool>> wanted; // false once nobody will take it
        std::future<QImage> image;
    };
    Kept *findKept(qint64 pictureKey, QSize size);
    void keep(Kept kept);
    void abandonPending();

    struct Part
    {
        qint64 pictureKey = 0;
        QSize size;
        QRect visible;
        QImage image;
    };

    std::list<Kept> kept_; // the most recently used first
    Part lastPart_;
    std::optional<Pending> pending_;
    qsizetype budget_;
    qsizetype bytes_ = 0;
    bool enabled_ = true;
};

/*
 * Calls step_ for one index per event-loop turn, chained by zero-delay timers, so other events are
 * handled between steps; finished() is emitted once, at the end or on cancel().
 */
#include "ImagesFetcher.h"

#include <QTimer>

ImagesFetcher::ImagesFetcher(Count count, Step step, QObject *parent)
    : QObject(parent), count_(std::move(count)), step_(std::move(step))
{
}

void ImagesFetcher::Run()
{
    if (running_ || finished_)
        return;
    running_ = true;
    QTimer::singleShot(0, this, &ImagesFetcher::runSlice);
}

void ImagesFetcher::cancel()
{
    if (!finished_)
        finish();
}

void ImagesFetcher::runSlice()
{
    // A slice queued before cancel() still fires, and stops here.
    if (!running_)
        return;
    // Asked anew each slice, so the total may change during the run.
    if (next_ >= count_()) {
        finish();
        return;
    }
    step_(next_);
    ++next_;
    QTimer::singleShot(0, this, &ImagesFetcher::runSlice);
}

void ImagesFetcher::finish()
{
    running_ = false;
    finished_ = true;
    emit finished();
}

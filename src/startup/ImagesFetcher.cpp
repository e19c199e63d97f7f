/*
 * Walks the indexes from 0 up to count_(), one per zero-delay timer shot, so the event loop runs
 * between steps. Run() starts the walk at most once, and runSlice() queues its own successor until
 * the count is reached or cancel() intervenes.
 */
#include "ImagesFetcher.h"

#include "platform/Log.h"

#include <QTimer>

#include <exception>

ImagesFetcher::ImagesFetcher(Count count, Step step, QObject *parent)
    : QObject(parent), count_(std::move(count)), step_(std::move(step))
{}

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
    // A shot queued before cancel() still arrives; it stops here.
    if (!running_)
        return;
    if (next_ >= count_()) {
        finish();
        return;
    }
    // A slice runs from the event loop: whatever one item meets is logged, and
    // the walk goes on with the next.
    try {
        step_(next_);
    } catch (const std::exception &e) {
        Log::debug(QStringLiteral("Picture fetcher: item %1 failed: %2").arg(next_).arg(QString::fromUtf8(e.what())));
    } catch (...) {
        Log::debug(QStringLiteral("Picture fetcher: item %1 failed").arg(next_));
    }
    // Advances after a failure too, so a failing item is not retried.
    ++next_;
    QTimer::singleShot(0, this, &ImagesFetcher::runSlice);
}

void ImagesFetcher::finish()
{
    running_ = false;
    finished_ = true;
    emit finished();
}

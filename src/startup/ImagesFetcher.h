#pragma once

#include <QObject>

#include <functional>

// Walks the item list after each loading phase and composes the picture of
// every interactive map once, so that the pictures they need are decoded and
// cached before the user selects them. It runs on the GUI thread in slices, one
// item per queued call, so the user's events are served between items and no
// composition ever overlaps another.
class ImagesFetcher : public QObject
{
    Q_OBJECT

public:
    // Called with each index in turn; composes the item when it is an
    // interactive map (and saves and restores the shared picture state).
    using Step = std::function<void(size_t index)>;
    // The number of items, read anew before each step.
    using Count = std::function<size_t()>;

    ImagesFetcher(Count count, Step step, QObject *parent = nullptr);

    void Run();
    // Stops at the next slice; a cancelled fetcher counts as finished.
    void cancel();
    bool isRunning() const { return running_; }
    bool isFinished() const { return finished_; }
    size_t position() const { return next_; }

signals:
    void finished();

private:
    void runSlice();
    void finish();

    Count count_;
    Step step_;
    size_t next_ = 0;
    bool running_ = false;
    bool finished_ = false;
};

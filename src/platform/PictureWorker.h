#pragma once

#include <QImage>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// One long-lived thread for pure picture work handed off by the GUI thread
// (drawing a composed picture, scaling it): the work reads and writes only
// the pictures given to it. A thread that stays keeps its font caches and
// glyphs warm, which a thread made for each piece of work would build again.
// Work runs in the order given.
class PictureWorker
{
public:
    // The process's worker, started on first use and joined at exit.
    static PictureWorker &instance();

    PictureWorker();
    ~PictureWorker();
    PictureWorker(const PictureWorker &) = delete;
    PictureWorker &operator=(const PictureWorker &) = delete;

    // Runs `work` on the worker; the future holds its result.
    template <typename Work> auto run(Work work) -> std::future<decltype(work())>
    {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    void post(std::function<void()> work);
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

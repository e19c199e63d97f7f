/*
 * Callers append work to a queue under a mutex, and one thread takes it from the front until the
 * destructor has it stop.
 */
#include "PictureWorker.h"

PictureWorker &PictureWorker::instance()
{
    static PictureWorker worker;
    return worker;
}

// The thread starts here, so thread_ must stay the last member: loop() uses the others at once.
PictureWorker::PictureWorker() : thread_([this] { loop(); }) {}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PictureWorker::post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void PictureWorker::loop()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return; // stopping, with nothing left to do
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the mutex released, so post() need not wait for it.
        work();
    }
}

/*
 * Cuts a range of rows into adjoining slices for the pool's threads and waits on a semaphore that
 * each slice releases once.
 */
#include "PoolSlices.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace PoolSlices {

void run(int count, int wanted, const std::function<void(int from, int to)> &work)
{
    if (count <= 0)
        return;
    QThreadPool *pool = QThreadPool::globalInstance();
    const int slices = pool ? std::min({wanted, pool->maxThreadCount(), count}) : 1;
    // A pool thread waiting here could occupy the very thread its slices need.
    if (slices <= 1 || pool->contains(QThread::currentThread())) {
        work(0, count);
        return;
    }
    QSemaphore done;
    int from = 0;
    for (int i = 0; i < slices; ++i) {
        // Ten rows in three slices give 3, 3 and 4.
        const int rows = (count - from) / (slices - i);
        pool->start([&work, &done, from, rows] {
            work(from, from + rows);
            done.release(1);
        });
        from += rows;
    }
    done.acquire(slices);
}

} // namespace PoolSlices

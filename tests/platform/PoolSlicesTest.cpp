/*
 * Checks that PoolSlices::run cuts a number of rows into ranges that cover each row exactly once,
 * and that it does the work on the calling thread when that is itself a pool thread. Ranges are
 * half open: `to` is the first row past the slice.
 */
#include "platform/PoolSlices.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// How often each row was handed to the work, over one run.
std::vector<int> visits(int count, int wanted)
{
    // Atomic because slices may run at the same time; the clamp keeps a negative count from
    // turning into a huge size.
    std::vector<std::atomic<int>> seen(size_t(std::max(count, 0)));
    PoolSlices::run(count, wanted, [&](int from, int to) {
        EXPECT_LE(0, from);
        EXPECT_LE(from, to);
        EXPECT_LE(to, count);
        for (int row = from; row < to; ++row)
            ++seen[size_t(row)];
    });
    std::vector<int> result;
    for (const auto &row : seen)
        result.push_back(row.load());
    return result;
}

TEST(PoolSlicesTest, EveryRowIsWorkedOnceHoweverTheRowsAreCut)
{
    const struct
    {
        // Includes more slices than rows, no slices wanted, and 1601 rows in 3, which do not
        // divide evenly.
        int count, wanted;
    } cases[] = {{1600, 5}, {1600, 1}, {1600, 0}, {7, 1000}, {1, 8}, {1601, 3}, {3, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(visits(c.count, c.wanted), std::vector<int>(size_t(c.count), 1))
            << c.count << " rows in " << c.wanted << " slices";
    EXPECT_TRUE(visits(0, 4).empty());
}

TEST(PoolSlicesTest, WorkFromAPoolThreadRunsInPlace)
{
    // A pool thread waiting for slices on its own pool could wait for ever.
    std::atomic<int> calls = 0;
    std::atomic<bool> inPlace = false;
    QThreadPool::globalInstance()->start([&] {
        const QThread *caller = QThread::currentThread();
        PoolSlices::run(1000, 8, [&](int from, int to) {
            ++calls;
            inPlace = from == 0 && to == 1000 && QThread::currentThread() == caller;
        });
    });
    // The task refers to this test's local variables, so it must be done before they are read or
    // go away.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inPlace);
}

} // namespace

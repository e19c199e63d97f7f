/*
 * Checks a background walk over a list that works in slices of the event loop. The fetcher gets
 * two callbacks, one telling the current number of items and one handling an index. Run only
 * starts the walk, and the tests then turn the event loop until isFinished. The recorded indexes
 * show the order of the walk and where it ended.
 */
#include "startup/ImagesFetcher.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Turns the event loop until done is true or ms have passed. It does not tell which of the two
// happened, so callers check the outcome afterwards.
void spinUntil(const std::function<bool()> &done, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(ImagesFetcherTest, VisitsEveryItemOnePerSliceAndFinishes)
{
    std::vector<size_t> seen;
    size_t items = 5;
    ImagesFetcher fetcher([&] { return items; }, [&](size_t i) { seen.push_back(i); });
    fetcher.Run();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the event loop";
    QCoreApplication::processEvents(); // one slice at a time
    EXPECT_LE(seen.size(), 2u);
    spinUntil([&] { return fetcher.isFinished(); });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(fetcher.isRunning());
}

TEST(ImagesFetcherTest, EmptyListFinishesAtOnce)
{
    int steps = 0;
    ImagesFetcher fetcher([] { return size_t(0); }, [&](size_t) { ++steps; });
    bool signalled = false;
    QObject::connect(&fetcher, &ImagesFetcher::finished, [&] { signalled = true; });
    fetcher.Run();
    spinUntil([&] { return fetcher.isFinished(); });
    EXPECT_TRUE(signalled);
    EXPECT_EQ(steps, 0);
}

TEST(ImagesFetcherTest, CancelStopsBeforeTheNextItem)
{
    std::vector<size_t> seen;
    ImagesFetcher *self = nullptr;
    ImagesFetcher fetcher([] { return size_t(100); },
                          [&](size_t i) {
                              seen.push_back(i);
                              if (i == 2)
                                  self->cancel();
                          });
    // Has to be set before the walk starts, since the callback goes through it at index 2.
    self = &fetcher;
    fetcher.Run();
    spinUntil([&] { return fetcher.isFinished(); });
    // Further turns of the loop would expose an item still handled after the cancel.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2}));
}

TEST(ImagesFetcherTest, ListThatShrinksWhileWalkingEndsEarly)
{
    size_t items = 10;
    std::vector<size_t> seen;
    ImagesFetcher fetcher([&] { return items; },
                          [&](size_t i) {
                              seen.push_back(i);
                              // The count falls from 10 to 3 during index 1: index 2 is still
                              // below 3 and is visited, index 3 is not.
                              if (i == 1)
                                  items = 3;
                          });
    fetcher.Run();
    spinUntil([&] { return fetcher.isFinished(); });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2}));
}

TEST(ImagesFetcherTest, ItemThatFailsIsLoggedAndTheWalkGoesOn)
{
    QStringList log;
    const Log::Sink previous = Log::setSink([&](const QString &line) { log << line; });
    std::vector<size_t> seen;
    ImagesFetcher fetcher([] { return size_t(4); },
                          [&](size_t i) {
                              seen.push_back(i);
                              if (i == 1)
                                  throw std::runtime_error("area picture unreadable");
                              // Not a std::exception, so a handler for that type alone would miss
                              // it; it still has to give one line in the log.
                              if (i == 2)
                                  throw 42;
                          });
    fetcher.Run();
    spinUntil([&] { return fetcher.isFinished(); });
    // Put back before the checks: the sink refers to the local log, and a failing ASSERT leaves
    // the test at once.
    Log::setSink(previous);
    EXPECT_TRUE(fetcher.isFinished());
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3}));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("area picture unreadable"))) << log[0].toStdString();
}

} // namespace

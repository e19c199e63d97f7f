/*
 * Checks that only one SingleInstance at a time claims a folder, and that a later one can ask the
 * holder to show itself. Several objects in one process stand in for separate runs of the program.
 * A claim lasts until its object is destroyed, while answering requests can be ended earlier with
 * stopListening(), so a run that is shutting down still holds the lock but no longer replies.
 */
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SingleInstanceTest, SecondClaimFindsTheFirstAndAsksItToShow)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Vintoral 3D"));
    SingleInstance running(folder);
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Claimed);
    // In Qt's permission flags these bits are read, write and execute for the group and for
    // others; the owner's lie higher and are not tested.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "the folder is the user's alone";
    int requests = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&requests] { ++requests; });

    SingleInstance later(folder);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunningElsewhere);
    EXPECT_TRUE(later.askRunningToShow());
    QElapsedTimer clock;
    clock.start();
    // The request arrives through the event loop of this thread, so events must be processed until
    // the signal comes. The loop ends at once on success and gives up after a minute.
    while (requests == 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunningElsewhere) << "asked again, still the first's";
}

TEST(SingleInstanceTest, LockIsFreeAgainOnceTheRunEnds)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Vintoral 3D"));
    {
        SingleInstance running(folder);
        // The inner block ends the first run here: its destructor frees the lock before `next`
        // tries for it.
        ASSERT_EQ(running.claim(), SingleInstance::Claim::Claimed);
    }
    SingleInstance next(folder);
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Claimed);
}

TEST(SingleInstanceTest, AnEndingRunIsNotAskedAndItsLockIsTakenOnceFree)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Vintoral 3D"));
    auto ending = std::make_unique<SingleInstance>(folder);
    ASSERT_EQ(ending->claim(), SingleInstance::Claim::Claimed);
    // Stops the answers but keeps the lock, the state in which asking fails and claiming fails as
    // well.
    ending->stopListening();

    SingleInstance later(folder);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunningElsewhere);
    EXPECT_FALSE(later.askRunningToShow(200)) << "an ending run answers no one";
    // Waits a short while only, because the lock cannot come free before the reset below.
    EXPECT_EQ(later.claimWhenFree(200), SingleInstance::Claim::RunningElsewhere) << "held until the run ends";
    // Destroys the holder, which frees the lock, so the long limit in the next call is an upper
    // bound and not a delay to expect.
    ending.reset();
    EXPECT_EQ(later.claimWhenFree(60000), SingleInstance::Claim::Claimed);

    // And the new run answers later starts in turn.
    SingleInstance third(folder);
    EXPECT_EQ(third.claim(), SingleInstance::Claim::RunningElsewhere);
    EXPECT_TRUE(third.askRunningToShow());
}

TEST(SingleInstanceTest, NothingRunningMeansNoOneToAsk)
{
    QTemporaryDir dir;
    SingleInstance alone(dir.filePath(QStringLiteral("Vintoral 3D")));
    EXPECT_FALSE(alone.askRunningToShow(200));
}

TEST(SingleInstanceTest, UnusableFolderLetsTheProgramRunUnguarded)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not a folder"));
    QFile blocker(file);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is an ordinary file, so the folder cannot be created and no lock can
    // be placed in it.
    SingleInstance guard(file + QStringLiteral("/Vintoral 3D"));
    QString error;
    // Unguarded is kept apart from RunningElsewhere: the caller may go on and has a message saying
    // why there is no guard.
    EXPECT_EQ(guard.claim(&error), SingleInstance::Claim::Unguarded);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

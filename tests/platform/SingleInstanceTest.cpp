#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstanceTest, SecondClaimFindsTheFirstAndAsksItToShow)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Vintoral 3D"));
    SingleInstance running(folder);
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Claimed);
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "the folder is the user's alone";
    int requests = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&requests] { ++requests; });

    SingleInstance later(folder);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunningElsewhere);
    EXPECT_TRUE(later.askRunningToShow());
    QElapsedTimer clock;
    clock.start();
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
        ASSERT_EQ(running.claim(), SingleInstance::Claim::Claimed);
    }
    SingleInstance next(folder);
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Claimed);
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
    SingleInstance guard(file + QStringLiteral("/Vintoral 3D"));
    QString error;
    EXPECT_EQ(guard.claim(&error), SingleInstance::Claim::Unguarded);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

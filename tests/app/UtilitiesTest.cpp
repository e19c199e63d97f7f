/*
 * Tests the picture scaling and the recursive delete and copy of Utilities on real pictures and
 * real files. One table of sizes feeds a single parameterised scaling test. The file tests each
 * build a small tree in a QTemporaryDir of their own, run the function and then look at what is
 * left on disk, so they share no state and can run in any order.
 */
#include "app/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folder must exist already, as QFile does not create it. A failed ASSERT_TRUE leaves only
// this helper: the test is marked as failed, but its remaining lines still run.
void touch(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

struct ScaleCase
{
    // An expectW of 0 means that a null picture is expected; expectH is then not looked at.
    int w, h, maxW, maxH, expectW, expectH;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(ScaleTest, KeepsProportionsWithTruncation)
{
    const ScaleCase c = GetParam();
    Picture p(c.w, c.h);
    p.fill(Qt::blue);
    const Picture scaled = Utilities::scaleImageProportionally(p, c.maxW, c.maxH);
    if (c.expectW == 0) {
        EXPECT_TRUE(scaled.isNull());
        return;
    }
    ASSERT_FALSE(scaled.isNull());
    EXPECT_EQ(scaled.width(), c.expectW);
    EXPECT_EQ(scaled.height(), c.expectH);
    // The size alone would also fit a blank picture; the middle pixel shows that the source's
    // colour arrived.
    EXPECT_EQ(scaled.pixel(scaled.width() / 2, scaled.height() / 2), QColor(Qt::blue));
    EXPECT_EQ(p.width(), c.w) << "the source is unchanged";
}

// Fractions are cut off, not rounded: 3 by 7 in 100 by 100 is limited by its height, and 3 * 100 /
// 7 = 42.9 gives 42. The 97 by 50 row expects a width of 99, which exact integer arithmetic (97 *
// 100 / 97 = 100) would not meet. For 1000 by 10 in 50 by 50 the height would be 0.5, cut to 0, so
// the result is null, as it is for limits of zero or below.
INSTANTIATE_TEST_SUITE_P(Table, ScaleTest,
                         ::testing::Values(ScaleCase{1000, 800, 500, 400, 500, 400},
                                           ScaleCase{1000, 800, 500, 500, 500, 400},
                                           ScaleCase{300, 200, 600, 400, 600, 400},
                                           ScaleCase{300, 200, 600, 600, 600, 400}, ScaleCase{3, 7, 100, 100, 42, 100},
                                           ScaleCase{97, 50, 100, 100, 99, 51}, ScaleCase{1000, 10, 50, 50, 0, 0},
                                           ScaleCase{100, 100, 0, 50, 0, 0}, ScaleCase{100, 100, -5, -5, 0, 0}));

TEST(UtilitiesTest, ScalingNothingGivesNothing)
{
    EXPECT_TRUE(Utilities::scaleImageProportionally(Picture(), 10, 10).isNull());
}

TEST(UtilitiesTest, RecursiveDeleteRemovesTreeButNotSymlinkTargets)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(tree + QStringLiteral("/a/b"));
    QDir().mkpath(outside);
    touch(tree + QStringLiteral("/a/b/file.txt"));
    touch(tree + QStringLiteral("/top.txt"));
    touch(outside + QStringLiteral("/keep.txt"));
    // One link leads to a folder and one to a file, since a delete that followed either of them
    // would take keep.txt with it.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/a/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), tree + QStringLiteral("/filelink")));

    Utilities::recursiveDelete(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}

TEST(UtilitiesTest, RecursiveDeleteOfSymlinkedFolderRemovesOnlyTheLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    QDir().mkpath(target);
    touch(target + QStringLiteral("/keep.txt"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    Utilities::recursiveDelete(link);
    // QFileInfo::exists follows links and is also false for one whose target is gone, so isSymLink
    // is what proves that the link itself was removed.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/keep.txt")));
}

TEST(UtilitiesTest, RecursiveDeleteOfNothingOrAFile)
{
    QTemporaryDir dir;
    // An empty and a missing path have no expectation of their own; returning from both calls is
    // the check.
    Utilities::recursiveDelete(QString());
    Utilities::recursiveDelete(dir.filePath(QStringLiteral("missing")));
    touch(dir.filePath(QStringLiteral("one")));
    touch(dir.filePath(QStringLiteral("two")));
    Utilities::recursiveDelete(dir.filePath(QStringLiteral("one")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("one"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("two"))));
}

TEST(UtilitiesTest, RecursiveCopyCopiesFilesAndTrees)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("A"));
    const QString dst = dir.filePath(QStringLiteral("B"));
    QDir().mkpath(src + QStringLiteral("/sub"));
    QDir().mkpath(dst);
    touch(src + QStringLiteral("/sub/deep.txt"), "deep");
    touch(src + QStringLiteral("/top.txt"), "top");
    touch(dir.filePath(QStringLiteral("single.txt")), "single");

    Utilities::recursiveCopy(src, dst);
    // The source keeps its own name below the target: folder A goes to B/A, and the single file to
    // B/single.txt.
    Utilities::recursiveCopy(dir.filePath(QStringLiteral("single.txt")), dst);

    QFile deep(dst + QStringLiteral("/A/sub/deep.txt"));
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    EXPECT_EQ(deep.readAll(), QByteArray("deep"));
    EXPECT_TRUE(QFileInfo::exists(dst + QStringLiteral("/A/top.txt")));
    EXPECT_TRUE(QFileInfo::exists(dst + QStringLiteral("/single.txt")));
    EXPECT_TRUE(QFileInfo::exists(src + QStringLiteral("/sub/deep.txt"))) << "the source stays";
}

} // namespace

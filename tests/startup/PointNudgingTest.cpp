/*
 * Runs PointNudging against a small location database and counts how often the main window is
 * asked to redraw. The nudging takes the point ids and the flip state from App, changes the stored
 * coordinates and reaches the window through the factory that SetUp() installs. Each call redraws
 * once, however many ids are listed.
 */
#include "startup/PointNudging.h"
#include "app/App.h"
#include "startup/MainWindowHost.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountingMainWindow : public MainWindowHost
{
public:
    QWidget window;
    int reloads = 0;
    QWidget *widget() override { return &window; }
    bool setup(bool) override { return true; }
    void loadCurrListItem() override { ++reloads; }
};

class PointNudgingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application.imgLocDB = Database(dir.filePath(QStringLiteral("imgloc.dat")), QStringLiteral("k"), false);
        ASSERT_TRUE(application.imgLocDB.createDatabaseFile());
        ASSERT_TRUE(application.imgLocDB.execute(
            "CREATE TABLE PointLoc (id INTEGER PRIMARY KEY, x_coord INTEGER, y_coord INTEGER, is_posterior INTEGER)"));
        ASSERT_TRUE(application.imgLocDB.execute("INSERT INTO PointLoc VALUES (7, 100, 200, 0), (8, 50, 60, 1)"));
        ASSERT_TRUE(application.imgLocDB.commit());
        // The factory hands out a member of this fixture, so TearDown() clears it before main is
        // destroyed.
        MainWindowAccess::setFactory([this]() -> MainWindowHost & { return main; });
    }
    void TearDown() override { MainWindowAccess::setFactory({}); }

    // Returns (-1, -1), which no seeded point uses, when the id has no row or the query fails.
    QPoint location(qint64 id)
    {
        auto rs = application.imgLocDB.select("SELECT x_coord, y_coord FROM PointLoc WHERE id = ?", {id});
        return rs && !rs->eof() ? QPoint(int(rs->field(QStringLiteral("x_coord")).integerValue()),
                                         int(rs->field(QStringLiteral("y_coord")).integerValue()))
                                : QPoint(-1, -1);
    }

    // Declared first so that it is destroyed last, after application and the database it keeps in
    // this folder.
    QTemporaryDir dir;
    App application;
    CountingMainWindow main;
};

TEST_F(PointNudgingTest, MovesByStepAndRedrawsOnce)
{
    application.currPointIDs = {7};
    PointNudging::moveCurrPointLocations(application, 1, 0);
    EXPECT_EQ(location(7), QPoint(101, 200));
    application.imageIsFlipped = true;
    PointNudging::moveCurrPointLocations(application, 1, 2);
    EXPECT_EQ(location(7), QPoint(100, 202)) << "x mirrored, y not";
    EXPECT_EQ(main.reloads, 2);
    EXPECT_FALSE(application.imgLocDB.inTransaction()) << "what it wrote is committed";
}

TEST_F(PointNudgingTest, TwiceListedMovesTwiceAndMissingIdIsSkipped)
{
    // Id 8 is listed twice, so its y goes 60, 57, 54, while 999 has no row and must not gain one.
    // The later call with an empty list moves nothing but still redraws, giving the second reload.
    application.currPointIDs = {8, 999, 8};
    PointNudging::moveCurrPointLocations(application, 0, -3);
    EXPECT_EQ(location(8), QPoint(50, 54));
    EXPECT_EQ(location(999), QPoint(-1, -1));
    application.currPointIDs.clear();
    PointNudging::moveCurrPointLocations(application, 5, 5);
    EXPECT_EQ(location(8), QPoint(50, 54));
    EXPECT_EQ(main.reloads, 2);
}

} // namespace

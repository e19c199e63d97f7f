/*
 * Prepares the ear pictures and point boxes from the sample content's interactive maps and checks
 * pixels, sizes and box ids. The cache is filled by prepare and emptied by invalidate; in between
 * it hands out a bare and a marked picture for each surface, and reduced copies for drawing. The
 * main window's App state is set to unusual values first and compared afterwards, since preparing
 * must leave it alone.
 */
#include "EditorFixture.h"

#include "editors/EarBackgrounds.h"

#include <algorithm>

namespace {

using Surface = EarBackgrounds::Surface;

class EarBackgroundsTest : public EditorFixture
{
protected:
    std::vector<qint64> ids(Surface surface)
    {
        std::vector<qint64> found;
        for (const PointDescriptor &box : cache.mapBoxes(surface))
            found.push_back(box.id);
        // Sorted so that the tests compare which boxes exist and not the order in which the map
        // lists them.
        std::sort(found.begin(), found.end());
        return found;
    }
    static QColor colourAt(const Picture &picture, int x, int y) { return picture.image().pixelColor(x, y); }

    EarBackgrounds cache;
};

TEST_F(EarBackgroundsTest, EachSurfaceComesFromItsOwnMapWhateverViewTheMainWindowLeftItOn)
{
    // The main window never showed the maps (view -1), or left them mirrored.
    listed(ListItem::Kind::Interactive, 1)->CurrPicture = -1;
    listed(ListItem::Kind::Interactive, 2)->CurrPicture = 2;
    App &a = app();
    // A box, a flip and an edge that belong to the main window. If prepare used these fields as
    // working space, the checks near the end would find other values.
    a.currImagePointDescriptors = {{.id = 99, .name = QStringLiteral("On the main canvas"), .x = 1, .y = 2}};
    a.imageIsFlipped = true;
    a.earBackgroundLeftEdge = 211;

    cache.prepare(a.ListItems, {});
    ASSERT_TRUE(cache.isPrepared());
    // False asks for the bare ear, true for the one with the points' markers drawn on it.
    for (bool all : {false, true}) {
        const Picture &anterior = cache.picture(Surface::Anterior, all);
        const Picture &posterior = cache.picture(Surface::Posterior, all);
        ASSERT_FALSE(anterior.isNull());
        ASSERT_FALSE(posterior.isNull());
        EXPECT_EQ(anterior.width(), BackgroundWidth);
        EXPECT_EQ(anterior.height(), BackgroundHeight);
        EXPECT_EQ(colourAt(anterior, 200, 450), QColor(200, 230, 200)) << "the anterior ear";
        EXPECT_EQ(colourAt(anterior, 15, 15), QColor(Qt::red)) << "unmirrored: the block stays top left";
        EXPECT_EQ(colourAt(posterior, 200, 450), QColor(200, 200, 240)) << "the posterior ear";
    }
    EXPECT_NE(colourAt(cache.picture(Surface::Anterior, true), 100, 200), QColor(200, 230, 200))
        << "Alpha's marker is on the map picture";
    EXPECT_EQ(colourAt(cache.picture(Surface::Anterior, false), 100, 200), QColor(200, 230, 200))
        << "and not on the bare one";
    // A QImage made anew gets a new cache key even when its pixels are equal, so equal keys mean
    // that the same picture was handed out twice.
    EXPECT_EQ(cache.picture(Surface::Anterior, true).image().cacheKey(),
              cache.picture(Surface::Anterior, true).image().cacheKey())
        << "composed once and kept";
    EXPECT_EQ(ids(Surface::Anterior), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(ids(Surface::Posterior), (std::vector<qint64>{3}));

    EXPECT_EQ(a.currImagePointDescriptors.size(), 1u) << "the main canvas keeps its boxes";
    EXPECT_EQ(a.currImagePointDescriptors.front().id, 99);
    EXPECT_TRUE(a.imageIsFlipped);
    EXPECT_EQ(a.earBackgroundLeftEdge, 211);
    EXPECT_EQ(listed(ListItem::Kind::Interactive, 1)->CurrPicture, -1) << "the maps keep their views";
    EXPECT_EQ(listed(ListItem::Kind::Interactive, 2)->CurrPicture, 2);

    // Afterwards the cache answers with null pictures and empty lists until it is prepared again.
    cache.invalidate();
    EXPECT_FALSE(cache.isPrepared());
    EXPECT_TRUE(cache.picture(Surface::Anterior, false).isNull());
    EXPECT_TRUE(cache.mapBoxes(Surface::Anterior).empty());
}

TEST_F(EarBackgroundsTest, AMissingMapLeavesOnlyItsSurfaceWithoutPoints)
{
    ListItemList items = app().ListItems;
    // Works on a copy of the list: the App keeps its maps. Only the first one is put back, which
    // serves the anterior surface.
    std::erase_if(items, [](const ListItemPtr &item) { return item->kind() == ListItem::Kind::Interactive; });
    items.push_back(listed(ListItem::Kind::Interactive, 1));
    cache.prepare(items, {});
    EXPECT_FALSE(cache.picture(Surface::Anterior, false).isNull());
    EXPECT_FALSE(cache.picture(Surface::Anterior, true).isNull());
    EXPECT_EQ(colourAt(cache.picture(Surface::Posterior, false), 200, 450), QColor(200, 200, 240))
        << "the bare posterior ear needs no map";
    EXPECT_TRUE(cache.picture(Surface::Posterior, true).isNull());
    EXPECT_TRUE(cache.mapBoxes(Surface::Posterior).empty());
}

TEST_F(EarBackgroundsTest, ReducedCopiesForDrawingStayAtLeastAsWideAsDrawn)
{
    cache.prepare(app().ListItems, {});
    // Widths come in halves of 400. A request gets the smallest copy that still covers it: 250
    // needs 400 because 200 is too narrow, 150 gets 200 and 90 gets 100. For 800 there is nothing
    // wider than the whole picture, so 400 is the limit.
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 400).width(), 400);
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 250).width(), 400);
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 150).width(), 200);
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 90).width(), 100);
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 800).width(), 400);
    EXPECT_TRUE(cache.forDrawing(Surface::Posterior, true, 100).width() >= 100);

    // Each copy is the smooth reduction of the one before.
    const QImage whole = cache.forDrawing(Surface::Anterior, false, 400);
    const QImage half = cache.forDrawing(Surface::Anterior, false, 150);
    // The 100 pixel copy is compared with a reduction of the 200 pixel one, not of the whole:
    // reducing in one step would give slightly different pixels.
    EXPECT_EQ(half, whole.scaled(200, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(cache.forDrawing(Surface::Anterior, false, 90),
              half.scaled(100, 125, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

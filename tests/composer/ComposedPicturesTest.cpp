// The kept pictures of the main canvas: the same picture and published state
// as a composition, known by everything the composition reads, bounded.

#include "ComposerFixture.h"

#include "composer/ComposedPictures.h"

#include <functional>

namespace {

class ComposedPicturesTest : public ComposerFixture
{
protected:
    // Qt gives each newly drawn image its own cache key, and copies that share the pixels keep it.
    // Equal keys therefore mean that the kept picture was handed out again; two compositions of
    // one item have equal pixels but different keys.
    qint64 keyOf(const Picture &picture) const { return picture.image().cacheKey(); }
};

TEST_F(ComposedPicturesTest, KeptPictureComesWithTheStateItsCompositionPublished)
{
    ComposedPictures kept;
    const ListItemPtr protocol = makeItem("PROTOCOLS", 10, 1); // mirrored, two points
    const Picture first = kept.picture(*protocol, {});
    ASSERT_FALSE(first.isNull());
    const std::vector<PointDescriptor> boxes = application.currImagePointDescriptors;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(first.image() == compose(protocol).image()) << "the picture a composition gives";

    // Another composition publishes its own state; the kept picture puts its own back.
    ASSERT_FALSE(compose(makeItem("POINTS", 2, 3)).isNull());
    // A wide ear composition publishes 166, so the one just made leaves the right value behind.
    // Only by spoiling it can the check below prove that the kept picture restores it.
    application.earBackgroundLeftEdge = 0;
    const Picture again = kept.picture(*protocol, {});
    EXPECT_EQ(keyOf(again), keyOf(first)) << "not composed again";
    EXPECT_EQ(application.currImagePointDescriptors, boxes);
    EXPECT_TRUE(application.imageIsFlipped);
    EXPECT_EQ(application.earBackgroundLeftEdge, 166);
    EXPECT_EQ(kept.count(), 1u);
}

// The legend's composition writes the point list but neither the flag nor the left edge. Asking
// for it a second time must do the same: clear the list and leave true and 42 standing.
TEST_F(ComposedPicturesTest, LegendLeavesTheFlagsItNeverWrote)
{
    ComposedPictures kept;
    ListItemPtr legend = makeItem("INFORMATION", 0, -1);
    legend->Name = QStringLiteral("Information");
    legend->ItemType = ListItem::HeaderType;
    legend->IsBold = true;
    ASSERT_FALSE(kept.picture(*legend, {}).isNull());
    application.imageIsFlipped = true;
    application.earBackgroundLeftEdge = 42;
    application.currImagePointDescriptors = {pointBox(1, 0, 0)};
    ASSERT_FALSE(kept.picture(*legend, {}).isNull());
    EXPECT_TRUE(application.imageIsFlipped);
    EXPECT_EQ(application.earBackgroundLeftEdge, 42);
    EXPECT_TRUE(application.currImagePointDescriptors.empty());
}

TEST_F(ComposedPicturesTest, PictureIsKnownByWhatItIsMadeOf)
{
    ComposedPictures kept;
    const ListItemPtr point = makeItem("POINTS", 2, 0);
    const qint64 plain = keyOf(kept.picture(*point, {}));

    // The first call makes sure that a picture of the present state is kept; after the change the
    // same request must give another key, so the old entry was not reused. The changes add up from
    // one call to the next.
    const auto composesAgain = [&](const char *what, const std::function<void()> &change) {
        const qint64 before = keyOf(kept.picture(*point, {}));
        change();
        EXPECT_NE(keyOf(kept.picture(*point, {})), before) << what;
    };
    // Each of these gives another picture.
    point->CurrPicture = 1;
    EXPECT_NE(keyOf(kept.picture(*point, {})), plain) << "another view";
    point->CurrPicture = 0;
    EXPECT_NE(keyOf(kept.picture(*point, {true})), plain) << "the overlay on";
    EXPECT_EQ(keyOf(kept.picture(*point, {})), plain) << "and off again";

    // The overlay never shows on the posterior views: the same picture.
    point->CurrPicture = 3;
    const qint64 posterior = keyOf(kept.picture(*point, {}));
    EXPECT_EQ(keyOf(kept.picture(*point, {true})), posterior);
    point->CurrPicture = 0;

    // A row written through the user's data or the point locations.
    composesAgain("a custom point saved", [&] {
        // The statement changes no value and touches point 1, not the shown point 2, yet a new
        // picture is composed: here the write itself counts, not what it wrote.
        ASSERT_TRUE(application.customDataDB.execute("UPDATE PointInfoCustom SET name = name WHERE id = ?", {1}));
    });
    // After the one new composition the picture is kept again: the same write must not make later
    // requests compose once more.
    const qint64 afterSave = keyOf(kept.picture(*point, {}));
    EXPECT_EQ(keyOf(kept.picture(*point, {})), afterSave);
    composesAgain("a point moved", [&] {
        ASSERT_TRUE(application.imgLocDB.execute("UPDATE PointLoc SET x_coord = x_coord + 1 WHERE id = ?", {2}));
    });
    composesAgain("another label font", [&] { application.fontToUse = QStringLiteral("DejaVu Sans"); });
    composesAgain("another language", [&] { application.currLang = QStringLiteral("Deutsch"); });
}

// One picture takes 1333 * 700 * 4 = 3,732,400 bytes, so two need 7,464,800, within the budget of
// 7,564,800, and a third does not fit. The uses run a, b, a, c: when c arrives, b has been unused
// longest and is dropped.
TEST_F(ComposedPicturesTest, LeastRecentlyUsedGoesFirstWithinTheBudget)
{
    // Room for two wide pictures (1333 x 700) and not three.
    ComposedPictures kept(2 * 1333 * 700 * 4 + 100000);
    const ListItemPtr a = makeItem("POINTS", 1, 0), b = makeItem("POINTS", 2, 0), c = makeItem("POINTS", 7, 0);
    const qint64 keyA = keyOf(kept.picture(*a, {}));
    const qint64 keyB = keyOf(kept.picture(*b, {}));
    EXPECT_EQ(keyOf(kept.picture(*a, {})), keyA); // a is now the more recent
    kept.picture(*c, {});
    EXPECT_EQ(kept.count(), 2u);
    EXPECT_LE(kept.bytes(), 2 * 1333 * 700 * 4 + 100000);
    EXPECT_EQ(keyOf(kept.picture(*a, {})), keyA);
    EXPECT_NE(keyOf(kept.picture(*b, {})), keyB) << "b went first";

    kept.clear();
    EXPECT_EQ(kept.count(), 0u);
    EXPECT_NE(keyOf(kept.picture(*a, {})), keyA);

    // With a budget smaller than one picture nothing is kept, rather than one picture held over
    // the limit.
    ComposedPictures tooSmall(1000);
    tooSmall.picture(*a, {});
    EXPECT_EQ(tooSmall.count(), 0u);
}

// A null result must not be kept, or it could be served again after the missing picture has
// arrived. With keeping switched off each request composes anew, hence the two different keys.
TEST_F(ComposedPicturesTest, FailedOrDisabledCompositionsAreNotKept)
{
    ComposedPictures kept;
    LogCapture log;
    EXPECT_TRUE(kept.picture(*makeItem("PROTOCOLS", 13, 0), {}).isNull()) << "point 6 has no area picture";
    EXPECT_EQ(kept.count(), 0u);

    kept.setEnabled(false);
    const ListItemPtr point = makeItem("POINTS", 1, 0);
    const qint64 first = keyOf(kept.picture(*point, {}));
    EXPECT_NE(keyOf(kept.picture(*point, {})), first);
    EXPECT_EQ(kept.count(), 0u);
}

// The call to start gathers what the composition needs and sets the mirror flag at once, while the
// drawing and the given function run on a worker. The call to take returns both results and leaves
// the point boxes published. Clearing the boxes and the flag first proves that these calls set
// them.
TEST_F(ComposedPicturesTest, BegunPictureIsDrawnApartAndTakenWithItsState)
{
    ComposedPictures kept;
    const ListItemPtr protocol = makeItem("PROTOCOLS", 10, 1);
    const QImage expected = compose(protocol).image();
    const std::vector<PointDescriptor> boxes = application.currImagePointDescriptors;
    ASSERT_FALSE(boxes.empty());

    application.currImagePointDescriptors.clear();
    application.imageIsFlipped = false;
    ComposedPictures::Pending pending =
        kept.start(*protocol, {}, [](const QImage &picture) { return picture.scaled(picture.size() / 4); });
    EXPECT_TRUE(application.imageIsFlipped) << "the flag is published as the composition gathers";
    const ComposedPictures::Taken taken = kept.take(pending);
    EXPECT_TRUE(taken.picture.image() == expected);
    EXPECT_EQ(taken.made.size(), expected.size() / 4) << "made on the worker from the picture";
    EXPECT_EQ(application.currImagePointDescriptors, boxes);
    EXPECT_EQ(kept.count(), 1u);

    // Begun again: the kept picture at once, nothing made, its state published.
    application.currImagePointDescriptors.clear();
    // This function would return a 1 x 1 image, so a null result in made shows that it is not used
    // when the picture is already kept.
    ComposedPictures::Pending again =
        kept.start(*protocol, {}, [](const QImage &) { return QImage(1, 1, QImage::Format_ARGB32); });
    const ComposedPictures::Taken fromKept = kept.take(again);
    EXPECT_EQ(fromKept.picture.image().cacheKey(), taken.picture.image().cacheKey());
    EXPECT_TRUE(fromKept.made.isNull());
    EXPECT_EQ(application.currImagePointDescriptors, boxes);
}

TEST_F(ComposedPicturesTest, BegunFailureOrDisabledIsAsPicture)
{
    ComposedPictures kept;
    ASSERT_FALSE(compose(makeItem("PROTOCOLS", 10, 0)).isNull()); // the backgrounds are loaded
    LogCapture log;
    ComposedPictures::Pending failing = kept.start(*makeItem("PROTOCOLS", 13, 0), {});
    EXPECT_TRUE(kept.take(failing).picture.isNull()) << "point 6 has no area picture";
    EXPECT_EQ(kept.count(), 0u);
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines.first().contains(QStringLiteral("area picture of point 6")));

    // With keeping off the picture is still composed and returned, but made stays null although a
    // function was given, so a caller must be ready to do that work itself.
    kept.setEnabled(false);
    const ListItemPtr point = makeItem("POINTS", 1, 0);
    ComposedPictures::Pending pending =
        kept.start(*point, {}, [](const QImage &) { return QImage(1, 1, QImage::Format_ARGB32); });
    const ComposedPictures::Taken taken = kept.take(pending);
    EXPECT_TRUE(taken.picture.image() == compose(point).image());
    EXPECT_TRUE(taken.made.isNull());
    EXPECT_EQ(kept.count(), 0u);
}

} // namespace

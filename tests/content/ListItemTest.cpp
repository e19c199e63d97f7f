/*
 * Checks a list entry held in memory: its defaults, its four picture ids with the view tests built
 * on them, copying, and the kind read from its type text. The first four tests work on plain
 * items, with no application object or database. The last two create an App and install
 * translation tables, because the kind depends on the current language. Those tables outlive a
 * single test, so both tests end by setting them back to empty.
 */
#include "ContentFixture.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ListItemTest, NewItemHasItsDefaults)
{
    const ListItem item;
    EXPECT_TRUE(item.Name.isEmpty());
    EXPECT_TRUE(item.ItemType.isEmpty());
    EXPECT_EQ(item.ID, 0);
    EXPECT_FALSE(item.IsBold);
    EXPECT_EQ(item.CurrPicture, -1);
    EXPECT_TRUE(item.IsVisible);
    EXPECT_FALSE(item.IsNameMatch);
    EXPECT_FALSE(item.isCustom);
    EXPECT_EQ(item.PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(item.HasAntLeft() || item.HasAntRight() || item.HasPostLeft() || item.HasPostRight());
}

TEST(ListItemTest, ViewTestsReadOnlyTheirEntry)
{
    struct Case
    {
        std::array<qint64, 4> ids;
        std::array<bool, 4> expected;
    };
    // Any id other than zero counts as present, -1 included. Position decides which test reads it:
    // {0, 17, 0, 0} makes HasAntRight true and leaves the other three false.
    const Case cases[] = {
        {{0, 0, 5, 5}, {false, false, true, true}},
        {{-1, 0, 0, 0}, {true, false, false, false}},
        {{0, 17, 0, 0}, {false, true, false, false}},
        {{1, 1, 1, 1}, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        ListItem item;
        item.CurrPicture = 2; // not consulted
        item.PictureIDs.assign(c.ids[0], c.ids[1], c.ids[2], c.ids[3]);
        EXPECT_EQ(item.HasAntLeft(), c.expected[0]);
        EXPECT_EQ(item.HasAntRight(), c.expected[1]);
        EXPECT_EQ(item.HasPostLeft(), c.expected[2]);
        EXPECT_EQ(item.HasPostRight(), c.expected[3]);
    }
}

TEST(ListItemTest, PictureIdIndexOutsideTheFourViewsIsRefused)
{
    ListItem item;
    item.PictureIDs.assign(1, 2, 3, 4);
    // The index operator throws outside 0 to 3, while value() answers 0 there. An id of 0 from
    // value() can therefore mean an empty view or a bad index.
    EXPECT_THROW(item.PictureIDs[4], std::out_of_range);
    EXPECT_THROW(item.PictureIDs[-1], std::out_of_range);
    EXPECT_EQ(item.PictureIDs.value(-1), 0);
    EXPECT_EQ(item.PictureIDs.value(4), 0);
    EXPECT_EQ(item.PictureIDs.value(3), 4);
}

TEST(ListItemTest, CopyTrimsTheNameAndSharesThePictureIds)
{
    // Held by a shared pointer so that the source can be destroyed at the end while its copy lives
    // on.
    auto source = std::make_shared<ListItem>();
    source->Name = QStringLiteral("  Shen Men ");
    source->ItemType = QStringLiteral("Points");
    source->ID = 152;
    source->isCustom = true;
    source->IsBold = false;
    source->IsVisible = false;
    source->IsNameMatch = true;
    source->CurrPicture = 1;
    // With {1, 1, 0, 0}, HasPostLeft starts false and HasAntLeft starts true, so each of the two
    // writes below flips a result seen through the other item.
    source->PictureIDs.assign(1, 1, 0, 0);

    ListItem copy(*source);
    EXPECT_EQ(copy.Name, QStringLiteral("Shen Men"));
    EXPECT_EQ(source->Name, QStringLiteral("  Shen Men ")) << "the source keeps its indentation";
    EXPECT_EQ(copy.ItemType, source->ItemType);
    EXPECT_EQ(copy.ID, 152);
    EXPECT_TRUE(copy.isCustom);
    EXPECT_EQ(copy.CurrPicture, 1);
    EXPECT_FALSE(copy.IsVisible);
    EXPECT_TRUE(copy.IsNameMatch);
    EXPECT_TRUE(copy.PictureIDs.sharesWith(source->PictureIDs));

    copy.PictureIDs[2] = 7;
    EXPECT_EQ(source->PictureIDs[2], 7) << "one array for both items";
    EXPECT_TRUE(source->HasPostLeft());
    source->PictureIDs[0] = 0;
    EXPECT_FALSE(copy.HasAntLeft());

    copy.CurrPicture = 3;
    EXPECT_EQ(source->CurrPicture, 1) << "only the picture ids are shared";

    // The copy outlives its source and keeps the array alive.
    source.reset();
    EXPECT_EQ(copy.PictureIDs[2], 7);

    const ListItem fresh;
    EXPECT_FALSE(fresh.PictureIDs.sharesWith(copy.PictureIDs)) << "new items get arrays of their own";
}

TEST(ListItemTest, KindFollowsTheCurrentTranslation)
{
    // No language is set here, so "Protocols" is matched in the language App starts with.
    App application;
    installTestTranslations();
    ListItem item;
    item.ItemType = QStringLiteral("Protocols");
    EXPECT_EQ(item.kind(), ListItem::Kind::Protocol);

    application.currLang = QStringLiteral("Deutsch");
    EXPECT_EQ(item.kind(), ListItem::Kind::Other) << "a kind is recognised only in the language it was loaded in";
    item.ItemType = QStringLiteral("Protokolle");
    EXPECT_EQ(item.kind(), ListItem::Kind::Protocol);
    item.ItemType = QStringLiteral("Punkte");
    EXPECT_EQ(item.kind(), ListItem::Kind::Point);
    // The header type is a constant, recognised while Deutsch is current just as the next test
    // recognises it in the starting language.
    item.ItemType = ListItem::HeaderType;
    EXPECT_EQ(item.kind(), ListItem::Kind::Header);
    // The checks above are EXPECT, which carry on after a failure, so this reset is reached even
    // when one of them fails.
    Strings::setTables({});
}

TEST(ListItemTest, OnlyTheInformationHeaderIsTheInformationPage)
{
    App application;
    installTestTranslations();
    ListItem header;
    header.Name = QStringLiteral("Information");
    header.ItemType = ListItem::HeaderType;
    header.IsBold = true;
    EXPECT_TRUE(header.isInformationPage());

    // The header type alone is not enough: the name must match too. The point below covers the
    // reverse, a matching name with another type.
    ListItem chartsHeader;
    chartsHeader.Name = QStringLiteral("Charts");
    chartsHeader.ItemType = ListItem::HeaderType;
    EXPECT_FALSE(chartsHeader.isInformationPage());

    // A point that happens to be called like the section is still a point.
    ListItem point;
    point.Name = QStringLiteral("Information");
    point.ItemType = QStringLiteral("Points");
    EXPECT_FALSE(point.isInformationPage());
    Strings::setTables({});
}

} // namespace

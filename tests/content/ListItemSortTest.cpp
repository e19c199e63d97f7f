/*
 * Checks the order ListItemSort gives, how ties fall and the key a name is compared by. The sort
 * returns a new list holding the same item objects, so the tests compare pointers where names
 * alike must be told apart, and names elsewhere. Accented letters and ligatures are replaced in
 * the key, while letter case is ignored only when keys are compared.
 */
#include "content/ListItemSort.h"

#include <gtest/gtest.h>

namespace {

// Sets nothing but Name, which is what the sort goes by.
ListItemList named(std::initializer_list<const char *> names)
{
    ListItemList items;
    for (const char *name : names) {
        auto item = std::make_shared<ListItem>();
        item->Name = QString::fromUtf8(name);
        items.push_back(item);
    }
    return items;
}

QStringList names(const ListItemList &items)
{
    QStringList out;
    for (const ListItemPtr &item : items)
        out << item->Name;
    return out;
}

TEST(ListItemSortTest, EmptyAndSingleListsComeBackUnchanged)
{
    EXPECT_TRUE(ListItemSort::quickSortListItemsByName({}, QStringLiteral("asc")).empty());
    const ListItemList one = named({"Zeta"});
    const ListItemList sorted = ListItemSort::quickSortListItemsByName(one, QStringLiteral("desc"));
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted[0], one[0]);
}

TEST(ListItemSortTest, EqualNamesKeepTheirOrderAndDescIsTheExactReverse)
{
    // Three keys are equal, so ascending gives items 1, 0, 2, 3. Descending gives 3, 2, 0, 1,
    // which puts equal names in reverse input order too.
    const ListItemList items = named({"Same", "Other", "same", "SAME"});
    const ListItemList asc = ListItemSort::quickSortListItemsByName(items, QStringLiteral("asc"));
    ASSERT_EQ(asc.size(), 4u);
    EXPECT_EQ(asc[0], items[1]);
    EXPECT_EQ(asc[1], items[0]) << "keys ignore letter case, and equal keys keep their input order";
    EXPECT_EQ(asc[2], items[2]);
    EXPECT_EQ(asc[3], items[3]);

    const ListItemList desc = ListItemSort::quickSortListItemsByName(items, QStringLiteral("desc"));
    const ListItemList reversed(asc.rbegin(), asc.rend());
    EXPECT_EQ(desc, reversed);
}

TEST(ListItemSortTest, AnyOrderTextButDescIsAscending)
{
    const ListItemList items = named({"b", "a", "c"});
    const QStringList expected{"a", "b", "c"};
    for (const char *order : {"asc", "", "ASCENDING", "down"})
        EXPECT_EQ(names(ListItemSort::quickSortListItemsByName(items, QString::fromLatin1(order))), expected) << order;
    EXPECT_EQ(names(ListItemSort::quickSortListItemsByName(items, QStringLiteral("DESC"))),
              (QStringList{"c", "b", "a"}))
        << "the order text compares like any other text, without regard to case";
}

TEST(ListItemSortTest, LigatureSortsAsOE)
{
    // Œsophage is compared as OEsophage, and its E comes before the r of Oreille.
    const ListItemList items = named({"Oreille", "Œsophage", "Nez"});
    EXPECT_EQ(names(ListItemSort::quickSortListItemsByName(items)), (QStringList{"Nez", "Œsophage", "Oreille"}));

    const ListItemList same = named({"Œil", "OEil"});
    const ListItemList sorted = ListItemSort::quickSortListItemsByName(same);
    EXPECT_EQ(sorted[0], same[0]);
    EXPECT_EQ(sorted[1], same[1]);
    EXPECT_EQ(ListItemSort::sortKey(QStringLiteral("Œil")), QStringLiteral("OEil"));
}

TEST(ListItemSortTest, AccentedLettersSortWithTheirBaseLetter)
{
    const ListItemList items =
        named({"  Zona", "  Ápice", "  Estómago", "  Éminence", "  Fuß", "  Fusion", "  Amígdala"});
    // Fuß is compared as Fuss and so follows Fusion, since i comes before s.
    EXPECT_EQ(names(ListItemSort::quickSortListItemsByName(items)),
              (QStringList{"  Amígdala", "  Ápice", "  Éminence", "  Estómago", "  Fusion", "  Fuß", "  Zona"}));
    EXPECT_EQ(ListItemSort::sortKey(QStringLiteral("Fuß")), QStringLiteral("Fuss"));
    EXPECT_EQ(ListItemSort::sortKey(QStringLiteral("cœur")), QStringLiteral("coeur"));
    EXPECT_EQ(ListItemSort::sortKey(QStringLiteral("耳")), QStringLiteral("?"));
}

TEST(ListItemSortTest, InputListIsLeftAsItWasAndItemsAreTheSameObjects)
{
    const ListItemList items = named({"c", "a", "b"});
    // Copies the pointers, so the later comparison shows whether an entry was moved or replaced.
    const ListItemList before = items;
    const ListItemList sorted = ListItemSort::quickSortListItemsByName(items);
    EXPECT_EQ(items, before);
    for (const ListItemPtr &item : items)
        EXPECT_NE(std::find(sorted.begin(), sorted.end(), item), sorted.end());
}

TEST(ListItemSortTest, LongPresortedSectionSortsWithoutDeepRecursion)
{
    ListItemList items;
    // Padding to six digits, as in 000042, makes text order equal number order, so the list is
    // already sorted. A quicksort that takes an end element as its pivot would recurse nearly
    // 50000 calls deep on it.
    for (int i = 0; i < 50000; ++i) {
        auto item = std::make_shared<ListItem>();
        item->Name = QStringLiteral("  Point %1").arg(i, 6, 10, QChar(u'0'));
        items.push_back(item);
    }
    const ListItemList sorted = ListItemSort::quickSortListItemsByName(items);
    EXPECT_EQ(sorted, items);
}

} // namespace

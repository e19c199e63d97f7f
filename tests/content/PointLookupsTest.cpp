/*
 * Checks how points are looked up by id and how a protocol yields its list of points, using the
 * fixture's small databases. A lookup is steered by the id together with the custom flag, since
 * library and custom points have separate tables and share ids. The protocol tests reduce the
 * returned items to comparable keys, so order, origin and name are checked in one comparison. A
 * null list means the item is no protocol, while an empty list means a protocol for which no
 * points were found.
 */
#include "ContentFixture.h"

#include <gtest/gtest.h>

namespace {

using PointLookupsTest = ContentFixture;

// The id does not identify a point by itself: 12 is "Allergy" in the library and "My Allergy"
// among the custom points. The defaulted comparison lets whole vectors be compared.
struct PointKey
{
    qint64 id;
    bool custom;
    QString name;
    bool operator==(const PointKey &) const = default;
};

// Besides reducing each item to its key, this checks the fields that must be alike for every
// point: the type text, no current picture and no picture ids.
std::vector<PointKey> keys(const ListItemList &points)
{
    std::vector<PointKey> out;
    for (const ListItemPtr &p : points) {
        EXPECT_EQ(p->ItemType, QStringLiteral("Points"));
        EXPECT_EQ(p->CurrPicture, -1);
        EXPECT_EQ(p->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 0}));
        out.push_back({p->ID, p->isCustom, p->Name});
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup to print keys in failure messages, so it has
// to stay in the namespace of PointKey.
void PrintTo(const PointKey &k, std::ostream *os)
{
    *os << k.id << (k.custom ? " custom " : " library ") << k.name.toStdString();
}

TEST_F(PointLookupsTest, InitPointWithIdNamesThePointFromItsTable)
{
    ListItem library;
    library.initPointWithID(12, false);
    EXPECT_EQ(library.ID, 12);
    EXPECT_EQ(library.ItemType, QStringLiteral("Points"));
    EXPECT_FALSE(library.isCustom);
    EXPECT_EQ(library.Name, QStringLiteral("Allergy")) << "the stored name, not indented";

    ListItem custom;
    custom.initPointWithID(12, true);
    EXPECT_TRUE(custom.isCustom);
    EXPECT_EQ(custom.Name, QStringLiteral("My Allergy"));

    // An id without a row still sets the id and the type, so an empty name is the sign that
    // nothing was found.
    ListItem missing;
    missing.initPointWithID(4242, false);
    EXPECT_EQ(missing.ID, 4242);
    EXPECT_EQ(missing.ItemType, QStringLiteral("Points"));
    EXPECT_TRUE(missing.Name.isEmpty());

    ListItem named;
    named.Name = QStringLiteral("kept");
    // Closing the database makes the lookup itself fail. The name set beforehand shows that it is
    // left alone, and the id is still taken over.
    application.txtDB.close();
    named.initPointWithID(152, false);
    EXPECT_EQ(named.Name, QStringLiteral("kept")) << "a failed lookup leaves the name";
    EXPECT_EQ(named.ID, 152);
}

TEST_F(PointLookupsTest, ProtocolPointsComeFromTheProtocolsOwnLinks)
{
    const auto library = makeItem("PROTOCOLS", 12, "Allergy Protocol")->getProtocolPoints();
    ASSERT_TRUE(library);
    EXPECT_EQ(keys(*library), (std::vector<PointKey>{{12, false, "Allergy"}}));

    // The same id 12 with the custom flag set is another protocol with links of its own, which may
    // lead to library and custom points alike.
    const auto custom = makeItem("PROTOCOLS", 12, "Custom Mix", true)->getProtocolPoints();
    ASSERT_TRUE(custom);
    EXPECT_EQ(keys(*custom), (std::vector<PointKey>{{34, false, "Cortex"},
                                                    {21, true, ""}, // deleted: still an item, without a name
                                                    {12, true, "My Allergy"},
                                                    {12, false, "Allergy"}}));

    const auto insomnia = makeItem("PROTOCOLS", 3, "Insomnia")->getProtocolPoints();
    ASSERT_TRUE(insomnia);
    EXPECT_EQ(keys(*insomnia),
              (std::vector<PointKey>{{152, false, "Shen Men"}, {34, false, "Cortex"}, {71, false, "Lonely Point"}}))
        << "in link order, unsorted";
}

TEST_F(PointLookupsTest, ProtocolWithoutPointsGivesAnEmptyList)
{
    const auto points = makeItem("PROTOCOLS", 4, "Empty Protocol")->getProtocolPoints();
    ASSERT_TRUE(points);
    EXPECT_TRUE(points->empty());

    // A closed database also gives an empty list rather than null, so callers can't tell it from a
    // protocol without points.
    application.txtDB.close();
    const auto closed = makeItem("PROTOCOLS", 3, "Insomnia")->getProtocolPoints();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->empty());
}

TEST_F(PointLookupsTest, OnlyProtocolsHavePoints)
{
    // The section header bears the protocols' name but has the header type, and it is the type
    // that decides.
    ListItem header;
    header.Name = QStringLiteral("Protocols");
    header.ItemType = ListItem::HeaderType;
    EXPECT_FALSE(header.getProtocolPoints());
    for (const char *kind : {"POINTS", "CHARTS", "INTERACTIVE", "INFORMATION"})
        EXPECT_FALSE(makeItem(kind, 3, "x")->getProtocolPoints()) << kind;
}

TEST_F(PointLookupsTest, PointItemMatchesTheEditorsCopyOfTheListItem)
{
    // The copy constructor trims the name, which is what makes it comparable with the unindented
    // name read from the table.
    ListItemPtr listed = makeItem("POINTS", 34, "Cortex");
    const ListItem copy(*listed);
    ListItem made;
    made.initPointWithID(34, false);
    EXPECT_EQ(made.Name, copy.Name);
    EXPECT_EQ(made.ItemType, copy.ItemType);
    EXPECT_EQ(made.isCustom, copy.isCustom);
}

} // namespace

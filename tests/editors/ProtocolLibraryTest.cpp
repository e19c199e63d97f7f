/*
 * Checks how points and protocols move between the library and the protocol being edited, and the
 * rules behind saving, row colours and icon hits. Each library test starts from the same mixed
 * list, which the fixture hands to populateLibrary, and then works on the public lists
 * LibraryPoints, LibraryProtocols and ProtocolPoints. Most results are compared as lists of names,
 * so a wrong order fails as well as a wrong content. The editor rules are free functions and need
 * no fixture.
 */
#include "editors/ProtocolLibrary.h"
#include "editors/ProtocolEditorRules.h"

#include "i18n/Strings.h"

#include <gtest/gtest.h>

namespace {

ListItemPtr item(const char *kindKey, qint64 id, const QString &name, bool custom = false)
{
    auto made = std::make_shared<ListItem>();
    made->Name = name;
    // A key beginning with H, such as "Header", becomes a header. Any other key goes through
    // translate, so ItemType holds the translated text and not the key.
    made->ItemType = kindKey[0] == 'H' ? ListItem::HeaderType : Strings::translate(QString::fromLatin1(kindKey));
    made->ID = id;
    made->isCustom = custom;
    return made;
}

QStringList names(const ListItemList &items)
{
    QStringList found;
    // The star keeps the user's own items apart from built-in ones, which can have the same id:
    // alpha and Mine both have 1.
    for (const ListItemPtr &i : items)
        found << i->Name + (i->isCustom ? QStringLiteral("*") : QString());
    return found;
}

class ProtocolLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order is unsorted and the names carry two leading spaces, so sorting and trimming
        // both show in the results. The header, INTERACTIVE and CHARTS items must not reach either
        // library list.
        items = {
            item("Header", 0, "Points"),       item("POINTS", 3, "  Zeta  "),        item("POINTS", 1, "  alpha"),
            item("POINTS", 1, "  Mine", true), item("PROTOCOLS", 7, "  Sleep"),      item("INTERACTIVE", 1, "  Map"),
            item("CHARTS", 2, "  Chart"),      item("PROTOCOLS", 2, "  Acne", true), item("POINTS", 2, "  Beta")};
        items.back()->IsVisible = false; // hidden by a search in the main list
        library.populateLibrary(items);
    }
    ListItemPtr libraryPoint(const QString &name) const
    {
        for (const ListItemPtr &p : library.LibraryPoints)
            if (p->Name == name)
                return p;
        // A function that returns a value can't use a fatal assertion, so a missing name is only
        // recorded and the caller goes on with null.
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }

    ListItemList items;
    ProtocolLibrary library;
};

TEST_F(ProtocolLibraryTest, TheLibraryHoldsSortedCopiesOfEveryPointAndProtocol)
{
    // Beta is expected although its source item is invisible, and the sort ignores case: alpha
    // comes before Beta.
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"alpha", "Beta", "Mine*", "Zeta"}));
    EXPECT_EQ(names(library.LibraryProtocols), (QStringList{"Acne*", "Sleep"}));
    EXPECT_TRUE(library.ProtocolPoints.empty());
    // items[2] is the source of alpha, which sorts to the front, so these two pointers would be
    // equal if the items were shared.
    EXPECT_NE(library.LibraryPoints.front().get(), items[2].get()) << "copies, not the list's items";
    EXPECT_EQ(items[2]->Name, QStringLiteral("  alpha")) << "the list's items are left as they were";

    QStringList rows;
    // A row without an item is a heading and gets a # here. Four points, two protocols and two
    // headings make eight rows.
    for (const ProtocolLibrary::Row &row : library.libraryRows("POINTS", "PROTOCOLS"))
        rows << row.text + (row.item ? QString() : QStringLiteral("#"));
    EXPECT_EQ(rows, (QStringList{"POINTS#", "alpha", "Beta", "Mine", "Zeta", "PROTOCOLS#", "Acne", "Sleep"}));

    ProtocolLibrary empty;
    empty.populateLibrary({});
    EXPECT_EQ(empty.libraryRows("P", "Q").size(), 2u) << "the headings stand over empty lists";
}

TEST_F(ProtocolLibraryTest, PointsMoveBetweenTheLibraryAndTheProtocol)
{
    const ListItemPtr zeta = libraryPoint("Zeta");
    library.addLibraryPoint(zeta);
    library.addLibraryPoint(libraryPoint("alpha"));
    // Zeta was added first but stands last, so the protocol's points are kept sorted and not in
    // the order of adding.
    EXPECT_EQ(names(library.ProtocolPoints), (QStringList{"alpha", "Zeta"}));
    EXPECT_EQ(library.ProtocolPoints.back(), zeta) << "the same object moves";
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"Beta", "Mine*"}));

    // A library point the protocol already has leaves the library only.
    const ListItemPtr again = item("POINTS", 3, "Zeta");
    // Put into the list directly, as a second object equal to the Zeta that the protocol already
    // holds.
    library.LibraryPoints.push_back(again);
    library.addLibraryPoint(again);
    EXPECT_EQ(names(library.ProtocolPoints), (QStringList{"alpha", "Zeta"}));
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"Beta", "Mine*"}));

    // Back again, also next to an equal point already in the library.
    library.LibraryPoints.push_back(item("POINTS", 3, "Zeta"));
    library.removeIncludedPoint(zeta);
    EXPECT_EQ(names(library.ProtocolPoints), QStringList{"alpha"});
    // Nothing is merged on the way back: the returned Zeta and the equal one already there both
    // stay.
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"Beta", "Mine*", "Zeta", "Zeta"}));
}

TEST_F(ProtocolLibraryTest, AProtocolAddsThePointsNotYetIncludedAndStaysInTheLibrary)
{
    library.addLibraryPoint(libraryPoint("Beta"));
    // Its points as the stored protocol names them: Beta (included), alpha twice, the user's Mine.
    library.addProtocolPoints({item("POINTS", 2, "Beta"), item("POINTS", 1, "alpha"), item("POINTS", 1, "alpha"),
                               item("POINTS", 1, "Mine", true)});
    // The items passed in are new objects, so what is already included is found by comparing
    // contents. Beta isn't doubled and alpha enters once.
    EXPECT_EQ(names(library.ProtocolPoints), (QStringList{"alpha", "Beta", "Mine*"}));
    EXPECT_EQ(names(library.LibraryPoints), QStringList{"Zeta"});
    EXPECT_EQ(names(library.LibraryProtocols), (QStringList{"Acne*", "Sleep"}));

    library.addProtocolPoints({});
    EXPECT_EQ(library.ProtocolPoints.size(), 3u);
}

// removePointFromLibrary compares contents, while RemoveListItemFromLibrary looks for the very
// object it is given.
TEST_F(ProtocolLibraryTest, RemovalsMatchByIdentityOrByNameKindAndOrigin)
{
    library.removePointFromLibrary(*item("POINTS", 99, "ALPHA"));
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"Beta", "Mine*", "Zeta"})) << "name without case, any id";
    library.removePointFromLibrary(*item("POINTS", 1, "Mine"));
    EXPECT_EQ(names(library.LibraryPoints), (QStringList{"Beta", "Mine*", "Zeta"})) << "a library point is not Mine*";
    library.RemoveListItemFromLibrary(item("POINTS", 2, "Beta"));
    EXPECT_EQ(library.LibraryPoints.size(), 3u) << "an equal copy is another object";
    library.RemoveListItemFromLibrary(library.LibraryProtocols.front());
    EXPECT_EQ(names(library.LibraryProtocols), QStringList{"Sleep"});
}

TEST(ProtocolEditorRules, TheSaveChecksNameThenItsUseThenThePoints)
{
    const QString failed = QStringLiteral("FAILED");
    int asked = 0;
    // Builds a query with a fixed answer: true for a name in use, false for a free one, nullopt
    // for a query that failed. Each call raises asked, which shows whether the query ran at all.
    auto inUse = [&](std::optional<bool> answer) {
        return [&asked, answer] {
            ++asked;
            return answer;
        };
    };
    using ProtocolEditorRules::saveRefusal;
    EXPECT_EQ(saveRefusal("  ", 0, inUse(true), 0, failed), "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(saveRefusal("Taken", 0, inUse(true), 0, failed),
              "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT")
        << "the name before the points";
    EXPECT_EQ(saveRefusal("Free", 0, inUse(false), 0, failed), "SORRY_YOU_NEED_TO_ADD_POINTS_TO_SAVE");
    EXPECT_EQ(saveRefusal("Free", 0, inUse(std::nullopt), 3, failed), failed);
    // An empty text means that nothing stands against saving.
    EXPECT_EQ(saveRefusal("Free", 0, inUse(false), 3, failed), QString());
    // The four calls with a usable name have each asked once, so the count starts again for the
    // stored protocol.
    asked = 0;
    // The id 5 marks a stored protocol. Its name is accepted without a query, but it still needs
    // points, as the last check shows.
    EXPECT_EQ(saveRefusal("Taken", 5, inUse(true), 3, failed), QString()) << "a stored protocol keeps its name";
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(saveRefusal("Taken", 5, inUse(true), 0, failed), "SORRY_YOU_NEED_TO_ADD_POINTS_TO_SAVE");
}

TEST(ProtocolEditorRules, RowTintsIconsAndMarkerColours)
{
    using namespace ProtocolEditorRules;
    const QColor white(255, 255, 255), lavender(240, 240, 255), green(240, 255, 240);
    EXPECT_EQ(includedRowBackground(0), white);
    EXPECT_EQ(includedRowBackground(1), lavender);
    EXPECT_EQ(includedRowBackground(7), lavender);
    // Three library points: heading 0, points 1..3, heading 4, protocols from 5.
    const LibraryRow rows[] = {LibraryRow::Heading, LibraryRow::Point,    LibraryRow::Point,    LibraryRow::Point,
                               LibraryRow::Heading, LibraryRow::Protocol, LibraryRow::Protocol, LibraryRow::Empty};
    // The row number counts headings too. Only odd rows are tinted, lavender for points and green
    // for protocols, so row 5 is green and row 6 white.
    const QColor expected[] = {white, lavender, white, lavender, white, green, white, white};
    for (qint64 row = 0; row < 8; ++row)
        EXPECT_EQ(libraryRowBackground(row, rows[row]), expected[row]) << row;
    EXPECT_EQ(libraryRowBackground(5, LibraryRow::Heading), white);
    EXPECT_EQ(libraryRowBackground(9, LibraryRow::Empty), white);

    // The icon is centred: (22 - 16) / 2 = 3.
    EXPECT_EQ(iconTop(22, 16), 3);
    EXPECT_EQ(textLeft(16), 27);
    // For size 16 the hit area ends at 24 inclusive and reaches left to 0.
    EXPECT_TRUE(onIcon(24, 16));
    EXPECT_FALSE(onIcon(25, 16));
    EXPECT_TRUE(onIcon(0, 16));

    EXPECT_EQ(markerFill(1), QColor(0, 0, 255));
    EXPECT_EQ(markerFill(2), QColor(0, 255, 0));
    EXPECT_EQ(markerFill(3), QColor(255, 113, 0));
    // 0 and 4 lie just outside the range 1 to 3 and have no colour.
    EXPECT_FALSE(markerFill(4));
    EXPECT_FALSE(markerFill(0));
}

} // namespace

/*
 * Checks the headings and texts that an item gives for printing, which come as two parallel lists
 * from two separate calls. The fixture's helper joins them into pairs, so a test can compare the
 * order, the heading level and the text together. Most expectations are whole lists, hence a
 * section added, dropped or moved shows up as a failure. Several tests first change the databases
 * with SQL and then build the item, to cover missing tables, markup in names and texts typed by
 * the user.
 */
#include "ContentFixture.h"
#include "TypedTexts.h"

#include "content/PrintableSections.h"

#include <gtest/gtest.h>

namespace {

using Sections = std::vector<std::pair<QString, QString>>;

class PrintableSectionsTest : public ContentFixture
{
protected:
    // The two lists must match by index. A difference in length is reported with EXPECT, because
    // ASSERT can't be used in a function that returns a value, and the loop then stops at the
    // shorter list instead of reading past its end.
    static Sections sections(const ListItem &item)
    {
        const QStringList headings = item.getHeadings();
        const QStringList texts = item.getSectionContents();
        EXPECT_EQ(headings.size(), texts.size()) << item.Name.toStdString();
        Sections out;
        for (qsizetype i = 0; i < std::min(headings.size(), texts.size()); ++i)
            out.emplace_back(headings[i], texts[i]);
        return out;
    }
};

TEST_F(PrintableSectionsTest, EachKindGivesItsSections)
{
    struct Case
    {
        const char *what;
        ListItemPtr item;
        Sections expected;
    };
    // The information page is recognised by its header type and its name, so it is built by hand.
    // It has nothing to print.
    ListItemPtr info = std::make_shared<ListItem>();
    info->Name = QStringLiteral("Information");
    info->ItemType = ListItem::HeaderType;
    // The rows show where kinds differ. A chart with a description prints that alone, while one
    // without lists its points by name, even "Lonely Point" with no text. The built-in protocol
    // leaves that point out and sorts the rest: links 152, 34, 71 print as Cortex, Shen Men. The
    // custom protocol keeps link order, ends point headings with a colon, has a single space under
    // its point heading and skips deleted point 21.
    const Case cases[] = {
        {"information page", info, {}},
        {"point with note",
         makeItem("POINTS", 152, "Shen Men"),
         {{"<h2>Notes", "Line one\r\nLine <two> & more\rthree\nfour"},
          {"<h2>Point Information", ""},
          {"<h3>Description", "Calms the mind &amp; spirit."},
          {"<h3>TCM", "Heart and <i>Shen</i>"},
          {"<h3>A.K.A.", "Divine Gate"},
          {"<h3>Emotions", "Anxiety"}}},
        {"point without texts", makeItem("POINTS", 71, "Lonely Point"), {{"<h2>Point Information", ""}}},
        {"chart with description", makeItem("CHARTS", 6, "Zones Chart"), {{"<h2>Description", "Zones of the ear"}}},
        {"chart without description",
         makeItem("CHARTS", 5, "Allergy Chart"),
         {{"<h2>Point Descriptions", ""},
          {"<h3>Cortex", "Regulates the cortex."},
          {"<h3>Lonely Point", ""},
          {"<h3>Shen Men", "Calms the mind &amp; spirit."}}},
        {"built-in protocol",
         makeItem("PROTOCOLS", 3, "Insomnia"),
         {{"<h2>Protocol Information", ""},
          {"<h3>Description", "Difficulty sleeping."},
          {"<h3>Causes", "Stress."},
          {"<h3>Complications", "Fatigue."},
          {"<h2>Point Information", ""},
          {"<h3>Cortex", "Regulates the cortex."},
          {"<h3>Shen Men", "Calms the mind &amp; spirit."}}},
        {"custom protocol with a deleted point",
         makeItem("PROTOCOLS", 12, "Custom Mix", true),
         {{"<h2>Protocol Information", ""},
          {"<h3>Description", "Mixed protocol."},
          {"<h3>Treatment", "Needles."},
          {"<h2>Point Information", " "},
          {"<h3>Cortex:", "Regulates the cortex."},
          {"<h3>My Allergy:", "Custom allergy point."},
          {"<h3>Allergy:", "Allergic reactions."}}},
        {"interactive map (printed description)",
         makeItem("INTERACTIVE", 1, "Anterior Map"),
         {{"<h2>Description", "Printed front map."}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sections(*c.item), c.expected) << c.what;
}

TEST_F(PrintableSectionsTest, ProtocolWithoutPointsEndsWithTheEmptyPointSection)
{
    // With the notes gone, no notes section can come first, and the two bare headings are the
    // complete result.
    ASSERT_TRUE(application.notesDB.execute("DELETE FROM notes"));
    EXPECT_EQ(sections(*makeItem("PROTOCOLS", 4, "Empty Protocol")),
              (Sections{{"<h2>Protocol Information", ""}, {"<h2>Point Information", ""}}));
}

TEST_F(PrintableSectionsTest, MissingTablesLeaveTheirSectionsOut)
{
    // A table that can't be read differs from one without matching rows. Without the link table
    // the whole "Point Information" heading is missing, so the last section is the protocol's own
    // "Complications", whereas a protocol with no points keeps that heading.
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE InteractiveInfo"));
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE ProtocolToPoint"));
    EXPECT_EQ(sections(*makeItem("INTERACTIVE", 1, "Anterior Map")), Sections{});
    EXPECT_EQ(sections(*makeItem("PROTOCOLS", 3, "Insomnia")).back(),
              (std::pair<QString, QString>{"<h3>Complications", "Fatigue."}));
}

TEST_F(PrintableSectionsTest, CleaningRemovesOnlyTheSixTagsInAnyCase)
{
    // The six are the opening and closing forms of b, ol and li. Nothing is put in their place, so
    // two list items run together as "onetwo", while ul, i, br and entities stay.
    EXPECT_EQ(PrintableSections::cleanText(QStringLiteral("<B>Bold</B> and <ol><li>one</LI><Li>two</li></oL><br>"
                                                          "<i>kept</i> &amp; <UL><li>x</li></UL>")),
              QStringLiteral("Bold and onetwo<br><i>kept</i> &amp; <UL>x</UL>"));

    // Headings are never cleaned.
    ASSERT_TRUE(application.txtDB.execute("UPDATE PointInfo SET name = 'Big <b>One</b>' WHERE id = 34"));
    // Index 0 is the "Point Descriptions" heading. The renamed point follows at index 1, since
    // "Big" sorts before "Lonely Point" and "Shen Men".
    const Sections chart = sections(*makeItem("CHARTS", 5, "Allergy Chart"));
    ASSERT_GE(chart.size(), 2u);
    EXPECT_EQ(chart[1].first, QStringLiteral("<h3>Big <b>One</b>"));
}

TEST_F(PrintableSectionsTest, NoteIsPrintedAsStoredButCleaned)
{
    // Cleaning takes out the tags and nothing else: the two spaces at either end of the note
    // survive.
    ASSERT_TRUE(application.notesDB.execute("UPDATE notes SET value = '  <b>Mind</b> the gap  ' WHERE item_id = 152"));
    const Sections point = sections(*makeItem("POINTS", 152, "Shen Men"));
    EXPECT_EQ(point.front(), (std::pair<QString, QString>{"<h2>Notes", "  Mind the gap  "}));
}

TEST_F(PrintableSectionsTest, OwnTextsArePrintedAsThePageShowsThem)
{
    // A note would add a section at the front and shift the fixed indexes used below.
    ASSERT_TRUE(application.customDataDB.execute("DELETE FROM notes"));
    // The name mixes a tag pair that is removed with "<Top>", which is kept as typed. In the
    // protocol it therefore prints as "Ear <Top> & Tip" followed by a colon.
    const QString name = QStringLiteral("Ear <Top> & <b>Tip</b>");
    for (const TypedTexts::Case &c : TypedTexts::cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // Each round overwrites the same two rows. The texts are bound as parameters, so quotes in
        // them can't disturb the statement.
        ASSERT_TRUE(application.customDataDB.execute(
            "UPDATE PointInfoCustom SET name = ?, description = ?, tcm = ?, aka = ?, emotions = ? WHERE id = 12",
            {name, typed, typed, typed, typed}));
        ASSERT_TRUE(application.customDataDB.execute(
            "UPDATE ProtocolInfoCustom SET description = ?, causes = ?, treatment = ?, complications = ? WHERE id = 12",
            {typed, typed, typed, typed}));
        const std::string expected = c.expected().toStdString();

        Sections point = sections(*makeItem("POINTS", 12, "Own", true));
        // Five sections are the "Point Information" heading and the four texts. The assertion also
        // guards the indexing below.
        ASSERT_EQ(point.size(), 5u);
        // Starts at 1 because the heading at index 0 has no text. Only whitespace at the ends of
        // the printed text is ignored in the comparison.
        for (size_t i = 1; i < 5; ++i)
            EXPECT_EQ(point[i].second.trimmed().toStdString(), expected) << point[i].first.toStdString();

        // In the own protocol: its four texts and its own point, headed by the
        // name as the page shows it; the library points as before.
        Sections protocol = sections(*makeItem("PROTOCOLS", 12, "Custom Mix", true));
        // Nine sections: a heading and four texts for the protocol, then a heading and three
        // points. The fourth link leads to the deleted point and gives none.
        ASSERT_EQ(protocol.size(), 9u);
        for (size_t i = 1; i < 5; ++i)
            EXPECT_EQ(protocol[i].second.trimmed().toStdString(), expected) << protocol[i].first.toStdString();
        EXPECT_EQ(protocol[5], (std::pair<QString, QString>{"<h2>Point Information", " "}));
        EXPECT_EQ(protocol[6], (std::pair<QString, QString>{"<h3>Cortex:", "Regulates the cortex."}));
        EXPECT_EQ(protocol[7].first.toStdString(), "<h3>Ear <Top> & Tip:");
        EXPECT_EQ(protocol[7].second.trimmed().toStdString(), expected);
        EXPECT_EQ(protocol[8], (std::pair<QString, QString>{"<h3>Allergy:", "Allergic reactions."}));
    }
}

TEST_F(PrintableSectionsTest, HeadingsAndTextsAlwaysHaveEqualLengths)
{
    // Every item of the fixture, every way round.
    ASSERT_TRUE(UserTables::insertNote(application.customDataDB, "Protocols", 12, "custom protocol note"));
    const char *kinds[] = {"INTERACTIVE", "CHARTS", "PROTOCOLS", "POINTS"};
    for (const char *kind : kinds) {
        // Four kinds, fifteen ids and both origins make 120 items. Many of these combinations have
        // no row behind them, 999 for instance, and the two lists must agree in length there too.
        for (qint64 id : {1, 2, 3, 4, 5, 6, 12, 20, 21, 34, 55, 71, 72, 152, 999}) {
            for (bool custom : {false, true}) {
                const ListItemPtr item = makeItem(kind, id, QStringLiteral("x"), custom);
                EXPECT_EQ(item->getHeadings().size(), item->getSectionContents().size()) << kind << id << custom;
            }
        }
    }
}

} // namespace

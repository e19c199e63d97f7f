#include "ContentFixture.h"

#include "content/PrintableSections.h"

#include <gtest/gtest.h>

namespace {

using Sections = std::vector<std::pair<QString, QString>>;

class PrintableSectionsTest : public ContentFixture
{
protected:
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
    ListItemPtr info = std::make_shared<ListItem>();
    info->Name = QStringLiteral("Information");
    info->ItemType = ListItem::HeaderType;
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
    ASSERT_TRUE(application.notesDB.execute("DELETE FROM notes"));
    EXPECT_EQ(sections(*makeItem("PROTOCOLS", 4, "Empty Protocol")),
              (Sections{{"<h2>Protocol Information", ""}, {"<h2>Point Information", ""}}));
}

TEST_F(PrintableSectionsTest, MissingTablesLeaveTheirSectionsOut)
{
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE InteractiveInfo"));
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE ProtocolToPoint"));
    EXPECT_EQ(sections(*makeItem("INTERACTIVE", 1, "Anterior Map")), Sections{});
    EXPECT_EQ(sections(*makeItem("PROTOCOLS", 3, "Insomnia")).back(),
              (std::pair<QString, QString>{"<h3>Complications", "Fatigue."}));
}

TEST_F(PrintableSectionsTest, CleaningRemovesOnlyTheSixTagsInAnyCase)
{
    EXPECT_EQ(PrintableSections::cleanText(QStringLiteral("<B>Bold</B> and <ol><li>one</LI><Li>two</li></oL><br>"
                                                          "<i>kept</i> &amp; <UL><li>x</li></UL>")),
              QStringLiteral("Bold and onetwo<br><i>kept</i> &amp; <UL>x</UL>"));

    // Headings are never cleaned.
    ASSERT_TRUE(application.txtDB.execute("UPDATE PointInfo SET name = 'Big <b>One</b>' WHERE id = 34"));
    const Sections chart = sections(*makeItem("CHARTS", 5, "Allergy Chart"));
    ASSERT_GE(chart.size(), 2u);
    EXPECT_EQ(chart[1].first, QStringLiteral("<h3>Big <b>One</b>"));
}

TEST_F(PrintableSectionsTest, NoteIsPrintedAsStoredButCleaned)
{
    ASSERT_TRUE(application.notesDB.execute("UPDATE notes SET value = '  <b>Mind</b> the gap  ' WHERE item_id = 152"));
    const Sections point = sections(*makeItem("POINTS", 152, "Shen Men"));
    EXPECT_EQ(point.front(), (std::pair<QString, QString>{"<h2>Notes", "  Mind the gap  "}));
}

TEST_F(PrintableSectionsTest, HeadingsAndTextsAlwaysHaveEqualLengths)
{
    // Every item of the fixture, every way round.
    ASSERT_TRUE(UserTables::insertNote(application.customDataDB, "Protocols", 12, "custom protocol note"));
    const char *kinds[] = {"INTERACTIVE", "CHARTS", "PROTOCOLS", "POINTS"};
    for (const char *kind : kinds) {
        for (qint64 id : {1, 2, 3, 4, 5, 6, 12, 20, 21, 34, 55, 71, 72, 152, 999}) {
            for (bool custom : {false, true}) {
                const ListItemPtr item = makeItem(kind, id, QStringLiteral("x"), custom);
                EXPECT_EQ(item->getHeadings().size(), item->getSectionContents().size()) << kind << id << custom;
            }
        }
    }
}

} // namespace

/*
 * Builds a small library of databases, loads it as the item list and checks which items
 * ItemListSearch::markFound makes visible for a typed text. The tests go through found(), which
 * resets visibility, converts the text, runs the search and returns the hits as sorted strings
 * such as "my point 12". Breadth 0 matches words, 1 matches anywhere in a text, 2 adds the
 * descriptive texts of charts and protocols, and 3 adds the protocols of points that were found.
 * SetUp installs the string tables before loading, because the section titles come from them.
 */
#include "SearchLibrary.h"

#include "app/App.h"
#include "content/ItemListLoading.h"
#include "content/ItemListSearch.h"
#include "content/ItemListSearchRules.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The search library loaded as the item list, in English, with the German
// section titles known.
class ItemListSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Strings::Dictionary en{{"INFORMATION", "Information"},
                               {"INTERACTIVE", "Interactive Maps"},
                               {"CHARTS", "Charts"},
                               {"PROTOCOLS", "Protocols"},
                               {"POINTS", "Points"}};
        Strings::Dictionary de{{"INFORMATION", "Information"},
                               {"INTERACTIVE", "Interaktive Karten"},
                               {"CHARTS", "Tafeln"},
                               {"PROTOCOLS", "Protokolle"},
                               {"POINTS", "Punkte"}};
        Strings::setTables({{QStringLiteral("English"), en}, {QStringLiteral("Deutsch"), de}});
        // Swapped before the first ASSERT, because TearDown runs even when SetUp stops at one and
        // then needs a valid previousSink to put back.
        previousSink = Log::setSink([this](const QString &line) { log << line; });
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(SearchLibrary::build(dir.path(), application));
        ItemListLoading::loadAllSections();
        // Several tests expect an empty result, which an unloaded list would give as well, so a
        // short list stops the test here.
        ASSERT_GT(application.ListItems.size(), 20u);
    }
    void TearDown() override
    {
        // The sink writes into this fixture's log, so it must be gone before the fixture is.
        Log::setSink(previousSink);
        Strings::setTables({});
    }

    // The items a typed text finds at a breadth, as "kind id", the user's own
    // items as "my kind id", sorted.
    QStringList found(const QString &typed, int breadth)
    {
        // Only headers start visible, so a hit from an earlier call in the same test cannot count
        // again.
        for (const ListItemPtr &item : application.ListItems)
            item->IsVisible = item->ItemType == ListItem::HeaderType;
        ItemListSearch::markFound(application.ListItems, ItemListSearchRules::searchTextFor(typed), breadth,
                                  {application.txtDB, application.customDataDB, application.notesDB});
        QStringList names;
        for (const ListItemPtr &item : application.ListItems) {
            if (item->ItemType == ListItem::HeaderType) {
                EXPECT_TRUE(item->IsVisible);
                continue;
            }
            if (!item->IsVisible)
                continue;
            QString kind;
            switch (item->kind()) {
            case ListItem::Kind::Chart:
                kind = "chart";
                break;
            case ListItem::Kind::Protocol:
                kind = "protocol";
                break;
            case ListItem::Kind::Point:
                kind = "point";
                break;
            case ListItem::Kind::Interactive:
                kind = "map";
                break;
            default:
                kind = "other";
            }
            // The prefix is needed because library and custom items share ids: "point 12" and "my
            // point 12" are two items.
            names << (item->isCustom ? "my " : "") + kind + " " + QString::number(item->ID);
        }
        // Makes the result independent of list order. The order is that of text, so "my point 20"
        // comes before "point 12", and expected strings must be written that way.
        names.sort();
        return names;
    }

    static QStringList list(std::initializer_list<const char *> names)
    {
        QStringList result;
        for (const char *name : names)
            result << QString::fromUtf8(name);
        result.sort();
        return result;
    }

    // Declared before application, so it is destroyed after it: the databases are let go before
    // their directory is removed.
    QTemporaryDir dir;
    App application;
    QStringList log;
    Log::Sink previousSink;
};

std::string text(const QStringList &names)
{
    return names.join(", ").toStdString();
}

} // namespace

TEST_F(ItemListSearchTest, BreadthZeroMatchesWordsSeparatedByBlanks)
{
    for (const char *typed : {"abc", "def", "bc", "abc def", "ABC DEF"})
        EXPECT_EQ(text(found(typed, 0)), "chart 1") << typed;
    for (const char *typed : {"cd", "b ", "abcd"})
        EXPECT_EQ(text(found(typed, 0)), "") << typed;
    // Punctuation does not separate words; breadth 1 finds the text anywhere.
    EXPECT_EQ(text(found("def", 1)), "chart 1, chart 2");
    // Chart 2 has a hyphen between its c and d, so "cd" misses it even when matching anywhere,
    // while "c-d" finds it.
    EXPECT_EQ(text(found("cd", 1)), "");
    EXPECT_EQ(text(found("c-d", 1)), "chart 2");
}

TEST_F(ItemListSearchTest, PointsAreFoundByEveryTextAtBreadthZeroChartsAndProtocolsByName)
{
    // These four words sit in four different texts of point 100, so each line proves that one more
    // text is searched.
    EXPECT_EQ(text(found("heart", 0)), "point 100");  // tcm
    EXPECT_EQ(text(found("divine", 0)), "point 100"); // aka
    EXPECT_EQ(text(found("grief", 0)), "point 100");  // emotions, the whole text
    EXPECT_EQ(text(found("calms", 0)), "point 100");  // description
    EXPECT_EQ(text(found("insomnia", 0)), "protocol 10");
    EXPECT_EQ(text(found("stress", 0)), ""); // a protocol's causes
    EXPECT_EQ(text(found("quartz", 0)), ""); // a chart's description
}

TEST_F(ItemListSearchTest, DescriptiveTextsOfChartsAndProtocolsCountFromBreadthTwo)
{
    EXPECT_EQ(text(found("quartz", 1)), "");
    EXPECT_EQ(text(found("quartz", 2)), "chart 3");
    EXPECT_EQ(text(found("quartz", 3)), "chart 3");
    EXPECT_EQ(text(found("stress", 1)), "");
    EXPECT_EQ(text(found("stress", 2)), "protocol 10");
    EXPECT_EQ(text(found("resting", 2)), "protocol 10");
    // Points use the same five texts at breadths 1 to 3.
    for (int breadth = 1; breadth <= 3; ++breadth)
        EXPECT_EQ(text(found("allbladd", breadth)), "point 102") << breadth;
}

TEST_F(ItemListSearchTest, BreadthThreeBringsInTheProtocolsOfPointsFoundByNameOrDescription)
{
    // Protocol 10 holds points 100 and 101, so either one brings it in, but not yet at breadth 2.
    EXPECT_EQ(text(found("shen", 2)), "point 100");
    EXPECT_EQ(text(found("shen", 3)), "point 100, protocol 10");      // by name
    EXPECT_EQ(text(found("regulates", 3)), "point 101, protocol 10"); // by description
    EXPECT_EQ(text(found("gallbladder", 3)), "point 102");            // by tcm only: no protocol
    EXPECT_EQ(text(found("grief", 3)), "point 100");                  // by emotions only: no protocol
}

TEST_F(ItemListSearchTest, CustomPointsBringInOnlyTheCustomProtocolsThatHoldThem)
{
    const QString onyx = "my point 12, my point 20";
    EXPECT_EQ(text(found("onyx", 1)), onyx.toStdString());
    EXPECT_EQ(text(found("onyx", 2)), onyx.toStdString());
    // "My Mix" holds custom point 20; "Other Mix" holds library point 12,
    // which shares its id with custom point 12 but is another point.
    EXPECT_EQ(text(found("onyx", 3)), "my point 12, my point 20, my protocol 12");
    EXPECT_EQ(text(found("private", 3)), "my point 20, my protocol 12");
    EXPECT_EQ(text(found("my mix", 0)), "my protocol 12");
}

TEST_F(ItemListSearchTest, RowsMarkOnlyTheItemsOfTheirOrigin)
{
    // Id 12 belongs to a library point, a custom point, a library protocol and a custom protocol,
    // so marking by id alone would show the wrong items.
    EXPECT_EQ(text(found("library twelve", 0)), "point 12");
    EXPECT_EQ(text(found("my twelve", 0)), "my point 12");
    EXPECT_EQ(text(found("twelve", 0)), "my point 12, point 12");
    EXPECT_EQ(text(found("jasper", 0)), "point 12");    // a note of the library point
    EXPECT_EQ(text(found("garnet", 0)), "my point 20"); // a note of a custom point
    EXPECT_EQ(text(found("plain", 0)), "protocol 12");  // not the custom protocol 12
}

TEST_F(ItemListSearchTest, NotesAreSearchedAtEveryBreadthUnderTheTitleOfAnyLanguage)
{
    // A note is kept under the section title of the language it was saved in, so an English search
    // must also recognise Protokolle to reach protocol 11.
    for (int breadth = 0; breadth <= 3; ++breadth) {
        EXPECT_EQ(text(found("amethyst", breadth)), "map 1") << breadth;
        // Saved while German was the interface language.
        EXPECT_EQ(text(found("granite", breadth)), "protocol 11") << breadth;
    }
}

TEST_F(ItemListSearchTest, PunctuationAndAccentsAreSearchedAsTyped)
{
    EXPECT_EQ(text(found("o'brien", 0)), "point 103");
    // An apostrophe ends a string in SQL, so it has to reach the query as plain data to find just
    // this point.
    EXPECT_EQ(text(found("'", 1)), "point 103");
    EXPECT_EQ(text(found("fuß", 0)), "point 104");
    EXPECT_EQ(text(found("FUß PUNKT", 0)), "point 104");
    EXPECT_EQ(text(found("cœur", 0)), "point 105");
    EXPECT_EQ(text(found("über", 0)), "point 105");
    EXPECT_EQ(text(found("ber alles", 1)), "point 105");
}

TEST_F(ItemListSearchTest, PercentAndUnderscoreKeepTheirPatternMeaning)
{
    // In a pattern, % stands for any run of characters and _ for exactly one. Other items may
    // match A%B too, so only three are checked.
    const QStringList aThenB = found("A%B", 1);
    EXPECT_TRUE(aThenB.contains("chart 1")) << text(aThenB);
    EXPECT_TRUE(aThenB.contains("chart 2")) << text(aThenB);
    EXPECT_FALSE(aThenB.contains("point 101")) << text(aThenB); // Cortex: no A before a B
    // The underscore takes the place of the blank in chart 1 and of the hyphen in chart 2.
    EXPECT_EQ(text(found("abc_def", 1)), "chart 1, chart 2");
}

TEST_F(ItemListSearchTest, TextThatMatchesNothingMarksNothing)
{
    EXPECT_EQ(text(found("zzzz", 0)), "");
    EXPECT_EQ(text(found("zzzz", 3)), "");
}

TEST_F(ItemListSearchTest, ClosedOrBrokenDatabasesFindNothingAndTheOtherPassesGoOn)
{
    // Notes on library items are in notesDB and notes on custom items in customDataDB, so closing
    // the first loses jasper but keeps garnet.
    application.notesDB.close();
    EXPECT_EQ(text(found("amethyst", 3)), "");
    EXPECT_EQ(text(found("jasper", 3)), "");
    EXPECT_EQ(text(found("garnet", 3)), "my point 20"); // the custom notes still count

    // A custom-data database without its tables: its passes fail.
    Database empty(dir.filePath("empty.db"));
    ASSERT_TRUE(empty.createDatabaseFile());
    application.customDataDB = std::move(empty);
    log.clear();
    EXPECT_EQ(text(found("shen", 3)), "point 100, protocol 10");
    EXPECT_EQ(text(found("onyx", 3)), "");
    EXPECT_FALSE(log.isEmpty());

    application.txtDB.close();
    application.customDataDB.close();
    EXPECT_EQ(text(found("shen", 3)), "");
}

TEST_F(ItemListSearchTest, ItemsMissingFromTheListAreSkipped)
{
    // The list without Shen Men: its rows mark nothing, and it brings no protocol in.
    auto &items = application.ListItems;
    // Only the list loses the item. Its row is still in the database, so the search can hit it but
    // has nothing to mark.
    items.erase(std::remove_if(
                    items.begin(), items.end(),
                    [](const ListItemPtr &item) { return item->kind() == ListItem::Kind::Point && item->ID == 100; }),
                items.end());
    // The full list gives point 100 and protocol 10 here.
    EXPECT_EQ(text(found("shen", 3)), "");
    EXPECT_EQ(text(found("calms", 3)), "");
}

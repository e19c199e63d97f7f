/*
 * Checks how a saved list selection is found again after the list was reloaded, perhaps in another
 * language. Selection tests build a list by hand, take a SavedSelection from LoadingRules::save or
 * fill one in, and look it up through find, which gives a row or -1. The title tables are
 * installed in SetUp and the language is set on the App member before a rule runs, because the
 * rules translate section titles into that language. The last test stands apart: it swaps in its
 * own tables and compares a finished message.
 */
#include "mainwindow/LoadingRules.h"

#include "app/App.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

namespace {

// The type is the section title in the list's language, or the fixed header type. A German point
// has type Punkte, while the header above it has type Header and carries Punkte as its name.
ListItemPtr item(const QString &type, qint64 id, const QString &name, bool custom = false)
{
    auto it = std::make_shared<ListItem>();
    it->ItemType = type;
    it->ID = id;
    it->Name = name;
    it->isCustom = custom;
    it->IsBold = type == ListItem::HeaderType;
    return it;
}

class LoadingRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both tables use the same five keys, which tie the titles together: Points and Punkte
        // both belong to POINTS.
        Strings::setTables({
            {QStringLiteral("English"),
             {{"INFORMATION", "Information"},
              {"INTERACTIVE", "Interactive"},
              {"CHARTS", "Charts"},
              {"PROTOCOLS", "Protocols"},
              {"POINTS", "Points"}}},
            {QStringLiteral("Deutsch"),
             {{"INFORMATION", "Informationen"},
              {"INTERACTIVE", "Interaktiv"},
              {"CHARTS", "Tabellen"},
              {"PROTOCOLS", "Protokolle"},
              {"POINTS", "Punkte"}}},
        });
    }
    // The tables are static and outlive the test, so they are emptied for the next one.
    void TearDown() override { Strings::setTables({}); }

    // The list as it is after loading in German: headers, a protocol, two
    // points with the same id (library and custom).
    ListItemList germanList()
    {
        // Tests refer to these rows by number: headers at 0 to 3 and 5, the protocol at 4, the
        // library point at 6 and the custom one at 7. An item inserted here shifts them.
        return {item("Header", 0, "Informationen"), item("Header", 0, "Interaktiv"),    item("Header", 0, "Tabellen"),
                item("Header", 0, "Protokolle"),    item("Protokolle", 12, "Schlaf"),   item("Header", 0, "Punkte"),
                item("Punkte", 7, "Shen Men"),      item("Punkte", 7, "Shen Men", true)};
    }

    // The callback hands out plain pointers into the list, which keeps ownership and has to
    // outlive the call.
    qint64 find(const LoadingRules::SavedSelection &saved, const ListItemList &list)
    {
        return LoadingRules::findRow(saved, qint64(list.size()),
                                     [&](qint64 row) -> const ListItem * { return list[size_t(row)].get(); });
    }

    App application;
};

TEST_F(LoadingRulesTest, TitlesOfAnyLanguageBecomeTheCurrentOnes)
{
    application.currLang = QStringLiteral("Deutsch");
    EXPECT_EQ(LoadingRules::normaliseItemType(QStringLiteral("Points")), QStringLiteral("Punkte"));
    EXPECT_EQ(LoadingRules::normaliseItemType(QStringLiteral("Protokolle")), QStringLiteral("Protokolle"));
    EXPECT_EQ(LoadingRules::normaliseItemType(QStringLiteral("Information")), QStringLiteral("Informationen"));
    // The header type is no section title and passes through unchanged.
    EXPECT_EQ(LoadingRules::normaliseItemType(QStringLiteral("Header")), QStringLiteral("Header"));
}

TEST_F(LoadingRulesTest, PointIsFoundAgainAtItsNewRow)
{
    const ListItemList english = {item("Header", 0, "Information"), item("Header", 0, "Interactive"),
                                  item("Header", 0, "Charts"),      item("Header", 0, "Protocols"),
                                  item("Header", 0, "Points"),      item("Points", 7, "Shen Men")};
    LoadingRules::SavedSelection saved;
    application.currLang = QStringLiteral("Deutsch");
    // Saving happens after the switch to German, so the English type Points is stored as Punkte.
    // Row 5 would now be the Punkte header; id, type and origin lead to row 6 instead.
    saved = LoadingRules::save(5, *english[5], english);
    EXPECT_EQ(saved.type, QStringLiteral("Punkte"));
    EXPECT_EQ(find(saved, germanList()), 6);
}

TEST_F(LoadingRulesTest, CustomItemWinsOverBuiltInWithSameId)
{
    application.currLang = QStringLiteral("Deutsch");
    const ListItemList list = germanList();
    // Rows 6 and 7 differ in isCustom alone, so a lookup by id and type could not return both
    // correctly.
    const LoadingRules::SavedSelection saved = LoadingRules::save(7, *list[7], list);
    EXPECT_EQ(find(saved, list), 7);
    const LoadingRules::SavedSelection library = LoadingRules::save(6, *list[6], list);
    EXPECT_EQ(find(library, list), 6);
}

TEST_F(LoadingRulesTest, HeaderIsMatchedInItsOwnSection)
{
    application.currLang = QStringLiteral("Deutsch");
    const ListItemList list = germanList();
    // All five headers share id 0 and one type, so these fit rows 0, 1, 2, 3 and 5 alike. The
    // header index has to decide.
    const LoadingRules::SavedSelection saved = LoadingRules::save(3, *list[3], list); // PROTOCOLS header
    EXPECT_EQ(saved.headerIndex, 3);
    EXPECT_EQ(find(saved, list), 3) << "not the last header of the list";
}

TEST_F(LoadingRulesTest, NothingMatchingSelectsNoRow)
{
    application.currLang = QStringLiteral("Deutsch");
    const ListItemList list = germanList();
    LoadingRules::SavedSelection saved;
    // Row 4 exists and holds a protocol, but its id is 12. The stored row must not serve as a
    // fallback when id 99 is gone.
    saved.row = 4;
    saved.id = 99;
    saved.type = QStringLiteral("Protokolle");
    EXPECT_EQ(find(saved, list), -1);
}

// One line per file: the user's own with its folder, the program's own with
// what restores it; in the current language.
TEST_F(LoadingRulesTest, UnreadableFilesMessageNamesEachFileOnItsLine)
{
    Strings::setTables({{QStringLiteral("English"),
                         {{"SORRY_SOME_ITEMS_COULD_NOT_BE_READ", "Unreadable:\n%1\nEnd."},
                          {"FILE_IN_FOLDER", "%1 in %2"},
                          {"PROGRAM_FILE_RESTORED_BY_REINSTALLING", "%1 (reinstall)"}}}});
    const QString user = QStringLiteral("/home/u/.local/share/Vintoral 3D");
    // The folder is passed with a closing slash, yet the message shows it without one.
    EXPECT_EQ(
        LoadingRules::unreadableFilesMessage({QStringLiteral("/opt/v/Resources/tu-de.dat"),
                                              user + QStringLiteral("/custom.db"), user + QStringLiteral("/notes.db")},
                                             user + QLatin1Char('/')),
        QStringLiteral("Unreadable:\n\u2022 tu-de.dat (reinstall)\n\u2022 custom.db in %1\n\u2022 notes.db "
                       "in %1\nEnd.")
            .arg(user));
}

} // namespace

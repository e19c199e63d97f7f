#include "content/ItemListSearchRules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ItemListSearchRules;

namespace {

std::string show(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(SearchTextTest, AccentTableLowersAllButALeadingAccentedLetter)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},         {"Ä", "Ä"},     {"ä", "Ä"},       {"A", "A"},         {"ÄÄÄ", "Äää"},   {"ÖLÖ", "ÖLö"},
        {"ÉTÉ", "ÉTé"},   {"ŒIL", "ŒIL"}, {"CŒUR", "CœUR"}, {"Ÿ", "Ÿ"},         {"ŸÉ", "Ÿé"},     {"ÕES", "ÕES"},
        {"AÇÃO", "AçãO"}, {"ÅSÄ", "ÅSä"}, {" ÄB", " äB"},   {"12 ÄB", "12 äB"}, {"über", "Über"},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(show(MakeAccentsOKForDB(input)), show(expected)) << "input " << show(input);
}

TEST(SearchTextTest, EveryPairOfTheTableIsLoweredAfterTheFirstPosition)
{
    const QString capitals = QStringLiteral("ÄÖÜÁÉÍÓÚÑÀÂÃÊÔÕÇÈËÎÏŒÙÛŸ");
    const QString smalls = QStringLiteral("äöüáéíóúñàâãêôõçèëîïœùûÿ");
    ASSERT_EQ(capitals.size(), 24);
    ASSERT_EQ(smalls.size(), 24);
    EXPECT_EQ(show(MakeAccentsOKForDB(QStringLiteral("X") + capitals)), show(QStringLiteral("X") + smalls));
    for (int i = 0; i < 24; ++i) {
        // A leading letter of the table is a capital, whichever form it came in.
        EXPECT_EQ(MakeAccentsOKForDB(QString(smalls.at(i))), QString(capitals.at(i)));
        EXPECT_EQ(MakeAccentsOKForDB(QString(capitals.at(i)) + capitals.at(i)), QString(capitals.at(i)) + smalls.at(i));
    }
}

TEST(SearchTextTest, UpperCasingKeepsEveryCharacterApart)
{
    // Whole-text upper-casing turns ß into SS, which can then never match "Fuß".
    EXPECT_EQ(show(upperCaseEachCharacter("fuß")), "FUß");
    EXPECT_EQ(show(searchTextFor("fuß")), "FUß");
    EXPECT_EQ(show(searchTextFor("straße")), "STRAßE");
    EXPECT_EQ(show(searchTextFor("cœur")), "CœUR");
    EXPECT_EQ(show(searchTextFor("über")), "ÜBER");
    EXPECT_EQ(show(searchTextFor("ação")), "AçãO");
    EXPECT_EQ(show(searchTextFor("shen men")), "SHEN MEN");
    EXPECT_EQ(show(searchTextFor("  ")), "  "); // nothing trimmed
    EXPECT_EQ(show(searchTextFor("o'brien")), "O'BRIEN");
    // A letter outside the basic plane (a surrogate pair) is upper-cased whole.
    EXPECT_EQ(upperCaseEachCharacter(QString::fromUcs4(U"\U00010428x")), QString::fromUcs4(U"\U00010400X"));
    // A lone surrogate stays as it is.
    const QString lone = QString(QChar(0xD801)) + QLatin1Char('a');
    EXPECT_EQ(upperCaseEachCharacter(lone), QString(QChar(0xD801)) + QLatin1Char('A'));
}

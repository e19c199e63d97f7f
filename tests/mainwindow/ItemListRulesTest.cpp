/*
 * Checks the rules behind the item list as plain functions, with values in and values out and no
 * list widget: which texts start a search, where the scroll position lands after a fill, how rows
 * are coloured and their names cut, and which row an arrow key selects. Section positions and row
 * counts are passed in by each test, so the cases are independent of one another.
 */
#include "mainwindow/ItemListRules.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace ItemListRules;

namespace {

std::string show(const QString &text)
{
    return text.toStdString();
}

} // namespace

// ---- search field ----

TEST(SearchTextTest, SearchableTextsHaveTwoCharactersAndAreNotTheHint)
{
    const QString hint = QStringLiteral("Search...");
    EXPECT_FALSE(isSearchable("", hint));
    EXPECT_FALSE(isSearchable("a", hint));
    EXPECT_FALSE(isSearchable("Ä", hint));                              // one character, two bytes
    EXPECT_FALSE(isSearchable(QString::fromUcs4(U"\U0001F442"), hint)); // one character, two UTF-16 units
    // The hint is long enough to count as a search and is refused only because it equals the hint;
    // one dot fewer, as below, is searchable.
    EXPECT_FALSE(isSearchable(hint, hint));
    EXPECT_TRUE(isSearchable("a ", hint));
    EXPECT_TRUE(isSearchable("äö", hint));
    EXPECT_TRUE(isSearchable("Search..", hint));
    // Four UTF-16 units but three characters, as the surrogate pair counts once.
    EXPECT_EQ(characterCount(QString::fromUcs4(U"a\U0001F442b")), 3);
}

// ---- filling ----

TEST(FillRulesTest, ScrollPositionBeyondTheRowsComesBack)
{
    // Only a position greater than the row count is changed, to five rows before that count: 300
    // with 12 rows gives 7, and with 5 rows gives 0. A position equal to the count, such as 12 of
    // 12, is kept.
    EXPECT_EQ(correctedScrollPosition(300, 12), 7);
    EXPECT_EQ(correctedScrollPosition(300, 5), 0);
    EXPECT_EQ(correctedScrollPosition(300, 6), 1);
    EXPECT_EQ(correctedScrollPosition(12, 12), 12);
    EXPECT_EQ(correctedScrollPosition(10, 400), 10);
    EXPECT_EQ(correctedScrollPosition(0, 0), 0);
}

TEST(FillRulesTest, CountLabelNamesTheItems)
{
    EXPECT_EQ(show(countLabel(0, "Items")), "0 Items");
    EXPECT_EQ(show(countLabel(1234, "Elementos")), "1234 Elementos");
}

// ---- row painting ----

TEST(RowPaintingRulesTest, SearchStripesEveryEvenRow)
{
    // The sections begin at rows 7, 20 and 41, but during a search only the row's parity matters:
    // header row 20 is striped because it is even, 7 and 41 stay white.
    const SectionRows sections{7, 20, 41};
    for (qint64 row : {0, 2, 4, 8, 20, 42, 1000})
        EXPECT_EQ(rowBackground(row, true, sections), SearchStripe) << row;
    for (qint64 row : {1, 3, 7, 21, 41, 999})
        EXPECT_EQ(rowBackground(row, true, sections), White) << row;
}

TEST(RowPaintingRulesTest, SectionsStripeByTheirParityInTheWholeList)
{
    const SectionRows sections{7, 20, 41};
    // Parity is that of the row number in the whole list, not of the place within the section:
    // charts stripe even rows, protocols and points odd ones. Row 19 is odd among the charts and
    // row 40 even after the protocols, so both are white, as are rows 1 to 6. Row 0 has its own
    // tint.
    auto expected = [](qint64 row) {
        if (row == 0)
            return FirstRowTint;
        if (row >= 8 && row <= 18 && row % 2 == 0)
            return ChartsPointsStripe;
        if (row >= 21 && row <= 39 && row % 2 == 1)
            return ProtocolsStripe;
        if (row >= 41 && row % 2 == 1)
            return ChartsPointsStripe;
        return White;
    };
    for (qint64 row = 0; row < 60; ++row)
        EXPECT_EQ(rowBackground(row, false, sections), expected(row)) << "row " << row;
    // Headers follow the same rules: CHARTS (7) and PROTOCOLS (20) stay white, POINTS (41) is tinted.
    EXPECT_EQ(rowBackground(7, false, sections), White);
    EXPECT_EQ(rowBackground(20, false, sections), White);
    EXPECT_EQ(rowBackground(41, false, sections), ChartsPointsStripe);
}

TEST(RowPaintingRulesTest, BeforeTheFirstFillOnlyTheFirstRowIsTinted)
{
    // With each section at 0, rows 1 and 3 are both odd and past the points row, yet only row 3 is
    // striped; parity and the points row alone do not decide it.
    const SectionRows none{0, 0, 0};
    EXPECT_EQ(rowBackground(0, false, none), FirstRowTint);
    EXPECT_EQ(rowBackground(1, false, none), White);
    EXPECT_EQ(rowBackground(2, false, none), White);
    EXPECT_EQ(rowBackground(3, false, none), ChartsPointsStripe); // at or beyond the points row (0)
}

TEST(RowPaintingRulesTest, TextStyleByKind)
{
    const RowTextStyle header = rowTextStyle(true, false, false);
    EXPECT_TRUE(header.bold);
    // An empty colour means the rule sets none; of the three kinds of row here, only a custom one
    // gets a colour.
    EXPECT_FALSE(header.colour.has_value());
    const RowTextStyle custom = rowTextStyle(false, true, false);
    EXPECT_FALSE(custom.bold);
    ASSERT_TRUE(custom.colour.has_value());
    EXPECT_EQ(*custom.colour, QColor(20, 20, 200));
    const RowTextStyle builtIn = rowTextStyle(false, false, false);
    EXPECT_FALSE(builtIn.bold);
    EXPECT_FALSE(builtIn.colour.has_value());

    // On the selection highlight every row takes the list's highlighted-text colour.
    for (const bool bold : {false, true}) {
        for (const bool custom : {false, true}) {
            const RowTextStyle selected = rowTextStyle(bold, custom, true);
            EXPECT_EQ(selected.bold, bold);
            EXPECT_FALSE(selected.colour.has_value()) << bold << custom;
        }
    }
}

TEST(RowPaintingRulesTest, LongNamesAreCutWhereTheWholeTextWouldBe)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x82"); // a character of two UTF-16 units
    // Placed after 255 letters below, this character takes units 255 and 256, so a cut after 256
    // units would split its surrogate pair.
    const QStringList texts = {QString(), QStringLiteral("Shen Men"),
                               QString(255, QLatin1Char('i')) + emoji + QStringLiteral("tail"),
                               QString(3000, QLatin1Char('W')), QString(70000, QLatin1Char('i'))};
    // Qt's elision of the full text is the reference, from an empty text to 70000 letters and from
    // width 0 to one that holds a short name whole.
    for (const QString &text : texts) {
        for (double width : {0.0, 40.0, 180.0, 5000.0})
            EXPECT_EQ(elidedRowText(text, metrics, width), metrics.elidedText(text, Qt::ElideRight, width))
                << text.size() << " in " << width;
    }
}

// ---- arrow keys ----

TEST(ArrowKeyRulesTest, ArrowsMoveOneRowAndStopAtTheEnds)
{
    const QString down(QChar(31));
    const QString up(QChar(30));
    // key, selected row, row count, row selected (-2: none)
    const std::vector<std::tuple<QString, qint64, qint64, qint64>> cases = {
        {down, 0, 10, 1},
        {down, 8, 10, 9},
        {down, 9, 10, -2},
        {down, -1, 10, 0},
        {down, -1, 0, -2},
        {up, 5, 10, 4},
        {up, 1, 10, 0},
        {up, 0, 10, -2},
        {up, -1, 10, -2},
        {up, -1, 0, -2},
        {QString(QChar(28)), 5, 10, -2},
        {QString(QChar(29)), 5, 10, -2},
        {"a", 5, 10, -2},
        {QString(), 5, 10, -2},
    };
    for (const auto &[key, selected, count, result] : cases) {
        // With nothing selected (-1), down goes to row 0 if there is one and up does nothing. At
        // either end the result is empty rather than the same row, so nothing is selected again.
        const std::optional<qint64> row = rowAfterKey(key, selected, count);
        // -2 marks an empty result because -1 already means no selection. A case with an empty key
        // must expect -2, since the other branch reads the key's first character unguarded.
        if (result == -2)
            EXPECT_FALSE(row.has_value()) << int(key.isEmpty() ? 0 : key.at(0).unicode()) << " " << selected;
        else
            EXPECT_EQ(row.value_or(-2), result) << int(key.at(0).unicode()) << " " << selected;
    }
}

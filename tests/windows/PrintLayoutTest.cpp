/*
 * Checks where printing puts text and pictures, with no printer and no window. The first tests
 * call functions that turn values into values: the page plan, the opposite picture and the
 * clean-up of titles. The rest hand a RecordingSurface to PrintLayout and read back what was
 * drawn, on which page and at which baseline. A printing call takes the y where free space starts
 * and returns the y for what follows, so sections are chained by passing the result on.
 */
#include "RecordingSurface.h"

#include "windows/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

using Drawn = RecordingSurface::Drawn;
using PrintLayout::PagePlan;

TEST(PrintLayoutTest, PagesFollowTheChosenRangeAndTextNeverLandsOnAPicture)
{
    const int all = PageRange::AllPages;
    const struct
    {
        // Pictures are planned only for a range that starts at page 1, and text only when
        // `everything` is set and the range is not just page 1. The fourth flag is set where a
        // picture comes before the text. Example: {1, 2} without the other view gives one picture,
        // then the text on a new page: {true, false, true, true}.
        PageRange range;
        bool other, everything;
        PagePlan plan; // current view, other view, text, text on a new page
    } cases[] = {
        {{1, all}, true, true, {true, true, true, true}},
        {{1, all}, false, true, {true, false, true, true}},
        {{1, all}, true, false, {true, true, false, false}},
        {{1, 1}, true, true, {true, false, false, false}},
        // A range that ends on the picture pages: the text still gets a sheet of its own.
        {{1, 2}, true, true, {true, true, true, true}},
        {{1, 2}, false, true, {true, false, true, true}},
        // Not starting at page 1: no pictures, the text from the first sheet.
        {{2, 5}, true, true, {false, false, true, false}},
        {{2, 2}, false, true, {false, false, true, false}},
        {{3, 4}, true, false, {false, false, false, false}},
    };
    for (const auto &c : cases) {
        const PagePlan plan = PrintLayout::planPages(c.range, c.other, c.everything);
        // The message repeats the inputs because all rows share this one expectation, and a bare
        // mismatch would not tell which row failed.
        EXPECT_EQ(plan, c.plan) << c.range.first << "-" << c.range.last << " other " << c.other << " everything "
                                << c.everything;
    }
}

TEST(PrintLayoutTest, OtherSurfaceIsTheSameEarSeenFromTheOtherSide)
{
    // Opposite views lie two places apart, so 0 pairs with 2 and 1 with 3, in both directions. The
    // values only need to be non-zero here.
    const std::array<qint64, 4> all = {11, 12, 13, 14};
    EXPECT_EQ(PrintLayout::otherSurface(0, all), 2);
    EXPECT_EQ(PrintLayout::otherSurface(1, all), 3);
    EXPECT_EQ(PrintLayout::otherSurface(2, all), 0);
    EXPECT_EQ(PrintLayout::otherSurface(3, all), 1);
    // A zero entry means there is no such picture. Index 0 has its partner at index 2, which is
    // zero, so the answer is empty rather than an index that leads nowhere.
    EXPECT_EQ(PrintLayout::otherSurface(0, {11, 12, 0, 14}), std::nullopt) << "no posterior left picture";
    EXPECT_EQ(PrintLayout::otherSurface(3, {11, 0, 13, 14}), std::nullopt);
    // One below and one above the valid range 0 to 3 must give no answer instead of reaching
    // outside the array.
    EXPECT_EQ(PrintLayout::otherSurface(-1, all), std::nullopt);
    EXPECT_EQ(PrintLayout::otherSurface(4, all), std::nullopt);
}

TEST(PrintLayoutTest, LegendTitleIsOneLine)
{
    // The break becomes a single space in whatever letter case it is written, so the words on
    // either side do not run together.
    EXPECT_EQ(PrintLayout::legendTitle(QStringLiteral("Treatment<br>Colors")), QStringLiteral("Treatment Colors"));
    EXPECT_EQ(PrintLayout::legendTitle(QStringLiteral("A<BR>B<Br>C")), QStringLiteral("A B C"));
}

TEST(PrintLayoutTest, LegendSitsAtTheTopWithThePictureAtHalfSize)
{
    RecordingSurface page(500, 700);
    page.setTextSize(12); // what the page holds: the title is measured in it
    // Both sides of the picture are odd, so the halving shows its rounding: 301 is drawn 150 wide
    // and 99 is drawn 49 high.
    const qint64 y = PrintLayout::printLegend(page, Picture(301, 99), QStringLiteral("Laser Frequencies"), 18);

    ASSERT_EQ(page.drawn.size(), 2u);
    const Drawn &title = page.drawn[0];
    EXPECT_EQ(title.text, QStringLiteral("Laser Frequencies"));
    EXPECT_EQ(title.x, 18);
    EXPECT_EQ(title.y, 12 + 3); // h + 3, h measured before the title's own size
    EXPECT_EQ(title.size, 14);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.colour, QColor(34, 119, 34));
    EXPECT_EQ(title.width, 0) << "drawn unwrapped";
    const Drawn &picture = page.drawn[1];
    EXPECT_EQ(picture.kind, Drawn::Image);
    EXPECT_EQ(picture.x, 36) << "twice the text's left edge";
    EXPECT_EQ(picture.y, 12 + 8);
    EXPECT_EQ(picture.width, 150);
    EXPECT_EQ(picture.height, 49);
    // The sum is 12 + 8 + 49.5 + 5 = 74.5, and cutting it to a whole number gives 74, where the
    // first section may start.
    EXPECT_EQ(y, 74) << "trunc(h + 8 + 99 / 2 + 5)";
}

TEST(PrintLayoutTest, SectionsStackHeadingThenText)
{
    RecordingSurface page(500, 700);
    // The prefix picks the heading's size and is dropped from what is drawn; it needs no closing
    // tag.
    qint64 y = PrintLayout::printSection(QStringLiteral("<h2>Notes"), QStringLiteral("Hello"), page, 0, 0);
    std::vector<Drawn> t = page.texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("Notes"));
    EXPECT_EQ(t[0].y, 16) << "first heading baseline hh + 2";
    EXPECT_EQ(t[0].size, 14);
    EXPECT_TRUE(t[0].bold);
    EXPECT_EQ(t[0].colour, QColor(34, 119, 34));
    EXPECT_EQ(t[0].font, QStringLiteral("Arial"));
    EXPECT_EQ(t[0].width, 500) << "wrapped at the page width";
    EXPECT_EQ(t[1].text, QStringLiteral("Hello"));
    EXPECT_EQ(t[1].y, 30) << "one heading height below the heading";
    EXPECT_EQ(t[1].size, 10);
    EXPECT_FALSE(t[1].bold);
    EXPECT_EQ(t[1].colour, QColor(Qt::black));
    // The text's baseline 30, one line of 10 and a gap of 2. The next call starts from this value.
    EXPECT_EQ(y, 42);

    // A second-level heading opening a group: heading only.
    y = PrintLayout::printSection(QStringLiteral("<h3>Point information"), QStringLiteral("  \n "), page, y, 0);
    // Spaces and line breaks alone count as no text, so only one entry is added, and y stops at
    // the heading's baseline, 42 + 12 + 2 = 56.
    t = page.texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].y, 42 + 12 + 2);
    EXPECT_EQ(t[2].size, 12);
    EXPECT_EQ(y, 56);
    EXPECT_EQ(page.pages, 1);
}

TEST(PrintLayoutTest, OnlyTheLeadingPrefixIsTakenAndAPlainHeadingKeepsTheSize)
{
    RecordingSurface page(500, 700);
    PrintLayout::printSection(QStringLiteral("<h2>A <h2>B"), QString(), page, 0, 7);
    // A heading without a prefix sets no size and takes the one the surface holds, so this call
    // decides the 17 expected below.
    page.setTextSize(17);
    PrintLayout::printSection(QStringLiteral("Plain <b>heading</b>"), QString(), page, 100, 7);
    const std::vector<Drawn> t = page.texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("A <h2>B"));
    EXPECT_EQ(t[0].x, 7);
    EXPECT_EQ(t[1].text, QStringLiteral("Plain <b>heading</b>"));
    EXPECT_EQ(t[1].size, 17);
    EXPECT_EQ(t[1].y, 100 + 17 + 2);
}

TEST(PrintLayoutTest, LineBreakMarkupBreaksTheLineAndOtherMarkupStays)
{
    EXPECT_EQ(PrintLayout::printableText(QStringLiteral("a<br>b<BR/>c<br />d<i>e</i>")),
              QStringLiteral("a\nb\nc\nd<i>e</i>"));
    RecordingSurface page(500, 700);
    const qint64 y =
        PrintLayout::printSection(QStringLiteral("<h3>Shen Men"), QStringLiteral("one<br>two"), page, 0, 0);
    const std::vector<Drawn> t = page.texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].text, QStringLiteral("one\ntwo"));
    // The heading's baseline is 14, the text starts 12 lower at 26, and two lines plus the gap end
    // at 48. Breaks therefore have to be converted before the height is counted.
    EXPECT_EQ(y, 14 + 12 + 2 * 10 + 2) << "two lines of text";
}

TEST(PrintLayoutTest, ASectionThatDoesNotFitStartsTheNextPage)
{
    // need = hh + 2 + text + 10 = 12 + 2 + 10 + 10 = 34.
    const QString heading = QStringLiteral("<h3>Causes"), text = QStringLiteral("Stress");
    {
        RecordingSurface page(500, 100);
        // 100 - 67 leaves 33, one less than needed, so the page changes before the heading is
        // drawn and heading and text stay together.
        const qint64 y = PrintLayout::printSection(heading, text, page, 67, 0); // 33 left
        const std::vector<Drawn> t = page.texts();
        ASSERT_EQ(page.pages, 2);
        EXPECT_EQ(t[0].page, 2);
        EXPECT_EQ(t[0].y, 2 * 12 + 4) << "heading baseline on the new page: 2 hh + 4";
        EXPECT_EQ(t[1].y, 28 + 12);
        EXPECT_EQ(y, 40 + 10 + 2);
    }
    {
        RecordingSurface page(500, 100);
        // The limit is inclusive: with 100 - 66 = 34 left, a section that needs 34 stays on this
        // page.
        PrintLayout::printSection(heading, text, page, 66, 0); // exactly 34 left: it fits
        EXPECT_EQ(page.pages, 1);
        EXPECT_EQ(page.texts()[0].y, 66 + 14);
    }
}

TEST(PrintLayoutTest, TextLongerThanThePageContinuesOnTheNextPages)
{
    // Heading "<h3>Causes": 12 high; text lines 10 high, reaching 2.5 below
    // their baseline; 8 characters to a line on a page 40 wide.
    struct Case
    {
        const char *what;
        double height;
        qint64 y;
        QString text;
        // Where the first line below the heading must land. From y = 0 the heading sits at 12 + 2
        // = 14 and the text 12 lower at 26; after a page change the heading sits at 28 and the
        // text at 40.
        int firstTextPage;
        double firstBaseline;
    };
    const QString numbered = [] {
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("l%1").arg(i);
        return lines.join(QLatin1Char('\n'));
    }();
    const QString longNumbered = [] {
        QStringList lines;
        // Each line has 8 characters and fills a row exactly, so 4000 lines give 4000 rows. They
        // are joined with \r\n, which has to count as one break.
        for (int i = 0; i < 4000; ++i)
            lines << QStringLiteral("line%1").arg(i, 4, 10, QLatin1Char('0'));
        return lines.join(QStringLiteral("\r\n"));
    }();
    const std::vector<Case> cases = {
        {"at the top of a page: starts there", 60, 0, QString(200, QLatin1Char('x')), 1, 26},
        {"lower down: starts a page of its own first", 60, 30, numbered, 2, 40},
        {"a page with room for one line only", 15, 0, QStringLiteral("a\nb\nc"), 2, 10},
        {"a long text, wrapped as the pages need it", 60, 30, longNumbered, 2, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface page(40, c.height);
        const qint64 y = PrintLayout::printSection(QStringLiteral("<h3>Causes"), c.text, page, c.y, 3);

        // Every line of the text is drawn once, in order, at the same left edge.
        page.setTextSize(10);
        // Rows are measured in the surface's current size, hence the call above. At size 10, 200
        // characters become 25 rows of 8.
        const QStringList expected =
            page.wrappedLines(QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 40);
        std::vector<Drawn> t = page.texts();
        ASSERT_GE(t.size(), 2u);
        t.erase(t.begin()); // the heading
        QStringList lines;
        std::vector<std::pair<int, double>> baselines; // (page, baseline) of every line
        for (const Drawn &d : t) {
            EXPECT_EQ(d.x, 3);
            EXPECT_EQ(d.size, 10);
            // One drawn entry can hold several rows, so it is wrapped again at its own width and
            // its rows get baselines 10 apart, starting from the entry's y.
            const QStringList chunk = page.wrappedLines(d.text, d.width);
            for (qsizetype i = 0; i < chunk.size(); ++i)
                baselines.emplace_back(d.page, d.y + 10 * double(i));
            lines += chunk;
        }
        EXPECT_EQ(lines, expected);
        ASSERT_EQ(baselines.size(), size_t(expected.size()));
        EXPECT_EQ(baselines.front(), std::make_pair(c.firstTextPage, c.firstBaseline));
        for (size_t i = 1; i < baselines.size(); ++i) {
            const auto [pageNo, baseline] = baselines[i];
            // On a page 60 high, a row at 50 reaches 52.5 and fits, while one at 60 would reach
            // 62.5. The next row then has to open the following page at baseline 10, with no page
            // skipped.
            EXPECT_LE(baseline + 2.5, c.height) << "line " << i << " stays on its page";
            if (pageNo == baselines[i - 1].first)
                EXPECT_EQ(baseline, baselines[i - 1].second + 10) << "line " << i;
            else
                EXPECT_TRUE(pageNo == baselines[i - 1].first + 1 && baseline == 10) << "line " << i;
        }
        // The last page is the one with the last row, so no blank page trails the text.
        EXPECT_EQ(page.pages, baselines.back().first);
        EXPECT_EQ(y, qint64(baselines.back().second + 10 + 2));
    }
}

TEST(PrintLayoutTest, ACancelledJobStopsItsTextAtTheNextPage)
{
    RecordingSurface page(40, 60);
    page.cancelAtPage = 3;
    // 2000 characters make 250 rows, far more than two pages of 60 hold, so the job is sure to
    // reach page 3. That page is counted, but gets no text.
    PrintLayout::printSection(QStringLiteral("<h3>Causes"), QString(2000, QLatin1Char('x')), page, 0, 0);
    EXPECT_EQ(page.pages, 3);
    for (const Drawn &d : page.texts())
        EXPECT_LT(d.page, 3) << "nothing drawn once cancelled";
}

} // namespace

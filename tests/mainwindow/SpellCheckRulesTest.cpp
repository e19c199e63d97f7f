/*
 * Pins down the rules that choose which stretches of a text are checked, how a word is put to the
 * dictionary and which spans end up marked. The tables follow a text through these rules:
 * wordsToCheck cuts it into spans, lookupForm gives the form to look up, and misspelt takes the
 * text with a yes-or-no dictionary function and, if wanted, a cursor position. A small fixed word
 * list plays the dictionary, so the results depend on no installed one. The last test maps
 * interface languages to dictionary tags.
 */
#include "mainwindow/controls/SpellCheckRules.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Words and spans as text in failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace SpellCheckRules {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of WordSpan; a span prints as [2, +14].
void PrintTo(const WordSpan &span, std::ostream *os)
{
    *os << '[' << span.start << ", +" << span.length << ']';
}
} // namespace SpellCheckRules

namespace {

// Turns spans back into the text they cover, so that the tables can list plain words; the
// positions themselves are compared in the span test below.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    for (const SpellCheckRules::WordSpan &span : SpellCheckRules::wordsToCheck(text))
        words.append(text.mid(span.start, span.length));
    return words;
}

// A hyphen or apostrophe joins only when letters stand on both sides: "students'" loses its
// apostrophe and "well- known" gives two words. A piece with a digit is left out alone, so
// COVID-19 still yields COVID while mp3 yields nothing. Addresses drop out whole, yet "end.The", a
// missing blank after a full stop, stays two words.
TEST(SpellCheckRulesTest, WordsAreCutAsAWordProcessorCutsThem)
{
    const struct
    {
        const char *text;
        QStringList words;
    } cases[] = {
        {"l'oreille et O'Brien", {"l'oreille", "et", "O'Brien"}},
        {"l\u2019oreille", {"l\u2019oreille"}},
        {"the students' well-known ear", {"the", "students", "well-known", "ear"}},
        {"pêle-mêle, rez-de-chaussée; l'arc-en-ciel", {"pêle-mêle", "rez-de-chaussée", "l'arc-en-ciel"}},
        {"week\u2010end week\u2011end", {"week\u2010end", "week\u2011end"}},
        {"well- known, well -known, well--known", {"well", "known", "well", "known", "well", "known"}},
        {"COVID-19 x-ray", {"COVID", "x-ray"}},
        {"Größe, ação; árbol!", {"Größe", "ação", "árbol"}},
        {"(Shen Men) \"Point\"...", {"Shen", "Men", "Point"}},
        {"42 3D mp3 1,5 2nd 10:30", {}},
        {"Note: see https://kestova.example/a?b=1 or www.kestova.com, or mail info@kestova.com now",
         {"Note", "see", "or", "or", "mail", "now"}},
        {"mailto:someone@example.org ftp://files.example.org/x", {}},
        {"Visit kestova.com, Kestova.COM or (shop.kestova.com/ear) today", {"Visit", "or", "today"}},
        {"Ask me@home or @kestova, then write", {"Ask", "or", "then", "write"}},
        {"the end.The next", {"the", "end", "The", "next"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(SpellCheckRulesTest, WordSpansLieOverTheirCharactersAndInvisibleOnesJoinAWord)
{
    using Spans = QList<SpellCheckRules::WordSpan>;
    // Positions count UTF-16 units, invisible ones included. In the second row U+FEFF stands at 0,
    // Ohr at 1 to 3, the soft hyphen at 4, the blank at 5 and U+200B at 6, so wirkt starts at 7.
    // In the third row 7 letters, one invisible unit and 3 letters make the length 11.
    const struct
    {
        const char16_t *text;
        Spans spans;
    } cases[] = {
        {u"  Ohr-Akupunktur wirkt.", {{2, 14}, {17, 5}}},
        // Invisible characters at a word's edges are not part of it; inside
        // it they join its pieces.
        {u"\uFEFFOhr\u00AD \u200Bwirkt\u2060.", {{1, 3}, {7, 5}}},
        {u"Akupunk\u200Btur Akupunk\u00ADtur", {{0, 11}, {12, 11}}},
    };
    for (const auto &c : cases) {
        const QString text = QStringView(c.text).toString();
        EXPECT_EQ(SpellCheckRules::wordsToCheck(text), c.spans) << text.toStdString();
    }
}

// The form looked up can be shorter than the word in the text, so its length says nothing about
// where a mark goes. Both typographic hyphens become a plain one, whereas the curly apostrophe
// passes through unchanged.
TEST(SpellCheckRulesTest, TheDictionaryIsAskedWithoutInvisibleCharactersAndWithPlainHyphens)
{
    const struct
    {
        const char16_t *word;
        const char16_t *lookup;
    } cases[] = {
        {u"treatment", u"treatment"},
        {u"treat\u00ADment", u"treatment"},
        {u"\u200Btreat\u200C\u200D\u200E\u200Fment\u2060\uFEFF", u"treatment"},
        {u"week\u2010end", u"week-end"},
        {u"week\u2011end", u"week-end"},
        {u"l\u2019oreille", u"l\u2019oreille"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SpellCheckRules::lookupForm(QStringView(c.word)), QStringView(c.lookup).toString())
            << QStringView(c.word).toString().toStdString();
    }
}

// A small dictionary: the French compounds are known whole only, as in the
// French dictionary.
bool knownWord(const QString &word)
{
    // Case counts, hence "Le" with its capital. check-up and fair-play are listed without their
    // parts, so a rule that asked for the parts first would mark correct words.
    static const QSet<QString> known = {
        "the",      "ear",         "well", "known",     "treatment", "a",    "week-end",
        "check-up", "baby-sitter", "baby", "fair-play", "pêle-mêle", "mêle", "arc-en-ciel",
        "arc",      "en",          "ciel", "Le",        "un",        "et",   "la",
    };
    return known.contains(word);
}

TEST(SpellCheckRulesTest, AHyphenatedWordIsLookedUpWholeAndOnlyWhenRefusedPartByPart)
{
    // well-known is not listed, but passes because both its parts are. chek-up is refused whole,
    // and as neither chek nor up is listed, both are marked. In baby-siter only siter is, since
    // baby is known alone.
    const struct
    {
        const char *text;
        QStringList marked;
    } cases[] = {
        {"Le week-end, un check-up et la baby-sitter, fair-play et pêle-mêle", {}},
        {"the well-known ear", {}},
        {"the well-knwon ear", {"knwon"}},
        {"the wel-knwon ear", {"wel", "knwon"}},
        {"un chek-up", {"chek", "up"}},
        {"la baby-siter", {"siter"}},
        {"un arc-en-ceil", {"ceil"}},
        {"un pêle-mele", {"pêle", "mele"}},
        {"the treatmnet", {"treatmnet"}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList marked;
        for (const SpellCheckRules::WordSpan &span : SpellCheckRules::misspelt(text, knownWord))
            marked.append(text.mid(span.start, span.length));
        EXPECT_EQ(marked, c.marked) << c.text;
    }
}

TEST(SpellCheckRulesTest, InvisibleCharactersNeverCauseAMark)
{
    for (const char16_t invisible :
         {u'\u00AD', u'\u200B', u'\u200C', u'\u200D', u'\u200E', u'\u200F', u'\u2060', u'\uFEFF'}) {
        // Traced as a number, because the character itself would not show in a failure message.
        SCOPED_TRACE(int(invisible));
        const QString inside = QStringLiteral("the treat%1ment").arg(QChar(invisible));
        EXPECT_TRUE(SpellCheckRules::misspelt(inside, knownWord).isEmpty());
        // arg replaces every %1 in the string, so one call puts the character around all three
        // words.
        const QString around = QStringLiteral("%1the %1treatment%1 ear%1").arg(QChar(invisible));
        EXPECT_TRUE(SpellCheckRules::misspelt(around, knownWord).isEmpty());
        // A misspelt word is marked over its letters only.
        const QString wrong = QStringLiteral("the %1treatmnet%1").arg(QChar(invisible));
        // "the" and the blank take 0 to 3 and the invisible character 4, so the nine letters start
        // at 5.
        const QList<SpellCheckRules::WordSpan> expected = {{5, 9}};
        EXPECT_EQ(SpellCheckRules::misspelt(wrong, knownWord), expected);
    }
}

TEST(SpellCheckRulesTest, TheWordStillBeingTypedIsLeftOutUntilTheCursorLeavesItsEnd)
{
    // recieve fills 4 to 10, so a cursor at 11 stands right behind it and holds it back, while one
    // at 10 is inside the word and does not. A trailing hyphen still belongs to the typing: in "un
    // check-" the cursor at 9 holds check back, because up may follow, and a blank after the
    // hyphen ends that.
    const struct
    {
        const char *text;
        int typingEnd; // -1: nothing is being typed
        QStringList marked;
    } cases[] = {
        {"the recieve", -1, {"recieve"}},
        {"the recieve", 11, {}},
        {"the recieve", 10, {"recieve"}},
        {"the recieve ", 12, {"recieve"}},
        {"the recieve.", 12, {"recieve"}},
        {"the recieve ear", 11, {}},
        {"the recieve treatmnet", 11, {"treatmnet"}},
        {"un check-", 9, {}},
        {"un check-", -1, {"check"}},
        {"un check-u", 10, {}},
        {"un check- ", 10, {"check"}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList marked;
        for (const SpellCheckRules::WordSpan &span : SpellCheckRules::misspelt(text, knownWord, c.typingEnd))
            marked.append(text.mid(span.start, span.length));
        EXPECT_EQ(marked, c.marked) << c.text << " typing at " << c.typingEnd;
    }
}

TEST(SpellCheckRulesTest, EachInterfaceLanguageHasItsDictionary)
{
    // The tags are compared as ordered lists, so es has to come before es_ES. An unknown language
    // gives an empty list and no substitute.
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("English")), QStringList{"en_US"});
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Español")), (QStringList{"es", "es_ES"}));
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Deutsch")), QStringList{"de_DE"});
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Français")), (QStringList{"fr", "fr_FR"}));
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Português")), QStringList{"pt_BR"});
    EXPECT_TRUE(SpellCheckRules::dictionaryTags(QStringLiteral("Klingon")).isEmpty());
}

} // namespace

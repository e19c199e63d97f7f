#include "mainwindow/controls/SpellCheckRules.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList wordsOf(const QString &text)
{
    QStringList words;
    for (const SpellCheckRules::WordSpan &span : SpellCheckRules::wordsToCheck(text))
        words.append(text.mid(span.start, span.length));
    return words;
}

TEST(SpellCheckRulesTest, WordsAreCutAsAWordProcessorCutsThem)
{
    const struct
    {
        const char *text;
        QStringList words;
    } cases[] = {
        {"l'oreille et O'Brien", {"l'oreille", "et", "O'Brien"}},
        {"l\u2019oreille", {"l\u2019oreille"}},
        {"the students' well-known ear", {"the", "students", "well", "known", "ear"}},
        {"Größe, ação; árbol!", {"Größe", "ação", "árbol"}},
        {"(Shen Men) \"Point\"...", {"Shen", "Men", "Point"}},
        {"42 3D mp3 1,5 2nd 10:30", {}},
        {"Note: see https://kestova.example/a?b=1 or www.kestova.com, or mail info@kestova.com now",
         {"Note", "see", "or", "or", "mail", "now"}},
        {"mailto:someone@example.org ftp://files.example.org/x", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(SpellCheckRulesTest, WordSpansLieOverTheirCharacters)
{
    const QString text = QStringLiteral("  Ohr-Akupunktur wirkt.");
    const QList<SpellCheckRules::WordSpan> expected = {{2, 3}, {6, 10}, {17, 5}};
    EXPECT_EQ(SpellCheckRules::wordsToCheck(text), expected);
}

TEST(SpellCheckRulesTest, EachInterfaceLanguageHasItsDictionary)
{
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("English")), QStringList{"en_US"});
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Español")), (QStringList{"es", "es_ES"}));
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Deutsch")), QStringList{"de_DE"});
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Français")), (QStringList{"fr", "fr_FR"}));
    EXPECT_EQ(SpellCheckRules::dictionaryTags(QStringLiteral("Português")), QStringList{"pt_BR"});
    EXPECT_TRUE(SpellCheckRules::dictionaryTags(QStringLiteral("Klingon")).isEmpty());
}

} // namespace

#include "i18n/Strings.h"

#include <gtest/gtest.h>

namespace {

// Installs tables and a current language for one test; restores the defaults afterwards.
class TranslateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Strings::setTables({});
        Strings::setLanguageSource({});
    }

    static void useLanguage(const QString &language)
    {
        Strings::setLanguageSource([language] { return language; });
    }
};

TEST_F(TranslateTest, FallsBackFromCurrentLanguageToEnglishToKey)
{
    const QString sentinel = Strings::WRONG_DICTIONARY;
    Strings::setTables({
        {QStringLiteral("English"),
         {{"BOTH", "Both"},
          {"ENGLISH_ONLY", "English only"},
          {"EMPTY_HERE", "Not empty in English"},
          {"SENTINEL_HERE", "English instead of the sentinel"},
          {"SENTINEL_EVERYWHERE", sentinel}}},
        {QStringLiteral("Español"),
         {{"BOTH", "Ambos"},
          {"EMPTY_HERE", ""},
          {"SENTINEL_HERE", sentinel},
          {"SENTINEL_EVERYWHERE", sentinel},
          {"SPANISH_ONLY", "Sólo español"}}},
    });

    struct Case
    {
        const char *language;
        const char *key;
        QString expected;
    };
    const Case cases[] = {
        {"Español", "BOTH", QStringLiteral("Ambos")},
        {"Español", "SPANISH_ONLY", QStringLiteral("Sólo español")},
        {"Español", "ENGLISH_ONLY", QStringLiteral("English only")},
        {"Español", "NOWHERE", QStringLiteral("NOWHERE")},
        {"Español", "EMPTY_HERE", QString()}, // an empty text is a text: no fallback
        {"Español", "SENTINEL_HERE", QStringLiteral("English instead of the sentinel")},
        {"Español", "SENTINEL_EVERYWHERE", QStringLiteral("SENTINEL_EVERYWHERE")},
        {"English", "BOTH", QStringLiteral("Both")},
        {"English", "SPANISH_ONLY", QStringLiteral("SPANISH_ONLY")},
        {"Deutsch", "BOTH", QStringLiteral("Both")},                 // a language without a table falls back to English
        {"Klingon", "ENGLISH_ONLY", QStringLiteral("English only")}, // as does a name that is no language
    };
    for (const Case &c : cases) {
        useLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(Strings::translate(QString::fromUtf8(c.key)), c.expected) << c.language << " / " << c.key;
        // The lookup for keys written in the code follows the same chain.
        EXPECT_EQ(Strings::langText(c.key), c.expected) << c.language << " / " << c.key;
    }
}

TEST_F(TranslateTest, LookupReturnsTheSentinelForMissingKeysAndLanguages)
{
    Strings::setTables({{QStringLiteral("English"), {{"KEY", "Text"}}}});
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("KEY"), QStringLiteral("English")), QStringLiteral("Text"));
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("OTHER"), QStringLiteral("English")),
              Strings::WRONG_DICTIONARY);
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("KEY"), QStringLiteral("Français")), Strings::WRONG_DICTIONARY);
    EXPECT_EQ(Strings::WRONG_DICTIONARY, QStringLiteral("Yo, man... wrong dictionary.  Try English."));
}

TEST_F(TranslateTest, WithoutALanguageSourceTheLanguageIsEnglish)
{
    Strings::setTables({{QStringLiteral("English"), {{"KEY", "English text"}}},
                        {QStringLiteral("Deutsch"), {{"KEY", "Deutscher Text"}}}});
    EXPECT_EQ(Strings::currentLanguage(), QStringLiteral("English"));
    EXPECT_EQ(Strings::translate(QStringLiteral("KEY")), QStringLiteral("English text"));
    useLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(Strings::translate(QStringLiteral("KEY")), QStringLiteral("Deutscher Text"));
}

} // namespace

/*
 * Tests how a text key becomes a text. The lookup goes from the current language's table to the
 * English table, then to the built-in English start-up texts, and ends with the key itself. A
 * lower-level lookup reads a single table and reports a miss with a sentinel text. Tables and
 * language source are state shared through Strings, so tests install what they need and the
 * fixture clears it afterwards. The last test compares the built-in texts with a language file
 * from the sample resources and is skipped when that cannot be opened.
 */
#include "TestFolders.h"

#include "i18n/Strings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Installs tables and a current language for one test; restores the defaults afterwards.
class TranslateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Strings::setTables({});
        // An empty function means no source at all, which makes the current language English
        // again.
        Strings::setLanguageSource({});
    }

    static void useLanguage(const QString &language)
    {
        // Captures the name by value, because the function is stored and called after this helper
        // has returned.
        Strings::setLanguageSource([language] { return language; });
    }
};

TEST_F(TranslateTest, FallsBackFromCurrentLanguageToEnglishToKey)
{
    // A table may contain the sentinel as an ordinary value. Such an entry has to count as
    // missing, just like an absent key.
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
    // For example, SENTINEL_EVERYWHERE in Español finds the sentinel in the Spanish table, finds
    // it again in the English one, has no start-up text, and so comes out as its own key.
    // EMPTY_HERE stops at the Spanish table, although English has a text for it.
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
        // Just the source changes between cases while the tables stay, so the language has to be
        // asked for at lookup time and not remembered from when the tables were set.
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
    // This lookup does not fall back: English has KEY, yet asking for a language without a table
    // gives the sentinel. The fallback chain is the work of translate() and langText().
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("KEY"), QStringLiteral("Français")), Strings::WRONG_DICTIONARY);
    // Pins the exact wording, since a table value equal to it is treated as missing.
    EXPECT_EQ(Strings::WRONG_DICTIONARY, QStringLiteral("Yo, man... wrong dictionary.  Try English."));
}

TEST_F(TranslateTest, WithoutALanguageSourceTheLanguageIsEnglish)
{
    // With a German table also present, the English result below comes from the default language
    // and not from being the sole choice.
    Strings::setTables({{QStringLiteral("English"), {{"KEY", "English text"}}},
                        {QStringLiteral("Deutsch"), {{"KEY", "Deutscher Text"}}}});
    EXPECT_EQ(Strings::currentLanguage(), QStringLiteral("English"));
    EXPECT_EQ(Strings::translate(QStringLiteral("KEY")), QStringLiteral("English text"));
    useLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(Strings::translate(QStringLiteral("KEY")), QStringLiteral("Deutscher Text"));
}

TEST_F(TranslateTest, StartUpMessagesFallBackToTheirEnglishTexts)
{
    // Needs empty tables at the start, which the fixture's clean-up after earlier tests provides.
    const QString images = QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_IMAGES_DATABASE");
    // No language file read: the English text, never the key.
    EXPECT_EQ(Strings::translate(images),
              QStringLiteral("Sorry, there was an error connecting to the images database."));
    EXPECT_EQ(Strings::translate(QStringLiteral("VERSION")), QStringLiteral("Version"));
    // Start-up texts must resolve with no table loaded, so that messages shown before or without a
    // language file are readable.
    for (auto it = Strings::startUpEnglish().cbegin(); it != Strings::startUpEnglish().cend(); ++it)
        EXPECT_EQ(Strings::translate(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(Strings::translate(QStringLiteral("SEARCH_DOT_DOT_DOT")), QStringLiteral("SEARCH_DOT_DOT_DOT"))
        << "other keys still show as themselves";

    // A language file that has the text wins, in the current language, then in English.
    Strings::setTables({{QStringLiteral("English"), {{images, "From the file"}}},
                        {QStringLiteral("Deutsch"), {{images, "Aus der Datei"}}}});
    EXPECT_EQ(Strings::translate(images), QStringLiteral("From the file"));
    useLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(Strings::translate(images), QStringLiteral("Aus der Datei"));
    // Español has no table here, so the English table answers, ahead of the built-in text.
    useLanguage(QStringLiteral("Español"));
    EXPECT_EQ(Strings::translate(images), QStringLiteral("From the file"));
    // One that lacks it falls back to the program's English text.
    EXPECT_EQ(Strings::translate(QStringLiteral("VERSION")), QStringLiteral("Version"));
}

TEST_F(TranslateTest, StartUpEnglishTextsAreThoseOfTheShippedLanguageFile)
{
    QFile file(TestFolders::sampleResources() + QLatin1Char('/') + QLatin1String(Strings::LanguageFileName));
    // The sample content is generated and may be absent. The skip also leaves the test, so nothing
    // below runs without an open file.
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no generated sample content";
    QHash<QString, Strings::Dictionary> tables;
    ASSERT_TRUE(Strings::parseLanguageFile(file.readAll(), tables));
    // If the file had no English section, operator[] would add an empty one, and the comparisons
    // below would fail instead of reading something invalid.
    const Strings::Dictionary &english = tables[QStringLiteral("English")];
    // Compares in one direction: the file may hold more keys, but a start-up text that differs
    // from it or is absent there fails, which keeps the two copies in step.
    for (auto it = Strings::startUpEnglish().cbegin(); it != Strings::startUpEnglish().cend(); ++it)
        EXPECT_EQ(english.value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace

/*
 * Checks the generated language file from two sides: that its dictionaries are complete and really
 * translated, and that they cover the keys the program looks up. The fixture makes sure the file
 * exists and decodes before each test, and the tests then read the dictionaries by language name
 * and key. The needed keys come from a fixed list and from a scan of the program's sources by
 * regular expressions. The scanner has a test of its own on small made-up sources, which needs no
 * generated file.
 */
#include "GeneratedContent.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace GeneratedContent;

namespace {

// No dictionary entry may equal this text exactly; the translation test compares every value with
// it.
const QString Sentinel = QStringLiteral("Yo, man... wrong dictionary.  Try English.");

// Where new keys go, for the failure messages.
const char *const Table = "tools/contentgen/Translations.cpp";

// Keys the program passes to Strings::translate or Strings::langText, found in its sources:
//  - every call with a literal key: Strings::translate("KEY"), Strings::translate(QStringLiteral("KEY")), ...;
//  - in a file that also calls either with a computed key (a table of keys, a helper taking a key),
//    every literal of key form, since those literals are the keys it looks up.
// Returns key -> first file that uses it.
std::map<QString, QString> keysInSources(const QString &root)
{
    // Captures the key of a call whose argument starts with a literal, bare or inside one of the
    // listed wrappers. The raw string needs its own delimiter because the pattern contains a
    // closing parenthesis followed by a quote, which would end a plain one.
    static const QRegularExpression literalCall(QStringLiteral(
        R"re(Strings::(?:translate|langText)\(\s*(?:QStringLiteral\(\s*|QLatin1String\(\s*|QString::fromLatin1\(\s*|QString\(\s*)?u?"([A-Z][A-Z0-9_]*)")re"));
    // Matches a call up to its opening parenthesis, so the end of the match is where the argument
    // begins.
    static const QRegularExpression anyCall(QStringLiteral(R"(Strings::(?:translate|langText)\()"));
    // Accepts the same wrappers as the pattern for literal calls, and the two must change
    // together. A wrapper known only to the other pattern would make a plain call count as
    // computed, and one known only here would leave its key uncollected.
    static const QRegularExpression literalArgument(QStringLiteral(
        R"re(^\s*(?:QStringLiteral\(\s*|QLatin1String\(\s*|QString::fromLatin1\(\s*|QString\(\s*)?u?"[A-Z][A-Z0-9_]*")re"));
    // Takes a whole literal of capitals and digits with single underscores between the groups:
    // "FIRST_KEY" matches, "FIRST_" and "First" do not.
    static const QRegularExpression keyLiteral(QStringLiteral(R"re("([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*)")re"));
    std::map<QString, QString> keys;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/i18n/Strings."))) // the translation table itself
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // The extra one drops the slash after the root, so the root must come without a trailing
        // slash: "/x/src" and "/x/src/ui/A.cpp" give "ui/A.cpp".
        const QString relative = path.mid(root.size() + 1);
        bool computed = false;
        for (auto m = anyCall.globalMatch(text); m.hasNext();) {
            // Only the 80 characters after the parenthesis are examined. A literal whose closing
            // quote lies beyond them makes the file count as computed, which widens the scan but
            // loses nothing, since the pattern for literal calls reads the whole text.
            if (!literalArgument.match(text.mid(m.next().capturedEnd(0), 80)).hasMatch())
                computed = true;
        }
        // emplace leaves an existing entry alone, so a key used in several files keeps the file
        // the directory walk reached first.
        for (auto m = literalCall.globalMatch(text); m.hasNext();)
            keys.emplace(m.next().captured(1), relative);
        if (computed) {
            for (auto m = keyLiteral.globalMatch(text); m.hasNext();) {
                const QString key = m.next().captured(1);
                // Picture format names are the one other kind of capital literal.
                static const QStringList formats = {"PNG", "JPG", "JPEG", "BMP", "GIF"};
                // Literals of one or two characters are not taken for keys, while "TCM" with its
                // three still is.
                if (key.size() >= 3 && !formats.contains(key))
                    keys.emplace(key, relative);
            }
        }
    }
    return keys;
}

// A fatal failure in SetUp keeps the test body from running, so the tests below can rely on a
// decoded, non-empty set of dictionaries.
class LanguageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Looking for the file first tells a build that produced nothing from a file that is there
        // but cannot be decoded.
        if (!QFile::exists(folder() + QStringLiteral("/lang.dat")))
            GTEST_FAIL() << "the build did not generate lang.dat in " << folder().toStdString();
        ASSERT_FALSE(languageFile().isEmpty()) << "lang.dat does not decode";
    }
};

TEST_F(LanguageFileTest, DecodesToTheFiveDictionaries)
{
    // Both lists are sorted because only the set of languages matters, not the order in which
    // either side names them.
    QStringList names = languageFile().keys();
    names.sort();
    QStringList expected = languages();
    expected.sort();
    EXPECT_EQ(names, expected);
    // Base64 in lines, as the file format has it.
    QFile file(folder() + QStringLiteral("/lang.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // More than two parts means at least two line feeds, so the text really is broken into lines.
    // The first line may then hold at most 76 characters, not counting a carriage return.
    ASSERT_GT(lines.size(), 2);
    EXPECT_LE(lines.first().trimmed().size(), 76);
}

TEST_F(LanguageFileTest, EveryKeyIsReallyTranslatedInEveryLanguage)
{
    const auto &english = languageFile().value(QStringLiteral("English"));
    // The other languages are measured against the English keys, so an English dictionary that had
    // shrunk to a few entries must fail here first.
    ASSERT_GT(english.size(), 90);
    for (const QString &language : languages()) {
        SCOPED_TRACE(language.toStdString());
        const auto &table = languageFile().value(language);
        // Comparing the key sets catches both a key the language lacks and one that English does
        // not have.
        EXPECT_EQ(QSet<QString>(table.keyBegin(), table.keyEnd()), QSet<QString>(english.keyBegin(), english.keyEnd()));
        int sameAsEnglish = 0;
        for (auto it = table.begin(); it != table.end(); ++it) {
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
            EXPECT_NE(it.value(), Sentinel) << it.key().toStdString();
            if (it.key().contains(QLatin1Char('_'))) { // "TCM" may well read "TCM"
                EXPECT_NE(it.value(), it.key()) << it.key().toStdString() << " is left as its key";
            }
            // The comparison adds 0 or 1. Words that are the same in two languages are allowed, so
            // they are counted here and judged together after the loop.
            sameAsEnglish += it.value() == english.value(it.key());
        }
        if (language != QStringLiteral("English")) {
            // Fewer than a fifth may be equal: with 100 keys, 19 equal texts pass because 95 is
            // below 100, and 20 fail. English is left out, as it matches itself throughout.
            EXPECT_LT(sameAsEnglish * 5, int(table.size())) << sameAsEnglish << " texts equal the English ones";
        }
    }
    // Spot checks that the languages are the right ones.
    EXPECT_EQ(languageFile().value(QStringLiteral("Deutsch")).value(QStringLiteral("CLOSE")),
              QStringLiteral("Schließen"));
    // The menu bar speaks the desktop's own words ("Ablage" is another system's).
    EXPECT_EQ(languageFile().value(QStringLiteral("Deutsch")).value(QStringLiteral("FILE")), QStringLiteral("Datei"));
    EXPECT_EQ(languageFile().value(QStringLiteral("Español")).value(QStringLiteral("POINTS")),
              QStringLiteral("Puntos"));
    EXPECT_EQ(languageFile().value(QStringLiteral("Français")).value(QStringLiteral("QUIT")),
              QStringLiteral("Quitter"));
    EXPECT_EQ(languageFile().value(QStringLiteral("Português")).value(QStringLiteral("NOTES")),
              QStringLiteral("Anotações"));
    // A missing key reads as an empty text, so this also fails when the agreement is absent.
    EXPECT_TRUE(english.value(QStringLiteral("EULA")).contains(QStringLiteral("Kestova Technology")));
}

// The delete question is the key's text, the item's name and a question
// mark of the program's own: the text holds none, so that the whole reads as
// one question.
TEST_F(LanguageFileTest, TextsThatTheProgramEndsWithANameAndAQuestionMarkHoldNoneOfTheirOwn)
{
    for (const char *key :
         {"ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_POINT", "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_PROTOCOL"}) {
        for (const QString &language : languages()) {
            const QString text = languageFile().value(language).value(QString::fromLatin1(key));
            // An empty text would pass the two checks after this one, so a missing language or key
            // has to stop the test here.
            ASSERT_FALSE(text.isEmpty()) << key << " in " << language.toStdString();
            EXPECT_FALSE(text.contains(QLatin1Char('?')))
                << key << " in " << language.toStdString() << ": " << text.toStdString();
            // Equality with the trimmed text means that there is no white space at either end.
            EXPECT_EQ(text, text.trimmed()) << key << " in " << language.toStdString();
        }
        // The opening sign is a different character from the plain question mark, so it does not
        // conflict with the check above.
        EXPECT_TRUE(languageFile()
                        .value(QStringLiteral("Español"))
                        .value(QString::fromLatin1(key))
                        .startsWith(QStringLiteral("¿")))
            << "the Spanish question opens with its sign";
    }
}

// Checks a fixed list, so a key stays required even if no source file mentions it. Keys that the
// sources use but the list lacks are caught by the next test.
TEST_F(LanguageFileTest, HoldsEveryKeyTheWholeProgramUses)
{
    // The keys of every part of the program, built or not yet built.
    const char *const keys[] = {
        "ABOUT_VINTORAL_PC",
        "ADD_EDIT_POINT_INSTRUCTIONS",
        "ADD_ITEM_TO_PROTOCOL",
        "ADD_NEW_POINT",
        "ADD_NEW_PROTOCOL",
        "ALONG_WITH_THE_ABOVE_RECOGNIZED_SOURCES__KESTOVA_TECHNOLOGY_WOULD_LIKE_TO_THAN",
        "ANY_REPRODUCTION_OR_DUPLICATION_IS_A_VIOLATION_OF_LAW",
        "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_POINT",
        "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_PROTOCOL",
        "A_K_A",
        "BROAD",
        "CAUSES",
        "CHARTS",
        "CHECKING_FOR_UPDATES__PLEASE_WAIT",
        "CHECK_FOR_UPDATES",
        "CHECK_OUT_OTHER_GREAT_ACUPUNCTURE_PRODUCTS",
        "CLOSE",
        "COMPLICATIONS",
        "COVERED_SURFACE_POINT",
        "DESCRIPTION",
        "DOWNLOAD_AND_INSTALL_NOW",
        "EDIT",
        "ELECTRICAL_BR_FREQUENCIES",
        "EMOTIONS",
        "ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE",
        "EULA",
        "EVERYTHING",
        "FILE",
        "FOCUSED",
        "HIDDEN_SURFACE_POINT",
        "IMAGE_ONLY",
        "INCLUDED_POINTS",
        "INFORMATION",
        "INTERACTIVE",
        "ITEMS",
        "KEEP_THIS_POINT",
        "KEEP_THIS_PROTOCOL",
        "LASER_BR_FREQUENCIES",
        "LEARN_MORE",
        "LIBRARY",
        "LICENSE_AGREEMENT",
        "MODIFIED",
        "NEW_POINT",
        "NEW_PROTOCOL",
        "NOTES",
        "OWNERSHIP_NOTICE",
        "PERMANENTLY_DELETE_THIS_POINT",
        "PERMANENTLY_DELETE_THIS_PROTOCOL",
        "POINTS",
        "POINT_AKA",
        "POINT_DESCRIPTION",
        "POINT_DESCRIPTIONS",
        "POINT_EMOTIONS",
        "POINT_INFORMATION",
        "POINT_NAME",
        "POINT_TCM",
        "POINT_TYPE",
        "POSTERIOR",
        "PRINT",
        "PROTOCOLS",
        "PROTOCOL_INFORMATION",
        "PROTOCOL_NAME",
        "QUIT",
        "RAISED_OR_DEEP_SURFACE_POINT",
        "REMIND_ME_LATER",
        "REMOVE_ITEM_FROM_PROTOCOL",
        "SEARCH_DOT_DOT_DOT",
        "SEE_ALSO_ANTERIOR_VIEW",
        "SEE_ALSO_POSTERIOR_VIEW",
        "SELECT_LANGUAGE",
        "SORRY_MISSING_APPLICATION_COMPONENTS",
        "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT",
        "SORRY_YOU_NEED_TO_ADD_POINTS_TO_SAVE",
        "SORRY__IT_APPEARS_THAT_THERE_IS_A_PROBLEM_CREATING_YOUR_NOTES_DATABASE_PLEASE_",
        "SORRY__THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_NOTES_DATABASE__PLEASE_CONTACT_",
        "SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_IMAGES_DATABASE",
        "SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_INTERNET_TO_CHECK_FOR_AN_UPDATE__P",
        "SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_TEXT_DATABASE",
        "SORRY__THERE_WAS_AN_ERROR_OPENING_YOUR_PREFERENCES_FILE",
        "TCM",
        "THERE_IS_A_NEWER_VERSION_OF_VINTORAL_AVAILABLE",
        "THE_NEW_FREE_UPDATE_IS_VERSION",
        "THIS_CANNOT_BE_UNDONE",
        "TREATMENT",
        "TREATMENT_BR_COLORS",
        "VERSION",
        "VIEW_REFERENCES_AND_SOURCES",
        "VINTORAL_WEBSITE",
        "WHAT_WOULD_YOU_LIKE_TO_PRINT",
        "WORD_OR",
        "WOULD_YOU_LIKE_TO_INSTALL_IT_NOW",
        "WOULD_YOU_LIKE_TO_LEARN_ABOUT_IT_NOW",
        "YOU_ARE_CURRENTLY_USING_VERSION",
        "YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL",
        "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME",
    };
    for (const char *key : keys) {
        for (const QString &language : languages()) {
            // Asks only whether the key is present; the test of the translations checks that its
            // text is not empty. The expectation is not fatal, so one run reports all the gaps.
            EXPECT_TRUE(languageFile().value(language).contains(QString::fromLatin1(key)))
                << key << " missing in " << language.toStdString() << ": add it to " << Table;
        }
    }
}

// Needs no upkeep when a call with a new key is added to the sources: the scan finds the key, and
// the failure message names the file that uses it.
TEST_F(LanguageFileTest, HoldsEveryKeyTheSourcesPassToTranslate)
{
    const std::map<QString, QString> keys = keysInSources(QStringLiteral(VINTORAL_SOURCE_DIR "/src"));
    // Without any keys the loop would check nothing and pass, for instance when the source folder
    // is not where it is expected.
    ASSERT_FALSE(keys.empty()) << "no calls of Strings::translate found";
    for (const auto &[key, file] : keys) {
        for (const QString &language : languages())
            EXPECT_TRUE(languageFile().value(language).contains(key))
                << key.toStdString() << " (used in " << file.toStdString() << ") has no " << language.toStdString()
                << " text: add it to " << Table << " in all five languages";
    }
}

// Uses no fixture, so it runs even when the language file was not generated.
TEST(SourceKeyScan, FindsLiteralAndTabledKeysOnly)
{
    QTemporaryDir dir;
    // A fatal assertion leaves only the function it stands in, here the lambda, and requires that
    // function to return nothing. The file is closed when the lambda ends, so its text is complete
    // before the scan reads it.
    auto write = [&](const char *name, const char *text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Both calls have literal keys, so the file does not count as computed and its other capital
    // literal is ignored. The painter's call does not match because it lacks the Strings:: prefix.
    write("a.cpp", "x = Strings::translate(QStringLiteral(\"FIRST_KEY\"));\n"
                   "y = Strings::translate(\"SECOND\");\n"
                   "painter.translate(1, 2); z = \"NOT_A_KEY_HERE\";\n");
    // The wrapper here holds a variable instead of a literal, which makes the call computed. The
    // two entries of the table are then taken as keys.
    write("b.cpp", "const char *keys[] = {\"FILE\", \"EDIT\"};\n"
                   "for (auto k : keys) m->setTitle(Strings::translate(QString::fromLatin1(k)));\n");
    // Covers what the other two files do not: a header, another wrapper and the second function
    // name.
    write("c.h", "auto t = Strings::translate(QLatin1String(\"THIRD_KEY\"));\n"
                 "auto u = Strings::langText(\"FOURTH_KEY\");\n");
    const std::map<QString, QString> keys = keysInSources(dir.path());
    QStringList found;
    // The map hands out its keys in sorted order, so the expected list has to be alphabetical.
    for (const auto &[key, file] : keys)
        found << key;
    EXPECT_EQ(found,
              (QStringList{QStringLiteral("EDIT"), QStringLiteral("FILE"), QStringLiteral("FIRST_KEY"),
                           QStringLiteral("FOURTH_KEY"), QStringLiteral("SECOND"), QStringLiteral("THIRD_KEY")}));
}

} // namespace

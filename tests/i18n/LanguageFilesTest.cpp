/*
 * Checks how the program's texts and the chosen language are read from and written to disk.
 * lang.dat in the resources folder fills the text tables, while currlang.dat names the current
 * language and is looked for in the per-user folder first, then beside the program.
 * loadLangFilesFromDisk reads both and returns the language, with English as the fallback.
 * Damaged, oversized or missing files must still end in a usable language. Apart from the check of
 * the generated lang.dat, the tests work in temporary folders.
 */
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace {

const QString English = QStringLiteral("English");

// lang.dat as the content generator writes it: Base64 of the XML in 76-character lines.
QByteArray languageFileFrom(const QByteArray &xml)
{
    const QByteArray base64 = xml.toBase64();
    QByteArray lines;
    // The last piece may be shorter but also gets its CR LF: 100 characters become lines of 76 and
    // 24. Empty input gives an empty file.
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += base64.mid(at, 76) + "\r\n";
    return lines;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failed assertion leaves only this helper, so the calling test goes on. The file is closed,
    // and so flushed, when the function returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `inner` inside `depth` levels of elements.
QByteArray nested(qsizetype depth, const QByteArray &inner)
{
    return QByteArray("<d>").repeated(depth) + inner + QByteArray("</d>").repeated(depth);
}

// currlang.dat's form of an XML text.
QByteArray currentLanguageFileFrom(const QByteArray &xml)
{
    // The leading 0 stands outside the hex pairs, so the length is always odd. The CR LF pairs
    // between the Base64 lines are turned into hex as well.
    return QByteArray("0") + languageFileFrom(xml).toHex().toUpper();
}

// A language file whose one key sits inside `depth` - 3 further levels, so the
// deepest element is `depth` levels down.
QByteArray languageDocumentNested(qsizetype depth)
{
    // L, English and PRINT are the first three levels: a depth of 3 adds nothing, and 33 puts 30
    // elements inside PRINT.
    return "<?xml version=\"1.0\"?><L><English><PRINT>" + nested(depth - 3, "Print") + "</PRINT></English></L>";
}

// A resources folder, a per-user folder (not yet created) and the program's
// own folder, all temporary; diagnostic lines are collected; the tables and
// language source are reset afterwards.
class LanguageFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders_.resources = dir_.path() + QStringLiteral("/Resources");
        folders_.user = dir_.path() + QStringLiteral("/appdata/Vintoral 3D");
        folders_.besideApplication = dir_.path() + QStringLiteral("/bin");
        QDir().mkpath(folders_.resources);
        QDir().mkpath(folders_.besideApplication);
        // The previous sink is kept so that TearDown can put it back.
        previousSink_ = Log::setSink([this](const QString &line) { log_ << line; });
    }

    void TearDown() override
    {
        // The sink holds a pointer to this fixture and must be gone before the fixture is
        // destroyed. Tables and language source are global, so leftovers would reach later tests.
        Log::setSink(previousSink_);
        Strings::setTables({});
        Strings::setLanguageSource({});
    }

    void writeLanguageFile(const QByteArray &xml)
    {
        writeFile(folders_.resources + QStringLiteral("/lang.dat"), languageFileFrom(xml));
    }

    QString userFile() const { return folders_.user + QStringLiteral("/currlang.dat"); }
    QString besideFile() const { return folders_.besideApplication + QStringLiteral("/currlang.dat"); }

    // Removes its folder and all content when the fixture object is destroyed. Each test gets a
    // new object, so no files pass from one to the next.
    QTemporaryDir dir_;
    Strings::LanguageFileFolders folders_;
    QStringList log_;
    Log::Sink previousSink_;
};

TEST_F(LanguageFilesTest, LanguageFileWithDeclarationFillsAllFiveTables)
{
    // The raw text starts right after the opening bracket, because an XML declaration is only
    // allowed at the very beginning of a document.
    writeLanguageFile(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- texts of the program -->
<Languages>
  <English><SEARCH_DOT_DOT_DOT>Search...</SEARCH_DOT_DOT_DOT><EMPTY/><TWICE>first</TWICE><TWICE>second</TWICE>
    <MULTI>line one
line two</MULTI><AMP>Notes &amp; more</AMP></English>
  <Español><SEARCH_DOT_DOT_DOT>Buscar...</SEARCH_DOT_DOT_DOT></Español>
  <Deutsch><SEARCH_DOT_DOT_DOT>Suchen...</SEARCH_DOT_DOT_DOT></Deutsch>
  <Français><SEARCH_DOT_DOT_DOT>Rechercher...</SEARCH_DOT_DOT_DOT></Français>
  <Português><SEARCH_DOT_DOT_DOT>Pesquisar...</SEARCH_DOT_DOT_DOT></Português>
  <Klingon><SEARCH_DOT_DOT_DOT>nej</SEARCH_DOT_DOT_DOT></Klingon>
</Languages>
)");
    // Starts out filled, so the check below proves that a successful load clears it.
    std::optional<Strings::LanguageFileFault> fault = Strings::LanguageFileFault{};
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_, &fault), English);
    EXPECT_FALSE(fault) << "a file that was read is no fault";

    const auto &tables = Strings::tables();
    // The five known languages have tables; the sixth element, Klingon, is dropped.
    EXPECT_EQ(tables.size(), 5);
    const QString searches[] = {"Search...", "Buscar...", "Suchen...", "Rechercher...", "Pesquisar..."};
    // The expected texts stand in the order of languageNames(), starting with English.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("SEARCH_DOT_DOT_DOT"), Strings::languageNames()[i]),
                  searches[i]);
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("EMPTY"), English), QString());
    // When a key occurs twice, the later text wins.
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("TWICE"), English), QStringLiteral("second"));
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("MULTI"), English), QStringLiteral("line one\nline two"));
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("AMP"), English), QStringLiteral("Notes & more"));
    EXPECT_FALSE(tables.contains(QStringLiteral("Klingon")));
}

TEST_F(LanguageFilesTest, LanguageWithoutElementFallsBackToEnglish)
{
    writeLanguageFile("<?xml version=\"1.0\"?><L><English><PRINT>Print</PRINT></English></L>");
    Strings::loadLangFilesFromDisk(folders_);
    // translate asks this source for the current language. Deutsch has a table, but it is empty,
    // so the English text is used.
    Strings::setLanguageSource([] { return QStringLiteral("Deutsch"); });
    EXPECT_TRUE(Strings::tables().value(QStringLiteral("Deutsch")).isEmpty());
    EXPECT_EQ(Strings::translate(QStringLiteral("PRINT")), QStringLiteral("Print"));
}

TEST_F(LanguageFilesTest, MalformedOrMissingLanguageFileLeavesKeysAndGoesOn)
{
    // The last two cases lie just past the bounds: 33 levels where 32 are allowed, and a valid
    // document followed by a full 16 MB of line breaks, which is too large by the document's own
    // length.
    const struct
    {
        const char *what;
        std::optional<QByteArray> content;
        QString cause; // the system's reason, when the file could not be read at all
    } cases[] = {
        {"missing", std::nullopt, qt_error_string(ENOENT)},
        {"not Base64 of XML", QByteArray("this is not a language file at all"), {}},
        {"XML cut short", languageFileFrom("<?xml version=\"1.0\"?><L><English><PRINT>Pri"), {}},
        {"empty", QByteArray(), {}},
        // Beyond anything a real file reaches: read no further than the bound.
        {"nested 100,000 levels deep", languageFileFrom(languageDocumentNested(100000)), {}},
        {"nested 33 levels deep", languageFileFrom(languageDocumentNested(33)), {}},
        {"larger than 16 MB", languageFileFrom(languageDocumentNested(3)) + QByteArray(16 * 1024 * 1024, '\n'), {}},
    };
    for (const auto &c : cases) {
        // Without this, the "missing" case could find a file that was already there.
        QFile::remove(folders_.resources + QStringLiteral("/lang.dat"));
        if (c.content)
            writeFile(folders_.resources + QStringLiteral("/lang.dat"), *c.content);
        // The stale text shows whether a failed load replaces the tables. If they were kept,
        // translate would return "stale" and not the key.
        Strings::setTables({{English, {{"PRINT", "stale"}}}});
        log_.clear();

        std::optional<Strings::LanguageFileFault> fault;
        EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_, &fault), English) << c.what;
        ASSERT_TRUE(fault) << c.what << ": told to the caller";
        EXPECT_EQ(fault->file, folders_.resources + QStringLiteral("/lang.dat")) << c.what;
        EXPECT_EQ(fault->cause, c.cause) << c.what;
        EXPECT_EQ(Strings::translate(QStringLiteral("PRINT")), QStringLiteral("PRINT")) << c.what;
        // Even after a failure there is a table for each language, so lookups go on working.
        EXPECT_EQ(Strings::tables().size(), 5) << c.what;
        EXPECT_FALSE(log_.isEmpty()) << c.what;
    }
}

TEST_F(LanguageFilesTest, FilesWithinTheBoundsAreReadWhole)
{
    // Key texts inside formatting down to the deepest level allowed, and a file
    // padded with line breaks up to the size allowed.
    QByteArray content = languageFileFrom(languageDocumentNested(32));
    // Fills the file to exactly 16 MB, the largest size still read.
    content += QByteArray(16 * 1024 * 1024 - content.size(), '\n');
    writeFile(folders_.resources + QStringLiteral("/lang.dat"), content);
    // Base and the 31 levels inside it make 32, the deepest nesting allowed.
    QByteArray current = currentLanguageFileFrom("<Base>" + nested(31, "Deutsch") + "</Base>");
    // Each 0D0A is four characters, a CR LF in hex, so the pairs stay aligned. The division rounds
    // down and the file ends just under 64 kB, never above it.
    current += QByteArray("0D0A").repeated((64 * 1024 - current.size()) / 4);
    QDir().mkpath(folders_.user);
    writeFile(userFile(), current);

    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), QStringLiteral("Deutsch"));
    EXPECT_EQ(Strings::getLocalizedValue(QStringLiteral("PRINT"), English), QStringLiteral("Print"));
}

TEST_F(LanguageFilesTest, LanguageFilesThatAreNoPlainFilesAreNotRead)
{
    // A pipe would block the first read until someone writes into it.
    QDir().mkpath(folders_.user);
    // Mode 0600 lets the owner read the pipe, so missing rights can't be the reason why it is left
    // alone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(userFile()).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folders_.resources + QStringLiteral("/lang.dat")).constData(), 0600), 0);
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), English);
    EXPECT_EQ(Strings::tables().size(), 5);
    EXPECT_EQ(Strings::translate(QStringLiteral("PRINT")), QStringLiteral("PRINT"));
}

TEST_F(LanguageFilesTest, EnglishCurrentLanguageFileHasTheExactContent)
{
    // "0" + hex of the Base64 (76-character lines, CR LF) of the one-element document.
    const QByteArray expected =
        "05044393462577767646D567963326C76626A30694D5334774969426C626D4E765A476C755A7A3069565652474C546769507A344"
        "B50454A686332552B5257356E62476C7A61447776516D467A0D0A5A54343D";
    // Compared byte for byte: the digits are upper case and, unlike in languageFileFrom, no 0D0A
    // follows the last line. The reader accepts both forms.
    EXPECT_EQ(Strings::createObfuscatedXMLDoc(English), expected);
    EXPECT_EQ(Strings::readObfuscatedXML(expected),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base>English</Base>"));
}

TEST_F(LanguageFilesTest, CurrentLanguageFileRoundTripsForEveryLanguage)
{
    const QRegularExpression hexOnly(QStringLiteral("^0[0-9A-F]*$"));
    for (const QString &name : Strings::languageNames()) {
        // The first round also shows that saving creates the per-user folder, since nothing has
        // made it yet.
        ASSERT_TRUE(Strings::saveLangToDisk(name, folders_.user)) << name.toStdString();
        const QByteArray written = readFile(userFile());
        EXPECT_EQ(written, Strings::createObfuscatedXMLDoc(name));
        EXPECT_TRUE(hexOnly.match(QString::fromLatin1(written)).hasMatch()) << written.constData();
        // One leading 0 plus two digits for each byte gives an odd length.
        EXPECT_EQ(written.size() % 2, 1);

        const std::optional<QString> read = Strings::parseLangFromDiskXML(Strings::readObfuscatedXML(written));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, name);
        EXPECT_EQ(Strings::createObfuscatedXMLDoc(*read), written) << "not byte for byte: " << name.toStdString();
        EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), name);
    }
}

TEST_F(LanguageFilesTest, DecodingToleratesLowerCaseAndAnOddLastDigit)
{
    QByteArray content = Strings::createObfuscatedXMLDoc(QStringLiteral("Français")).toLower();
    EXPECT_EQ(Strings::parseLangFromDiskXML(Strings::readObfuscatedXML(content)), QStringLiteral("Français"));
    // A single digit left at the end is read alone (here a control character the Base64 decoder skips).
    EXPECT_EQ(Strings::readObfuscatedXML("0504439343"), QStringLiteral("<?x"));
    // The leading 0 and four whole pairs. The call above has one more digit, and the result is the
    // same.
    EXPECT_EQ(Strings::readObfuscatedXML("050443934"), QStringLiteral("<?x"));
    // Digits that aren't hex give an empty text and no error.
    EXPECT_TRUE(Strings::readObfuscatedXML("0ZZ").isEmpty());
}

TEST_F(LanguageFilesTest, FirstStartWritesEnglishIntoNewUserFolder)
{
    // Must hold before the load, or the test wouldn't show that the folder is created.
    ASSERT_FALSE(QFileInfo::exists(folders_.user));
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), English);
    // Loading alone writes this file; saveLangToDisk isn't called here.
    EXPECT_EQ(readFile(userFile()), Strings::createObfuscatedXMLDoc(English));
}

TEST_F(LanguageFilesTest, FileBesideProgramIsUsedOnlyWhileUserFileIsMissing)
{
    const QByteArray shipped = Strings::createObfuscatedXMLDoc(QStringLiteral("Português"));
    writeFile(besideFile(), shipped);

    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), QStringLiteral("Português"));
    // The file beside the program is copied unchanged, so the next start finds the per-user one.
    EXPECT_EQ(readFile(userFile()), shipped);
    EXPECT_EQ(readFile(besideFile()), shipped); // left in place, unchanged

    // From now on the per-user file decides.
    writeFile(besideFile(), Strings::createObfuscatedXMLDoc(QStringLiteral("Deutsch")));
    // The new Deutsch file beside the program has no effect, because a per-user file now exists.
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), QStringLiteral("Português"));
    ASSERT_TRUE(Strings::saveLangToDisk(QStringLiteral("Español"), folders_.user));
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), QStringLiteral("Español"));
}

TEST_F(LanguageFilesTest, MalformedCurrentLanguageFilesGiveEnglish)
{
    // A damaged file beside the program: the user gets English and a per-user file.
    writeFile(besideFile(), "0NOTHEX");
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), English);
    // With no per-user file yet, the fallback is written out. The damaged per-user files below are
    // treated differently and aren't overwritten.
    EXPECT_EQ(readFile(userFile()), Strings::createObfuscatedXMLDoc(English));

    // A damaged per-user file, in several ways: English, a log line, the file left as it is.
    const QByteArray damaged[] = {
        QByteArray(),
        QByteArray("0"),
        QByteArray("0GG"),
        QByteArray("0") + QByteArray("not xml").toBase64().toHex().toUpper(),
        QByteArray("0") + QByteArray("<Base></Base>").toBase64().toHex().toUpper(),
        // Beyond any real file: 1.9 MB nested 100,000 levels, nested 33 levels,
        // a good file padded to over 64 kB.
        currentLanguageFileFrom("<Base>" + nested(100000, "Deutsch") + "</Base>"),
        currentLanguageFileFrom("<Base>" + nested(32, "Deutsch") + "</Base>"),
        Strings::createObfuscatedXMLDoc(QStringLiteral("Deutsch")) + QByteArray("0D0A").repeated(16 * 1024),
    };
    // Two entries lie just past the bounds: 32 levels inside Base make 33, and the padding of 16 *
    // 1024 times four characters is 64 kB by itself, before the document is counted.
    for (const QByteArray &content : damaged) {
        writeFile(userFile(), content);
        // Emptied each time, so that the line found afterwards belongs to this content.
        log_.clear();
        EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), English) << content.left(80).constData();
        EXPECT_FALSE(log_.isEmpty());
        EXPECT_EQ(readFile(userFile()), content);
    }
}

TEST_F(LanguageFilesTest, UnwritableUserFolderStillGivesALanguage)
{
    // The per-user folder's place is taken by a file: nothing can be written there.
    QDir().mkpath(dir_.path() + QStringLiteral("/appdata"));
    writeFile(folders_.user, "a file, not a folder");
    writeFile(besideFile(), Strings::createObfuscatedXMLDoc(QStringLiteral("Deutsch")));

    // The language comes from the file beside the program, even though it can't be copied into the
    // per-user folder.
    EXPECT_EQ(Strings::loadLangFilesFromDisk(folders_), QStringLiteral("Deutsch"));
    // Saving reports the failure through its result.
    EXPECT_FALSE(Strings::saveLangToDisk(QStringLiteral("Español"), folders_.user));
    EXPECT_FALSE(log_.isEmpty());
}

TEST_F(LanguageFilesTest, GeneratedLanguageFileHasEveryLanguage)
{
#ifdef VINTORAL_RESOURCES_DIR
    // The macro has to be a string literal, since it is joined to the file name at compile time.
    const QString generated = QStringLiteral(VINTORAL_RESOURCES_DIR "/lang.dat");
    if (!QFileInfo::exists(generated))
        GTEST_SKIP() << "no generated content in this build";
    QHash<QString, Strings::Dictionary> tables;
    // Each language starts with an empty table, so one that the file doesn't fill shows up in the
    // checks below.
    for (const QString &name : Strings::languageNames())
        tables.insert(name, {});
    QString error;
    ASSERT_TRUE(Strings::parseLanguageFile(readFile(generated), tables, &error)) << error.toStdString();
    for (const QString &name : Strings::languageNames()) {
        EXPECT_FALSE(tables.value(name).isEmpty()) << name.toStdString();
        EXPECT_TRUE(tables.value(name).contains(QStringLiteral("SEARCH_DOT_DOT_DOT"))) << name.toStdString();
    }
#else
    // Without the macro no folder is known, so the test is skipped and doesn't fail.
    GTEST_SKIP();
#endif
}

} // namespace

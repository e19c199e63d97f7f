/*
 * Pins down the small text file that hands one point or protocol to the 3D viewer, and the way it
 * is written to disk. The first group of tests checks the text: its fixed lines, the language
 * code, and an item line that must survive line breaks, quotes and commas in a name. A small CSV
 * reader in this code reads that line back independently of the writer. The second group works in
 * a temporary folder and checks that writing replaces whatever file or link has the name, gives
 * the file private permissions and reports failures.
 */
#include "viewer3d/ExchangeFile.h"

#include "TestFiles.h"

#include "content/ListItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

using ExchangeFile::Item;
using ExchangeFile::ItemKind;

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(VINTORAL_SOURCE_DIR "/tests/viewer3d/golden/") + QString::fromLatin1(name));
    // A missing golden file gives this text instead of empty bytes, so the failed comparison shows
    // the reason.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

// ---- the text ----

TEST(ExchangeText, PointAndProtocolByteForByte)
{
    EXPECT_EQ(ExchangeFile::text({ItemKind::Point, 42, QStringLiteral("  Shen Men \t")}, QStringLiteral("English")),
              golden("point-en.csv"));
    // A comma in a name stays as it is between the field's quotes; a double quote is doubled.
    EXPECT_EQ(ExchangeFile::text({ItemKind::Protocol, 7, QStringLiteral(" Insônia, \"sono profundo\"")},
                                 QStringLiteral("Português")),
              golden("protocol-bp.csv"));
}

TEST(ExchangeText, EighteenLinesEachEndingInALineFeed)
{
    const QByteArray text = ExchangeFile::text({ItemKind::Point, 1, QStringLiteral("A")}, QStringLiteral("English"));
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_FALSE(text.contains('\r'));
    EXPECT_TRUE(text.endsWith('\n'));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), ExchangeFile::LineCount + 1); // the part after the last line feed is empty
    // Sixteen comment lines come first, then the language code at index 16 and the item at index
    // 17, which makes the eighteen lines.
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(lines[i].startsWith('#')) << i;
        EXPECT_FALSE(lines[i].endsWith(' ')) << i;
    }
}

TEST(ExchangeText, LanguageCodes)
{
    // Letter case does not matter, not even for the accented capital. A missing accent, a leading
    // space, an unknown language and an empty one all fall back to EN.
    const struct
    {
        const char *language;
        const char *code;
    } cases[] = {
        {"English", "EN"}, {"Français", "FR"},  {"Deutsch", "DE"},   {"Português", "BP"},
        {"Español", "ES"}, {"deutsch", "DE"},   {"PORTUGUÊS", "BP"}, {"", "EN"},
        {"Klingon", "EN"}, {"Portugues", "EN"}, {" Deutsch", "EN"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ExchangeFile::languageCode(QString::fromUtf8(c.language)), QLatin1String(c.code)) << c.language;
        const QByteArray text =
            ExchangeFile::text({ItemKind::Point, 1, QStringLiteral("A")}, QString::fromUtf8(c.language));
        EXPECT_EQ(text.split('\n').at(16), QByteArray(c.code)) << c.language;
    }
}

TEST(ExchangeText, ANameStaysOnOneLine)
{
    // Each line break becomes one space, with a carriage return and line feed counting as a single
    // break, and the ends are trimmed afterwards. So "Upper\n\nLower" keeps two spaces, while "\n
    // Upper \n" is just "Upper". The last case shows that percent signs and a written-out
    // backslash-n are left alone.
    const struct
    {
        const char16_t *name;
        const char16_t *written;
    } cases[] = {
        {u"Upper\nLower", u"Upper Lower"}, {u"Upper\r\nLower", u"Upper Lower"},
        {u"Upper\rLower", u"Upper Lower"}, {u"Upper\u2028Lower\u2029End", u"Upper Lower End"},
        {u"\n Upper \n", u"Upper"},        {u"Upper\n\nLower", u"Upper  Lower"},
        {u"100% %1 \\n", u"100% %1 \\n"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        const QByteArray text = ExchangeFile::text({ItemKind::Protocol, 5, name}, QStringLiteral("Español"));
        const QList<QByteArray> lines = text.split('\n');
        ASSERT_EQ(lines.size(), ExchangeFile::LineCount + 1) << name.toStdString();
        // The name goes in through a single arg call, which does not look for markers in the text
        // it inserts, so the "%1" within the last name stays.
        EXPECT_EQ(QString::fromUtf8(lines[17]),
                  QStringLiteral("\"protocol\",\"5\",\"%1\",\"0\"").arg(QString::fromUtf16(c.written)))
            << name.toStdString();
    }
}

// The fields of one CSV line (quoted fields with doubled quotes inside, as
// spreadsheet programs and CSV libraries read them); no value when the line
// is not well formed.
std::optional<QStringList> csvFields(const QString &line)
{
    QStringList fields;
    qsizetype i = 0;
    while (true) {
        QString field;
        // Quoting counts only at the very start of a field; in an unquoted field a quote is an
        // ordinary character.
        if (i < line.size() && line[i] == u'"') {
            ++i;
            while (true) {
                if (i >= line.size())
                    return std::nullopt; // the quote never closed
                if (line[i] == u'"') {
                    // A doubled quote stands for one quote and the field goes on, so "a""b" reads
                    // as a"b. A single one closes the field.
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            while (i < line.size() && line[i] != u',')
                field += line[i++];
        }
        fields.append(field);
        // The end of the line is accepted only straight after a field. A trailing comma therefore
        // starts one more, empty field: a, gives two fields, and an empty line gives one.
        if (i == line.size())
            return fields;
        if (line[i] != u',')
            return std::nullopt; // text after a closing quote
        ++i;
    }
}

TEST(ExchangeText, ANameWithQuotesAndCommasReadsBackAsOneField)
{
    // Some of these names contain the very sequence that separates two fields. Written without
    // doubling, a","b would split in two and the line would read back as five fields instead of
    // four.
    const char16_t *names[] = {
        u"Say \"ah\"", u"\"", u"\"\"", u"a\",\"b", u"\",\"0\",\"1", u"Point \"Zero\", left, upper", u"end\"",
    };
    for (const char16_t *raw : names) {
        const QString name = QString::fromUtf16(raw);
        const QString line = ExchangeFile::itemLine({ItemKind::Point, 9, name});
        const std::optional<QStringList> fields = csvFields(line);
        ASSERT_TRUE(fields) << line.toStdString();
        EXPECT_EQ(*fields, (QStringList{QStringLiteral("point"), QStringLiteral("9"), name, QStringLiteral("0")}))
            << line.toStdString();
    }
}

TEST(ExchangeText, OnlyPointsAndProtocolsHaveALine)
{
    // The section titles are passed in, so an item is recognised by its title in the current
    // language. Spanish titles show that no fixed English word is compared, and "PUNTOS" that
    // letter case is ignored.
    const QString points = QStringLiteral("Puntos"), protocols = QStringLiteral("Protocolos");
    const struct
    {
        const char *type;
        std::optional<ItemKind> kind;
    } cases[] = {
        {"Puntos", ItemKind::Point}, {"PUNTOS", ItemKind::Point},   {"Protocolos", ItemKind::Protocol},
        {"Cartas", std::nullopt},    {"Interactivo", std::nullopt}, {"Header", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        ListItem item;
        item.ItemType = QString::fromLatin1(c.type);
        item.ID = 42;
        item.Name = QStringLiteral(" Name ");
        const std::optional<Item> entry = ExchangeFile::itemFor(item, points, protocols);
        // Stops the test when only one side has a value, so the expected kind can be read without
        // a further check once there is an entry.
        ASSERT_EQ(entry.has_value(), c.kind.has_value()) << c.type;
        if (entry) {
            EXPECT_EQ(entry->kind, *c.kind);
            EXPECT_EQ(entry->id, 42);
        }
    }
}

// ---- writing ----

class ExchangeWrite : public ::testing::Test
{
protected:
    QString exchangePath() const { return dir.filePath(QString::fromLatin1(ExchangeFile::FileName)); }
    QTemporaryDir dir;
};

TEST_F(ExchangeWrite, ReplacesAnOldFileWithAPrivateOne)
{
    // The old content is far longer than the nine new bytes, so anything short of a full
    // replacement would leave some of it behind.
    ASSERT_TRUE(writeFile(exchangePath(), QByteArray(5000, 'x')));
    QString error;
    const std::optional<QString> path = ExchangeFile::write(dir.path(), "new text\n", &error);
    ASSERT_TRUE(path) << error.toStdString();
    EXPECT_EQ(*path, exchangePath());
    EXPECT_EQ(readFile(*path), QByteArray("new text\n")) << "replaced, not appended to or overwritten in part";
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(*path).constData(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ExchangeWrite, ALinkPlantedAtTheNameIsNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeFile(victim, "precious"));
    ASSERT_TRUE(QFile::link(victim, exchangePath()));

    // The error argument may be left out.
    ASSERT_TRUE(ExchangeFile::write(dir.path(), "exchange\n"));
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
    const QFileInfo written(exchangePath());
    // The link itself has gone and a regular file has its name, while the former target keeps its
    // content.
    EXPECT_FALSE(written.isSymLink());
    EXPECT_EQ(readFile(exchangePath()), QByteArray("exchange\n"));

    // A dangling link would have made a create through it put the file elsewhere.
    QFile::remove(exchangePath());
    const QString nowhere = elsewhere.filePath(QStringLiteral("created-through-link"));
    ASSERT_TRUE(QFile::link(nowhere, exchangePath()));
    ASSERT_TRUE(ExchangeFile::write(dir.path(), "exchange\n"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(ExchangeWrite, FailuresAreReportedAndLeaveNoFile)
{
    QString error;
    // The folder must already exist; write does not create it.
    EXPECT_FALSE(ExchangeFile::write(dir.filePath(QStringLiteral("missing")), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    // Something that cannot be removed stands under the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(ExchangeFile::FileName)));
    // The file inside keeps the folder from being removed as an empty one would be.
    ASSERT_TRUE(writeFile(exchangePath() + QStringLiteral("/inside"), "kept"));
    // Cleared so that the next check sees the message of the second failure and not what is left
    // of the first.
    error.clear();
    EXPECT_FALSE(ExchangeFile::write(dir.path(), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(exchangePath() + QStringLiteral("/inside")), QByteArray("kept"));
}

} // namespace

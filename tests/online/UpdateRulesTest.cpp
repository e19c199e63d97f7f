/*
 * Pins down the text and number rules behind an update check and an advertisement service, with no
 * network involved: server replies are string literals, and the one outside resource is a
 * temporary folder for the digest test. Most tests walk a table of inputs and expected results,
 * using EXPECT so that one failing row does not hide the rest. ASSERT guards the places where
 * later lines depend on a parsed result being there. The update half runs from reply to installer
 * name, saved record, file digest and progress text; the advertisement half runs from request and
 * reply to window layout.
 */
#include "online/UpdateRules.h"
#include "online/AdvertRules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using UpdateRules::UpdateReply;

TEST(UpdateRules, RepliesOfTheUpdateCheck)
{
    const struct
    {
        const char *content;
        UpdateReply::Kind kind;
    } cases[] = {
        {"N/A", UpdateReply::Kind::NothingNewer},
        {"n/a", UpdateReply::Kind::NothingNewer},
        {"No Connection", UpdateReply::Kind::NothingNewer},
        {"NO CONNECTION", UpdateReply::Kind::NothingNewer},
        {"N/A\n", UpdateReply::Kind::Unusable},
        {"", UpdateReply::Kind::Unusable},
        {"<html>500</html>", UpdateReply::Kind::Unusable},
        {"https://example.org/|3.1.0|a|b|https://example.org/s.dmg|0123|FREE", UpdateReply::Kind::Unusable},
        {"http://example.org/|3.1.0", UpdateReply::Kind::NewVersion},
        {"HTTP://example.org/|3.1.0|a|b|c|d|FREE", UpdateReply::Kind::NewVersion},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateRules::parseUpdateReply(QString::fromUtf8(c.content)).kind, c.kind) << c.content;

    const UpdateReply seven = UpdateRules::parseUpdateReply(
        QStringLiteral("http://example.org/new|3.1.0|x|y|http://dl.example.org/Setup.dmg|ABCDEF|free"));
    // Stops the test here if the split went wrong, since the accessors below answer by position:
    // first, second, fifth, sixth and seventh field.
    ASSERT_EQ(seven.fields.size(), 7);
    EXPECT_EQ(seven.infoPage(), QStringLiteral("http://example.org/new"));
    EXPECT_EQ(seven.newVersion(), QStringLiteral("3.1.0"));
    EXPECT_EQ(seven.installerAddress(), QStringLiteral("http://dl.example.org/Setup.dmg"));
    EXPECT_EQ(seven.expectedMD5(), QStringLiteral("ABCDEF"));
    EXPECT_TRUE(seven.isFree());

    // The wrong number of fields: all empty but the version, "Unknown"; not free.
    const UpdateReply two = UpdateRules::parseUpdateReply(QStringLiteral("http://example.org/new|3.1.0"));
    // Even the address and "3.1.0" that did arrive are discarded, though the kind is still
    // NewVersion. The extra parentheses keep the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ(two.fields, (QStringList{QString(), QStringLiteral("Unknown"), QString(), QString(), QString(), QString(),
                                       QString()}));
    EXPECT_FALSE(two.isFree());
}

// An accepted name is the version, a dot and the last path segment of the address after
// percent-decoding, without the query: "Vintoral%203D.dmg?key=1" gives "3.1.0.Vintoral 3D.dmg".
// The version must be exactly three dotted numbers, so "3.1" and "3.1.0/.." are refused. So are an
// empty segment, one starting with a dot, and an address that is not http or https. In the encoded
// rows, "a/%2E%2E%2Fcustom.db" decodes to "a/../custom.db" and leaves "custom.db", while
// "a%2F..%2F.." ends in ".." and is refused.
TEST(UpdateRules, InstallerNamesStayInTheUserFolder)
{
    const struct
    {
        const char *version;
        const char *address;
        const char *name; // nullptr: refused
    } cases[] = {
        {"3.1.0", "http://dl.example.org/files/Setup.dmg", "3.1.0.Setup.dmg"},
        {"3.1.0", "https://dl.example.org/Vintoral%203D.dmg?key=1", "3.1.0.Vintoral 3D.dmg"},
        {"10.0.12", "http://dl.example.org/v.tar.gz", "10.0.12.v.tar.gz"},
        {"../x", "http://dl.example.org/Setup.dmg", nullptr},
        {"custom", "http://dl.example.org/Setup.dmg", nullptr},
        {"3.1", "http://dl.example.org/Setup.dmg", nullptr},
        {"3.1.0/..", "http://dl.example.org/Setup.dmg", nullptr},
        {"3.1.0", "http://dl.example.org/", nullptr},
        // An encoded path still names a plain file of the folder, never the user's database.
        {"3.1.0", "http://dl.example.org/a/%2E%2E%2Fcustom.db", "3.1.0.custom.db"},
        {"3.1.0", "http://dl.example.org/a%2F..%2F..", nullptr},
        {"3.1.0", "http://dl.example.org/..", nullptr},
        {"3.1.0", "http://dl.example.org/.hidden", nullptr},
        {"3.1.0", "file:///etc/passwd", nullptr},
        {"3.1.0", "Setup.dmg", nullptr},
        {"3.1.0", "", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> name =
            UpdateRules::installerFileName(QString::fromUtf8(c.version), QString::fromUtf8(c.address));
        // Refusal has to be checked apart, because a QString made from nullptr is a null string
        // inside a filled optional, which differs from no value. The name is dereferenced in the
        // last message only when the expectation fails, that is, when it holds a value.
        if (c.name)
            EXPECT_EQ(name, std::optional<QString>(QString::fromUtf8(c.name))) << c.version << ' ' << c.address;
        else
            EXPECT_FALSE(name.has_value()) << c.version << ' ' << c.address << " -> " << name->toStdString();
    }
}

// A record is the file name, a colon and 32 hex digits whose case is kept. Parsing also reads the
// version back from the start of the file name.
TEST(UpdateRules, InstallerRecords)
{
    const QString md5 = QStringLiteral("0123456789ABCDEF0123456789abcdef");
    EXPECT_EQ(UpdateRules::recordText(QStringLiteral("3.1.0.Setup.dmg"), md5),
              QStringLiteral("3.1.0.Setup.dmg:0123456789ABCDEF0123456789abcdef"));
    const std::optional<UpdateRules::InstallerRecord> record =
        UpdateRules::parseRecord(UpdateRules::recordText(QStringLiteral("3.1.0.Setup.dmg"), md5));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->fileName, QStringLiteral("3.1.0.Setup.dmg"));
    EXPECT_EQ(record->md5, md5);
    EXPECT_EQ(record->version, (VersionNumber{3, 1, 0}));

    // Each text breaks the format somewhere: empty, no digest, no three-number version in front, a
    // path before the version, a digest that is not hex, or a third part after a second colon.
    for (const QString &foreign :
         {QString(), QStringLiteral("3.1.0.Setup.dmg"), QStringLiteral("Setup.dmg:") + md5,
          QStringLiteral("3.1.Setup:") + md5, QStringLiteral("../3.1.0.x:") + md5,
          QStringLiteral("3.1.0.Setup.dmg:nothex"), QStringLiteral("3.1.0.a:") + md5 + QStringLiteral(":extra"),
          QStringLiteral("custom.db:") + md5})
        EXPECT_FALSE(UpdateRules::parseRecord(foreign).has_value()) << foreign.toStdString();
}

TEST(UpdateRules, DigestsOfFiles)
{
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file has a digest, the well-known MD5 of zero bytes in lower-case hex; a missing
    // file, checked last, has none.
    EXPECT_EQ(UpdateRules::md5OfFile(empty.fileName()),
              std::optional<QString>(QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")));

    // More than one piece of 1,000,000 bytes.
    QFile big(dir.filePath(QStringLiteral("big")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(2500000, 'a'));
    // Closing flushes the buffered bytes; the digest is taken by name through a separate open and
    // could otherwise see a short file.
    big.close();
    EXPECT_EQ(UpdateRules::md5OfFile(big.fileName()),
              std::optional<QString>(QString::fromLatin1(
                  QCryptographicHash::hash(QByteArray(2500000, 'a'), QCryptographicHash::Md5).toHex())));
    EXPECT_FALSE(UpdateRules::md5OfFile(dir.filePath(QStringLiteral("missing"))).has_value());
}

TEST(UpdateRules, ProgressLines)
{
    const struct
    {
        qint64 total;
        qint64 received;
        // In seconds. The time left is elapsed * (total - received) / received: 12 * 7340032 /
        // 3145728 = 28, shown as 0:28, and 999 seconds become 16:39. With nothing received or no
        // time elapsed there is no rate, so that part is dropped. A zero total, or more received
        // than the total, gives megabytes instead of a percentage.
        double elapsed;
        const char *line;
    } cases[] = {
        {10485760, 3145728, 12.0, "Downloading Update: 30%, Time Remaining: 0:28"},
        {10485760, 10485760, 5.0, "Downloading Update: 100%, Time Remaining: 0:00"},
        {3000, 1000, 1.0, "Downloading Update: 33.33%, Time Remaining: 0:02"},
        {1048576000, 1048576, 1.0, "Downloading Update: 0.1%, Time Remaining: 16:39"},
        {10485760, 0, 3.0, "Downloading Update: 0%"},
        {10485760, 5242880, 0.0, "Downloading Update: 50%"},
        {0, 3145728, 12.0, "Downloading Update: 3.0 MB received"},
        {1000, 2000, 1.0, "Downloading Update: 0.0 MB received"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateRules::progressLine(c.total, c.received, c.elapsed), QString::fromUtf8(c.line))
            << c.total << '/' << c.received << " after " << c.elapsed;
    // Negative and oversized counts have no fixed wording here; the line just must not show a
    // division by zero or a minus sign.
    for (qint64 total : {qint64(0), qint64(-5), qint64(100)}) {
        for (qint64 received : {qint64(-1), qint64(0), qint64(50), qint64(150)}) {
            const QString line = UpdateRules::progressLine(total, received, 0.5);
            EXPECT_FALSE(line.contains(QLatin1String("inf")) || line.contains(QLatin1String("nan")) ||
                         line.contains(QLatin1Char('-')))
                << line.toStdString();
        }
    }
}

// ---- the advertisement service ----

TEST(AdvertRules, LanguageCodesAndRequests)
{
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("Português")), QStringLiteral("BP"));
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("Español")), QStringLiteral("ES"));
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("Deutsch")), QStringLiteral("DE"));
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("Français")), QStringLiteral("FR"));
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("English")), QStringLiteral("EN"));
    // An unlisted language falls back to English.
    EXPECT_EQ(AdvertRules::languageCode(QStringLiteral("Klingon")), QStringLiteral("EN"));
    // The user id is percent-encoded; a raw "&" would end the unqID value and start another
    // parameter.
    EXPECT_EQ(AdvertRules::requestPath(2, QStringLiteral("id 7&x"), QStringLiteral("Português")),
              QStringLiteral("/vemlo/interface.php?request_type=vemloget&appID=2&unqID=id%207%26x&lang=BP"));
    EXPECT_EQ(AdvertRules::clickPath(QStringLiteral("42"), QStringLiteral("u1"), 2, QStringLiteral("English")),
              QStringLiteral("/vemlo/interface.php?request_type=vemloclick&id=42&unqID=u1&appID=2&lang=EN"));
}

TEST(AdvertRules, Replies)
{
    using Kind = AdvertRules::AdvertReply::Kind;
    const AdvertRules::AdvertReply advert =
        AdvertRules::parseReply(QStringLiteral("GETVEMLO|42|http://ads.example.org/a.png"));
    EXPECT_EQ(advert.kind, Kind::Advert);
    EXPECT_EQ(advert.adID, QStringLiteral("42"));
    EXPECT_EQ(advert.address, QStringLiteral("http://ads.example.org/a.png"));
    // A click reply carries its address in the fourth field, an advert reply in the third. The
    // leading keyword matches in either case.
    const AdvertRules::AdvertReply click =
        AdvertRules::parseReply(QStringLiteral("vemloClick|1|2|https://example.org/offer"));
    EXPECT_EQ(click.kind, Kind::Click);
    EXPECT_EQ(click.address, QStringLiteral("https://example.org/offer"));
    // Replies one field short, or with a keyword that merely contains the right one, count as
    // nothing.
    for (const QString &nothing : {QStringLiteral("N/A"), QStringLiteral("n/a"), QStringLiteral("getVemlo|42"),
                                   QStringLiteral("vemloClick|1|2"), QStringLiteral("xgetVemlo|1|2"), QString()})
        EXPECT_EQ(AdvertRules::parseReply(nothing).kind, Kind::Nothing) << nothing.toStdString();
}

TEST(AdvertRules, TheWindowIsCentredOnTheMainScreen)
{
    // The window is the picture plus a 22-pixel strip on top: 251 + 22 = 273 high. Halves round
    // down when centring: (800 - 301) / 2 gives 249 and (600 - 273) / 2 gives 163. The window is
    // in screen coordinates, the picture and close box in window coordinates.
    const AdvertRules::AdvertGeometry g = AdvertRules::geometryFor(QSize(301, 251), QRect(0, 0, 800, 600));
    EXPECT_EQ(g.window, QRect(249, 163, 301, 273));
    EXPECT_EQ(g.picture, QRect(0, 22, 301, 251));
    EXPECT_EQ(g.closeBox, QRect(279, 0, 22, 22));
}

TEST(AdvertRules, APictureTooLargeForTheScreenIsScaledDownToFitWithItsCloseBox)
{
    const struct
    {
        const char *what;
        QSize picture;
        QRect available;
        QRect window;
        // Scaling keeps the proportions and rounds down, but not below one pixel. For "too wide",
        // 100 * 736 / 901 gives 81, so the window is 81 + 22 = 103 high. The least window size
        // does not stretch the picture: "too tall" stays 10 wide at the left of a 64-pixel window.
        QSize shown;
    } cases[] = {
        // Room for the picture: the area less 32 pixels on each side, less the 22-pixel strip.
        {"fits exactly", QSize(736, 514), QRect(0, 0, 800, 600), QRect(32, 32, 736, 536), QSize(736, 514)},
        {"too wide", QSize(901, 100), QRect(0, 0, 800, 600), QRect(32, 248, 736, 103), QSize(736, 81)},
        // Never narrower or lower than 64 pixels, the window's least size.
        {"too tall", QSize(100, 5000), QRect(0, 0, 800, 600), QRect(368, 32, 64, 536), QSize(10, 514)},
        {"huge, below a panel", QSize(5000, 5000), QRect(0, 40, 1280, 984), QRect(191, 72, 898, 920), QSize(898, 898)},
        {"on a second screen", QSize(3000, 2000), QRect(1600, 0, 1024, 768), QRect(1632, 53, 960, 662),
         QSize(960, 640)},
        {"a line", QSize(5000, 1), QRect(0, 0, 800, 600), QRect(32, 268, 736, 64), QSize(736, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const AdvertRules::AdvertGeometry g = AdvertRules::geometryFor(c.picture, c.available);
        EXPECT_EQ(g.window, c.window);
        EXPECT_EQ(g.picture, QRect(QPoint(0, 22), c.shown));
        // Holds for areas that do not start at 0,0 too, since centring adds the area's own corner:
        // 40 + (984 - 920) / 2 = 72.
        EXPECT_TRUE(c.available.contains(g.window));
        const QRect closeBox = g.closeBox.translated(g.window.topLeft());
        // QRect::right() is the last pixel inside, left + width - 1, so a 22-pixel box flush with
        // that edge starts at right() - 21.
        EXPECT_EQ(closeBox, QRect(g.window.right() - 21, g.window.top(), 22, 22));
    }
}

} // namespace

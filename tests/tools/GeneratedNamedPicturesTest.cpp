/*
 * Checks the PNG files of the named pictures against the list the program itself uses. The list is
 * built from resources/NamedPictures.def, load() turns a listed name into an image, and
 * controlSize() tells which size it must have. The first test holds folder and list to each other
 * in both directions; the later ones load single pictures by name and look at their pixels:
 * captions per language, the splash text, the fade, the cursor and the turning ear. The caption
 * test measures text through Writers and opens no picture.
 */
#include "GeneratedContent.h"
#include "Writers.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

using namespace GeneratedContent;

namespace {

QString pictureFolder()
{
    return folder() + QStringLiteral("/Pictures");
}

// The name comes without its extension. A missing or unreadable file gives a null QImage and no
// failure here, so a test that needs pixels has to check isNull() or the size first.
QImage load(const QString &file)
{
    return QImage(pictureFolder() + QLatin1Char('/') + file + QStringLiteral(".png"));
}

// The files of the program's named pictures, in the order of their list.
const QStringList &listedFiles()
{
    // Each NAMED_PICTURE line of the included list expands to its file name and a comma, so a
    // picture added there is tested without a change here. The name argument is not used.
    static const QStringList files = {
#define NAMED_PICTURE(name, file) QStringLiteral(file),
#include "resources/NamedPictures.def"
#undef NAMED_PICTURE
    };
    return files;
}

const QStringList &languageSuffixes()
{
    // The order matters in one place: languageNames() probes with the first suffix.
    static const QStringList suffixes = {QStringLiteral("_es"), QStringLiteral("_de"), QStringLiteral("_fr"),
                                         QStringLiteral("_bp")};
    return suffixes;
}

// The English names of the list that have a picture for each other interface
// language.
QStringList languageNames()
{
    // A name counts when the same name with _es is also listed; the other suffixes are not probed.
    QStringList names;
    for (const QString &file : listedFiles()) {
        if (listedFiles().contains(file + languageSuffixes().first()))
            names << file;
    }
    return names;
}

// The size of the control that shows a listed picture; invalid for the
// background fade, whose size follows the window, and for a picture the test
// does not know.
QSize controlSize(const QString &file)
{
    const QSize button(95, 55);
    QString english = file;
    // Reduces a variant to its English name, so print_icon_de gets the size of print_icon. A name
    // without a suffix stays as it is.
    for (const QString &suffix : languageSuffixes()) {
        if (english.endsWith(suffix))
            english.chop(suffix.size());
    }
    if (languageNames().contains(english) || file.startsWith(QLatin1String("Ear")))
        return button;
    // Pictures that are neither captioned buttons nor ear frames. The empty braces of BkgFade make
    // a default QSize of -1 by -1, which is invalid and means that no size is checked.
    static const QHash<QString, QSize> singles = {
        {QStringLiteral("zenthrax_icon"), button},
        {QStringLiteral("zenthrax_over"), button},
        {QStringLiteral("FrequencyModeSelectorNext"), {30, 16}},
        {QStringLiteral("FrequencyModeSelectorNext_over"), {30, 16}},
        {QStringLiteral("FrequencyModeSelectorPrev"), {30, 16}},
        {QStringLiteral("FrequencyModeSelectorPrev_over"), {30, 16}},
        {QStringLiteral("showLegendIcon"), {25, 25}},
        {QStringLiteral("magnifier_zoom_in"), {25, 25}},
        {QStringLiteral("magnifier_zoom_out"), {25, 25}},
        {QStringLiteral("AddItemIcon"), {25, 25}},
        {QStringLiteral("editItemIcon"), {25, 25}},
        {QStringLiteral("deleteItemIcon"), {25, 25}},
        {QStringLiteral("add-small"), {16, 16}},
        {QStringLiteral("delete-small"), {16, 16}},
        {QStringLiteral("clear_search_light"), {22, 22}},
        {QStringLiteral("clear_search_dark"), {22, 22}},
        {QStringLiteral("targetCursor"), {27, 27}},
        {QStringLiteral("Default"), {320, 460}},
        {QStringLiteral("ImageOnly"), {150, 183}},
        {QStringLiteral("PrintEverything"), {150, 183}},
        {QStringLiteral("sources"), {962, 324}},
        {QStringLiteral("BkgFade"), {}},
    };
    // The unknown marker must differ from the default QSize(-1, -1), or a picture missing from the
    // table would pass for one without a fixed size.
    return singles.value(file, QSize(-2, -2));
}

TEST(GeneratedNamedPicturesTest, EveryPictureExistsDecodesAndFitsItsControl)
{
    // The counts fit together: 28 names with five pictures each make 140, and 96 ear frames and
    // the 22 entries of the table in controlSize() bring that to 258. Adding a picture to the list
    // means changing these numbers, and the table too when it is a single one.
    ASSERT_EQ(listedFiles().size(), 258);
    ASSERT_EQ(languageNames().size(), 28);
    for (const QString &file : listedFiles()) {
        const QImage image = load(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString() << ".png is missing or does not decode";
        const QSize size = controlSize(file);
        ASSERT_NE(size, QSize(-2, -2)) << "no control size known for " << file.toStdString();
        if (size.isValid()) {
            EXPECT_EQ(image.size(), size) << file.toStdString();
        }
    }
    // The generator writes the listed pictures and nothing else; the two
    // list-row icons exist only under their hyphenated names.
    QStringList written = QDir(pictureFolder()).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Takes off the four characters of ".png", leaving names in the form the list uses.
    for (QString &file : written)
        file.chop(4);
    QStringList listed = listedFiles();
    // Both lists are sorted because the folder's order and the list's order have nothing to do
    // with each other. A stray file fails the comparison, and so does a name listed twice.
    written.sort();
    listed.sort();
    EXPECT_EQ(written, listed);
    EXPECT_FALSE(QFile::exists(pictureFolder() + QStringLiteral("/addsmall.png")));
    EXPECT_FALSE(QFile::exists(pictureFolder() + QStringLiteral("/deletesmall.png")));
}

TEST(GeneratedNamedPicturesTest, LanguageVariantsCarryTheirOwnCaption)
{
    for (const QString &suffix : languageSuffixes()) {
        int different = 0;
        // Adds 1 for each name whose two images differ. With 28 names and a limit of 20, up to
        // eight captions may look the same.
        for (const QString &name : languageNames())
            different += load(name) != load(name + suffix);
        // A few captions are the same word in some languages ("Notes", "Anterior").
        EXPECT_GE(different, 20) << suffix.toStdString();
    }
    // German has its own word for every caption.
    for (const QString &name : languageNames())
        EXPECT_NE(load(name), load(name + QStringLiteral("_de"))) << name.toStdString();
}

TEST(GeneratedNamedPicturesTest, ToolbarCaptionsShareOneSizeAndTakeAtMostTwoLines)
{
    const QFontMetricsF metrics(Writers::toolbarCaptionFont());
    // pixelSize() is -1 for a font set in points, so this also demands a size in pixels, which
    // does not vary with the screen's resolution.
    EXPECT_EQ(Writers::toolbarCaptionFont().pixelSize(), Writers::ToolbarCaptionPixels);
    int twoLines = 0;
    for (const QString &caption : Writers::toolbarCaptions()) {
        const QStringList lines = Writers::toolbarCaptionLines(caption);
        EXPECT_GE(lines.size(), 1) << caption.toStdString();
        EXPECT_LE(lines.size(), 2) << caption.toStdString();
        // Joining the lines with single spaces must give back the caption with its white space
        // collapsed, so a word that is dropped, split or moved shows up.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), caption.simplified()) << "every word is drawn";
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), Writers::ToolbarCaptionWidth) << line.toStdString();
        twoLines += lines.size() == 2;
    }
    EXPECT_EQ(Writers::toolbarCaptionLines(QStringLiteral("Text ausblenden")),
              (QStringList{QStringLiteral("Text"), QStringLiteral("ausblenden")}));
    EXPECT_EQ(Writers::toolbarCaptionLines(QStringLiteral("Print")), QStringList{QStringLiteral("Print")});
    // Makes sure that the list really has captions that wrap; otherwise the two-line limit would
    // hold without being tried.
    EXPECT_GT(twoLines, 0);
}

// Ink of the maker's line (dark blue-grey on the light end of the backdrop).
bool isMakersInk(QRgb pixel)
{
    // All three channels must be dark: 80, 100, 110 counts as ink, while 100, 100, 110 does not
    // because of its red. Alpha is ignored.
    return qRed(pixel) < 90 && qGreen(pixel) < 110 && qBlue(pixel) < 120;
}

TEST(GeneratedNamedPicturesTest, SplashTextStaysClearOfTheVersionStrip)
{
    // The splash lays its progress bar over y 376 to 396 and its version strip
    // over y 442 to the bottom.
    const QImage splash = load(QStringLiteral("Default"));
    ASSERT_EQ(splash.size(), QSize(320, 460));
    int between = 0;
    // Scans from the lower edge of the progress bar to the bottom. Ink in rows 396 to 441 is
    // counted, and the first ink pixel from row 442 on ends the test.
    for (int y = 396; y < 460; ++y) {
        for (int x = 0; x < splash.width(); ++x) {
            if (!isMakersInk(splash.pixel(x, y)))
                continue;
            ASSERT_LT(y, 442) << "text under the version strip at " << x << ", " << y;
            ++between;
        }
    }
    EXPECT_GT(between, 50) << "the maker's line stands between the bar and the strip";
}

TEST(GeneratedNamedPicturesTest, StatesDiffer)
{
    // Names without a language suffix, so the English pictures are compared. Both pictures of a
    // pair have the same control size, which means the difference has to lie in what is drawn.
    const std::pair<const char *, const char *> pairs[] = {
        {"print_icon", "print_over"},        {"print_icon", "print_icon_grey"},
        {"notes_icon", "notes_icon_over"},   {"notes_icon", "notes_icon_grey"},
        {"zones_show", "zones_hide"},        {"show_text_icon", "hide_text_icon"},
        {"anterior_icon", "posterior_icon"}, {"edit_show_all", "edit_hide_all"},
        {"save_icon", "cancel_icon"},        {"clear_search_light", "clear_search_dark"},
    };
    for (const auto &[a, b] : pairs)
        EXPECT_NE(load(QString::fromLatin1(a)), load(QString::fromLatin1(b))) << a << " / " << b;
}

TEST(GeneratedNamedPicturesTest, BackgroundFadeIsPurelyVertical)
{
    const QImage fade = load(QStringLiteral("BkgFade"));
    ASSERT_FALSE(fade.isNull());
    EXPECT_GE(fade.height(), 600);
    // Each pixel is compared with the first of its row, so once this passes column 0 stands for
    // the whole picture and the checks below need to read no other.
    for (int y = 0; y < fade.height(); ++y)
        for (int x = 1; x < fade.width(); ++x)
            ASSERT_EQ(fade.pixel(x, y), fade.pixel(0, y)) << "row " << y << " changes from left to right";
    EXPECT_NE(fade.pixel(0, 0), fade.pixel(0, fade.height() - 1)) << "a fade, not a flat colour";
    EXPECT_EQ(qAlpha(fade.pixel(0, 0)), 255);
}

TEST(GeneratedNamedPicturesTest, TargetCursorIsCentredOnItsHotSpot)
{
    const QImage cursor = load(QStringLiteral("targetCursor"));
    ASSERT_EQ(cursor.size(), QSize(27, 27));
    EXPECT_GT(qAlpha(cursor.pixel(13, 13)), 200) << "the hot spot is marked";
    // With 27 pixels the middle is 13, with 13 pixels on each side, so the last step compares
    // columns 0 and 26. Only alpha is compared, along the middle row and the middle column.
    for (int d = 1; d <= 13; ++d) {
        EXPECT_EQ(qAlpha(cursor.pixel(13 - d, 13)), qAlpha(cursor.pixel(13 + d, 13))) << d;
        EXPECT_EQ(qAlpha(cursor.pixel(13, 13 - d)), qAlpha(cursor.pixel(13, 13 + d))) << d;
    }
}

TEST(GeneratedNamedPicturesTest, EarFramesTurnTheEar)
{
    // Starting from the last frame makes the step from 96 back to 1 count as well: 96 comparisons,
    // of which six may find no change.
    QImage previous = load(QStringLiteral("Ear0096"));
    int changes = 0;
    for (int frame = 1; frame <= 96; ++frame) {
        // Pads the number to four digits with zeros, so frame 1 loads Ear0001.
        const QImage image = load(QStringLiteral("Ear%1").arg(frame, 4, 10, QLatin1Char('0')));
        changes += image != previous;
        previous = image;
    }
    EXPECT_GE(changes, 90) << "consecutive frames differ";
    // Frame 49 lies 48 steps after frame 1, half of the 96.
    EXPECT_NE(load(QStringLiteral("Ear0001")), load(QStringLiteral("Ear0049"))) << "the back shows half way round";
}

} // namespace

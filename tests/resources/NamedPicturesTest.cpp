/*
 * Checks how pictures are found by name, read from PNG files and kept in memory. The fixture gives
 * a test an empty Pictures folder and writes small files whose widths serve as identity marks; the
 * accessor functions, byName or localized then show which file was really read. Kept pictures must
 * not carry over from one test to the next, since print_icon is 7 wide in one and 1 wide in
 * another. The last test leaves the fixture and reads the generated sample content instead.
 */
#include "TestFolders.h"

#include "resources/NamedPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace NamedPictures;

// A resources folder of our own with a "Pictures" folder to fill.
class NamedPicturesTest : public ::testing::Test
{
protected:
    NamedPicturesTest() : folders_(resources_.path()) { QDir().mkpath(picturesFolder()); }

    QString picturesFolder() const { return resources_.path() + QStringLiteral("/Pictures"); }
    QString fileOf(const QString &file) const { return picturesFolder() + QLatin1Char('/') + file + ".png"; }

    // A picture file whose width tells it apart from the others.
    void writePicture(const QString &file, int width)
    {
        QImage image(width, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(fileOf(file), "PNG"));
    }

    // Declared before folders_, because members are initialised in this order and folders_ takes
    // the path of resources_. On destruction folders_ goes first, while the directory still
    // exists.
    QTemporaryDir resources_;
    TestFolders folders_;
};

TEST_F(NamedPicturesTest, PictureIsReadOnceAndKept)
{
    writePicture(QStringLiteral("print_icon"), 7);
    const Picture first = _x_print_icon();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.width(), 7);

    // Gone from disk: the kept picture is still handed out, the very same one.
    ASSERT_TRUE(QFile::remove(fileOf(QStringLiteral("print_icon"))));
    const Picture second = _x_print_icon();
    ASSERT_FALSE(second.isNull());
    // Equal cache keys mean both images share the same pixel data; a second read of equal pixels
    // would have another key.
    EXPECT_EQ(second.image().cacheKey(), first.image().cacheKey());
}

TEST_F(NamedPicturesTest, MissingPictureIsTriedAgainUntilItArrives)
{
    // A failed read must not be kept, however often it is asked for, or the file written below
    // would stay unseen.
    EXPECT_TRUE(_x_BkgFade().isNull());
    EXPECT_TRUE(_x_BkgFade().isNull());
    writePicture(QStringLiteral("BkgFade"), 11);
    const Picture arrived = _x_BkgFade();
    ASSERT_FALSE(arrived.isNull());
    EXPECT_EQ(arrived.width(), 11);
    writePicture(QStringLiteral("BkgFade"), 12); // a newer file is not read again
    EXPECT_EQ(_x_BkgFade().image().cacheKey(), arrived.image().cacheKey());
}

TEST_F(NamedPicturesTest, EveryNameHasItsOwnPicture)
{
    writePicture(QStringLiteral("print_icon"), 1);
    ASSERT_FALSE(_x_print_icon().isNull());
    // A missing variant gives a null picture and does not fall back to the plain print_icon that
    // is already loaded.
    EXPECT_TRUE(_x_print_icon_es().isNull());
    EXPECT_TRUE(_x_print_icon_grey().isNull());

    writePicture(QStringLiteral("print_icon_es"), 2);
    writePicture(QStringLiteral("print_icon_grey"), 3);
    writePicture(QStringLiteral("print_icon_grey_es"), 4);
    EXPECT_EQ(_x_print_icon().width(), 1);
    EXPECT_EQ(_x_print_icon_es().width(), 2);
    EXPECT_EQ(_x_print_icon_grey().width(), 3);
    EXPECT_EQ(_x_print_icon_grey_es().width(), 4);
}

TEST_F(NamedPicturesTest, SmallListIconsReadTheirHyphenatedFiles)
{
    writePicture(QStringLiteral("addsmall"), 5); // never read
    writePicture(QStringLiteral("deletesmall"), 5);
    EXPECT_TRUE(_x_addsmall().isNull());
    EXPECT_TRUE(_x_deletesmall().isNull());
    writePicture(QStringLiteral("add-small"), 8);
    writePicture(QStringLiteral("delete-small"), 9);
    EXPECT_EQ(_x_addsmall().width(), 8);
    EXPECT_EQ(_x_deletesmall().width(), 9);
}

TEST_F(NamedPicturesTest, AccessorsReadTheFilesOfTheirNames)
{
    const struct
    {
        Picture (*accessor)();
        const char *file;
    } cases[] = {
        {_x_Ear0001, "Ear0001"},
        {_x_Ear0010, "Ear0010"},
        {_x_Ear0096, "Ear0096"},
        {_x_notes_icon_over_de, "notes_icon_over_de"},
        {_x_notes_icon_grey_bp, "notes_icon_grey_bp"},
        {_x_edit_show_all_over_bp, "edit_show_all_over_bp"},
        {_x_anterior_icon_es, "anterior_icon_es"},
        {_x_zones_hide_over_fr, "zones_hide_over_fr"},
        {_x_FrequencyModeSelectorPrev_over, "FrequencyModeSelectorPrev_over"},
        {_x_showLegendIcon, "showLegendIcon"},
        {_x_zenthrax_over, "zenthrax_over"},
        {_x_targetCursor, "targetCursor"},
        {_x_magnifier_zoom_out, "magnifier_zoom_out"},
        {_x_AddItemIcon, "AddItemIcon"},
        {_x_clear_search_dark, "clear_search_dark"},
        {_x_Default, "Default"},
        {_x_PrintEverything, "PrintEverything"},
        {_x_sources, "sources"},
    };
    // Widths run from 21 for Ear0001 to 38 for sources, and the second loop counts again in the
    // same order. The files are all written before the first read, so an accessor that reads a
    // neighbour's file shows up as a wrong width.
    int width = 20;
    for (const auto &c : cases)
        writePicture(QLatin1String(c.file), ++width);
    width = 20;
    for (const auto &c : cases)
        EXPECT_EQ(c.accessor().width(), ++width) << c.file;
}

TEST_F(NamedPicturesTest, CatalogueHoldsEveryPictureOnce)
{
    const auto &entries = catalogue();
    ASSERT_EQ(entries.size(), 258u);
    QSet<QString> names;
    int variants = 0;
    int frames = 0;
    for (const Entry &entry : entries) {
        const QString name = QLatin1String(entry.name);
        names.insert(name);
        if (name != QLatin1String("addsmall") && name != QLatin1String("deletesmall")) {
            EXPECT_EQ(name, QLatin1String(entry.file));
        }
        // The suffixes exclude one another, so a name adds at most 1: print_icon_grey_es counts
        // once, print_icon_grey not at all.
        for (const char *suffix : {"_es", "_de", "_fr", "_bp"})
            variants += name.endsWith(QLatin1String(suffix));
        frames += name.startsWith(QLatin1String("Ear"));
    }
    EXPECT_EQ(names.size(), 258);
    EXPECT_EQ(variants, 112);
    EXPECT_EQ(frames, 96);

    // Each name reads its own file through byName too.
    int width = 0;
    // The files get widths 1 to 258 in catalogue order. Two entries sharing a file would fail,
    // because the later write replaces the earlier width.
    for (const Entry &entry : entries)
        writePicture(QLatin1String(entry.file), ++width);
    width = 0;
    for (const Entry &entry : entries)
        EXPECT_EQ(byName(QLatin1String(entry.name)).width(), ++width) << entry.name;
    EXPECT_TRUE(byName(QStringLiteral("add-small")).isNull()); // a file name is not a picture name
    EXPECT_TRUE(byName(QStringLiteral("no_such_picture")).isNull());
}

TEST_F(NamedPicturesTest, LanguageSuffixFollowsStateSuffix)
{
    const struct
    {
        const char *language;
        const char *suffix;
        const char *code; // the web service's and the 3D viewer's
    } cases[] = {
        {"English", "", "EN"},      {"Español", "_es", "ES"}, {"Deutsch", "_de", "DE"}, {"Français", "_fr", "FR"},
        {"Português", "_bp", "BP"}, {"Klingon", "", "EN"},    {"", "", "EN"},           {"deutsch", "", "EN"}};
    // Klingon and lower-case deutsch fall back to the English values: the match is case-sensitive.
    // The names hold letters outside ASCII, as in Español, hence fromUtf8.
    for (const auto &c : cases) {
        EXPECT_EQ(languageSuffix(QString::fromUtf8(c.language)), QLatin1String(c.suffix)) << c.language;
        EXPECT_EQ(languageCode(QString::fromUtf8(c.language)), QLatin1String(c.code)) << c.language;
    }

    writePicture(QStringLiteral("notes_icon_grey"), 30);
    writePicture(QStringLiteral("notes_icon_grey_bp"), 31);
    // The language suffix goes behind the whole name: notes_icon_grey plus _bp gives
    // notes_icon_grey_bp, 31 wide. English adds nothing and gets the plain file, 30 wide.
    EXPECT_EQ(localized(QStringLiteral("notes_icon_grey"), QStringLiteral("Português")).width(), 31);
    EXPECT_EQ(localized(QStringLiteral("notes_icon_grey"), QStringLiteral("English")).width(), 30);
}

TEST(GeneratedNamedPicturesTest, EveryPictureOfTheSampleContentDecodes)
{
    const QString folder = TestFolders::sampleResources() + QStringLiteral("/Pictures");
    if (!QFileInfo(folder).isDir())
        GTEST_SKIP() << "no generated content in this build";
    TestFolders folders;
    // A failed check does not stop the loop, so one run names all the pictures that do not decode.
    for (const Entry &entry : catalogue())
        EXPECT_FALSE(byName(QLatin1String(entry.name)).isNull()) << entry.name;
}

} // namespace

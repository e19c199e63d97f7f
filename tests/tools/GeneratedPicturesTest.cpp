/*
 * Decodes the pictures of the content databases and checks that they fit each other and the point
 * data. idOf() finds a picture's id by its file name, picture() decodes it, and opaqueShare()
 * estimates how much of it is drawn. The ear background "Ant" is the measure for the rest: zones
 * and area pictures must have its size, because point coordinates are used in them unchanged. Only
 * pixels.dat uses another scale, with its columns shifted by 211 for the wider picture of the main
 * window.
 */
#include "GeneratedContent.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace GeneratedContent;

namespace {

class GeneratedPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Looks only for the common picture file; as a fatal failure it keeps the test body from
        // running without it.
        if (!QFile::exists(folder() + QStringLiteral("/hinh.dat")))
            GTEST_FAIL() << "the build did not generate the content set in " << folder().toStdString();
    }

    // Searches the image table first and falls back to background when no id of 0 or more comes
    // back, so callers need not know which table holds a name. A name present in both gives the id
    // from image.
    static qint64 idOf(Database &db, const char *name)
    {
        qint64 id = single(db, "SELECT id FROM image WHERE file_name = ?", {QString::fromLatin1(name)});
        return id >= 0 ? id : single(db, "SELECT id FROM background WHERE file_name = ?", {QString::fromLatin1(name)});
    }

    // Looks at every fourth pixel in both directions, one in 16, which is enough for the wide
    // limits used here. A faint pixel counts like a solid one. The picture must have pixels: with
    // a width of 0 the divisor below would be 0.
    static int opaqueShare(const Picture &p) // per mille of pixels that are not transparent
    {
        qint64 opaque = 0;
        for (int y = 0; y < p.height(); y += 4)
            for (int x = 0; x < p.width(); x += 4)
                opaque += qAlpha(p.image().pixel(x, y)) > 0;
        // Adding 3 before dividing rounds up to the number of columns and rows the loops visit: a
        // width of 5 samples x = 0 and 4, and (5 + 3) / 4 is 2. The arithmetic is in whole
        // numbers, so the share is rounded down.
        return int(opaque * 1000 / ((qint64(p.width() + 3) / 4) * ((p.height() + 3) / 4)));
    }
};

TEST_F(GeneratedPicturesTest, EarBackgroundsHaveTheSizeTheWideFrameExpects)
{
    Database common = open(QStringLiteral("hinh.dat"));
    const Picture ant = picture(common, idOf(common, "Ant"));
    const Picture post = picture(common, idOf(common, "Post"));
    ASSERT_FALSE(ant.isNull());
    ASSERT_FALSE(post.isNull());
    EXPECT_EQ(ant.width(), 1268);
    EXPECT_GE(ant.height(), 1500);
    EXPECT_LE(ant.height(), 1700);
    EXPECT_EQ(post.width(), ant.width());
    EXPECT_EQ(post.height(), ant.height());
    // The main window's picture is 1.3333 times as wide, the background centred in it.
    const int wide = int(ant.width() * 1.3333);
    // Traced with width 1268: 1268 * 1.3333 is 1690.6, cut to 1690, and 845 - 634 gives 211. The
    // pixel test below adds the same 211 to each x, so a new background width means changing both.
    EXPECT_EQ(int(wide / 2.0 - ant.width() / 2.0), 211);
    // The ear fills a good part of the picture, transparent around it.
    EXPECT_GT(opaqueShare(ant), 300);
    // Together with the check before, between 30 and 80 percent of the picture must be drawn.
    EXPECT_LT(opaqueShare(ant), 800);
    EXPECT_EQ(qAlpha(ant.image().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(ant.image().pixel(ant.width() - 1, ant.height() - 1)), 0);
}

TEST_F(GeneratedPicturesTest, FrequencyZonesLieOverTheAnteriorEarAndAreTransparentElsewhere)
{
    Database common = open(QStringLiteral("hinh.dat"));
    const Picture ant = picture(common, idOf(common, "Ant"));
    const Picture zones = picture(common, idOf(common, "Frequency Zones"));
    ASSERT_FALSE(zones.isNull());
    EXPECT_EQ(zones.width(), ant.width());
    EXPECT_EQ(zones.height(), ant.height());
    const int share = opaqueShare(zones);
    EXPECT_GT(share, 100);
    // The zones may cover at most about two percent of the picture more than the ear does, which a
    // filled rectangle would exceed.
    EXPECT_LT(share, opaqueShare(ant) + 20) << "only the zones are drawn";
    int outside = 0;
    // Reads the same coordinates in both pictures, which works because their sizes are equal. One
    // sample stands for 64 pixels, so the limit of 60 leaves room for roughly 3,800 pixels along
    // the ear's edge.
    for (int y = 0; y < zones.height(); y += 8)
        for (int x = 0; x < zones.width(); x += 8)
            outside += qAlpha(zones.image().pixel(x, y)) > 0 && qAlpha(ant.image().pixel(x, y)) == 0;
    EXPECT_LT(outside, 60) << "zone pixels beyond the ear";
}

TEST_F(GeneratedPicturesTest, EveryAreaPointHasItsAreaPictureUnderItsOwnId)
{
    Database loc = open(QStringLiteral("imgloc.dat"));
    Database txt = open(QStringLiteral("tu.dat"));
    Database common = open(QStringLiteral("hinh.dat"));
    const Picture ant = picture(common, idOf(common, "Ant"));
    const std::vector<qint64> areas = integers(loc, "SELECT id FROM PointLoc WHERE point_type = 4");
    ASSERT_GE(areas.size(), 3u);
    for (qint64 id : areas) {
        // Fetched with the point's own id: for type 4 the point and its picture share one number,
        // and nothing else links the two files.
        const Picture area = picture(common, id);
        ASSERT_FALSE(area.isNull()) << id;
        EXPECT_EQ(area.width(), ant.width()) << id;
        EXPECT_EQ(area.height(), ant.height()) << id;
        EXPECT_GT(opaqueShare(area), 5) << id;
        EXPECT_EQ(single(txt, "SELECT image_id FROM PointInfo WHERE id = ?", {id}), id)
            << "the editors draw the picture named by image_id";
        // The area covers the point it belongs to.
        auto rs = loc.select("SELECT x_coord, y_coord FROM PointLoc WHERE id = ?", {id});
        ASSERT_TRUE(rs && !rs->eof());
        // The coordinates are used without the shift of 211, because an area picture is as wide as
        // the background and not as the main window's picture.
        EXPECT_GT(qAlpha(area.image().pixel(int(rs->field(QStringLiteral("x_coord")).integerValue()),
                                            int(rs->field(QStringLiteral("y_coord")).integerValue()))),
                  0)
            << id;
    }
}

TEST_F(GeneratedPicturesTest, PictureIdsAreUniqueAcrossTablesAndFiles)
{
    // Maps each id to the file where it was first met. It lives across the loops over files and
    // tables, so a clash between image and background of one file is found as well.
    std::map<qint64, QString> seen;
    QStringList files = pictureFiles();
    files.prepend(QStringLiteral("hinh.dat"));
    for (const QString &file : files) {
        Database db = open(file);
        for (const Sql &sql : {Sql("SELECT id FROM image"), Sql("SELECT id FROM background")}) {
            for (qint64 id : integers(db, sql)) {
                // emplace() leaves an existing entry alone, so on a clash the iterator still names
                // the earlier file for the message.
                const auto [it, inserted] = seen.emplace(id, file);
                EXPECT_TRUE(inserted) << "id " << id << " in " << file.toStdString() << " and "
                                      << it->second.toStdString();
            }
        }
        // Every blob decodes.
        auto rs = db.select("SELECT id, image FROM image UNION ALL SELECT id, image FROM background");
        // UNION ALL passes the rows of both tables through without comparing them, so each stored
        // picture goes through the decoder.
        for (; rs && !rs->eof(); rs->moveNext())
            EXPECT_FALSE(Picture::fromData(rs->field(QStringLiteral("image")).blobValue()).isNull())
                << file.toStdString() << " " << rs->field(QStringLiteral("id")).integerValue();
    }
}

TEST_F(GeneratedPicturesTest, EveryLanguageHasItsLegendsAndChartPictures)
{
    // Holds one legend per language in the order of pictureFiles(), with English at 0, for the
    // comparison after the loop.
    std::vector<QImage> legends;
    for (int l = 0; l < pictureFiles().size(); ++l) {
        SCOPED_TRACE(pictureFiles().at(l).toStdString());
        Database pics = open(pictureFiles().at(l));
        for (const char *name :
             {"Legend", "ElectricalFrequencyLegend", "ChromaticFrequencyLegend", "LaserFrequencyLegend"}) {
            const Picture p = picture(pics, idOf(pics, name));
            ASSERT_FALSE(p.isNull()) << name;
            // Saved as JPEG by the program: the legends must be opaque.
            EXPECT_EQ(qAlpha(p.image().pixel(0, 0)), 255) << name;
        }
        legends.push_back(picture(pics, idOf(pics, "Legend")).image());
        // Every chart picture id named by this language's text file is in this file or the common one.
        Database txt = open(textFiles().at(l));
        Database common = open(QStringLiteral("hinh.dat"));
        for (qint64 id : integers(txt, "SELECT ant_left_image_id FROM chartInfo UNION SELECT ant_right_image_id FROM "
                                       "chartInfo")) {
            // An id found in the language's own file must decode to a picture. One that is not
            // there may only be 0, 1 or 2, the values of a chart drawn from plotted points.
            if (single(pics, "SELECT count(*) FROM image WHERE id = ?", {id}) == 1) {
                EXPECT_FALSE(picture(pics, id).isNull());
            } else {
                EXPECT_TRUE(id == 0 || id == 1 || id == 2) << "chart picture " << id << " is missing";
            }
            // Only the image table is asked, so a row of background with the same id does not
            // count.
            EXPECT_EQ(single(common, "SELECT count(*) FROM image WHERE id = ?", {id}), 0)
                << "the views of a plotted chart must not name a picture";
        }
    }
    // Each legend is compared with the English one, not with those of the other languages.
    for (size_t l = 1; l < legends.size(); ++l)
        EXPECT_NE(legends[l], legends[0]) << "the legend of language " << l << " carries its own texts";
}

TEST_F(GeneratedPicturesTest, PixelsFollowTheWidePicturesColumns)
{
    Database loc = open(QStringLiteral("imgloc.dat"));
    Database pixels = open(QStringLiteral("pixels.dat"));
    const std::set<qint64> points = integerSet(loc, "SELECT id FROM PointLoc");
    for (qint64 id : integers(pixels, "SELECT DISTINCT pointID FROM pixels"))
        EXPECT_TRUE(points.count(id)) << "pixels of unknown point " << id;
    auto rs = loc.select("SELECT id, x_coord, y_coord FROM PointLoc");
    int checked = 0;
    for (; rs && !rs->eof(); rs->moveNext(), ++checked) {
        const qint64 id = rs->field(QStringLiteral("id")).integerValue();
        // Moves the point into the wide picture: x = 500 on the background is column 711 there.
        // The height is the same in both, so y stays as it is.
        const qint64 x = rs->field(QStringLiteral("x_coord")).integerValue() + 211;
        const qint64 y = rs->field(QStringLiteral("y_coord")).integerValue();
        // Exactly one row must tie this pixel to this point: 0 means a click there misses the
        // point, 2 means the row is stored twice. Rows of other points at the same pixel are not
        // counted.
        EXPECT_EQ(
            single(pixels, "SELECT count(*) FROM pixels WHERE x_coord = ? AND y_coord = ? AND pointID = ?", {x, y, id}),
            1)
            << "point " << id << " is not clickable at its own place";
    }
    // Guards the loop itself: if the select fails or returns few rows, the checks above would pass
    // without having run.
    EXPECT_GE(checked, 120);
}

} // namespace

/*
 * Checks the generated ear drawings against the point locations that belong on them, once for the
 * anterior and once for the posterior surface. Pictures come from hinh.dat and coordinates from
 * imgloc.dat, and the coordinates are used directly as pixels of the picture, so both files have
 * to be generated to the same scale. The last test also saves a plot of the points.
 */
#include "GeneratedContent.h"
#include "TestFolders.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace GeneratedContent;

namespace {

struct Located
{
    qint64 id;
    int x, y, type;
};

// A failed query gives an empty list, the same as a surface without points, so a caller has to
// check the size where that matters.
std::vector<Located> pointsOf(bool posterior)
{
    Database loc = open(QStringLiteral("imgloc.dat"));
    std::vector<Located> points;
    auto rs =
        loc.select("SELECT id, x_coord, y_coord, point_type FROM PointLoc WHERE is_posterior = ?", {posterior ? 1 : 0});
    for (; rs && !rs->eof(); rs->moveNext())
        points.push_back({rs->field(QStringLiteral("id")).integerValue(),
                          int(rs->field(QStringLiteral("x_coord")).integerValue()),
                          int(rs->field(QStringLiteral("y_coord")).integerValue()),
                          int(rs->field(QStringLiteral("point_type")).integerValue())});
    return points;
}

// picture() looks in the image table before background, so ids 1 and 2 reach the ear drawings only
// while hinh.dat has no images with those ids.
Picture background(bool posterior)
{
    Database common = open(QStringLiteral("hinh.dat"));
    return picture(common, posterior ? 2 : 1);
}

// The ear with its points plotted, written into a folder of this test for a
// person to look at.
QString writePlot(bool posterior)
{
    Picture plot = background(posterior);
    QPainter p(&plot.image());
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    p.setFont(font);
    for (const Located &pt : pointsOf(posterior)) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(pt.type == 4 ? QColor(200, 60, 120) : QColor(40, 90, 220));
        p.drawEllipse(QPointF(pt.x, pt.y), 8, 8);
        p.drawText(QPointF(pt.x + 10, pt.y + 5), QString::number(pt.id));
    }
    // Painting has to end before the image is saved.
    p.end();
    const QString dir = TestFolders::keptFolder(QStringLiteral("ear-plots"));
    if (dir.isEmpty())
        return QString();
    const QString path = dir + (posterior ? QStringLiteral("/Post.png") : QStringLiteral("/Ant.png"));
    return plot.save(path) ? path : QString();
}

class EarDrawingTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps gtest from running the test body, so a missing content
        // set gives one clear message.
        if (!QFile::exists(folder() + QStringLiteral("/hinh.dat")))
            GTEST_FAIL() << "the build did not generate the content set in " << folder().toStdString();
    }
};

TEST_P(EarDrawingTest, EveryPointLiesOnTheEar)
{
    const Picture ear = background(GetParam());
    ASSERT_FALSE(ear.isNull());
    const std::vector<Located> points = pointsOf(GetParam());
    ASSERT_GT(points.size(), 20u);
    for (const Located &pt : points) {
        // The bounds are checked before any pixel is read. The offsets of 10 pixels below reach
        // just past the plotted circle of radius 8.
        ASSERT_TRUE(pt.x >= 0 && pt.y >= 0 && pt.x < ear.width() && pt.y < ear.height()) << pt.id;
        // The whole marker, not only its centre, sits on skin.
        for (const auto &[dx, dy] : {std::pair{0, 0}, {-10, 0}, {10, 0}, {0, -10}, {0, 10}})
            EXPECT_EQ(qAlpha(ear.image().pixel(pt.x + dx, pt.y + dy)), 255)
                << "point " << pt.id << " at " << pt.x << "," << pt.y << " leaves the ear";
    }
}

TEST_P(EarDrawingTest, PointsDoNotSitOnTopOfEachOther)
{
    // Markers of one type closer than 3 pixels would merge into one label; keep them well apart.
    const std::vector<Located> points = pointsOf(GetParam());
    // Each pair is compared once, whatever the types of its points. Points at (100, 100) and (112,
    // 116) are exactly 20 apart and pass.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            EXPECT_GE(std::hypot(points[i].x - points[j].x, points[i].y - points[j].y), 20.0)
                << points[i].id << " and " << points[j].id;
}

TEST_P(EarDrawingTest, TheEarIsShadedNotAFlatShape)
{
    const Picture ear = background(GetParam());
    // The skin is modelled: many tones inside the outline, darker hollows and lighter ridges.
    QSet<QRgb> tones;
    // The start values are the wrong way round on purpose: if no opaque pixel is found, the
    // difference is -255 and the test fails.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < ear.height(); y += 3) {
        for (int x = 0; x < ear.width(); x += 3) {
            const QRgb px = ear.image().pixel(x, y);
            // Leaves out the surroundings and the half-transparent edge, which would add tones
            // that are not skin.
            if (qAlpha(px) < 255)
                continue;
            // Keeps the upper five bits of each colour channel and drops alpha, so 135 and 128
            // both count as 128 and tiny differences do not inflate the number of tones.
            tones.insert(px & 0xF8F8F8);
            darkest = std::min(darkest, qGray(px));
            lightest = std::max(lightest, qGray(px));
        }
    }
    EXPECT_GT(tones.size(), 60) << "a flat fill has a handful of tones";
    EXPECT_GT(lightest - darkest, 120);
    EXPECT_FALSE(writePlot(GetParam()).isEmpty()) << "the plot for looking at could not be written";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, EarDrawingTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Posterior" : "Anterior"; });

} // namespace

// Kept and prepared scaled copies are exactly the smooth scale of the
// picture, for the picture and size asked for.

#include "mainwindow/ScaledPictures.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        p.setPen(
            QPen(QColor((seed * 37 + i * 53) % 256, (i * 91) % 256, (seed + i * 17) % 256, 90 + i * 13), 1 + i % 4));
        p.drawLine(i * width / 12, 0, width - i * 7, height - 1 - i * 5);
    }
    return image;
}

QImage smooth(const QImage &image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(ScaledPicturesTest, EveryCopyIsTheSmoothScale)
{
    ScaledPictures scaled(4 * 1024 * 1024);
    const QImage a = picture(400, 300, 1), b = picture(400, 300, 2);
    const QSize small(150, 110), large(520, 390);

    EXPECT_TRUE(scaled.scaled(a, small) == smooth(a, small)) << "made now";
    EXPECT_EQ(scaled.scaled(a, small).cacheKey(), scaled.scaled(a, small).cacheKey()) << "then kept";

    scaled.prepare(b, large);
    EXPECT_TRUE(scaled.scaled(b, large) == smooth(b, large)) << "made ahead";

    // Prepared for another size or picture: not given for this one.
    scaled.prepare(a, large);
    EXPECT_TRUE(scaled.scaled(b, small) == smooth(b, small));
    EXPECT_TRUE(scaled.scaled(a, large) == smooth(a, large));
    EXPECT_TRUE(scaled.scaled(a, small) == smooth(a, small));
}

TEST(ScaledPicturesTest, KeptCopiesStayWithinTheBudget)
{
    const QImage a = picture(400, 300, 3);
    const QSize size(200, 150);
    ScaledPictures scaled(2 * 200 * 150 * 4);
    const qint64 first = scaled.scaled(a, size).cacheKey();
    scaled.scaled(a, QSize(201, 150));
    scaled.scaled(a, QSize(202, 150)); // the first goes
    EXPECT_NE(scaled.scaled(a, size).cacheKey(), first);

    scaled.clear();
    scaled.setEnabled(false);
    const qint64 unkept = scaled.scaled(a, size).cacheKey();
    EXPECT_NE(scaled.scaled(a, size).cacheKey(), unkept);
    scaled.prepare(a, size); // nothing made ahead while disabled
    EXPECT_TRUE(scaled.scaled(a, size) == smooth(a, size));
}

} // namespace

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

    // A copy larger than the whole budget is kept all the same, alone: a pan
    // far into a large zoomed picture draws it again and again.
    const QSize large(390, 290);
    const qint64 alone = scaled.scaled(a, large).cacheKey();
    EXPECT_EQ(scaled.scaled(a, large).cacheKey(), alone);
    const qint64 small = scaled.scaled(a, size).cacheKey();
    EXPECT_EQ(scaled.scaled(a, size).cacheKey(), small);
    EXPECT_NE(scaled.scaled(a, large).cacheKey(), alone) << "the large copy made way for the small one";

    scaled.clear();
    scaled.setEnabled(false);
    const qint64 unkept = scaled.scaled(a, size).cacheKey();
    EXPECT_NE(scaled.scaled(a, size).cacheKey(), unkept);
    scaled.prepare(a, size); // nothing made ahead while disabled
    EXPECT_TRUE(scaled.scaled(a, size) == smooth(a, size));
}

// What the canvas draws of a part, at its offset, is that part of the whole scale.
void expectPartOfWhole(ScaledPictures &scaled, const QImage &source, QSize size, QRect visible)
{
    QPoint offset;
    const QImage drawn = scaled.visiblePart(source, size, visible, &offset);
    const QImage whole = smooth(source, size);
    ASSERT_TRUE(QRect(offset, drawn.size()).contains(visible));
    EXPECT_TRUE(drawn.copy(visible.translated(-offset)) == whole.copy(visible));
}

TEST(ScaledPicturesTest, VisiblePartsOfAZoomedPicture)
{
    ScaledPictures scaled;
    const QImage source = picture(800, 700, 4);
    const QSize zoomed(600, 560);

    QPoint offset;
    const QImage part = scaled.visiblePart(source, zoomed, QRect(100, 90, 300, 250), &offset);
    EXPECT_EQ(offset, QPoint(100, 90)) << "only the part is made";
    EXPECT_EQ(part.size(), QSize(300, 250));
    expectPartOfWhole(scaled, source, zoomed, QRect(100, 90, 300, 250));

    // Panning: each position right, and the whole copy is made ahead and then used.
    for (int step = 1; step <= 6; ++step)
        expectPartOfWhole(scaled, source, zoomed, QRect(100 + 20 * step, 90 + 10 * step, 300, 250));

    // Everything visible, or an enlargement: the whole copy.
    scaled.visiblePart(source, zoomed, QRect(-10, -10, 700, 700), &offset);
    EXPECT_EQ(offset, QPoint(0, 0));
    expectPartOfWhole(scaled, source, QSize(900, 600), QRect(50, 50, 300, 300));
}

} // namespace

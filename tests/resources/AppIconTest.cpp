/*
 * Checks the drawn application icon by its pixels: alpha at chosen points shows the rounded shape,
 * and the sizes inside the finished icon must match AppIcon::Sizes in the same order.
 */
#include "resources/AppIcon.h"

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

namespace {

TEST(AppIconTest, EverySizeIsDrawnOnARoundedSquare)
{
    for (int size : AppIcon::Sizes) {
        SCOPED_TRACE(size);
        const QImage picture = AppIcon::picture(size);
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the corners stay clear";
        EXPECT_EQ(qAlpha(picture.pixel(size - 1, size - 1)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 2)), 255);
        // The row sits just inside the top edge: at size 64 it is 64 / 20 + 1 = 4, in the middle
        // column 32.
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 20 + 1)), 255) << "the backdrop reaches the edges";
    }
    // Not one picture scaled: each size is drawn for itself.
    EXPECT_NE(AppIcon::picture(64),
              AppIcon::picture(128).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

TEST(AppIconTest, TheIconHoldsEverySize)
{
    QList<QSize> expected;
    for (int size : AppIcon::Sizes)
        expected << QSize(size, size);
    EXPECT_EQ(AppIcon::icon().availableSizes(), expected);
}

} // namespace

// Cut pictures: drawn at their place, or mirrored at their mirrored place,
// they change exactly the pixels the whole picture changes.

#include "composer/PictureParts.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Translucent pixels blend with what is drawn over them, so a cut drawn one pixel off or with
// altered alpha gives a different result on this canvas.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Every pixel different, half of them translucent.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 5 % 256, (x + y) % 256, (x + y) % 2 ? 255 : 120));
    return image;
}

// A transparent picture with a few translucent strokes in it.
QImage area(int width, int height, QRect strokes)
{
    // The smooth ellipse edge leaves very faint pixels, and the 3 pixel pen reaches beyond the
    // given rectangle; a cut has to keep both.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 90, 160), 3));
    p.drawEllipse(strokes);
    p.fillRect(strokes.adjusted(4, 4, -4, -4), QColor(20, 90, 200, 90));
    return image;
}

// Both end pixels count: columns 7 to 21 make 15 and rows 4 to 17 make 14. In the mirrored cut the
// first column becomes the last, 15 - 1 = 14.
TEST(PicturePartsTest, CutIsTheSmallestRectangleWithPixels)
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(7, 4, 0x80402010);
    picture.setPixel(21, 17, 0xff000000);
    const PictureParts::CutPicture cut = PictureParts::cutOut(picture);
    EXPECT_EQ(cut.offset, QPoint(7, 4));
    EXPECT_EQ(cut.cut.size(), QSize(15, 14));
    EXPECT_EQ(cut.wholeSize, QSize(40, 30));
    EXPECT_EQ(cut.cut.pixel(0, 0), 0x80402010u);
    EXPECT_EQ(cut.mirroredCut.pixel(14, 0), 0x80402010u);

    // With no visible pixel there is no rectangle to cut, and the result is a null image.
    QImage clear(10, 10, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(PictureParts::cutOut(clear).cut.isNull());
}

TEST(PicturePartsTest, CutDrawsWhatTheWholePictureDraws)
{
    // The second case fills its canvas exactly, with strokes that reach the picture's edges; the
    // others leave room on both sides, on canvases of odd width.
    const struct
    {
        QRect strokes;
        QPoint at;
        int canvasWidth;
    } cases[] = {
        {{10, 12, 30, 20}, {11, 3}, 91},
        {{0, 0, 59, 39}, {0, 0}, 60},
        {{35, 2, 20, 30}, {20, 0}, 101},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.canvasWidth);
        const QImage whole = area(60, 40, c.strokes);
        const PictureParts::CutPicture cut = PictureParts::cutOut(whole);
        const QImage under = canvas(c.canvasWidth, 50);

        QImage expected = under;
        // The temporary painter ends with the statement, so the drawing is complete before the
        // image is compared. Drawing detaches the copy, which leaves the canvas it came from
        // unchanged.
        QPainter(&expected).drawImage(c.at, whole);
        QImage drawn = under;
        QPainter(&drawn).drawImage(cut.place(c.at), cut.cut);
        EXPECT_TRUE(drawn == expected);

        // Mirrored: the canvas mirrored first, the cut's mirror image at its place.
        QImage drawnMirrored = PictureParts::mirroredImage(under);
        // The place is counted from the other edge: a whole picture over columns 11 to 70 of a 91
        // wide canvas covers 20 to 79 once mirrored, and the cut keeps its own distance inside
        // that.
        QPainter(&drawnMirrored).drawImage(cut.mirroredPlace(c.at, c.canvasWidth), cut.mirroredCut);
        EXPECT_TRUE(drawnMirrored == expected.mirrored(true, false));
    }
}

TEST(PicturePartsTest, MirroredImageReversesEveryRow)
{
    // The widths lie at or next to 4, 8 and 32, where mirroring several pixels at a time would
    // leave a remainder; in odd widths the middle column stays put.
    for (int width : {1, 3, 4, 7, 8, 9, 33}) {
        const QImage image = canvas(width, 3);
        EXPECT_TRUE(PictureParts::mirroredImage(image) == image.mirrored(true, false)) << width;
    }
}

} // namespace

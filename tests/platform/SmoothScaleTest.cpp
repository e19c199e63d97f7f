// A part of a smoothly reduced picture is exactly that part of the whole
// reduction QImage makes.

#include "platform/SmoothScale.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Sharp edges, thin lines, text and translucency, as ear pictures have.
QImage picture(int width, int height, quint32 seed)
{
    // Premultiplied, the format SmoothScale::handles() accepts; the test with RGB32 further down
    // shows another being turned away.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QRandomGenerator random(seed);
    QPainter p(&image);
    // Leaves a transparent strip on either side. For a width of 1690 the fill runs from 241 up to
    // 1448, so its edges also test the mixing of opaque and clear pixels.
    p.fillRect(width / 7, 0, width * 5 / 7, height, QColor(230, 200, 180));
    for (int i = 0; i < 60; ++i) {
        // Every second line is drawn without smoothing, which gives hard steps beside soft edges.
        p.setRenderHint(QPainter::Antialiasing, i % 2 == 0);
        // Alpha runs from 40 to 255 and the pen width from 1 to 5, so no line is wholly invisible.
        p.setPen(QPen(QColor(random.bounded(256), random.bounded(256), random.bounded(256), 40 + random.bounded(216)),
                      1 + random.bounded(5)));
        p.drawLine(random.bounded(width), random.bounded(height), random.bounded(width), random.bounded(height));
    }
    p.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(46);
    p.setFont(font);
    p.drawText(width / 5, height / 3, QStringLiteral("Shen Men"));
    return image;
}

// Compares whole and partial reductions with QImage's own for whichever arithmetic is switched on
// at the time; the caller chooses it beforehand.
void expectPartsOfTheWholeReduction()
{
    const QImage source = picture(1690, 1600, 7);
    // Covers a reduction by a single pixel each way, one down to a single pixel, and one that
    // changes the proportions.
    const QSize sizes[] = {{742, 702}, {607, 575}, {1107, 1075}, {1687, 1575}, {900, 1300}, {1, 1}, {1689, 1599}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        ASSERT_TRUE(SmoothScale::handles(source, size));
        const QImage whole = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect full(QPoint(0, 0), size);
        EXPECT_TRUE(SmoothScale::scaledPart(source, size, full) == whole);
        EXPECT_TRUE(SmoothScale::scaled(source, size) == whole);
        // Parts may reach past the picture. At 742 x 702 the first starts at 247, 175 and is cut
        // to 495 x 527; at 1 x 1 the third starts at -89, -69 and only pixel 0, 0 remains.
        const QRect parts[] = {{size.width() / 3, size.height() / 4, 742, 640},
                               {0, 0, 100, 50},
                               {size.width() - 90, size.height() - 70, 90, 70},
                               {size.width() / 2, 0, 1, size.height()}};
        for (const QRect &part : parts) {
            // The result is expected to be clipped to the picture, so the piece copied from the
            // whole is clipped in the same way.
            const QRect inside = part.intersected(full);
            if (inside.isEmpty())
                continue;
            EXPECT_TRUE(SmoothScale::scaledPart(source, size, part) == whole.copy(inside))
                << part.x() << "," << part.y() << " " << part.width() << " x " << part.height();
        }
    }
}

TEST(SmoothScaleTest, PartsAreThoseOfTheWholeReduction)
{
    for (bool vector : {true, false}) {
        SCOPED_TRACE(vector ? "vector instructions" : "plain arithmetic");
        // Both ways of computing are held to the same QImage result, so they must also agree with
        // each other to the last bit.
        SmoothScale::useVectorInstructions(vector);
        expectPartsOfTheWholeReduction();
    }
    // The switch is static and outlasts this test, so it is turned on again for whatever runs next
    // in the process.
    SmoothScale::useVectorInstructions(true);
}

TEST(SmoothScaleTest, OnlyReductionsOfPremultipliedPicturesAreMade)
{
    const QImage source = picture(300, 200, 3);
    // Both sides must shrink: an equal width is refused here, and a height of 250 against 200 in
    // the next check.
    EXPECT_FALSE(SmoothScale::handles(source, {300, 100})) << "not reduced in width";
    EXPECT_FALSE(SmoothScale::handles(source, {100, 250}));
    EXPECT_FALSE(SmoothScale::handles(source.convertToFormat(QImage::Format_RGB32), {100, 100}));
    // scaledPart() returns a null image for a size that handles() refuses, whereas scaled() below
    // still delivers a picture for one.
    EXPECT_TRUE(SmoothScale::scaledPart(source, {300, 100}, {0, 0, 10, 10}).isNull());
    EXPECT_TRUE(SmoothScale::scaledPart(source, {100, 100}, {200, 200, 10, 10}).isNull()) << "outside";
    // Enlargements are QImage's own.
    EXPECT_TRUE(SmoothScale::scaled(source, {450, 260}) ==
                source.scaled(450, 260, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

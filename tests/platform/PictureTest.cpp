/*
 * Checks Picture and the Graphics that draws on it by drawing small shapes or text and reading
 * single pixels back. Text measuring and line wrapping are compared with widths from the same
 * font, and mirroring with QImage's own result. Drawing state such as colour and text size belongs
 * to the picture, so p.graphics() can be called anew for each step; a Graphics built on a QPainter
 * holds its state apart from any Picture.
 */
#include "platform/Picture.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Rows of `p` that hold any non-transparent pixel.
std::pair<int, int> inkRows(const Picture &p)
{
    // Stays -1 for both when no pixel has ink, so a blank picture gives {-1, -1}.
    int top = -1, bottom = -1;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y).alpha() > 0) {
                // Rows are scanned downwards: the first inked row fixes top, while bottom moves on
                // with each further one.
                if (top < 0)
                    top = y;
                bottom = y;
                // Leaves the x loop only; one inked pixel settles the row and the scan goes on
                // with the next.
                break;
            }
    return {top, bottom};
}

TEST(PictureTest, NewPictureIsTransparentAndRejectsBadSizes)
{
    Picture p(10, 5);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.pixel(3, 3).alpha(), 0);
    EXPECT_TRUE(Picture(0, 5).isNull());
    EXPECT_TRUE(Picture(5, -1).isNull());
    // One pixel past the limit on a single side is enough for a null picture, however small the
    // other side is.
    EXPECT_TRUE(Picture(Picture::MaxSide + 1, 1).isNull());
}

TEST(PictureTest, TextSizeIsPixelSizeAndBaselineIsWhereAsked)
{
    Picture p(200, 100);
    Graphics g = p.graphics();
    g.setTextFont(QStringLiteral("Liberation Sans"));
    g.setTextSize(12);
    g.setForeColor(Qt::black);
    EXPECT_EQ(g.font().pixelSize(), 12);
    g.drawString(QStringLiteral("HHHH"), 10, 50);
    const auto [top, bottom] = inkRows(p);
    // Capital H stands on the baseline: its last ink row is the row above y = 50.
    EXPECT_EQ(bottom, 49);
    // Cap height of a 12-pixel sans font is about 8.6 pixels.
    EXPECT_GE(bottom - top + 1, 8);
    // Measured up from y = 50, a height of 8.6 reaches 41.4, which touches rows 41 to 49, nine in
    // all. One row either way is allowed for how the font is rasterised.
    EXPECT_LE(bottom - top + 1, 10);
}

TEST(PictureTest, StateIsKeptOnThePictureBetweenDrawings)
{
    Picture p(50, 50);
    // This Graphics is gone at the end of the statement, so the colour can reach `again` only by
    // way of the picture.
    p.graphics().setForeColor(QColor(0, 0, 255));
    p.graphics().setTextSize(20);
    Graphics again = p.graphics();
    EXPECT_EQ(again.foreColor(), QColor(0, 0, 255));
    EXPECT_EQ(again.textSize(), 20);
    again.fillRect(0, 0, 10, 10);
    EXPECT_EQ(p.pixel(5, 5), QColor(0, 0, 255));
}

TEST(PictureTest, ACopiedPainterContextKeepsAStateOfItsOwn)
{
    Picture p(40, 40);
    QPainter painter(&p.image());
    std::optional<Graphics> copy;
    {
        Graphics original(painter, 40, 40);
        original.setTextSize(31);
        original.setForeColor(QColor(0, 200, 0));
        // Copied between the two size changes: a state shared with the original would read 5
        // afterwards, and a copied one reads 31.
        copy = original;
        original.setTextSize(5);
    } // the original and its state are gone
    EXPECT_EQ(copy->textSize(), 31);
    copy->fillRect(0, 0, 10, 10);
    // Ends the painting before the pixels are read, so that all drawing has reached the image.
    painter.end();
    EXPECT_EQ(p.pixel(5, 5), QColor(0, 200, 0));
}

TEST(PictureTest, WrappedHeightCountsLines)
{
    Picture p(10, 10);
    Graphics g = p.graphics();
    g.setTextSize(12);
    const double line = g.textHeight();
    EXPECT_DOUBLE_EQ(g.stringHeight(QStringLiteral("one"), 0), line);
    // One pixel more than a single word needs, so no two words fit together and three words take
    // three lines.
    const double narrow = g.stringWidth(QStringLiteral("word")) + 1;
    EXPECT_DOUBLE_EQ(g.stringHeight(QStringLiteral("word word word"), narrow), 3 * line);
    // A "\r\n" pair counts as one break, and a lone "\r" or "\n" as one each, which leaves a, b, c
    // and d.
    EXPECT_EQ(g.wrapLines(QStringLiteral("a\r\nb\rc\nd"), 0).size(), 4);
}

TEST(PictureTest, WrappingBreaksWhereMeasuringEveryCandidateLineWould)
{
    // The rule spelt out: a word joins the line while the whole line with it
    // is no wider than the wrap width.
    const auto reference = [](const QFont &font, const QString &paragraph, double width) {
        const QFontMetricsF fm(font);
        QStringList lines;
        QString line;
        // Splitting keeps empty parts, so two spaces in a row give an empty word between them.
        // Joined again with single spaces, "café", "" and "two" become "café  two" with both
        // spaces, as long as no break falls there.
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first condition lets a word wider than the limit take a line to itself; without
            // it an empty line would be put out before such a word.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        // The last line is still pending when the words run out and is added here.
        return lines << line;
    };
    // Kerning pairs, possible ligatures, accents, doubled spaces and an overlong word: text for
    // which the summed widths of the words can differ from the width of the line measured as a
    // whole.
    const QString text = QStringLiteral(
        "Wavy AV To Ta fi ffl \"quoted\" words, Ärger Öl naïve café  two  spaces  and a "
        "verylongwordthatwillneverfitonanylineatallwhateverthewidth then short ones: a b c d e f g h i j k "
        "WWWWW iiiii .... ---- Apex Lymph Shen Men point 55 at the helix root; press gently for thirty seconds.");
    Picture p(10, 10);
    Graphics g = p.graphics();
    for (const char *family : {"Liberation Sans", "DejaVu Sans"}) {
        for (const int size : {8, 10, 13}) {
            for (const bool bold : {false, true}) {
                g.setTextFont(QString::fromLatin1(family));
                g.setTextSize(size);
                g.setBold(bold);
                // The step gives fractional widths as well as whole ones: 20, 27.25, 34.5 and so
                // on.
                for (double width = 20; width < 700; width += 7.25)
                    ASSERT_EQ(g.wrapLines(text, width), reference(g.font(), text, width))
                        << family << " " << size << " bold " << bold << " width " << width;
            }
        }
    }
}

TEST(PictureTest, RememberedMeasuresFollowFontAndWidth)
{
    Picture p(10, 10);
    Graphics g = p.graphics();
    g.setTextFont(QStringLiteral("Liberation Sans"));
    g.setTextSize(12);
    const QString text = QStringLiteral("word word");
    const double plain = g.stringWidth(text);
    EXPECT_DOUBLE_EQ(g.stringWidth(text), plain);
    // Text and size are as before, so a width remembered without regard to the weight would come
    // back unchanged.
    g.setBold(true);
    const double bold = g.stringWidth(text);
    EXPECT_NE(bold, plain);
    g.setBold(false);
    g.setTextSize(24);
    EXPECT_GT(g.stringWidth(text), plain);
    EXPECT_GT(g.textHeight(), 0);
    // Back to the font `plain` was measured with, without which the two exact wrap widths below
    // would mean nothing.
    g.setTextSize(12);
    // A wrap width exactly as wide as the text keeps one line; a hair less makes two.
    EXPECT_DOUBLE_EQ(g.stringHeight(text, plain), g.textHeight());
    // The limit counts as fitting only up to equality, so a shortfall of 1e-9 already breaks the
    // text at its space.
    EXPECT_DOUBLE_EQ(g.stringHeight(text, plain - 1e-9), 2 * g.textHeight());
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    EXPECT_NE(g.stringWidth(text), plain);
}

TEST(PictureTest, MirrorFlipsLeftAndRightOnly)
{
    Picture p(4, 3);
    p.graphics().setForeColor(Qt::red);
    p.graphics().fillRect(0, 0, 1, 1); // top-left
    const Picture m = p.mirrored();
    ASSERT_EQ(m.width(), 4);
    ASSERT_EQ(m.height(), 3);
    // Column x moves to width - 1 - x, so column 0 of 4 lands in column 3.
    EXPECT_EQ(m.pixel(3, 0), QColor(Qt::red));
    EXPECT_EQ(m.pixel(0, 0).alpha(), 0);
    EXPECT_EQ(m.pixel(3, 2).alpha(), 0) << "top and bottom stay";
    EXPECT_EQ(p.pixel(0, 0), QColor(Qt::red)) << "the original is unchanged";
}

TEST(PictureTest, MirrorReversesRowsOfAnyWidth)
{
    // Widths around the four-pixel groups the rows are reversed in.
    for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 1690}) {
        QImage image(width, 2, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < width; ++x) {
            // The column number sits in the low bits, so no two pixels of this row are alike and a
            // misplaced one shows.
            image.setPixel(x, 0, 0xff000000u | quint32(x));
            // With alpha 0x80 a premultiplied colour part may not exceed 128; the remainder keeps
            // it at 127 or less.
            image.setPixel(x, 1, 0x80000000u | quint32(x % 128));
        }
        Picture p(image);
        p.mirrorInPlace();
        // The second row is part of this comparison, so translucent pixels and the step from one
        // row to the next are covered too.
        EXPECT_TRUE(p.image() == image.mirrored(true, false)) << width;

        std::vector<quint32> reversed(size_t(width), 0);
        // The same reversal from one buffer into another, checked pixel by pixel: for width 5,
        // output 0 comes from input 4.
        copyPixelsMirrored(reversed.data(), reinterpret_cast<const quint32 *>(image.constScanLine(0)), width);
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(reversed[size_t(x)], image.pixel(width - 1 - x, 0)) << width << " at " << x;
    }
}

TEST(PictureTest, RectOutlineStaysInsideTheBox)
{
    Picture p(10, 10);
    Graphics g = p.graphics();
    g.setForeColor(Qt::black);
    // A box at 2 with side 4 covers pixels 2 to 5. The outline lies on 2 and 5, leaving 3 clear
    // inside and 6 clear outside.
    g.drawRect(2, 2, 4, 4);
    EXPECT_EQ(p.pixel(2, 2), QColor(Qt::black));
    EXPECT_EQ(p.pixel(5, 5), QColor(Qt::black));
    EXPECT_EQ(p.pixel(6, 6).alpha(), 0);
    EXPECT_EQ(p.pixel(3, 3).alpha(), 0);
}

TEST(PictureTest, PngRoundTripAndUndecodableData)
{
    Picture p(3, 2);
    p.graphics().setForeColor(QColor(10, 20, 30));
    p.graphics().fillRect(0, 0, 3, 2);
    const Picture back = Picture::fromData(p.toPNG());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixel(2, 1), QColor(10, 20, 30));
    // Bytes that cannot be decoded give a null picture, which callers can test for, and so does an
    // empty array.
    EXPECT_TRUE(Picture::fromData(QByteArray("not a picture")).isNull());
    EXPECT_TRUE(Picture::fromData(QByteArray()).isNull());
}

TEST(PictureTest, ScaledDrawFillsTheDestination)
{
    Picture src(2, 2);
    src.graphics().setForeColor(Qt::green);
    src.graphics().fillRect(0, 0, 2, 2);
    Picture dst(20, 20);
    // The whole 2 x 2 source goes to pixels 5 to 14 each way, so 10 is covered while 2 and 16 stay
    // transparent.
    dst.graphics().drawPicture(src, 5, 5, 10, 10, 0, 0, 2, 2);
    EXPECT_EQ(dst.pixel(10, 10), QColor(Qt::green));
    EXPECT_EQ(dst.pixel(2, 2).alpha(), 0);
    EXPECT_EQ(dst.pixel(16, 16).alpha(), 0);
}

} // namespace

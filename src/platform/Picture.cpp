/*
 * Holds pictures as 32-bit images and draws text, shapes and other pictures onto them or through a
 * painter owned by someone else. A drawing method reads colour, pen and font from the context's
 * state and passes a lambda to paint(), which supplies the right painter. Drawing text and
 * measuring its height both break lines with wrapLines(), so the two agree for the same width and
 * font. Measurements are remembered per thread under keys that describe the font, which spares
 * callers any invalidation when the state changes.
 */
#include "Picture.h"

#include "DesignFonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The Picture constructors bring images to this format. Its 32 bits per pixel are what the row
// reversal in mirrorInPlace() relies on.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

// Reverses a row of 32-bit pixels where it lies.
void reversePixels(quint32 *row, qsizetype count)
{
    // The pixels from low up to, but not including, high are still to be reversed.
    qsizetype low = 0;
    qsizetype high = count;
#if defined(__SSE2__)
    // Four pixels from each end at a time, each group reversed on the way.
    for (; high - low >= 8; low += 4, high -= 4) {
        auto *front = reinterpret_cast<__m128i *>(row + low);
        auto *back = reinterpret_cast<__m128i *>(row + high - 4);
        // Both groups are loaded before either is stored, since the first store overwrites the
        // pixels the second one needs. With 8 pixels left the groups touch but do not overlap.
        const __m128i a = _mm_loadu_si128(front);
        const __m128i b = _mm_loadu_si128(back);
        // The shuffle reverses the four pixels: p0 p1 p2 p3 becomes p3 p2 p1 p0.
        _mm_storeu_si128(front, _mm_shuffle_epi32(b, _MM_SHUFFLE(0, 1, 2, 3)));
        _mm_storeu_si128(back, _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    // Reverses the middle that is left, at most 7 pixels after the vector loop: a row of 20 goes
    // through two rounds and leaves pixels 8 to 11. Without SSE2 this does the whole row.
    std::reverse(row + low, row + high);
}

// What text measures in a font, remembered: measuring shapes the text anew
// each time, and the renderer and the labels measure the same texts in the
// same fonts over and over. Per thread, as fonts are; emptied when it grows
// large. Long texts (a title being fitted is measured in many lengths) are
// measured each time rather than kept.
class TextMeasures
{
public:
    static constexpr qsizetype LongestKept = 256;

    template <typename Measure> double get(const QString &key, Measure &&measure)
    {
        // The key carries the font description in front of the text; the extra 64 characters leave
        // room for it.
        if (key.size() > LongestKept + 64)
            return measure();
        if (const auto found = values_.constFind(key); found != values_.constEnd())
            return found.value();
        // Everything is dropped at once rather than by age, which needs no bookkeeping; the values
        // are simply measured again when next asked for.
        if (values_.size() > 20000)
            values_.clear();
        const double value = measure();
        values_.insert(key, value);
        return value;
    }

private:
    QHash<QString, double> values_;
};

TextMeasures &textMeasures()
{
    thread_local TextMeasures measures;
    return measures;
}

} // namespace

void copyPixelsMirrored(quint32 *to, const quint32 *from, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; count - i >= 4; i += 4) {
        // Reads groups from the end backwards. With 10 pixels, from[6..9] goes to to[0..3] and
        // from[2..5] to to[4..7]; the loop below then copies from[1] and from[0] to the last two
        // places.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + count - i - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; i < count; ++i)
        to[i] = from[count - 1 - i];
}

// ---- Graphics ----

Graphics::Graphics(Picture &picture)
    : image_(&picture.image()), state_(&picture.graphicsState()), width_(picture.width()), height_(picture.height())
{}

// state_ points into this same object here, which is why copying needs the hand-written
// constructor and assignment below.
Graphics::Graphics(QPainter &painter, int width, int height)
    : painter_(&painter), state_(&ownState_), width_(width), height_(height)
{}

Graphics::Graphics(const Graphics &other)
    : image_(other.image_), painter_(other.painter_), ownState_(*other.state_), width_(other.width_),
      height_(other.height_)
{
    // A context with its own state must point at its own copy; taking over the pointer would tie
    // it to the other object's lifetime. A picture's context keeps sharing the state stored on the
    // picture.
    state_ = other.state_ == &other.ownState_ ? &ownState_ : other.state_;
}

Graphics &Graphics::operator=(const Graphics &other)
{
    if (this == &other)
        return *this;
    image_ = other.image_;
    painter_ = other.painter_;
    ownState_ = *other.state_;
    state_ = other.state_ == &other.ownState_ ? &ownState_ : other.state_;
    width_ = other.width_;
    height_ = other.height_;
    return *this;
}

// Runs one drawing step. A borrowed painter is saved and restored around it, so that hints, pens
// or the clearing mode of one step do not leak into the next. For a picture a painter lives just
// for this step, so none stays active on the image between calls. A null image draws nothing.
template <typename Fn> void Graphics::paint(Fn &&fn)
{
    if (painter_) {
        painter_->save();
        fn(*painter_);
        painter_->restore();
        return;
    }
    if (!image_ || image_->isNull())
        return;
    QPainter p(image_);
    fn(p);
}

QFont Graphics::font() const
{
    QFont f(DesignFonts::family(state_->textFont));
    // Qt needs a pixel size above zero, so 0.3 rounds to 0 and is raised to 1. measureKey()
    // repeats this rounding, and the two must stay alike or sizes that differ on screen could
    // share a remembered measure.
    f.setPixelSize(std::max(1, int(std::lround(state_->textSize))));
    f.setBold(state_->bold);
    f.setItalic(state_->italic);
    f.setUnderline(state_->underline);
    return f;
}

// Breaks text greedily, adding words to a line until the next would pass the width. Words are
// never split, so one wider than the wrap width stands on a line of its own and sticks out. An
// empty text gives one empty line, not none.
QStringList Graphics::wrapLines(const QString &text, double wrapWidth) const
{
    QString normalised = text;
    // The pair has to go first; otherwise the replacement of single carriage returns would turn
    // each "\r\n" into two breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    if (wrapWidth <= 0)
        return paragraphs;

    const QFontMetricsF fm(font());
    // A line far from the wrap width grows by the widths of its words added
    // up; only near the edge is the whole line measured, which decides the
    // break as measuring every candidate line would, at a fraction of the
    // cost on long texts.
    const double slack = 2 + wrapWidth / 50;
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    QHash<QString, double> wordWidths;
    const auto widthOf = [&](const QString &word) {
        if (const auto known = wordWidths.constFind(word); known != wordWidths.constEnd())
            return *known;
        if (wordWidths.size() > 4096)
            wordWidths.clear();
        return *wordWidths.insert(word, fm.horizontalAdvance(word));
    };
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        double lineWidth = 0;
        for (const QString &word : words) {
            // Splitting at single spaces yields empty words for extra ones. An empty line is
            // simply replaced by the next word, so when wrapping is on, spaces at the start of a
            // line disappear.
            if (line.isEmpty()) {
                line = word;
                lineWidth = widthOf(word);
                continue;
            }
            // For a wrap width of 500 the slack is 12, so a sum up to 488 is accepted as it is and
            // anything above is measured as a whole line. The sum can be slightly off because
            // shaping across words, such as kerning, is not in it.
            double width = lineWidth + space + widthOf(word);
            if (width > wrapWidth - slack)
                width = fm.horizontalAdvance(line + QLatin1Char(' ') + word);
            if (width > wrapWidth) {
                lines << line;
                line = word;
                lineWidth = widthOf(word);
            } else {
                line += QLatin1Char(' ');
                line += word;
                lineWidth = width;
            }
        }
        // Also adds the empty line of a blank paragraph, so blank lines keep their height.
        lines << line;
    }
    return lines;
}

void Graphics::drawString(const QString &text, double x, double baseline, double wrapWidth)
{
    const QStringList lines = wrapLines(text, wrapWidth);
    const double lineHeight = textHeight();
    const QFont f = font();
    const QColor colour = state_->foreColor;
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(f);
        p.setPen(colour);
        double y = baseline;
        for (const QString &line : lines) {
            p.drawText(QPointF(x, y), line);
            // With a text height of 15 and a baseline of 20, three lines sit at 20, 35 and 50.
            y += lineHeight;
        }
    });
}

// The letter keeps the kinds of measure apart, and 17 digits tell any two different widths from
// each other. Colour and pen width are left out because they do not affect text size; a new state
// field that does must be added here. The text is appended after the substitutions, so a "%5" in
// it is not taken for a placeholder.
QString Graphics::measureKey(char what, const QString &text, double wrapWidth) const
{
    const GraphicsState &s = *state_;
    return QStringLiteral("%1%2|%3|%4|%5%6%7|")
               .arg(QLatin1Char(what))
               .arg(DesignFonts::family(s.textFont))
               .arg(std::max(1, int(std::lround(s.textSize))))
               .arg(wrapWidth, 0, 'g', 17)
               .arg(int(s.bold))
               .arg(int(s.italic))
               .arg(int(s.underline)) +
           text;
}

double Graphics::stringWidth(const QString &text) const
{
    return textMeasures().get(measureKey('w', text, 0), [&] {
        const QFontMetricsF fm(font());
        double widest = 0;
        // A width of 0 splits at explicit line breaks alone, so the result is the widest unwrapped
        // line.
        for (const QString &line : wrapLines(text, 0))
            widest = std::max(widest, fm.horizontalAdvance(line));
        return widest;
    });
}

double Graphics::stringHeight(const QString &text, double wrapWidth) const
{
    // What is remembered is the number of lines, not the height. Empty text counts as one line.
    const double lines =
        textMeasures().get(measureKey('l', text, wrapWidth), [&] { return double(wrapLines(text, wrapWidth).size()); });
    return textHeight() * lines;
}

double Graphics::textAscent() const
{
    return textMeasures().get(measureKey('a', QString(), 0), [&] { return QFontMetricsF(font()).ascent(); });
}

double Graphics::textHeight() const
{
    return textMeasures().get(measureKey('h', QString(), 0), [&] { return QFontMetricsF(font()).height(); });
}

void Graphics::fillRect(double x, double y, double w, double h)
{
    const QColor c = state_->foreColor;
    paint([&](QPainter &p) { p.fillRect(QRectF(x, y, w, h), c); });
}

void Graphics::drawRect(double x, double y, double w, double h)
{
    const QColor c = state_->foreColor;
    const double pw = std::max(1, state_->penWidth);
    if (w <= 0 || h <= 0)
        return;
    // Four bands inside the box: an outline never reaches past its rectangle.
    paint([&](QPainter &p) {
        // Keeps the bands within a box thinner than the pen: a box 3 wide with a pen of 5 gets
        // side bands 3 wide.
        const double bw = std::min(pw, w);
        const double bh = std::min(pw, h);
        p.fillRect(QRectF(x, y, w, bh), c);
        p.fillRect(QRectF(x, y + h - bh, w, bh), c);
        p.fillRect(QRectF(x, y, bw, h), c);
        p.fillRect(QRectF(x + w - bw, y, bw, h), c);
    });
}

void Graphics::clearRect(double x, double y, double w, double h)
{
    paint([&](QPainter &p) {
        // Needed to erase: in the normal mode, painting with a transparent colour would leave the
        // pixels as they were.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRectF(x, y, w, h), Qt::transparent);
    });
}

void Graphics::fillOval(double x, double y, double w, double h)
{
    const QColor c = state_->foreColor;
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(x, y, w, h));
    });
}

void Graphics::drawOval(double x, double y, double w, double h)
{
    const QColor c = state_->foreColor;
    const double pw = std::max(1, state_->penWidth);
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c, pw));
        p.setBrush(Qt::NoBrush);
        // Qt centres the pen on the path, so the path is moved in by half a pen. A box from 10 to
        // 30 with a pen of 2 gets a path from 11 to 29, and the stroke fills 10 to 30.
        p.drawEllipse(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw));
    });
}

void Graphics::fillRoundRect(double x, double y, double w, double h, double arcW, double arcH)
{
    const QColor c = state_->foreColor;
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The arcs come in as full widths and heights, while Qt takes radii: an arc of 16 becomes
        // a radius of 8.
        p.drawRoundedRect(QRectF(x, y, w, h), arcW / 2, arcH / 2);
    });
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double arcW, double arcH)
{
    const QColor c = state_->foreColor;
    const double pw = std::max(1, state_->penWidth);
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c, pw));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw), arcW / 2, arcH / 2);
    });
}

void Graphics::fillPolygon(const QPolygonF &points)
{
    const QColor c = state_->foreColor;
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(points);
    });
}

void Graphics::drawPolygon(const QPolygonF &points)
{
    const QColor c = state_->foreColor;
    const double pw = std::max(1, state_->penWidth);
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c, pw));
        p.setBrush(Qt::NoBrush);
        // There is no inset here as there is for boxes: the pen is centred on the outline, so half
        // of it falls outside the points.
        p.drawPolygon(points);
    });
}

void Graphics::drawLine(double x1, double y1, double x2, double y2)
{
    const QColor c = state_->foreColor;
    const double pw = std::max(1, state_->penWidth);
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c, pw, Qt::SolidLine, Qt::SquareCap));
        // The half-pixel shift puts whole coordinates on pixel centres, so that a line one pixel
        // wide is not smeared over two rows. From (2,5) to (6,5), with the square caps, it fills
        // pixels 2 to 6 of row 5, both ends included.
        p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    });
}

void Graphics::drawPicture(const Picture &picture, double x, double y)
{
    if (picture.isNull())
        return;
    paint([&](QPainter &p) { p.drawImage(QPointF(x, y), picture.image()); });
}

void Graphics::drawPicture(const Picture &picture, double dx, double dy, double dw, double dh, double sx, double sy,
                           double sw, double sh)
{
    if (picture.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    paint([&](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(dx, dy, dw, dh), picture.image(), QRectF(sx, sy, sw, sh));
    });
}

// ---- Picture ----

Picture::Picture(int width, int height)
{
    // Leaves the picture null, and drawing on it then does nothing.
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        return;
    image_ = QImage(width, height, PictureFormat);
    // A new QImage holds uninitialised pixels, so it has to be filled before use.
    image_.fill(Qt::transparent);
}

Picture::Picture(QImage image)
{
    if (!image.isNull())
        image_ = image.format() == PictureFormat ? std::move(image) : image.convertToFormat(PictureFormat);
}

Picture Picture::fromData(const QByteArray &encoded)
{
    QImage img;
    if (encoded.isEmpty() || !img.loadFromData(encoded))
        return Picture();
    return Picture(std::move(img));
}

Picture Picture::fromFile(const QString &path)
{
    QImage img;
    if (!img.load(path))
        return Picture();
    return Picture(std::move(img));
}

Picture Picture::mirrored() const
{
    // The copy takes the drawing state along and shares the pixels until mirrorInPlace() writes to
    // them.
    Picture p = *this;
    p.mirrorInPlace();
    return p;
}

void Picture::mirrorInPlace()
{
    if (isNull())
        return;
    // image() hands out the image for change, so another format can end up here; reversing it in
    // 32-bit units would scramble the pixels.
    if (image_.depth() != 32) {
        image_ = std::move(image_).mirrored(true, false);
        return;
    }
    // Row by row: several times faster than QImage's general mirroring on the
    // large ear canvases.
    const int width = image_.width();
    // scanLine() detaches shared pixels before giving write access, so other copies of this
    // picture stay unmirrored.
    for (int y = 0; y < image_.height(); ++y)
        reversePixels(reinterpret_cast<quint32 *>(image_.scanLine(y)), width);
}

bool Picture::save(const QString &path, const char *format, int quality) const
{
    return !isNull() && image_.save(path, format, quality);
}

QByteArray Picture::toPNG() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture gives empty bytes, which fromData() turns back into a null picture.
    if (!isNull())
        image_.save(&buffer, "PNG");
    return bytes;
}

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;
class Picture;

// The drawing state a graphics context keeps between drawings. Text sizes are
// pixel sizes (one 72-dpi point = one pixel).
struct GraphicsState
{
    QColor foreColor = Qt::black;
    QString textFont = QStringLiteral("System");
    double textSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int penWidth = 1;
};

// A graphics context: draws onto a picture, a widget's painter or a printer's
// painter with these conventions (strings drawn at a baseline, word
// wrap at a width, rectangle outlines inside the rectangle, state kept between
// calls). Cheap to copy; valid while its target lives.
class Graphics
{
public:
    // Draws into a picture and keeps its state on that picture.
    explicit Graphics(Picture &picture);
    // Draws through an already active painter (paint events, printing); the
    // state lives in this object, fresh for each context.
    Graphics(QPainter &painter, int width, int height);
    // A copy of a painter's context starts with a copy of its state (the
    // state of a picture's context stays on the picture).
    Graphics(const Graphics &other);
    Graphics &operator=(const Graphics &other);

    int width() const { return width_; }
    int height() const { return height_; }
    GraphicsState &state() { return *state_; }

    QColor foreColor() const { return state_->foreColor; }
    void setForeColor(const QColor &c) { state_->foreColor = c; }
    QString textFont() const { return state_->textFont; }
    void setTextFont(const QString &family) { state_->textFont = family; }
    double textSize() const { return state_->textSize; }
    void setTextSize(double pixels) { state_->textSize = pixels; }
    bool bold() const { return state_->bold; }
    void setBold(bool on) { state_->bold = on; }
    bool italic() const { return state_->italic; }
    void setItalic(bool on) { state_->italic = on; }
    int penWidth() const { return state_->penWidth; }
    void setPenWidth(int w) { state_->penWidth = w; }

    // The font the state describes, as Qt sees it.
    QFont font() const;

    // Text. `baseline` is the y of the first line's baseline; a wrap width of 0
    // or less draws one line per explicit line break.
    void drawString(const QString &text, double x, double baseline, double wrapWidth = 0);
    double stringWidth(const QString &text) const;
    // The height of the text wrapped at the width (one line height per line).
    double stringHeight(const QString &text, double wrapWidth) const;
    double textAscent() const;
    double textHeight() const;
    // The lines the text is drawn as at that wrap width.
    QStringList wrapLines(const QString &text, double wrapWidth) const;

    // Shapes, in the foreground colour. Outlines lie inside the given box and
    // use the pen width. `alpha` (0..255) is the opacity of fills.
    void fillRect(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);
    void clearRect(double x, double y, double w, double h); // to transparent
    void fillOval(double x, double y, double w, double h);
    void drawOval(double x, double y, double w, double h);
    void fillRoundRect(double x, double y, double w, double h, double arcW, double arcH);
    void drawRoundRect(double x, double y, double w, double h, double arcW, double arcH);
    void fillPolygon(const QPolygonF &points);
    void drawPolygon(const QPolygonF &points);
    void drawLine(double x1, double y1, double x2, double y2);

    // Pictures: at a point in their own size, or a source rectangle scaled
    // into a destination rectangle.
    void drawPicture(const Picture &picture, double x, double y);
    void drawPicture(const Picture &picture, double dx, double dy, double dw, double dh, double sx, double sy,
                     double sw, double sh);

private:
    template <typename Fn> void paint(Fn &&fn);
    // What a measure of `text` in the current font is remembered by.
    QString measureKey(char what, const QString &text, double wrapWidth) const;

    QImage *image_ = nullptr;
    QPainter *painter_ = nullptr;
    GraphicsState *state_ = nullptr;
    GraphicsState ownState_;
    int width_ = 0;
    int height_ = 0;
};

// Copies `count` pixels in reverse order: to[i] = from[count - 1 - i]. The
// two ranges must not overlap.
void copyPixelsMirrored(quint32 *to, const quint32 *from, qsizetype count);

// A picture: an ARGB image plus the drawing state of its graphics. A null
// picture means no picture at all. Copies share pixels until one of them is
// drawn into.
class Picture
{
public:
    static constexpr int MaxSide = 32767;

    Picture() = default;
    // A new transparent picture; null when a side is below 1 or above MaxSide.
    Picture(int width, int height);
    explicit Picture(QImage image);

    static Picture fromData(const QByteArray &encoded); // PNG, JPEG ...; null when undecodable
    static Picture fromFile(const QString &path);

    bool isNull() const { return image_.isNull(); }
    explicit operator bool() const { return !isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    Graphics graphics() { return Graphics(*this); }
    GraphicsState &graphicsState() { return state_; }

    const QImage &image() const { return image_; }
    QImage &image() { return image_; }

    QColor pixel(int x, int y) const { return image_.pixelColor(x, y); }
    void fill(const QColor &c) { image_.fill(c); }

    // A new picture mirrored left to right (top and bottom stay).
    Picture mirrored() const;
    // Mirrors this picture left to right where it lies.
    void mirrorInPlace();
    bool save(const QString &path, const char *format = "PNG", int quality = -1) const;
    QByteArray toPNG() const;

private:
    QImage image_;
    GraphicsState state_;
};

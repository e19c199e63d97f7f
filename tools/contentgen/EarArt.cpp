/*
 * Paints an ear from geometric paths with QPainter and hands each drawing out as a Picture. Both
 * ear surfaces go through drawEar, which lays down drop shadow, skin, edge shade, a relief
 * callback and the outline, in that order, since each layer tints or covers the ones before it.
 * Soft shading goes through softLayer, which renders at half size and blurs, while ink lines are
 * stroked straight onto the full-size picture and stay sharp. The full-size drawings share one
 * frame of Width by Height, so overlays line up with the ear. The surfaces and the plain zone
 * overlay are drawn on first use and kept in function-local statics.
 */
#include "EarArt.h"

#include "EarGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

using namespace EarGeometry;

namespace EarArt {

namespace {

// With premultiplied colour a transparent pixel is all zeros, so blur can average the four bytes
// separately without hidden colour bleeding into soft edges.
constexpr QImage::Format Format = QImage::Format_ARGB32_Premultiplied;

const QColor SkinTop(246, 212, 188);
const QColor SkinBottom(238, 190, 164);
const QColor Shade(150, 84, 62);
const QColor Light(255, 242, 232);
const QColor Line(128, 72, 54);

QImage blank(int w, int h)
{
    // QImage leaves its pixels uninitialised; without the fill, leftover memory would show
    // wherever nothing is painted.
    QImage img(w, h, Format);
    img.fill(Qt::transparent);
    return img;
}

// Draws with `draw` into a half-size layer, blurs it and lays it over the target.
template <typename Draw> void softLayer(QPainter &target, int blurRadius, Draw &&draw)
{
    // The radius counts pixels of this half-size layer, so 10 spreads about as far as 20 would at
    // full size.
    QImage layer = blank(Width / 2, Height / 2);
    {
        // The inner scope ends this painter before blur writes to the layer's pixels directly. The
        // 0.5 scale lets `draw` work in full-size coordinates.
        QPainter q(&layer);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(0.5, 0.5);
        draw(q);
    }
    blur(layer, blurRadius);
    target.save();
    target.setRenderHint(QPainter::SmoothPixmapTransform);
    target.drawImage(QRectF(0, 0, Width, Height), layer);
    target.restore();
}

QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

void strokeOpen(QPainter &p, const QPainterPath &path, const QColor &colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, pen);
}

// A part of a curve (from fraction a to b), as its own path.
QPainterPath segment(Curve curve, double a, double b, double offset = 0)
{
    // Takes 25 samples, both ends included, and smooths through them again: from 0.2 to 0.8 the
    // step is 0.025 of the curve's length.
    std::vector<QPointF> pts;
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i)
        pts.push_back(pointOn(curve, a + (b - a) * i / Steps, offset));
    return smoothPath(pts, false);
}

// Skin, drop shadow and the outline shared by both surfaces; `inner` paints the relief.
template <typename Relief> Picture drawEar(const QPainterPath &outline, Relief &&inner)
{
    QImage img = blank(Width, Height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    softLayer(p, 10, [&](QPainter &q) {
        q.translate(12, 16);
        q.fillPath(outline, QColor(70, 40, 30, 90));
    });

    QLinearGradient skin(0, 100, 0, 1500);
    skin.setColorAt(0, SkinTop);
    skin.setColorAt(1, SkinBottom);
    p.fillPath(outline, skin);

    p.save();
    // Blurred layers spill beyond the shapes they come from, and the clip keeps them on the skin.
    // It is lifted before the outline is drawn, or the outer half of that stroke would be cut
    // away.
    p.setClipPath(outline);
    // Light from the upper left: the edge facing away falls into shade.
    softLayer(p, 14, [&](QPainter &q) {
        QPainterPathStroker s;
        s.setWidth(60);
        // Taking the outline away from its 60 wide stroke leaves the outer 30 pixels. Moved by
        // (-18, -22), that band lies inside the ear along the right and lower edges, and outside
        // it at the upper left, where the clip removes it.
        q.fillPath(s.createStroke(outline).translated(-18, -22).subtracted(outline.translated(-18, -22)),
                   alpha(Shade, 110));
    });
    inner(p);
    p.restore();

    p.strokePath(outline, QPen(Line, 3.5));
    return Picture(img);
}

// Goes from broad tints to fine detail. The order matters: the tragus has to cover the front edge
// of the canal, and ink drawn earlier would be tinted over by the later layers.
void drawAnteriorRelief(QPainter &p)
{
    // Hollows.
    softLayer(p, 9, [](QPainter &q) {
        q.fillPath(concha(), alpha(Shade, 105));
        // The gradient ends in the same colour at alpha 0, so the extra depth fades out instead of
        // stopping at a visible ring.
        QRadialGradient deep(QPointF(520, 800), 240);
        deep.setColorAt(0, alpha(Shade, 90));
        deep.setColorAt(1, alpha(Shade, 0));
        q.fillPath(cavum(), deep);
        q.fillPath(triangularFossa(), alpha(Shade, 100));
        q.fillPath(scapha(), alpha(Shade, 95));
        // The intertragic notch.
        q.setPen(Qt::NoPen);
        q.setBrush(alpha(Shade, 150));
        q.drawEllipse(QPointF(432, 992), 30, 22);
    });
    // Ridges catch the light.
    softLayer(p, 8, [](QPainter &q) {
        q.fillPath(helixRim(), alpha(Light, 150));
        q.fillPath(antihelix(), alpha(Light, 170));
        q.fillPath(antitragus(), alpha(Light, 190));
        strokeOpen(q, curvePath(Curve::HelixCrus), alpha(Light, 160), 30);
        QRadialGradient lobeLight(QPointF(640, 1320), 150);
        lobeLight.setColorAt(0, alpha(Light, 110));
        lobeLight.setColorAt(1, alpha(Light, 0));
        q.fillPath(lobe(), lobeLight);
    });
    // The rolled rim and the ridges throw shadows into the hollows below them.
    softLayer(p, 4, [](QPainter &q) {
        // The sign of an offset picks a side relative to the direction its curve runs. HelixFold
        // starts at the front and goes up and over, so -8 lies inside the fold; InferiorCrus runs
        // from back to front, so 26 lies below it.
        strokeOpen(q, segment(Curve::HelixFold, 0.05, 0.93, -8), alpha(Shade, 140), 14);
        strokeOpen(q, segment(Curve::InferiorCrus, 0.0, 0.95, 26), alpha(Shade, 130), 12);
        strokeOpen(q, segment(Curve::AntihelixBody, 0.05, 0.95, 38), alpha(Shade, 120), 12);
        strokeOpen(q, segment(Curve::HelixCrus, 0.1, 0.9, -16), alpha(Shade, 120), 10);
        strokeOpen(q, segment(Curve::Antitragus, 0.1, 0.95, 30), alpha(Shade, 130), 10);
    });

    // The ear canal, half hidden behind the tragus.
    QRadialGradient canal(QPointF(486, 820), 76);
    canal.setColorAt(0, QColor(60, 26, 20, 235));
    canal.setColorAt(0.6, QColor(96, 46, 36, 200));
    canal.setColorAt(1, QColor(150, 84, 62, 0));
    p.fillPath(earCanal(), canal);
    // The tragus in front of it, lit on its rounded face.
    softLayer(p, 6, [](QPainter &q) {
        q.fillPath(tragus(), alpha(SkinTop, 235));
        QRadialGradient face(QPointF(360, 850), 90);
        face.setColorAt(0, alpha(Light, 200));
        face.setColorAt(1, alpha(Light, 0));
        q.fillPath(tragus(), face);
    });

    // Fine contour lines, as an illustrator would ink them.
    const QColor ink = alpha(Line, 170);
    strokeOpen(p, segment(Curve::HelixFold, 0.03, 0.93), ink, 2.4);
    strokeOpen(p, smoothPath({{384, 730}, {420, 770}, {434, 850}, {424, 930}, {392, 976}}, false), ink, 2.4);
    strokeOpen(p, smoothPath({{392, 976}, {430, 1006}, {478, 1004}}, false), ink, 2.4); // intertragic notch
    strokeOpen(p, segment(Curve::Antitragus, 0.05, 1, 30), ink, 2.2);
    strokeOpen(p, segment(Curve::HelixCrus, 0.05, 1, -12), ink, 2.0);
    // These offsets repeat the ones that build the hollows: 24 and 40 bound concha(), -24 and 26
    // triangularFossa(), -40 and -28 scapha(). Change them together, or the ink leaves the edge of
    // the shading.
    strokeOpen(p, segment(Curve::InferiorCrus, 0.02, 0.97, 24), alpha(Line, 130), 2.0);
    strokeOpen(p, segment(Curve::InferiorCrus, 0.1, 0.95, -24), alpha(Line, 110), 1.8);
    strokeOpen(p, segment(Curve::AntihelixBody, 0.05, 0.95, 40), alpha(Line, 130), 2.0);
    strokeOpen(p, segment(Curve::AntihelixBody, 0.1, 1, -40), alpha(Line, 110), 1.8);
    strokeOpen(p, segment(Curve::SuperiorCrus, 0.15, 1, 26), alpha(Line, 110), 1.8);
    strokeOpen(p, segment(Curve::SuperiorCrus, 0.1, 1, -28), alpha(Line, 110), 1.8);
}

// Reuses the anterior shapes in the same coordinates with the light reversed, as a hollow in front
// is a bulge behind. Nothing is mirrored here; turningEar swaps left and right itself.
void drawPosteriorRelief(QPainter &p)
{
    // The attachment to the head lies in front of the root line: a fold of skin in shade.
    softLayer(p, 12, [](QPainter &q) {
        QPainterPath front;
        std::vector<QPointF> pts;
        for (int i = 0; i <= 20; ++i)
            pts.push_back(pointOn(Curve::RootLine, i / 20.0));
        // The polygon follows the root line and closes along x = 0, well outside the ear; the clip
        // set by drawEar trims it to the skin.
        front.moveTo(0, pts.front().y());
        for (const QPointF &pt : pts)
            front.lineTo(pt);
        front.lineTo(0, pts.back().y());
        front.closeSubpath();
        q.fillPath(front, alpha(Shade, 120));
        strokeOpen(q, curvePath(Curve::RootLine), alpha(Shade, 150), 26);
    });
    // Eminences (the backs of the hollows) are lit; the groove behind the antihelix is dark.
    softLayer(p, 12, [](QPainter &q) {
        QRadialGradient conchaHump(QPointF(610, 740), 260);
        conchaHump.setColorAt(0, alpha(Light, 190));
        conchaHump.setColorAt(0.7, alpha(Light, 90));
        conchaHump.setColorAt(1, alpha(Light, 0));
        q.fillPath(concha(), conchaHump);
        q.fillPath(triangularFossa(), alpha(Light, 130));
        q.fillPath(scapha(), alpha(Light, 120));
        QRadialGradient lobeLight(QPointF(650, 1320), 150);
        lobeLight.setColorAt(0, alpha(Light, 110));
        lobeLight.setColorAt(1, alpha(Light, 0));
        q.fillPath(lobe(), lobeLight);
    });
    softLayer(p, 6, [](QPainter &q) {
        strokeOpen(q, curvePath(Curve::PosteriorGroove), alpha(Shade, 165), 34);
        strokeOpen(q, segment(Curve::InferiorCrus, 0.0, 0.85), alpha(Shade, 70), 20);
        strokeOpen(q, segment(Curve::HelixFold, 0.05, 0.95, -6), alpha(Shade, 120), 18);
        strokeOpen(q, concha(), alpha(Shade, 70), 20);
    });
    softLayer(p, 5, [](QPainter &q) { strokeOpen(q, segment(Curve::HelixRim, 0.08, 0.95), alpha(Light, 130), 24); });

    const QColor ink = alpha(Line, 150);
    strokeOpen(p, segment(Curve::PosteriorGroove, 0.0, 1.0, 18), ink, 2.0);
    strokeOpen(p, segment(Curve::PosteriorGroove, 0.0, 1.0, -18), alpha(Line, 110), 1.8);
    strokeOpen(p, segment(Curve::HelixFold, 0.06, 0.9, -14), alpha(Line, 120), 2.0);
    strokeOpen(p, curvePath(Curve::RootLine), ink, 2.4);
}

} // namespace

// Each round averages along the rows and then along the columns; three box rounds come close to a
// Gaussian. The window sum is updated rather than recomputed, so a larger radius costs little
// extra.
void blur(QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return;
    if (image.format() != Format)
        image = image.convertToFormat(Format);
    const int w = image.width(), h = image.height();
    std::vector<quint32> line(size_t(std::max(w, h)));
    auto pass = [&](auto get, auto set, int length, int lines) {
        const int span = 2 * radius + 1;
        for (int l = 0; l < lines; ++l) {
            // The line is copied out first because `set` writes into the same image while the
            // window still needs the old values.
            for (int i = 0; i < length; ++i)
                line[size_t(i)] = get(l, i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](int i, int sign) {
                // Positions past either end repeat the edge pixel, so borders do not fade. With
                // radius 1 and values 0, 90, 0 the first window is 0 + 0 + 90, which gives 30.
                const quint32 px = line[size_t(std::clamp(i, 0, length - 1))];
                for (int c = 0; c < 4; ++c)
                    sum[c] += sign * int((px >> (8 * c)) & 0xff);
            };
            for (int i = -radius; i <= radius; ++i)
                add(i, 1);
            for (int i = 0; i < length; ++i) {
                quint32 out = 0;
                // Rounding down with the same divisor in all four bytes keeps each colour at or
                // below its alpha, as the premultiplied format requires.
                for (int c = 0; c < 4; ++c)
                    out |= quint32(sum[c] / span) << (8 * c);
                set(l, i, out);
                // Moves the window on by one: with radius 2, centre 5 covers 3 to 7, so 8 comes in
                // and 3 goes out.
                add(i + radius + 1, 1);
                add(i - radius, -1);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass([&](int y, int x) { return reinterpret_cast<const quint32 *>(image.constScanLine(y))[x]; },
             [&](int y, int x, quint32 v) { reinterpret_cast<quint32 *>(image.scanLine(y))[x] = v; }, w, h);
        // The column pass: the line index is now x and the position y, so length and line count
        // change places.
        pass([&](int x, int y) { return reinterpret_cast<const quint32 *>(image.constScanLine(y))[x]; },
             [&](int x, int y, quint32 v) { reinterpret_cast<quint32 *>(image.scanLine(y))[x] = v; }, h, w);
    }
}

Picture anterior()
{
    static const Picture drawing = drawEar(silhouette(), drawAnteriorRelief);
    return drawing;
}

Picture posterior()
{
    static const Picture drawing = drawEar(posteriorSilhouette(), drawPosteriorRelief);
    return drawing;
}

const std::vector<Zone> &zones()
{
    // frequencyZoneChart matches its areas and letter positions to these entries by index, so a
    // new zone needs an entry in all three lists, at the same place.
    static const std::vector<Zone> z = {
        {'A', QColor(245, 150, 40)}, {'B', QColor(220, 50, 50)},  {'C', QColor(240, 210, 40)},
        {'D', QColor(60, 170, 80)},  {'E', QColor(50, 110, 210)}, {'F', QColor(110, 70, 170)},
        {'G', QColor(170, 90, 150)},
    };
    return z;
}

Picture frequencyZones()
{
    // The overlay is mirrored with the whole picture on right views, so it
    // carries colours only: letters would read backwards there.
    static const Picture drawing = frequencyZoneChart(false, false);
    return drawing;
}

Picture frequencyZoneChart(bool mirrored, bool withLetters)
{
    QImage img = blank(Width, Height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const std::vector<Zone> &z = zones();
    const QPainterPath ear = silhouette();
    // Zone A the lobe, B the concha, C the antitragus, D the tragus and the root of the
    // helix, E the antihelix, F the scapha and the triangular fossa, G the helix.
    QPainterPathStroker crus;
    // The helix root is only an open curve; a 40 wide stroke makes it an area that can be united
    // with the tragus.
    crus.setWidth(40);
    crus.setCapStyle(Qt::RoundCap);
    const QPainterPath areas[] = {
        lobe(),       concha().subtracted(earCanal()),
        antitragus(), tragus().united(crus.createStroke(curvePath(Curve::HelixCrus))),
        antihelix(),  scapha().united(triangularFossa()),
        helixRim(),
    };
    // Mirroring maps x to Width - x. It is applied to paths and points, not to the painter, which
    // is what keeps the letters readable.
    const QTransform flip = mirrored ? QTransform(-1, 0, 0, 1, Width, 0) : QTransform();
    for (size_t i = 0; i < z.size(); ++i) {
        // Some shapes reach past the skin: the crus stroke starts at x 350 and its round cap goes
        // 20 further left, beyond the silhouette near x 345. The intersection cuts such parts off.
        const QPainterPath area = flip.map(areas[i].intersected(ear).simplified());
        p.fillPath(area, alpha(z[i].colour, 95));
        p.strokePath(area, QPen(alpha(z[i].colour.darker(130), 200), 3, Qt::DashLine));
    }
    if (!withLetters)
        return Picture(img);
    // The zone letters, upright on either ear.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    const QPointF letterAt[] = {{640, 1330}, {650, 780}, {560, 1000}, {372, 850}, {830, 640}, {630, 340}, {962, 560}};
    for (size_t i = 0; i < z.size(); ++i) {
        const QPointF at = flip.map(letterAt[i]);
        p.setPen(z[i].colour.darker(160));
        p.drawText(QRectF(at.x() - 40, at.y() - 30, 80, 60), Qt::AlignCenter, QString(QLatin1Char(z[i].letter)));
    }
    return Picture(img);
}

Picture areaPicture(const QPainterPath &area, const QColor &colour)
{
    QImage img = blank(Width, Height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(area, alpha(colour, 110));
    p.strokePath(area, QPen(colour.darker(140), 4));
    return Picture(img);
}

// Imitates the turn by narrowing a flat drawing to |cos(degrees)| of its width: 60 gives half the
// width, 180 the full width with the back face showing.
Picture turningEar(double degrees, int width, int height)
{
    static const QImage front =
        anterior().image().scaled(Width / 8, Height / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    static const QImage back =
        posterior().image().scaled(Width / 8, Height / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage img = blank(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // The ear's own box inside the full picture.
    const QRectF earBox = silhouette().boundingRect();
    // Divided by 8 to match the reduced faces. The front silhouette's box serves both faces, so
    // scale and position do not jump when the face changes.
    const QRectF source(earBox.x() / 8, earBox.y() / 8, earBox.width() / 8, earBox.height() / 8);
    const double earHeight = height - 4;
    const double earWidth = earHeight * source.width() / source.height();
    const double c = std::cos(qDegreesToRadians(degrees));
    const double centreX = width * 0.32;
    // Near 90 degrees the cosine is almost 0; the minimum of 3 pixels keeps the ear visible as a
    // thin edge.
    const double shown = std::max(std::abs(c) * earWidth, 3.0);

    p.translate(centreX, 2);
    // The translation comes first, so the flip turns about the ear's own centre line and leaves it
    // in place.
    p.scale(c >= 0 ? 1 : -1, 1); // seen from behind, the ear's left and right swap
    const QImage &face = c >= 0 ? front : back;
    p.drawImage(QRectF(-shown / 2, 0, shown, earHeight), face, source);
    p.resetTransform();

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(height / 3);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(70, 70, 80));
    p.drawText(QRectF(width * 0.56, 0, width * 0.44, height), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("3D"));
    return Picture(img);
}

} // namespace EarArt

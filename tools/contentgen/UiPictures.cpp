/*
 * Draws the interface pictures with QPainter and writes them as PNG files into one folder.
 * writeNamedPictures creates the folder, queues one job per picture (a file name and a draw
 * function), runs the jobs in parallel and then looks for one that failed. Captioned buttons come
 * from one table, crossed with languages and states; toolbarButton paints the symbol through
 * drawGlyph and sets the wrapped caption under it. Smaller one-off pictures mostly go through
 * drawn, which hands a lambda a fresh antialiased canvas. The caption font, the wrapping and the
 * caption list are visible outside the anonymous namespace and use the same font that the buttons
 * are painted with.
 */
#include "Writers.h"

#include "EarArt.h"
#include "EarGeometry.h"
#include "Translations.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>

using namespace Translations;

namespace Writers {

namespace {

// Sizes of the controls that show the pictures.
constexpr QSize ToolbarButton(95, 55);
constexpr QSize ModeArrow(30, 16);
constexpr QSize SmallIcon(25, 25);
constexpr QSize ClearIcon(22, 22);
constexpr QSize RowIcon(16, 16);
// An odd size gives the cursor a true middle pixel: 13 pixels on either side of pixel 13.
constexpr QSize CursorSize(27, 27);

// The device product's button names it in every language.
const QString DeviceCaption = QStringLiteral("Zenthrax Pro");

// Ink, Hover and Greyed are the stroke colours of the three states, picked by inkFor. The paler
// fills in drawGlyph are mostly derived from them with lighter(), so a change here carries
// through.
const QColor Ink(47, 62, 78);
const QColor Hover(21, 101, 192);
const QColor Greyed(154, 163, 171);

// Over adds a light plate behind the button as well as a new colour; Grey also mutes most of the
// coloured accents.
enum class State { Normal, Over, Grey };

// A value added here needs a case in drawGlyph, which has no default branch, and a row in
// buttons() or its own add() calls in writeNamedPictures.
enum class Glyph {
    Print,
    Flip,
    Anterior,
    Posterior,
    ShowText,
    HideText,
    Notes,
    ZonesShow,
    ZonesHide,
    Save,
    Cancel,
    ShowAll,
    HideAll,
    Device
};

// One row of the button table. The three names are file name stems; the language suffix and ".png"
// are appended later.
struct ButtonSpec
{
    Glyph glyph;
    const char *normal;
    const char *over;
    const char *grey; // nullptr: no disabled picture
    // Indexed by Language, so the order must be that of the enum. A row with fewer than five
    // captions still compiles: the rest become nullptr and the button is drawn without text.
    std::array<const char *, LanguageCount> caption;
};

// Device is left out of the table because its caption is the same in all languages;
// writeNamedPictures queues it separately and toolbarCaptions appends its caption.
const std::vector<ButtonSpec> &buttons()
{
    // Built once on the first call and kept for the whole run, so references to its rows stay
    // valid.
    static const std::vector<ButtonSpec> all = {
        {Glyph::Print,
         "print_icon",
         "print_over",
         "print_icon_grey",
         {"Print", "Imprimir", "Drucken", "Imprimer", "Imprimir"}},
        {Glyph::Flip,
         "flip_image_icon",
         "flip_image_over",
         nullptr,
         {"Flip", "Voltear", "Spiegeln", "Retourner", "Inverter"}},
        {Glyph::Anterior,
         "anterior_icon",
         "anterior_over",
         nullptr,
         {"Anterior", "Anterior", "Vorderseite", "Antérieur", "Anterior"}},
        {Glyph::Posterior,
         "posterior_icon",
         "posterior_over",
         nullptr,
         {"Posterior", "Posterior", "Rückseite", "Postérieur", "Posterior"}},
        {Glyph::ShowText,
         "show_text_icon",
         "show_text_over",
         nullptr,
         {"Show Text", "Mostrar texto", "Text zeigen", "Afficher texte", "Mostrar texto"}},
        {Glyph::HideText,
         "hide_text_icon",
         "hide_text_over",
         nullptr,
         {"Hide Text", "Ocultar texto", "Text ausblenden", "Masquer texte", "Ocultar texto"}},
        {Glyph::Notes,
         "notes_icon",
         "notes_icon_over",
         "notes_icon_grey",
         {"Notes", "Notas", "Notizen", "Notes", "Anotações"}},
        {Glyph::ZonesShow,
         "zones_show",
         "zones_show_over",
         nullptr,
         {"Show Zones", "Mostrar zonas", "Zonen zeigen", "Afficher zones", "Mostrar zonas"}},
        {Glyph::ZonesHide,
         "zones_hide",
         "zones_hide_over",
         nullptr,
         {"Hide Zones", "Ocultar zonas", "Zonen ausblenden", "Masquer zones", "Ocultar zonas"}},
        {Glyph::Save, "save_icon", "save_over", nullptr, {"Save", "Guardar", "Speichern", "Enregistrer", "Salvar"}},
        {Glyph::Cancel,
         "cancel_icon",
         "cancel_over",
         nullptr,
         {"Cancel", "Cancelar", "Abbrechen", "Annuler", "Cancelar"}},
        {Glyph::ShowAll,
         "edit_show_all",
         "edit_show_all_over",
         nullptr,
         {"Show All", "Mostrar todo", "Alle zeigen", "Tout afficher", "Mostrar tudo"}},
        {Glyph::HideAll,
         "edit_hide_all",
         "edit_hide_all_over",
         nullptr,
         {"Hide All", "Ocultar todo", "Alle ausblenden", "Tout masquer", "Ocultar tudo"}},
    };
    return all;
}

// Sizes are in pixels rather than points, so the text keeps its proportion to the fixed picture
// sizes whatever the screen resolution. Fractions are cut off, and the lower bound of 1 is there
// because Qt rejects a pixel size of zero or less.
QFont uiFont(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(pixels)));
    f.setBold(bold);
    return f;
}

QColor inkFor(State s)
{
    return s == State::Over ? Hover : s == State::Grey ? Greyed : Ink;
}

// The ear's outline, fitted into a box.
QPainterPath earOutline(const QRectF &box, bool posterior)
{
    // The front and back views have different outlines, so each is measured afresh by its own
    // bounding box.
    const QPainterPath ear = posterior ? EarGeometry::posteriorSilhouette() : EarGeometry::silhouette();
    const QRectF r = ear.boundingRect();
    // The smaller ratio keeps the whole ear inside the box without distortion. In a box of 14 by
    // 26, an outline of 100 by 200 gives min(0.14, 0.13) = 0.13 and becomes 13 by 26, centred
    // across the width.
    const double s = std::min(box.width() / r.width(), box.height() / r.height());
    QTransform t;
    // QTransform applies the last call first: points are scaled, then moved. That is why the
    // outline's centre is multiplied by s here; swapping the two calls would put the ear off
    // centre.
    t.translate(box.center().x() - r.center().x() * s, box.center().y() - r.center().y() * s);
    t.scale(s, s);
    return t.map(ear);
}

// Strikes a symbol through from bottom left to top right. It leaves its own pen on the painter, so
// it has to be the last stroke of a glyph.
void slash(QPainter &p, const QRectF &box, const QColor &c)
{
    p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.bottomLeft() + QPointF(4, -2), box.topRight() + QPointF(-4, 2));
}

// Expects the box that toolbarButton passes, 79 by 30 at (8, 3), which puts the centre m at (47.5,
// 18). Many offsets are fixed pixels around m, so another box size would not scale these symbols.
// Pen and brush are left changed on return; the caller sets its own pen for the text.
void drawGlyph(QPainter &p, Glyph g, const QRectF &box, State s)
{
    const QColor c = inkFor(s);
    const QPointF m = box.center();
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (g) {
    case Glyph::Print:
        p.drawRect(QRectF(m.x() - 9, m.y() - 13, 18, 8));
        // lighter() takes a percentage: 180 is a much paler tint of the ink, 110 barely differs
        // from it, which keeps the disabled printer flat.
        p.setBrush(c.lighter(s == State::Grey ? 110 : 180));
        p.drawRoundedRect(QRectF(m.x() - 15, m.y() - 5, 30, 12), 2, 2);
        // The white sheet is painted after the body so that it covers the lower edge and seems to
        // come out of it.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(m.x() - 9, m.y() + 3, 18, 11));
        p.drawLine(QPointF(m.x() - 5, m.y() + 7), QPointF(m.x() + 5, m.y() + 7));
        p.drawLine(QPointF(m.x() - 5, m.y() + 10.5), QPointF(m.x() + 3, m.y() + 10.5));
        break;
    case Glyph::Flip: {
        p.setPen(QPen(c, 1.4, Qt::DashLine));
        p.drawLine(QPointF(m.x(), box.top()), QPointF(m.x(), box.bottom()));
        // Lies 3 pixels right of the dashed axis, leaving a gap between the two halves.
        const QRectF half(m.x() + 3, box.top() + 2, 14, box.height() - 4);
        p.setPen(QPen(c, 1.8));
        p.setBrush(c.lighter(200));
        p.drawPath(earOutline(half, false));
        p.setBrush(Qt::NoBrush);
        // Mirrors x about the axis: x becomes 2 * m.x() - x. With m.x() = 47.5, a point at 50.5
        // lands on 44.5. The brush was cleared before, so the mirrored ear is an outline only.
        p.drawPath(QTransform(-1, 0, 0, 1, 2 * m.x(), 0).map(earOutline(half, false)));
        break;
    }
    case Glyph::Anterior:
    case Glyph::Posterior: {
        const bool back = g == Glyph::Posterior;
        p.setBrush(back ? c.lighter(160) : QColor(250, 226, 208));
        // Cutting 30 pixels from either side leaves a box 19 wide and 30 high for the upright ear.
        p.drawPath(earOutline(box.adjusted(30, 0, -30, 0), back));
        if (!back) {
            p.setPen(QPen(c, 1.2));
            p.drawEllipse(QPointF(m.x() - 1, m.y() + 1), 4, 6);
        }
        break;
    }
    case Glyph::ShowText:
    case Glyph::HideText: {
        const QRectF page(m.x() - 10, box.top() + 1, 20, box.height() - 2);
        p.setBrush(Qt::white);
        p.drawRect(page);
        p.setPen(QPen(c, 1.3));
        // With the usual box the page runs from y 4 to 32, so the lines fall at 10, 15, 20 and 25.
        for (double y = page.top() + 6; y < page.bottom() - 3; y += 5)
            p.drawLine(QPointF(page.left() + 4, y), QPointF(page.right() - 4, y));
        if (g == Glyph::HideText)
            slash(p, page.adjusted(-6, 0, 6, 0), s == State::Grey ? c : QColor(200, 40, 40));
        break;
    }
    case Glyph::Notes: {
        const QRectF pad(m.x() - 11, box.top() + 2, 20, box.height() - 3);
        p.setBrush(QColor(255, 244, 170));
        p.drawRect(pad);
        p.setPen(QPen(c, 1.2));
        for (double y = pad.top() + 7; y < pad.bottom() - 2; y += 5)
            p.drawLine(QPointF(pad.left() + 3, y), QPointF(pad.right() - 3, y));
        // The thick stroke is the pen lying across the pad; it comes last so that it covers the
        // ruled lines.
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m.x() + 14, box.top() + 4), QPointF(m.x() + 2, box.bottom() - 6));
        break;
    }
    case Glyph::ZonesShow:
    case Glyph::ZonesHide: {
        const QPainterPath ear = earOutline(box.adjusted(28, 0, -28, 0), false);
        p.setBrush(QColor(250, 226, 208));
        p.drawPath(ear);
        // The clip keeps the colour bands inside the ear. It must be undone before the outline is
        // drawn again, or the outer half of that stroke would be cut away.
        p.save();
        p.setClipPath(ear);
        const auto &zones = EarArt::zones();
        const QRectF r = ear.boundingRect();
        for (int i = 0; i < 4; ++i) {
            // Takes every second zone, entries 0, 2, 4 and 6, so the zone list needs at least
            // seven entries.
            QColor z = zones[size_t(i * 2)].colour;
            z.setAlpha(s == State::Grey ? 60 : 170);
            p.fillRect(QRectF(r.left(), r.top() + r.height() * i / 4.0, r.width(), r.height() / 4.0), z);
        }
        p.restore();
        // The bands have covered the inner half of the first outline, hence the second stroke,
        // without a fill this time.
        p.setBrush(Qt::NoBrush);
        p.drawPath(ear);
        if (g == Glyph::ZonesHide)
            slash(p, box.adjusted(24, 0, -24, 0), s == State::Grey ? c : QColor(200, 40, 40));
        break;
    }
    case Glyph::Save: {
        const QRectF disk(m.x() - 12, box.top() + 2, 24, 24);
        p.setBrush(c.lighter(s == State::Grey ? 105 : 170));
        p.drawRoundedRect(disk, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(disk.left() + 5, disk.top() + 1, 14, 8));
        p.drawRect(QRectF(disk.left() + 4, disk.top() + 14, 16, 9));
        break;
    }
    case Glyph::Cancel:
        p.drawEllipse(m, 12, 12);
        p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-5, -5), m + QPointF(5, 5));
        p.drawLine(m + QPointF(5, -5), m + QPointF(-5, 5));
        break;
    case Glyph::ShowAll:
    case Glyph::HideAll:
        // Only the active ShowAll gets blue dots; HideAll and the disabled state use the plain
        // ink.
        p.setBrush(g == Glyph::ShowAll && s != State::Grey ? QColor(40, 90, 220) : c);
        // Nine dots, 10 apart across and 9 down. Around y 18 the rows sit at 9, 18 and 27, which
        // with radius 3 stays inside the box.
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                p.drawEllipse(m + QPointF(i * 10, j * 9), 3, 3);
        if (g == Glyph::HideAll)
            slash(p, QRectF(m.x() - 16, box.top(), 32, box.height()), s == State::Grey ? c : QColor(200, 40, 40));
        break;
    case Glyph::Device: {
        // The stylus is drawn lying flat around the origin and turned as a whole. Without the
        // matching restore, the shift and rotation could carry over to a caption painted next.
        p.save();
        p.translate(m);
        p.rotate(-30);
        p.setBrush(c.lighter(170));
        p.drawRoundedRect(QRectF(-18, -5, 30, 10), 4, 4);
        p.drawLine(QPointF(12, 0), QPointF(20, 0));
        p.setBrush(QColor(60, 200, 120));
        p.drawEllipse(QPointF(21, 0), 2.5, 2.5);
        p.restore();
        break;
    }
    }
}

// Paints from back to front: hover plate, glyph, caption. The caption is wrapped before the glyph
// is drawn because the number of lines decides the glyph's scale. There is room for two lines at
// most.
Picture toolbarButton(Glyph g, const QString &caption, State s)
{
    Picture pic(ToolbarButton.width(), ToolbarButton.height());
    QPainter p(&pic.image());
    p.setRenderHint(QPainter::Antialiasing);
    if (s == State::Over) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(QColor(255, 255, 255, 120));
        // The half-pixel coordinates centre the one-pixel border on whole pixels, so antialiasing
        // does not blur its straight sides.
        p.drawRoundedRect(QRectF(2.5, 1.5, 90, 52), 7, 7);
    }
    const QStringList lines = toolbarCaptionLines(caption);
    const QFont font = toolbarCaptionFont();
    const double lineHeight = QFontMetricsF(font).height();
    // A caption of two lines leaves the glyph less room: it shrinks towards
    // the top edge.
    const bool twoLines = lines.size() > 1;
    if (twoLines) {
        constexpr double GlyphScale = 0.75;
        p.save();
        // Together the three calls map x to 47.5 + 0.75 * (x - 47.5) and y to 1 + 0.75 * (y - 3).
        // The box from y 3 to 33 thus ends up between 1 and 23.5, still centred across the button.
        p.translate(ToolbarButton.width() / 2.0, 1);
        p.scale(GlyphScale, GlyphScale);
        p.translate(-ToolbarButton.width() / 2.0, -3);
    }
    drawGlyph(p, g, QRectF(8, 3, 79, 30), s);
    if (twoLines)
        p.restore();
    // Set only after the restore above, so the text keeps its full size even when the glyph is
    // shrunk.
    p.setFont(font);
    p.setPen(inkFor(s));
    // One line in the band below the glyph; two lines end at the bottom edge.
    double top = twoLines ? ToolbarButton.height() - 1 - 2 * lineHeight : 36;
    for (const QString &line : lines) {
        // A single line is centred in the band from y 36 to 53. With a line height of 14, two
        // lines start at 55 - 1 - 28 = 26 and 40 and end at 54.
        p.drawText(QRectF(0, top, ToolbarButton.width(), twoLines ? lineHeight : 17), Qt::AlignCenter, line);
        top += lineHeight;
    }
    return pic;
}

Picture verticalFade()
{
    QImage img(32, 700, QImage::Format_ARGB32_Premultiplied);
    const QColor top(246, 248, 250), bottom(206, 214, 222);
    for (int y = 0; y < img.height(); ++y) {
        // Dividing by height - 1 makes t run from exactly 0 to exactly 1, so the last row has the
        // full bottom colour. Row 350 has t of about 0.5007, giving red 246 - 20.03, cut to 225.
        const double t = double(y) / (img.height() - 1);
        const QRgb row =
            qRgb(int(top.red() + (bottom.red() - top.red()) * t), int(top.green() + (bottom.green() - top.green()) * t),
                 int(top.blue() + (bottom.blue() - top.blue()) * t));
        // Writes whole pixels, which relies on the 32-bit format chosen above. The colours are
        // opaque, so their premultiplied values are the same as the plain ones.
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::fill(line, line + img.width(), row);
    }
    return Picture(img);
}

// The callback gets the painter and the full picture rectangle starting at (0, 0). Each picture
// has its own painter, so callbacks need not restore transforms, pens or brushes.
template <typename Draw> Picture drawn(QSize size, Draw &&draw)
{
    Picture pic(size.width(), size.height());
    QPainter p(&pic.image());
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pic;
}

Picture modeArrow(bool next, bool over)
{
    return drawn(ModeArrow, [&](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(over ? Hover : Ink);
        const double cx = r.center().x(), cy = r.center().y();
        // The sign mirrors the triangle. In the 30 by 16 picture, "next" has its base at x 9 and
        // its tip at 22; "previous" has them at 21 and 8.
        const double d = next ? 1 : -1;
        p.drawPolygon(QPolygonF({QPointF(cx - 6 * d, cy - 6), QPointF(cx + 7 * d, cy), QPointF(cx - 6 * d, cy + 6)}));
    });
}

Picture magnifier(bool zoomIn)
{
    return drawn(SmallIcon, [&](QPainter &p, const QRectF &) {
        p.setPen(QPen(Ink, 2));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.setPen(QPen(Ink, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 15.5), QPointF(22, 22));
        p.setPen(QPen(Ink, 2));
        p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        // The horizontal bar already serves as the minus; the vertical one turns it into a plus.
        if (zoomIn)
            p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
    });
}

// Draws a plus, a minus (plus false) or, with cross set, an X; cross takes precedence over plus.
// The radius comes from the width alone, so the size should be square.
Picture roundSign(QSize size, const QColor &fill, bool plus, bool cross = false)
{
    return drawn(size, [&](QPainter &p, const QRectF &r) {
        const double radius = r.width() / 2 - 1;
        p.setPen(QPen(fill.darker(130), 1));
        p.setBrush(fill);
        p.drawEllipse(r.center(), radius, radius);
        // Stroke width grows with the picture: about 1.8 for 16 pixels and 2.8 for 25, but never
        // below 1.6, so the sign stays legible.
        p.setPen(QPen(Qt::white, std::max(1.6, r.width() / 9), Qt::SolidLine, Qt::RoundCap));
        const double a = radius * 0.5;
        const QPointF c = r.center();
        if (cross) {
            p.drawLine(c + QPointF(-a * 0.8, -a * 0.8), c + QPointF(a * 0.8, a * 0.8));
            p.drawLine(c + QPointF(a * 0.8, -a * 0.8), c + QPointF(-a * 0.8, a * 0.8));
            return;
        }
        p.drawLine(c + QPointF(-a, 0), c + QPointF(a, 0));
        if (plus)
            p.drawLine(c + QPointF(0, -a), c + QPointF(0, a));
    });
}

Picture pencil()
{
    return drawn(SmallIcon, [](QPainter &p, const QRectF &) {
        p.translate(12.5, 12.5);
        // The pencil is laid out along the x axis around the origin; the turn of -45 degrees then
        // points its tip at (11, 0) to the upper right.
        p.rotate(-45);
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(QRectF(-8, -3, 14, 6));
        p.setBrush(QColor(240, 215, 170));
        p.drawPolygon(QPolygonF({QPointF(6, -3), QPointF(11, 0), QPointF(6, 3)}));
        p.setBrush(QColor(230, 120, 140));
        p.drawRect(QRectF(-11, -3, 3, 6));
    });
}

Picture legendIcon()
{
    return drawn(SmallIcon, [](QPainter &p, const QRectF &) {
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, 24, 24), 4, 4);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(40, 90, 220));
        p.drawEllipse(QPointF(7, 7), 3.5, 3.5);
        p.setBrush(QColor(30, 160, 60));
        p.drawPolygon(QPolygonF({QPointF(7, 12.5), QPointF(11, 19.5), QPointF(3, 19.5)}));
        p.setBrush(QColor(240, 140, 20));
        p.drawRect(QRectF(14, 4, 7, 7));
        p.setPen(QPen(Ink, 1.4));
        p.drawLine(QPointF(14, 16), QPointF(21, 16));
        p.drawLine(QPointF(14, 19.5), QPointF(21, 19.5));
    });
}

Picture targetCursor()
{
    // Drawn around the centre of pixel (13, 13), the cursor's hot spot.
    return drawn(CursorSize, [](QPainter &p, const QRectF &) {
        const QPointF c(13.5, 13.5);
        // The first pass lays a wider, pale line, the second a narrower red one on top. The pale
        // rim keeps the cursor visible on dark and on red areas.
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(QPen(pass == 0 ? QColor(255, 255, 255, 220) : QColor(200, 20, 20), pass == 0 ? 4 : 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 8, 8);
            p.drawLine(QPointF(c.x(), 1), QPointF(c.x(), 9));
            p.drawLine(QPointF(c.x(), 18), QPointF(c.x(), 26));
            p.drawLine(QPointF(1, c.y()), QPointF(9, c.y()));
            p.drawLine(QPointF(18, c.y()), QPointF(26, c.y()));
        }
        // Marks the hot spot itself, which the ring and the four arms leave open.
        p.fillRect(QRect(13, 13, 1, 1), QColor(200, 20, 20));
    });
}

Picture splash()
{
    return drawn(QSize(320, 460), [](QPainter &p, const QRectF &r) {
        QLinearGradient bg(0, 0, 0, r.height());
        bg.setColorAt(0, QColor(24, 74, 92));
        bg.setColorAt(1, QColor(126, 180, 190));
        p.fillRect(r, bg);
        // The ear ends above the progress bar the splash lays over it (y 376).
        const QImage ear = EarArt::anterior().image().scaledToHeight(268, Qt::SmoothTransformation);
        // The top at 98 plus the height of 268 ends at y 366, ten pixels above the bar. Changing
        // either number must keep that sum below 376.
        p.drawImage(QPointF((r.width() - ear.width()) / 2, 98), ear);
        p.setPen(Qt::white);
        p.setFont(uiFont(36, true));
        p.drawText(QRectF(0, 18, r.width(), 46), Qt::AlignCenter, QStringLiteral("Vintoral 3D"));
        p.setFont(uiFont(14));
        p.drawText(QRectF(0, 62, r.width(), 22), Qt::AlignCenter, QStringLiteral("Ear Acupuncture Reference"));
        p.setPen(QColor(20, 40, 50));
        p.setFont(uiFont(12, true));
        // Between the splash's progress bar (y 376 to 396) and its version strip
        // (from y 442), also clear of the lines the About box lays over the picture.
        p.drawText(QRectF(0, 404, r.width(), 22), Qt::AlignCenter, QStringLiteral("Kestova Technology"));
    });
}

Picture printChoice(bool everything)
{
    return drawn(QSize(150, 183), [&](QPainter &p, const QRectF &) {
        // The shadow is the same rectangle moved by 3 pixels and must be painted before the sheet.
        // The rear sheet is in turn painted before the front one, which overlaps it.
        auto page = [&](const QRectF &sheet) {
            p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 50));
            p.fillRect(sheet, Qt::white);
            p.setPen(QPen(QColor(160, 160, 160), 1));
            p.drawRect(sheet);
        };
        if (everything)
            page(QRectF(30, 14, 108, 150));
        const QRectF sheet(14, 26, 108, 150);
        page(sheet);
        // The smaller ear ends at y 26 + 10 + 70 = 106, leaving the space below for the text
        // lines.
        const QImage ear = EarArt::anterior().image().scaledToHeight(everything ? 70 : 128, Qt::SmoothTransformation);
        p.drawImage(QPointF(sheet.center().x() - ear.width() / 2.0, sheet.top() + 10), ear);
        if (everything) {
            p.setPen(QPen(QColor(120, 120, 130), 2));
            // Runs from y 118 to 166 in steps of 8, seven lines. The remainder of y by 3 goes 1,
            // 0, 2 and repeats, which shortens the right end by 8, 0 or 16 pixels and gives a
            // ragged margin like real text.
            for (double y = sheet.top() + 92; y < sheet.bottom() - 8; y += 8)
                p.drawLine(QPointF(sheet.left() + 10, y), QPointF(sheet.right() - (int(y) % 3) * 8 - 10, y));
        }
    });
}

Picture sources()
{
    // Being static, the array can be read by the lambda below without a capture.
    static const char *const references[] = {
        "Oleson, T. Auriculotherapy Manual: Chinese and Western Systems of Ear Acupuncture.",
        "Nogier, P. Handbook to Auriculotherapy.",
        "Huang, L. C. Auriculotherapy: Diagnosis and Treatment.",
        "World Federation of Acupuncture-Moxibustion Societies. Auricular Acupuncture Point (WFAS Standard).",
        "Bahr, F. R. Systematized Auricular Therapy.",
        "Romoli, M. Auricular Acupuncture Diagnosis.",
        "Deadman, P., Al-Khafaji, M. A Manual of Acupuncture.",
        "Maciocia, G. The Foundations of Chinese Medicine.",
    };
    return drawn(QSize(962, 324), [](QPainter &p, const QRectF &r) {
        p.fillRect(r, Qt::white);
        p.setPen(QColor(34, 119, 34));
        p.setFont(uiFont(22, true));
        p.drawText(QRectF(24, 12, r.width() - 48, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Sources and References"));
        p.setPen(QColor(40, 40, 40));
        p.setFont(uiFont(15));
        // Eight rows, 30 apart, put the last at y 272 to 298. A ninth would end at 328, beyond the
        // height of 324, so a longer list needs a taller picture.
        double y = 62;
        for (const char *line : references) {
            p.drawText(QRectF(40, y, r.width() - 64, 26), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("•  ") + QString::fromUtf8(line));
            y += 30;
        }
    });
}

bool save(const QString &folder, const QString &file, const Picture &picture, QString *error)
{
    const QString path = QDir(folder).filePath(file + QStringLiteral(".png"));
    QFile out(path);
    const QByteArray bytes = png(picture);
    // The order matters: a null picture stops here before the file is opened, so an existing file
    // is not truncated for it. A short write counts as a failure too.
    if (picture.isNull() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QFont toolbarCaptionFont()
{
    return uiFont(ToolbarCaptionPixels, true);
}

// Fills lines greedily, word by word, measuring with the bold font used for drawing. A word wider
// than ToolbarCaptionWidth is not split and gets a line to itself; an empty caption gives an empty
// list.
QStringList toolbarCaptionLines(const QString &caption)
{
    const QFontMetricsF metrics(toolbarCaptionFont());
    QStringList lines;
    // Skipping empty parts makes repeated or leading spaces vanish instead of producing blank
    // words.
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= ToolbarCaptionWidth)
            lines.last() = longer;
        else
            lines << word;
    }
    return lines;
}

// Duplicates are kept: "Anterior", for one, appears once for each language that uses it.
QStringList toolbarCaptions()
{
    QStringList captions;
    for (const ButtonSpec &b : buttons())
        for (const char *caption : b.caption)
            captions << QString::fromUtf8(caption);
    captions << DeviceCaption;
    return captions;
}

// Returns false and fills error, if given, when the folder cannot be made or a picture fails. A
// failure does not stop or undo the other pictures, so some files may already be in place.
bool writeNamedPictures(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(folder);
        return false;
    }
    // Each worker sets written only in its own job, so the flag needs no lock.
    struct Job
    {
        QString file;
        std::function<Picture()> draw;
        bool written = false;
    };
    std::vector<Job> jobs;
    auto add = [&](const QString &file, std::function<Picture()> draw) { jobs.push_back({file, std::move(draw)}); };

    // The buttons with a caption, in every language (no suffix for English).
    for (const ButtonSpec &b : buttons()) {
        for (int l = 0; l < LanguageCount; ++l) {
            // Gives "print_icon" for English and "print_icon_es" or "print_icon_bp" for others;
            // fileSuffix supplies the code without the underscore.
            const QString suffix = l == English ? QString() : QLatin1Char('_') + fileSuffix(Language(l));
            const QString caption = QString::fromUtf8(b.caption[size_t(l)]);
            const Glyph g = b.glyph;
            // Glyph and caption are captured by value because the lambda runs long after this loop
            // has ended.
            add(QLatin1String(b.normal) + suffix, [g, caption] { return toolbarButton(g, caption, State::Normal); });
            add(QLatin1String(b.over) + suffix, [g, caption] { return toolbarButton(g, caption, State::Over); });
            if (b.grey)
                add(QLatin1String(b.grey) + suffix, [g, caption] { return toolbarButton(g, caption, State::Grey); });
        }
    }
    const QString device = DeviceCaption;
    add(QStringLiteral("zenthrax_icon"), [device] { return toolbarButton(Glyph::Device, device, State::Normal); });
    add(QStringLiteral("zenthrax_over"), [device] { return toolbarButton(Glyph::Device, device, State::Over); });
    add(QStringLiteral("FrequencyModeSelectorNext"), [] { return modeArrow(true, false); });
    add(QStringLiteral("FrequencyModeSelectorNext_over"), [] { return modeArrow(true, true); });
    add(QStringLiteral("FrequencyModeSelectorPrev"), [] { return modeArrow(false, false); });
    add(QStringLiteral("FrequencyModeSelectorPrev_over"), [] { return modeArrow(false, true); });
    // Plain functions without parameters fit the job's signature directly; those with arguments
    // are wrapped in a lambda.
    add(QStringLiteral("showLegendIcon"), legendIcon);
    add(QStringLiteral("BkgFade"), verticalFade);
    add(QStringLiteral("targetCursor"), targetCursor);
    add(QStringLiteral("magnifier_zoom_in"), [] { return magnifier(true); });
    add(QStringLiteral("magnifier_zoom_out"), [] { return magnifier(false); });
    add(QStringLiteral("AddItemIcon"), [] { return roundSign(SmallIcon, QColor(46, 160, 67), true); });
    add(QStringLiteral("editItemIcon"), pencil);
    add(QStringLiteral("deleteItemIcon"), [] { return roundSign(SmallIcon, QColor(210, 50, 50), false); });
    // The two list-row icons are stored under hyphenated file names.
    add(QStringLiteral("add-small"), [] { return roundSign(RowIcon, QColor(46, 160, 67), true); });
    add(QStringLiteral("delete-small"), [] { return roundSign(RowIcon, QColor(210, 50, 50), false); });
    add(QStringLiteral("clear_search_light"), [] { return roundSign(ClearIcon, QColor(190, 196, 202), false, true); });
    add(QStringLiteral("clear_search_dark"), [] { return roundSign(ClearIcon, QColor(110, 118, 126), false, true); });
    add(QStringLiteral("Default"), splash);
    add(QStringLiteral("ImageOnly"), [] { return printChoice(false); });
    add(QStringLiteral("PrintEverything"), [] { return printChoice(true); });
    add(QStringLiteral("sources"), sources);
    // One full turn in 96 steps of 3.75 degrees, from Ear0001 at 0 to Ear0096 at 356.25. Stopping
    // one step short of 360 avoids showing the same view twice when the frames repeat.
    for (int frame = 1; frame <= 96; ++frame) {
        const double degrees = (frame - 1) * 360.0 / 96.0;
        add(QStringLiteral("Ear%1").arg(frame, 4, 10, QLatin1Char('0')),
            [degrees] { return EarArt::turningEar(degrees, ToolbarButton.width(), ToolbarButton.height()); });
    }

    // Blocks until all jobs are done. Draw functions run on several threads at once, so they must
    // not change shared data, and the list must not grow meanwhile. Null is passed for the error
    // because workers would otherwise write to the same string.
    QtConcurrent::blockingMap(jobs, [&folder](Job &job) { job.written = save(folder, job.file, job.draw(), nullptr); });
    // Back on the calling thread, the first failed job in list order is reported, whichever failed
    // first in time.
    for (const Job &job : jobs) {
        if (!job.written) {
            if (error)
                *error = QStringLiteral("Cannot write %1.png in %2").arg(job.file, folder);
            return false;
        }
    }
    return true;
}

} // namespace Writers

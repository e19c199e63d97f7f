/*
 * Draws the generated pictures, encodes them as PNG and stores them in one shared database plus
 * one database per language. writePictureDatabases first collects a list of jobs, where a job
 * names its target file, table, id and drawing function. Drawing and encoding then run in
 * parallel, and the databases are written one after another from the finished bytes. The legend,
 * chart and marker helpers paint with fixed pixel layouts, so a change to one size usually means
 * checking its neighbours. plottedEar stands apart from the jobs and returns its picture to the
 * caller.
 */
#include "Writers.h"

#include "ContentSchema.h"
#include "EarArt.h"
#include "EarGeometry.h"

#include <QBuffer>
#include <QtConcurrent/QtConcurrentMap>

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <functional>

using namespace Translations;
using namespace Catalogue::PictureIds;
using Catalogue::Content;

namespace Writers {

namespace {

// Rows follow the order of EarArt::zones() and columns the Language values, since frequencyLegend
// reads [i][l]. The names are UTF-8 and have to be decoded as such, or the German green would be
// garbled.
const char *const ZoneColourNames[7][LanguageCount] = {
    {"Orange", "Naranja", "Orange", "Orange", "Laranja"},
    {"Red", "Rojo", "Rot", "Rouge", "Vermelho"},
    {"Yellow", "Amarillo", "Gelb", "Jaune", "Amarelo"},
    {"Green", "Verde", "Grün", "Vert", "Verde"},
    {"Blue", "Azul", "Blau", "Bleu", "Azul"},
    {"Violet", "Violeta", "Violett", "Violet", "Violeta"},
    {"Magenta", "Magenta", "Magenta", "Magenta", "Magenta"},
};
const char *const ElectricalHz[7] = {"2.28 Hz", "4.56 Hz", "9.12 Hz", "18.25 Hz", "36.5 Hz", "73 Hz", "146 Hz"};
const char *const LaserHz[7] = {"292 Hz", "584 Hz", "1168 Hz", "2336 Hz", "4672 Hz", "9344 Hz", "18688 Hz"};

// The size is in pixels rather than points, so text fills the same part of a picture whatever
// resolution the paint device reports.
QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The marker of a point type as the layout draws it: blue circle, green
// triangle, orange square, black outline; white inside for a secondary point.
void drawMarker(QPainter &p, QPointF at, int type, bool secondary, double half)
{
    static const QColor fills[] = {QColor(40, 90, 220), QColor(30, 160, 60), QColor(240, 140, 20)};
    p.save();
    p.setPen(QPen(Qt::black, 2));
    // Types 1 to 3 map to indexes 0 to 2. The clamp keeps other values inside the array: type 4
    // would take the orange of index 2, yet be drawn as a circle by the last branch.
    p.setBrush(secondary ? QColor(Qt::white) : fills[std::clamp(type, 1, 3) - 1]);
    if (type == 2) {
        // The triangle reaches further out than half, as it fills less of its box than the other
        // shapes. With half 10, t is 13 and the triangle spans 26 by 26 pixels.
        const double t = half * 1.3;
        p.drawPolygon(QPolygonF({at + QPointF(0, -t), at + QPointF(t, t), at + QPointF(-t, t)}));
    } else if (type == 3) {
        p.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
    } else {
        p.drawEllipse(at, half, half);
    }
    p.restore();
}

Picture frequencyLegend(int slot, Language l)
{
    // The description page and the printout put the translated heading above
    // the picture, so the picture holds the rows only.
    Picture pic(200, 236);
    pic.fill(Qt::white);
    QPainter p(&pic.image());
    p.setRenderHint(QPainter::Antialiasing);
    const auto &zones = EarArt::zones();
    for (int i = 0; i < 7; ++i) {
        // Rows are 24 high at a pitch of 32. The seventh starts at 8 + 6 * 32 = 200 and ends at
        // 224, inside the picture height of 236.
        const double y = 8 + i * 32;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(zones[size_t(i)].colour);
        p.drawRoundedRect(QRectF(14, y, 30, 24), 4, 4);
        p.setPen(Qt::black);
        p.setFont(font(15, true));
        p.drawText(QRectF(14, y, 30, 24), Qt::AlignCenter, QString(QLatin1Char(zones[size_t(i)].letter)));
        p.setFont(font(14));
        // Slot 0 gives electrical values, slot 1 colour names and any other slot laser values. The
        // language matters for the colour names alone.
        const QString value = slot == 0   ? QString::fromLatin1(ElectricalHz[i])
                              : slot == 1 ? QString::fromUtf8(ZoneColourNames[i][l])
                                          : QString::fromLatin1(LaserHz[i]);
        p.drawText(QRectF(54, y, 140, 24), Qt::AlignVCenter | Qt::AlignLeft, value);
    }
    return pic;
}

Picture legend(Language l)
{
    Picture pic(800, 1040);
    pic.fill(Qt::white);
    QPainter p(&pic.image());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(34, 119, 34));
    p.setFont(font(54, true));
    p.drawText(QRectF(0, 30, 800, 80), Qt::AlignCenter, Library::phrase("LEGEND_TITLE", l));

    struct Row
    {
        int type;
        bool secondary;
        QString label;
    };
    const Row rows[] = {
        {1, false, text("RAISED_OR_DEEP_SURFACE_POINT", l)}, {2, false, text("HIDDEN_SURFACE_POINT", l)},
        {3, false, text("COVERED_SURFACE_POINT", l)},        {1, true, Library::phrase("SECONDARY_POINT", l)},
        {4, false, Library::phrase("AREA_POINT", l)},
    };
    // The five rows start at 170, 310, 450, 590 and 730. The last text box ends at 810, above the
    // notice that begins at 900.
    double y = 170;
    for (const Row &row : rows) {
        const QPointF at(110, y + 30);
        // An area has no marker shape in drawMarker, so type 4 is shown as a translucent ellipse
        // with an outline.
        if (row.type == 4) {
            QPainterPath blob;
            blob.addEllipse(at, 48, 30);
            p.fillPath(blob, QColor(200, 60, 120, 110));
            p.strokePath(blob, QPen(QColor(140, 40, 85), 3));
        } else {
            drawMarker(p, at, row.type, row.secondary, 22);
        }
        p.setPen(Qt::black);
        p.setFont(font(34));
        // The box runs from y - 20 to y + 80, so its middle is y + 30, level with the marker, and
        // a wrapped label stays centred on it.
        p.drawText(QRectF(190, y - 20, 580, 100), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, row.label);
        y += 140;
    }
    p.setPen(QColor(75, 75, 75));
    p.setFont(font(24));
    p.drawText(QRectF(40, 900, 720, 110), Qt::AlignCenter | Qt::TextWordWrap,
               text("OWNERSHIP_NOTICE", l) + QLatin1Char('\n') +
                   text("ANY_REPRODUCTION_OR_DUPLICATION_IS_A_VIOLATION_OF_LAW", l));
    return pic;
}

// The frequency-zone chart, drawn over the ear box: zones and a title. For
// the right ear the zones are mirrored (the background is) but the text is not.
Picture chartPicture(Language l, bool right)
{
    Picture zones = EarArt::frequencyZoneChart(right);
    QPainter p(&zones.image());
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font(58, true));
    p.setPen(QColor(60, 60, 70));
    // This drawText call does not interpret HTML, so the line break tag in the translation becomes
    // a space and the title stays on one line.
    p.drawText(QRectF(0, 1500, EarGeometry::Width, 90), Qt::AlignCenter,
               text("ELECTRICAL_BR_FREQUENCIES", l).replace(QStringLiteral("<br>"), QStringLiteral(" ")));
    return zones;
}

QString pictureFileName(Language l)
{
    return QStringLiteral("hinh-%1.dat").arg(l == English ? QStringLiteral("en") : fileSuffix(l));
}

// The result is false in every case, so callers can write "return fail(...)". A null error is
// allowed. The message is read from db here, so call this before another statement runs on it.
bool fail(QString *error, const QString &what, const Database &db)
{
    if (error)
        *error = what + QStringLiteral(": ") + db.errorMessage();
    return false;
}

} // namespace

QByteArray png(const Picture &picture)
{
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first so that it outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(80); // light compression: these are written on every clean build
    writer.write(picture.image());
    return bytes;
}

bool writePictureDatabases(const Content &content, const QString &folder, const QString &password, QString *error)
{
    using ContentSchema::PictureTable;
    // Everything is drawn and encoded first, in parallel; then each file is written.
    struct Job
    {
        int file; // 0 "hinh.dat", 1 + language for "hinh-<lang>.dat"
        PictureTable table;
        qint64 id;
        QString name;
        // Called on a worker thread. The lambdas below capture by value, so they do not depend on
        // loop variables that are gone by then.
        std::function<Picture()> draw;
        QByteArray bytes = {};
    };
    std::vector<Job> jobs = {
        {0, PictureTable::Background, Anterior, QStringLiteral("Ant"), EarArt::anterior},
        {0, PictureTable::Background, Posterior, QStringLiteral("Post"), EarArt::posterior},
        {0, PictureTable::Image, FrequencyZones, QStringLiteral("Frequency Zones"), EarArt::frequencyZones},
    };
    static const QColor areaColours[] = {QColor(200, 60, 120), QColor(60, 120, 200), QColor(220, 120, 30),
                                         QColor(90, 160, 70)};
    int colour = 0;
    for (const Catalogue::Point &p : content.points()) {
        if (p.def->type != 4)
            continue;
        // The outline is stored relative to the definition's position, while the point may lie
        // elsewhere. With a definition at (100, 200) and a point at (130, 190), the outline moves
        // by (30, -10).
        const QPainterPath area = p.def->area.translated(p.position - p.def->position);
        // The counter advances for area points only, so the fifth area gets the first colour
        // again.
        const QColor c = areaColours[colour++ % 4];
        // The picture takes the point's own id. writeTextDatabase stores the same id in the row of
        // an area point, so the two have to change together.
        jobs.push_back(
            {0, PictureTable::Image, p.id, QString::number(p.id), [area, c] { return EarArt::areaPicture(area, c); }});
    }
    for (int i = 0; i < LanguageCount; ++i) {
        const Language l = Language(i);
        jobs.push_back(
            {1 + i, PictureTable::Image, localized(l, Legend), QStringLiteral("Legend"), [l] { return legend(l); }});
        jobs.push_back({1 + i, PictureTable::Image, localized(l, ElectricalLegend),
                        QStringLiteral("ElectricalFrequencyLegend"), [l] { return frequencyLegend(0, l); }});
        jobs.push_back({1 + i, PictureTable::Image, localized(l, ChromaticLegend),
                        QStringLiteral("ChromaticFrequencyLegend"), [l] { return frequencyLegend(1, l); }});
        jobs.push_back({1 + i, PictureTable::Image, localized(l, LaserLegend), QStringLiteral("LaserFrequencyLegend"),
                        [l] { return frequencyLegend(2, l); }});
        jobs.push_back({1 + i, PictureTable::Image, localized(l, ChartLeft), QStringLiteral("Frequency Zones Chart"),
                        [l] { return chartPicture(l, false); }});
        jobs.push_back({1 + i, PictureTable::Image, localized(l, ChartRight),
                        QStringLiteral("Frequency Zones Chart (right ear)"), [l] { return chartPicture(l, true); }});
    }
    // Blocks until every job is done. A worker changes just its own Job and the vector does not
    // grow meanwhile, so no lock is needed; add new jobs above this call.
    QtConcurrent::blockingMap(jobs, [](Job &job) { job.bytes = png(job.draw()); });

    // The upper bound is inclusive because file 0 is the shared database and file n belongs to
    // language n - 1.
    for (int file = 0; file <= LanguageCount; ++file) {
        const QString path =
            QDir(folder).filePath(file == 0 ? QStringLiteral("hinh.dat") : pictureFileName(Language(file - 1)));
        auto db = ContentSchema::createDatabase(path, password, ContentSchema::Kind::Pictures, error);
        if (!db)
            return false;
        // The inserts for one file form a single transaction, ended by the commit after its last
        // picture.
        db->setAutoCommit(false);
        for (const Job &job : jobs) {
            if (job.file == file && !ContentSchema::insertPicture(*db, job.table, job.id, job.name, job.bytes))
                return fail(error, path, *db);
        }
        if (!db->commit())
            return fail(error, path, *db);
    }
    return true;
}

Picture plottedEar(const Content &content, bool posterior)
{
    Picture pic = posterior ? EarArt::posterior() : EarArt::anterior();
    QPainter p(&pic.image());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Catalogue::Point &pt : content.points()) {
        // Copies of a point are left out, so a point is plotted once, on the side its definition
        // names.
        if (pt.def->posterior != posterior || pt.copy != 0)
            continue;
        if (pt.def->type == 4) {
            p.fillPath(pt.def->area, QColor(200, 60, 120, 70));
            p.strokePath(pt.def->area, QPen(QColor(140, 40, 85), 2));
        }
        // An area point gets a white circle, drawn as a secondary point of type 1, so that its
        // number has a marker to stand beside.
        drawMarker(p, pt.position, pt.def->type == 4 ? 1 : pt.def->type, pt.def->type == 4, 9);
        p.setPen(Qt::black);
        p.setFont(font(14));
        // The offset starts the number 2 pixels beyond the circle's radius of 9. The y value is
        // the text baseline, so 5 pixels down roughly centres the digits.
        p.drawText(pt.position + QPointF(11, 5), QString::number(pt.id));
    }
    return pic;
}

} // namespace Writers

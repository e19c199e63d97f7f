/*
 * Writes the catalogue's texts into one database per language, and point positions and clickable
 * pixels into two databases shared by the languages. The writers follow one path: create the file,
 * switch it to bulk mode, insert the rows and commit, returning false at the first failure. Small
 * helpers assemble the HTML descriptions from library phrases before the rows are inserted.
 * Positions stay in the coordinates of the ear picture, while clickable pixels are shifted to the
 * wider canvas by wideLeftEdge.
 */
#include "Writers.h"

#include "ContentSchema.h"
#include "EarGeometry.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Translations;
using Catalogue::Content;

namespace Writers {

namespace {

// The empty check is needed because s[0] on an empty string would be out of range.
QString capitalised(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QString bold(const QString &label)
{
    return QStringLiteral("<b>") + label + QStringLiteral(":</b> ");
}

// A numbered list with a line break between its items: the page shows the
// same list, and the printed text, which leaves the list tags out, keeps one
// item per line.
QString list(const QStringList &items)
{
    QStringList entries;
    for (const QString &item : items)
        entries << QStringLiteral("<LI>") + item + QStringLiteral("</LI>");
    return QStringLiteral("<OL>") + entries.join(QLatin1Char('\n')) + QStringLiteral("</OL>");
}

QString pointTypeText(int type, Language l)
{
    switch (type) {
    case 1:
        return text("RAISED_OR_DEEP_SURFACE_POINT", l);
    case 2:
        return text("HIDDEN_SURFACE_POINT", l);
    case 3:
        return text("COVERED_SURFACE_POINT", l);
    // Area points arrive here as type 4, and so would any value without a case of its own.
    default:
        return Library::phrase("AREA_POINT", l);
    }
}

QString pointDescription(const Content &content, const Catalogue::Point &p, Language l)
{
    QString html = bold(Library::phrase("LOCATION", l)) + capitalised(Library::structureName(p.def->structure, l)) +
                   QStringLiteral(".<br>") + bold(Library::phrase("CORRESPONDENCE", l)) +
                   Library::structureRole(p.def->structure, l) + QStringLiteral("<br>") +
                   bold(Library::phrase("TYPE", l)) + pointTypeText(p.def->type, l) + QStringLiteral(".");
    QStringList used;
    for (const Catalogue::Protocol *protocol : content.protocolsWith(p.id))
        used << protocol->name(l);
    // Without this check a point that no protocol uses would show a heading above an empty list.
    if (!used.isEmpty())
        html += QStringLiteral("<br><b>") + Library::phrase("USED_IN", l) + QStringLiteral(":</b>\n") + list(used);
    return html;
}

QString surfacesPhrase(bool anterior, bool posterior, Language l)
{
    if (anterior && posterior)
        return Library::phrase("ON_BOTH", l);
    // Only posterior is tested here, so a call with both flags false yields the anterior phrase.
    return Library::phrase(posterior ? "ON_POSTERIOR" : "ON_ANTERIOR", l);
}

struct ProtocolTexts
{
    QString description, causes, treatment, complications;
};

ProtocolTexts protocolTexts(const Content &content, const Catalogue::Protocol &protocol, Language l)
{
    std::vector<int> ids;
    QStringList mainPoints, secondaryPoints;
    for (const Library::ProtocolPointRef &ref : protocol.points) {
        // The id is kept even when the lookup below finds no point. Such a reference adds no name
        // to the treatment steps but still counts in the description, which uses
        // protocol.points.size().
        ids.push_back(ref.id);
        if (const Catalogue::Point *p = content.point(ref.id))
            (ref.secondary ? secondaryPoints : mainPoints) << p->name(l);
    }
    const Library::Category c = protocol.def->category;
    ProtocolTexts t;
    // The category texts are read by index: 0 for the description, 1 for the causes and 2 for the
    // complications. The chained arg calls fill the lowest numbered placeholder first, so the
    // count goes in before the surface phrase.
    t.description = QStringLiteral("<b>") + protocol.name(l) + QStringLiteral("</b>: ") +
                    Library::categoryText(c, 0, l) + QLatin1Char(' ') +
                    Library::phrase("POINT_COUNT", l)
                        .arg(protocol.points.size())
                        .arg(surfacesPhrase(content.anyAnterior(ids), content.anyPosterior(ids), l));
    t.causes = Library::categoryText(c, 1, l);
    QStringList steps = {Library::phrase("STEP_LOCATE", l),
                         Library::phrase("STEP_MAIN", l).arg(mainPoints.join(QStringLiteral(", ")))};
    // The list numbers its items itself, so leaving this step out closes the gap: the treatment
    // has four steps instead of five.
    if (!secondaryPoints.isEmpty())
        steps << Library::phrase("STEP_SECONDARY", l).arg(secondaryPoints.join(QStringLiteral(", ")));
    steps << Library::phrase("STEP_RETAIN", l) << Library::phrase("STEP_SEEDS", l);
    t.treatment = list(steps);
    t.complications = Library::categoryText(c, 2, l) + QStringLiteral("<br>") + Library::phrase("CAUTION", l);
    return t;
}

// The first two slots belong to the anterior side and the last two to the posterior, with the same
// picture id in both slots of a side. A side without points gets 0, so anterior points alone give
// {PlottedAnterior, PlottedAnterior, 0, 0}.
ContentSchema::ViewPictures viewsOf(const Content &content, const std::vector<int> &ids)
{
    const bool front = content.anyAnterior(ids), back = content.anyPosterior(ids);
    return {front ? Catalogue::PlottedAnterior : 0, front ? Catalogue::PlottedAnterior : 0,
            back ? Catalogue::PlottedPosterior : 0, back ? Catalogue::PlottedPosterior : 0};
}

QString disclaimerPage(Language l)
{
    return QStringLiteral("<html><head><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                          "</head><body style=\"font-family:helvetica, sanserif\"><h2>") +
           Library::phrase("DISCLAIMER_TITLE", l) + QStringLiteral("</h2><p>") +
           Library::phrase("DISCLAIMER_INTRO", l) + QStringLiteral("</p><p>") +
           Library::phrase("DISCLAIMER_LEGEND", l) + QStringLiteral("</p><h3>") +
           Library::phrase("DISCLAIMER_HEADING", l) + QStringLiteral("</h3><p>") +
           Library::phrase("DISCLAIMER_BODY", l) + QStringLiteral("</p><p><i>") + text("OWNERSHIP_NOTICE", l) +
           QLatin1Char(' ') + text("ANY_REPRODUCTION_OR_DUPLICATION_IS_A_VIOLATION_OF_LAW", l) +
           QStringLiteral("</i></p></body></html>");
}

// English has the plain name without a suffix, unlike the picture databases, where it is spelled
// out as "en".
QString textFileName(Language l)
{
    return l == English ? QStringLiteral("tu.dat") : QStringLiteral("tu-%1.dat").arg(fileSuffix(l));
}

bool fail(QString *error, const QString &what, const Database &db)
{
    if (error)
        *error = what + QStringLiteral(": ") + db.errorMessage();
    return false;
}

// Speeds up bulk writing; the files are complete once committed.
void bulkMode(Database &db)
{
    // SQLite no longer waits for the disk, so a power loss during the run can leave a damaged file
    // that has to be generated again.
    db.execute("PRAGMA synchronous = OFF");
    db.execute("PRAGMA journal_mode = MEMORY");
    // A negative cache size counts in KiB, so this allows 128 MiB.
    db.execute("PRAGMA cache_size = -131072"); // keep the pages in memory until the commit
    db.setAutoCommit(false);
}

} // namespace

bool writeTextDatabase(const Content &content, const QString &folder, const QString &password, Language l,
                       QString *error)
{
    const QString file = QDir(folder).filePath(textFileName(l));
    auto created = ContentSchema::createDatabase(file, password, ContentSchema::Kind::Text, error);
    if (!created)
        return false;
    Database &db = *created;
    bulkMode(db);

    for (const Catalogue::Point &p : content.points()) {
        const bool area = p.def->type == 4;
        // The values follow the field order of ContentSchema::Point. The aka text is the same in
        // each language. The last value is the picture id, which for an area point equals its own
        // id and is otherwise 0.
        ContentSchema::Point row{p.id,
                                 p.name(l),
                                 pointDescription(content, p, l),
                                 Library::functionText(p.def->function, l),
                                 QString::fromUtf8(p.def->aka),
                                 Library::emotionText(p.def->emotion, l),
                                 area ? p.id : 0};
        if (!ContentSchema::insertPoint(db, row))
            return fail(error, file, db);
    }
    for (const Catalogue::Protocol &protocol : content.protocols()) {
        const ProtocolTexts t = protocolTexts(content, protocol, l);
        // Two lists are built from the same references: plain ids to work out the views, and links
        // that also carry the secondary flag for the database.
        std::vector<int> ids;
        std::vector<ContentSchema::ProtocolPoint> links;
        for (const Library::ProtocolPointRef &ref : protocol.points) {
            ids.push_back(ref.id);
            links.push_back({ref.id, ref.secondary});
        }
        if (!ContentSchema::insertProtocol(db,
                                           {protocol.id, protocol.name(l), t.description, t.causes, t.treatment,
                                            t.complications, viewsOf(content, ids)},
                                           links))
            return fail(error, file, db);
    }
    for (const Catalogue::Chart &chart : content.charts()) {
        ContentSchema::Chart row{chart.id, chart.name(l), QString::fromUtf8(chart.def->description[l]),
                                 viewsOf(content, chart.points)};
        // A chart with its own picture drops the plotted views. The two localized ids are those
        // under which writePictureDatabases stores the left and right ear in that language's file.
        if (chart.def->ownPicture) {
            using namespace Catalogue::PictureIds;
            row.pictures = {localized(l, ChartLeft), localized(l, ChartRight), 0, 0};
        }
        std::vector<qint64> links(chart.points.begin(), chart.points.end());
        if (!ContentSchema::insertChart(db, row, links))
            return fail(error, file, db);
    }
    // Maps come straight from the library rather than from content, and their point ids are passed
    // on without a lookup.
    for (const Library::MapDef &map : Library::maps()) {
        std::vector<qint64> links(map.points.begin(), map.points.end());
        if (!ContentSchema::insertInteractiveMap(db,
                                                 {map.id, QString::fromUtf8(map.name[l]),
                                                  QString::fromUtf8(map.description[l]), QString(), map.anterior},
                                                 links))
            return fail(error, file, db);
    }
    if (!ContentSchema::insertImageText(db, QStringLiteral("Disclaimer"), disclaimerPage(l)))
        return fail(error, file, db);
    if (!db.commit())
        return fail(error, file, db);
    return true;
}

namespace {

// The pixels of a point's clickable area in the location frame: a disc around
// a marker, or the whole area of an area point.
std::vector<std::pair<int, int>> clickablePixels(const Catalogue::Point &p)
{
    std::vector<std::pair<int, int>> pixels;
    if (p.def->type != 4) {
        // An offset belongs to the disc when its squared length is at most 144: (8, 8) gives 128
        // and is in, (9, 8) gives 145 and is out. The disc is 25 pixels wide.
        constexpr int R = 12;
        // Rounded as in writePointLocations, so the disc is centred on the stored position.
        const int cx = int(std::lround(p.position.x())), cy = int(std::lround(p.position.y()));
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx)
                if (dx * dx + dy * dy <= R * R)
                    pixels.emplace_back(cx + dx, cy + dy);
        return pixels;
    }
    const QPainterPath area = p.def->area.translated(p.position - p.def->position);
    // The rectangle is widened outwards to whole pixels, so no edge of the outline is cut off. A
    // span from 10.4 to 20.2 becomes 10 to 21.
    const QRect box = area.boundingRect().toAlignedRect();
    QImage mask(box.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        // The inner block destroys the painter, and so ends painting, before the mask is read.
        QPainter painter(&mask);
        // The mask covers just the bounding box, so the outline moves to its origin. The loop
        // below adds box.x() and box.y() back to return to ear coordinates.
        painter.translate(-box.topLeft());
        painter.fillPath(area, Qt::white);
    }
    for (int y = 0; y < mask.height(); ++y) {
        // Rows are fetched one by one because QImage pads its scan lines, so the pixels of the
        // mask need not be contiguous. Filled pixels are 255 and the rest 0, which the threshold
        // of 128 separates.
        const uchar *line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            if (line[x] >= 128)
                pixels.emplace_back(box.x() + x, box.y() + y);
    }
    return pixels;
}

} // namespace

int wideLeftEdge(int backgroundWidth)
{
    // The composer's canvas is the background's width times 1.3333, cut to a
    // whole number, with the background centred in it.
    const int canvas = int(backgroundWidth * 1.3333);
    // The result is cut to a whole number as well. A background 600 wide gives a canvas of 799,
    // and 399.5 - 300 = 99.5 becomes 99.
    return int(canvas / 2.0 - backgroundWidth / 2.0);
}

// Stops at the first language that fails; files of earlier languages are already committed by
// then.
bool writeTextDatabases(const Content &content, const QString &folder, const QString &password, QString *error)
{
    for (int l = 0; l < LanguageCount; ++l) {
        if (!writeTextDatabase(content, folder, password, Language(l), error))
            return false;
    }
    return true;
}

bool writePointLocations(const Content &content, const QString &folder, const QString &password, QString *error)
{
    const QString file = QDir(folder).filePath(QStringLiteral("imgloc.dat"));
    auto created = ContentSchema::createDatabase(file, password, ContentSchema::Kind::PointLocations, error);
    if (!created)
        return false;
    Database &db = *created;
    bulkMode(db);
    for (const Catalogue::Point &p : content.points()) {
        // The position is rounded to whole pixels and keeps the ear picture's own frame, without
        // the edge shift used in writePixels.
        if (!ContentSchema::insertPointLocation(db, {p.id, int(std::lround(p.position.x())),
                                                     int(std::lround(p.position.y())), p.def->type, p.def->posterior}))
            return fail(error, file, db);
    }
    // fail runs only when the commit returns false, and its own false then becomes the result.
    return db.commit() || fail(error, file, db);
}

bool writePixels(const Content &content, const QString &folder, const QString &password, QString *error)
{
    const QString file = QDir(folder).filePath(QStringLiteral("pixels.dat"));
    auto created = ContentSchema::createDatabase(file, password, ContentSchema::Kind::Pixels, error);
    if (!created)
        return false;
    Database &db = *created;
    bulkMode(db);
    const int edge = wideLeftEdge(EarGeometry::Width);
    std::vector<ContentSchema::Pixel> rows;
    for (const Catalogue::Point &p : content.points()) {
        // Just x is shifted, as the canvas is wider than the background but the offset has no
        // vertical part. Where the areas of two points overlap, the pixel gets one row per point.
        for (const auto &[x, y] : clickablePixels(p))
            rows.push_back({p.id, x + edge, y});
    }
    // Ordering by x, then y, then point id puts the rows of a shared pixel next to each other. The
    // id settles ties that std::sort would otherwise leave in an unspecified order, so equal
    // content gives equal row order.
    std::sort(rows.begin(), rows.end(), [](const ContentSchema::Pixel &a, const ContentSchema::Pixel &b) {
        return std::tie(a.x, a.y, a.pointId) < std::tie(b.x, b.y, b.pointId);
    });
    if (!ContentSchema::insertPixels(db, rows))
        return fail(error, file, db);
    return db.commit() || fail(error, file, db);
}

} // namespace Writers

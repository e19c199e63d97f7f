// The branches of a composition that draw points: a single point, a custom
// protocol, the stock points of protocols, maps and charts, and a chart's own
// picture; with the steps they share (canvas, area pictures, mirroring, the
// layout). Each branch gathers on the GUI thread and queues drawing steps.

#include "Composer.h"
#include "Composition.h"
#include "CompositionSources.h"
#include "PictureParts.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Log.h"
#include "platform/PoolSlices.h"

#include <QPainter>

#include <cstring>

void Composition::publishFlip()
{
    App &application = app();
    flipBefore = application.imageIsFlipped;
    application.imageIsFlipped = mirrored;
    publishedFlip = mirrored;
}

void Composition::publishLeftEdge()
{
    app().earBackgroundLeftEdge = leftEdge;
    publishedLeftEdge = leftEdge;
}

namespace CompositionSteps {

namespace {

using CompositionRules::Kind;

// The one layout type of the point-label layout.
constexpr qint64 QuadrantLayout = 2;

QString posteriorWord()
{
    return Strings::translate(QStringLiteral("POSTERIOR"));
}

// Marks the recorded boxes of the user's own points: same id and the box the
// layout gives a marker at the record's (final) place.
void markCustomPoints(std::vector<PointDescriptor> &descriptors, const std::vector<const PointInfo *> &custom,
                      qint64 pointWidth)
{
    for (PointDescriptor &d : descriptors) {
        for (const PointInfo *p : custom) {
            const MarkerBox box = PointMapper::markerBox(p->x_coord, p->y_coord, p->pointType, pointWidth);
            if (p->ID == d.id && box == MarkerBox{d.x, d.y, d.width, d.height}) {
                d.isCustom = true;
                break;
            }
        }
    }
}

// Hands a point to the mapper, remembering it when it is one of the user's own
// and stays a record of its own (not merged into an earlier point).
void addPoint(CompositionDrawing &d, const PointInfoRef &point, bool custom)
{
    d.mapper.addPointInfo(point);
    if (custom && !d.mapper.points.empty() && d.mapper.points.back() == point)
        d.c.customPoints.push_back(point.get());
}

// The zone overlay at its own size at (left edge, 0); on a canvas drawn
// mirrored, its mirror image where the mirror puts it.
void drawOverlayOn(const Composition &c, Picture &target)
{
    QPainter painter(&target.image());
    if (c.drawnMirrored) {
        const QImage &mirrored = c.mirroredOverlay;
        painter.drawImage(QPoint(target.width() - int(c.leftEdge) - mirrored.width(), 0), mirrored);
    } else {
        painter.drawImage(QPoint(int(c.leftEdge), 0), c.overlay.image());
    }
}

} // namespace

void queueCanvas(CompositionDrawing &d, bool withOverlay, bool labels)
{
    const qint64 protocolID = d.c.item.ID;
    d.steps.push_back([withOverlay, labels, protocolID](CompositionDrawing &drawing) {
        Picture canvas = makeCanvas(drawing.c, withOverlay);
        if (canvas.isNull()) {
            drawing.canvasFailed = true;
            return false;
        }
        drawing.mapper.setImage(canvas);
        canvas = Picture(); // the mapper holds the only reference: drawing does not copy the pixels
        if (labels) {
            drawing.mapper.protocolID = protocolID;
            drawing.mapper.setFontSize(Composer::LabelTextSize);
        }
        return true;
    });
}

namespace {

// Gathers the area picture of a point (image id = point id) and queues its
// drawing over the ear box. False when the picture is missing.
bool queueAreaPicture(CompositionDrawing &d, qint64 pointID)
{
    Composition &c = d.c;
    const QString id = QString::number(pointID);
    if (Composer::reuses()) {
        const PictureParts::CutPicture *area = PictureParts::areaPicture(id);
        if (!area)
            return c.fail(QStringLiteral("the area picture of point %1 is missing").arg(pointID));
        // At its own size only the cut part changes any pixel; a picture
        // stretched into the box is drawn whole below.
        const QSize boxSize(int(c.canvasWidth - 2 * c.leftEdge), c.background.height());
        if (area->wholeSize == boxSize) {
            if (area->cut.isNull())
                return true;
            // Copies: the kept parts may go while the drawing waits.
            const QImage cut = c.drawnMirrored ? area->mirroredCut : area->cut;
            const QPoint place = c.drawnMirrored ? area->mirroredPlace(QPoint(int(c.leftEdge), 0), int(c.canvasWidth))
                                                 : area->place(QPoint(int(c.leftEdge), 0));
            d.steps.push_back([cut, place](CompositionDrawing &drawing) {
                QPainter(&drawing.mapper.myImage().image()).drawImage(place, cut);
                return true;
            });
            return true;
        }
    }
    const Picture area = app().getImage(id);
    if (area.isNull())
        return c.fail(QStringLiteral("the area picture of point %1 is missing").arg(pointID));
    d.steps.push_back([area](CompositionDrawing &drawing) {
        Picture &target = drawing.mapper.myImage();
        const QRect box = CompositionRules::earBox(target.width(), target.height(), drawing.c.leftEdge);
        // Stretched, it is drawn where the unmirrored drawing has it.
        if (drawing.c.drawnMirrored)
            target.mirrorInPlace();
        Graphics g = target.graphics();
        g.drawPicture(area, box.x(), box.y(), box.width(), box.height(), 0, 0, area.width(), area.height());
        if (drawing.c.drawnMirrored)
            target.mirrorInPlace();
        return true;
    });
    return true;
}

// Queues the end of a point picture: the mirror step when the view is
// mirrored, layout and labels, and the boxes of the drawn points.
bool queueLayout(CompositionDrawing &d, bool labelsWanted, const QString &failure)
{
    d.steps.push_back([labelsWanted, failure](CompositionDrawing &drawing) {
        Composition &c = drawing.c;
        if (c.mirrored)
            mirrorStep(c, drawing.mapper);
        if (!drawing.mapper.mapPoints(QuadrantLayout, false, labelsWanted))
            return c.fail(failure);
        drawing.descriptors = drawing.mapper.pointDescriptors();
        markCustomPoints(drawing.descriptors, c.customPoints, drawing.mapper.point_width);
        drawing.picture = drawing.mapper.myImage();
        return true;
    });
    return true;
}

} // namespace

bool canvasFits(Composition &c)
{
    const int height = c.background.height();
    if (c.canvasWidth < 1 || height < 1 || c.canvasWidth > Picture::MaxSide || height > Picture::MaxSide)
        return c.fail(QStringLiteral("no canvas of %1 x %2 pixels").arg(c.canvasWidth).arg(height));
    return true;
}

Picture makeCanvas(Composition &c, bool withOverlay)
{
    if (!canvasFits(c))
        return Picture();
    const int width = int(c.canvasWidth);
    const int height = c.background.height();
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        c.fail(QStringLiteral("no memory for a canvas of %1 x %2 pixels").arg(width).arg(height));
        return Picture();
    }
    const QImage &background = c.background.image();
    // Where the background stands; drawn mirrored, where the mirror puts it.
    const int backgroundLeft = c.drawnMirrored ? width - int(c.leftEdge) - background.width() : int(c.leftEdge);
    if (c.drawBackground && background.format() == canvas.format() && background.width() <= width - c.leftEdge) {
        // Each row once: the transparent bands and the background's pixels
        // between them, which is what drawing it over a clear canvas gives.
        // A copy this size is bound by memory, which several threads fill
        // faster than one: a slice for every few megabytes.
        const size_t left = size_t(backgroundLeft) * 4;
        const size_t middle = size_t(background.width()) * 4;
        const size_t right = size_t(width) * 4 - left - middle;
        uchar *const rows = canvas.bits();
        const qsizetype stride = canvas.bytesPerLine();
        const bool mirrored = c.drawnMirrored;
        PoolSlices::run(height, int(canvas.sizeInBytes() >> 21), [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                uchar *row = rows + y * stride;
                std::memset(row, 0, left);
                if (mirrored)
                    copyPixelsMirrored(reinterpret_cast<quint32 *>(row + left),
                                       reinterpret_cast<const quint32 *>(background.constScanLine(y)),
                                       background.width());
                else
                    std::memcpy(row + left, background.constScanLine(y), middle);
                std::memset(row + left + middle, 0, right);
            }
        });
    } else {
        canvas.fill(Qt::transparent);
        if (c.drawBackground)
            QPainter(&canvas).drawImage(QPoint(backgroundLeft, 0),
                                        c.drawnMirrored ? PictureParts::mirroredImage(background) : background);
    }
    Picture result(std::move(canvas));
    if (withOverlay && c.zoneFlag && !c.overlay.isNull())
        drawOverlayOn(c, result);
    return result;
}

void mirrorStep(Composition &c, PointMapper &mapper)
{
    mapper.flipXCoords();
    // The mapper holds the only reference to its picture, so the picture is
    // mirrored where it lies rather than into a copy (FlipHorizontal); its
    // drawing state, label size and font included, stays with it.
    if (!c.drawnMirrored)
        mapper.myImage().mirrorInPlace();
}

bool singlePoint(CompositionDrawing &d)
{
    Composition &c = d.c;
    if (!canvasFits(c))
        return false;
    if (!c.mapPoints)
        return false;
    queueCanvas(d, false, false);
    c.publishFlip();

    // Only the place on the surface shown: a point of the other surface, or
    // one without a place, is drawn without a marker.
    const QString id = QString::number(c.item.ID);
    const QString surface = CompositionRules::surfaceOfView(c.view);
    std::optional<CompositionSources::Location> location;
    if (c.item.isCustom) {
        if (const auto custom = CompositionSources::customPoint(c.sources, id, surface))
            location = custom->location;
    } else {
        location = CompositionSources::libraryLocation(c.sources, id, surface);
    }
    if (location) {
        d.mapper.points = {
            makePointInfo(location->x + c.leftEdge, location->y, QString(), 0, location->pointType, location->id)};
        if (c.item.isCustom)
            c.customPoints.push_back(d.mapper.points.front().get());
        if (location->pointType == 4 && !queueAreaPicture(d, location->id))
            return false;
    }
    if (c.zoneFlag && !c.overlay.isNull()) {
        d.steps.push_back([](CompositionDrawing &drawing) {
            drawOverlayOn(drawing.c, drawing.mapper.myImage());
            return true;
        });
    }
    return queueLayout(d, true, QStringLiteral("the point could not be laid out"));
}

bool customProtocol(CompositionDrawing &d)
{
    Composition &c = d.c;
    const QString surface = CompositionRules::surfaceOfView(c.view);
    const QString posterior = posteriorWord();
    for (const CompositionSources::ProtocolLink &link : CompositionSources::customProtocolLinks(c.sources, c.item.ID)) {
        PointInfoRef point;
        if (link.customPoint) {
            if (const auto custom = CompositionSources::customPoint(c.sources, link.pointID, surface)) {
                const CompositionSources::Location &l = custom->location;
                point = makePointInfo(l.x + c.leftEdge, l.y, CompositionRules::pointLabel(custom->name, posterior),
                                      link.isSecondary, l.pointType, l.id);
            }
        } else {
            const auto location = CompositionSources::libraryLocation(c.sources, link.pointID, surface);
            const auto info = CompositionSources::libraryPoint(c.sources, link.pointID);
            if (location && info)
                point = makePointInfo(location->x + c.leftEdge, location->y,
                                      CompositionRules::pointLabel(info->name, posterior), link.isSecondary,
                                      location->pointType, info->id);
        }
        if (!point)
            continue; // deleted, without a place, or on the other surface
        addPoint(d, point, link.customPoint);
        if (point->pointType == 4 && !queueAreaPicture(d, point->ID))
            return false;
    }
    return queueLayout(d, c.kind != Kind::Interactive, QStringLiteral("the points could not be laid out"));
}

bool stockPoints(CompositionDrawing &d)
{
    Composition &c = d.c;
    std::vector<CompositionSources::PointRow> rows;
    switch (c.kind) {
    case Kind::Protocol:
        rows = CompositionSources::protocolPoints(c.sources, c.item.ID);
        break;
    case Kind::Interactive:
        rows = CompositionSources::interactivePoints(c.sources, c.item.ID);
        break;
    default:
        // A chart: drawn from its points only when it has a ChartInfo row.
        if (c.chartHasInfoRow)
            rows = CompositionSources::chartPoints(c.sources, c.item.ID);
        break;
    }
    const QString surface = CompositionRules::surfaceOfView(c.view);
    const QString posterior = posteriorWord();
    for (const CompositionSources::PointRow &row : rows) {
        const auto location = CompositionSources::libraryLocation(c.sources, QString::number(row.id), surface);
        if (!location)
            continue; // a point of the other surface
        const PointInfoRef point =
            makePointInfo(location->x + c.leftEdge, location->y, CompositionRules::pointLabel(row.name, posterior),
                          row.isSecondary, location->pointType, row.id);
        d.mapper.addPointInfo(point);
        if (location->pointType == 4 && !queueAreaPicture(d, row.id))
            return false;
    }
    return queueLayout(d, c.kind != Kind::Interactive, QStringLiteral("the points could not be laid out"));
}

bool chartPicture(CompositionDrawing &d, const QString &pictureID)
{
    Composition &c = d.c;
    Picture picture;
    const QString id = pictureID.trimmed();
    if (!id.isEmpty() && id != QLatin1String("0")) {
        picture = app().getImage(id);
        if (picture.isNull())
            Log::debug(QStringLiteral("Ear picture of \"%1\": chart picture %2 is missing; drawn without it")
                           .arg(c.item.Name.trimmed(), id));
    }
    d.steps.push_back([picture](CompositionDrawing &drawing) {
        if (drawing.c.mirrored)
            mirrorStep(drawing.c, drawing.mapper); // the chart picture itself is drawn unmirrored
        Picture &target = drawing.mapper.myImage();
        if (!picture.isNull()) {
            const QRect box = CompositionRules::earBox(target.width(), target.height(), drawing.c.leftEdge);
            Graphics g = target.graphics();
            g.drawPicture(picture, box.x(), box.y(), box.width(), box.height(), 0, 0, picture.width(),
                          picture.height());
        }
        drawing.picture = target;
        return true;
    });
    return true;
}

} // namespace CompositionSteps

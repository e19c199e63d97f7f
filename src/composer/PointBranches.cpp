// The branches of a composition that draw points: a single point, a custom
// protocol, the stock points of protocols, maps and charts, and a chart's own
// picture; with the steps they share (area pictures, mirroring, the layout).

#include "Composer.h"
#include "Composition.h"
#include "CompositionSources.h"
#include "PictureParts.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QPainter>

#include <cstring>

void Composition::publishFlip()
{
    app().imageIsFlipped = mirrored;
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
void addPoint(Composition &c, PointMapper &mapper, const PointInfoRef &point, bool custom)
{
    mapper.addPointInfo(point);
    if (custom && !mapper.points.empty() && mapper.points.back() == point)
        c.customPoints.push_back(point.get());
}

// The zone overlay at its own size at (left edge, 0); on a canvas drawn
// mirrored, its mirror image where the mirror puts it.
void drawOverlayOn(const Composition &c, Picture &target)
{
    QPainter painter(&target.image());
    if (c.drawnMirrored) {
        const QImage &mirrored = PictureParts::mirroredOverlay(c.overlay);
        painter.drawImage(QPoint(target.width() - int(c.leftEdge) - mirrored.width(), 0), mirrored);
    } else {
        painter.drawImage(QPoint(int(c.leftEdge), 0), c.overlay.image());
    }
}

} // namespace

Picture makeCanvas(Composition &c, bool withOverlay)
{
    const int width = int(c.canvasWidth);
    const int height = c.background.height();
    if (width < 1 || height < 1 || width > Picture::MaxSide || height > Picture::MaxSide) {
        c.fail(QStringLiteral("no canvas of %1 x %2 pixels").arg(c.canvasWidth).arg(height));
        return Picture();
    }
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
        const size_t left = size_t(backgroundLeft) * 4;
        const size_t middle = size_t(background.width()) * 4;
        const size_t right = size_t(width) * 4 - left - middle;
        for (int y = 0; y < height; ++y) {
            uchar *row = canvas.scanLine(y);
            std::memset(row, 0, left);
            if (c.drawnMirrored)
                copyPixelsMirrored(reinterpret_cast<quint32 *>(row + left),
                                   reinterpret_cast<const quint32 *>(background.constScanLine(y)), background.width());
            else
                std::memcpy(row + left, background.constScanLine(y), middle);
            std::memset(row + left + middle, 0, right);
        }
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

void drawOverlay(Composition &c, PointMapper &mapper)
{
    if (c.overlay.isNull() || mapper.myImage().isNull())
        return;
    drawOverlayOn(c, mapper.myImage());
}

bool drawAreaPicture(Composition &c, PointMapper &mapper, qint64 pointID)
{
    Picture &target = mapper.myImage();
    const QRect box = CompositionRules::earBox(target.width(), target.height(), c.leftEdge);
    const QString id = QString::number(pointID);
    if (Composer::reuses()) {
        const PictureParts::CutPicture *area = PictureParts::areaPicture(id);
        if (!area)
            return c.fail(QStringLiteral("the area picture of point %1 is missing").arg(pointID));
        // At its own size only the cut part changes any pixel; a picture
        // stretched into the box is drawn whole below.
        if (area->wholeSize == box.size()) {
            if (!area->cut.isNull()) {
                QPainter painter(&target.image());
                if (c.drawnMirrored)
                    painter.drawImage(area->mirroredPlace(box.topLeft(), target.width()), area->mirroredCut);
                else
                    painter.drawImage(area->place(box.topLeft()), area->cut);
            }
            return true;
        }
    }
    const Picture area = app().getImage(id);
    if (area.isNull())
        return c.fail(QStringLiteral("the area picture of point %1 is missing").arg(pointID));
    // Stretched, it is drawn where the unmirrored drawing has it.
    if (c.drawnMirrored)
        target.mirrorInPlace();
    Graphics g = target.graphics();
    g.drawPicture(area, box.x(), box.y(), box.width(), box.height(), 0, 0, area.width(), area.height());
    if (c.drawnMirrored)
        target.mirrorInPlace();
    return true;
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

Picture finish(Composition &c, PointMapper &mapper)
{
    if (c.mirrored)
        mirrorStep(c, mapper);
    const bool labelsWanted = c.kind != Kind::Interactive;
    if (!mapper.mapPoints(QuadrantLayout, false, labelsWanted)) {
        c.fail(QStringLiteral("the points could not be laid out"));
        return Picture();
    }
    std::vector<PointDescriptor> descriptors = mapper.pointDescriptors();
    markCustomPoints(descriptors, c.customPoints, mapper.point_width);
    app().currImagePointDescriptors = std::move(descriptors);
    return mapper.myImage();
}

Picture singlePoint(Composition &c)
{
    Picture canvas = makeCanvas(c, false);
    if (canvas.isNull())
        return Picture();
    if (!c.mapPoints)
        return Picture();
    PointMapper mapper(app().fontToUse);
    c.publishFlip();
    mapper.setImage(canvas);
    canvas = Picture();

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
        mapper.points = {
            makePointInfo(location->x + c.leftEdge, location->y, QString(), 0, location->pointType, location->id)};
        if (c.item.isCustom)
            c.customPoints.push_back(mapper.points.front().get());
        if (location->pointType == 4 && !drawAreaPicture(c, mapper, location->id))
            return Picture();
    }
    if (c.zoneFlag)
        drawOverlay(c, mapper);
    if (c.mirrored)
        mirrorStep(c, mapper);
    if (!mapper.mapPoints(QuadrantLayout, false, true)) {
        c.fail(QStringLiteral("the point could not be laid out"));
        return Picture();
    }
    std::vector<PointDescriptor> descriptors = mapper.pointDescriptors();
    markCustomPoints(descriptors, c.customPoints, mapper.point_width);
    app().currImagePointDescriptors = std::move(descriptors);
    return mapper.myImage();
}

Picture customProtocol(Composition &c, PointMapper &mapper)
{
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
        addPoint(c, mapper, point, link.customPoint);
        if (point->pointType == 4 && !drawAreaPicture(c, mapper, point->ID))
            return Picture();
    }
    return finish(c, mapper);
}

Picture stockPoints(Composition &c, PointMapper &mapper)
{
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
        mapper.addPointInfo(point);
        if (location->pointType == 4 && !drawAreaPicture(c, mapper, row.id))
            return Picture();
    }
    return finish(c, mapper);
}

Picture chartPicture(Composition &c, PointMapper &mapper, const QString &pictureID)
{
    if (c.mirrored)
        mirrorStep(c, mapper); // the chart picture itself is drawn unmirrored
    const QString id = pictureID.trimmed();
    if (!id.isEmpty() && id != QLatin1String("0")) {
        const Picture picture = app().getImage(id);
        if (picture.isNull()) {
            Log::debug(QStringLiteral("Ear picture of \"%1\": chart picture %2 is missing; drawn without it")
                           .arg(c.item.Name.trimmed(), id));
        } else {
            Picture &target = mapper.myImage();
            const QRect box = CompositionRules::earBox(target.width(), target.height(), c.leftEdge);
            Graphics g = target.graphics();
            g.drawPicture(picture, box.x(), box.y(), box.width(), box.height(), 0, 0, picture.width(),
                          picture.height());
        }
    }
    return mapper.myImage();
}

} // namespace CompositionSteps

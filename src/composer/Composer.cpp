// The frame of a composition: view rules, picture caches, canvas geometry,
// the legend and the header rows, and the dispatch over the item kinds.

#include "Composer.h"

#include "Composition.h"
#include "CompositionSources.h"
#include "PictureParts.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "platform/Log.h"

#include <QPainter>

namespace Composer {

namespace {

using CompositionRules::Kind;

bool &reuseSwitch()
{
    static bool on = true;
    return on;
}

// Fills an empty picture cache of the application; an empty result stays
// empty and is tried again by the next composition.
void fillCache(Picture &cache, const char *name)
{
    if (cache.isNull())
        cache = app().getImage(QString::fromLatin1(name));
}

// The legend centred on a canvas as wide as the legend times the scale.
Picture legend(Composition &c, bool wide)
{
    const Picture picture = app().getImage(QStringLiteral("Legend"));
    if (picture.isNull()) {
        c.fail(QStringLiteral("the legend picture \"Legend\" is missing"));
        return Picture();
    }
    const qint64 width = CompositionRules::canvasGeometry(picture.width(), wide).canvasWidth;
    Picture canvas(int(width), picture.height());
    if (canvas.isNull()) {
        c.fail(QStringLiteral("no canvas of %1 x %2 pixels for the legend").arg(width).arg(picture.height()));
        return Picture();
    }
    QPainter painter(&canvas.image());
    painter.drawImage(QPoint(int(CompositionRules::centredLeft(width, picture.width())), 0), picture.image());
    return canvas;
}

// The chart's own picture for the view, when the chart has one; the empty
// text otherwise (then its points are drawn). `hasChartPicture` tells a chart
// with a picture on some side apart from one drawn from its points.
QString chartPictureOfView(Composition &c, bool &hasChartPicture)
{
    hasChartPicture = false;
    const std::optional<CompositionSources::ChartPictureIDs> ids =
        CompositionSources::chartPictureIDs(c.sources, c.item.ID);
    c.chartHasInfoRow = ids.has_value();
    if (!ids || !CompositionSources::chartPictureExists(c.sources, *ids))
        return QString();
    hasChartPicture = true;
    switch (CompositionRules::chartPictureColumn(c.view)) {
    case 0:
        return ids->antLeft;
    case 1:
        return ids->antRight;
    default:
        return QString();
    }
}

Picture compose(Composition &c, bool wide, const CompositionContext &context)
{
    App &application = app();
    application.currImagePointDescriptors.clear();
    c.zoneFlag = context.overlayFreqZones;

    if (c.kind == Kind::Legend)
        return legend(c, wide);

    if (!CompositionRules::allowsZoneOverlay(c.view))
        c.zoneFlag = false;
    if (c.zoneFlag) {
        fillCache(application.overlayImage, "Frequency Zones");
        c.overlay = application.overlayImage;
        if (c.overlay.isNull())
            Log::debug(QStringLiteral("Ear picture of \"%1\": the frequency-zone overlay \"Frequency Zones\" is "
                                      "missing; drawn without it")
                           .arg(c.item.Name.trimmed()));
    }
    if (c.kind == Kind::Header)
        return Picture();

    fillCache(application.AnteriorBGImage, "Ant");
    fillCache(application.PosteriorBGImage, "Post");
    const bool anterior = CompositionRules::usesAnteriorBackground(c.view);
    c.background = anterior ? application.AnteriorBGImage : application.PosteriorBGImage;
    if (c.background.isNull()) {
        c.fail(anterior ? QStringLiteral("the anterior ear background \"Ant\" is missing")
                        : QStringLiteral("the posterior ear background \"Post\" is missing"));
        return Picture();
    }
    const CompositionRules::CanvasGeometry geometry = CompositionRules::canvasGeometry(c.background.width(), wide);
    c.canvasWidth = geometry.canvasWidth;
    c.leftEdge = geometry.leftEdge;
    c.publishLeftEdge();
    c.mirrored = CompositionRules::isMirroredView(c.view);
    c.drawnMirrored = c.mirrored && reuses();

    if (c.kind == Kind::Point)
        return CompositionSteps::singlePoint(c);

    Picture canvas = CompositionSteps::makeCanvas(c, true);
    if (canvas.isNull())
        return Picture();
    c.publishFlip();

    bool hasChartPicture = false;
    QString chartPictureID;
    if (c.kind == Kind::Chart)
        chartPictureID = chartPictureOfView(c, hasChartPicture);

    PointMapper mapper(app().fontToUse);
    mapper.setImage(canvas);
    canvas = Picture(); // the mapper holds the only reference: drawing does not copy the pixels
    mapper.protocolID = c.item.ID;
    mapper.setFontSize(LabelTextSize);

    if (c.kind == Kind::CustomProtocol)
        return CompositionSteps::customProtocol(c, mapper);
    if (hasChartPicture)
        return CompositionSteps::chartPicture(c, mapper, chartPictureID);
    return CompositionSteps::stockPoints(c, mapper);
}

} // namespace

Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context)
{
    return GetPicture(item, mapPoints, wide, drawBackground, context, nullptr);
}

Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context, PublishedState *published)
{
    App &application = app();
    Composition c(item, {application.txtDB, application.imgDB, application.imgDBLocalized, application.imgLocDB,
                         application.customDataDB});
    c.view = item.CurrPicture;
    c.mapPoints = mapPoints;
    c.drawBackground = drawBackground;

    Picture picture = compose(c, wide, context);
    if (!c.error.isEmpty()) {
        application.debugLog(QStringLiteral("Ear picture of \"%1\" (view %2) not composed: %3")
                                 .arg(item.Name.trimmed())
                                 .arg(c.view)
                                 .arg(c.error));
        return Picture();
    }
    if (published) {
        published->pointDescriptors = application.currImagePointDescriptors;
        published->imageIsFlipped = c.publishedFlip;
        published->earBackgroundLeftEdge = c.publishedLeftEdge;
    }
    return picture;
}

void PublishedState::publish() const
{
    App &application = app();
    application.currImagePointDescriptors = pointDescriptors;
    if (imageIsFlipped)
        application.imageIsFlipped = *imageIsFlipped;
    if (earBackgroundLeftEdge)
        application.earBackgroundLeftEdge = *earBackgroundLeftEdge;
}

void setReuse(bool on)
{
    reuseSwitch() = on;
}

bool reuses()
{
    return reuseSwitch();
}

void forgetKeptParts()
{
    PictureParts::forget();
}

Picture FlipHorizontal(const Picture &picture)
{
    return picture.mirrored();
}

} // namespace Composer

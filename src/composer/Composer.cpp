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

// Returns a reference so that setReuse() can assign through it and reuses() can read the same
// value.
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
bool legend(CompositionDrawing &d, bool wide)
{
    // The picture is read here, while gathering, because the queued step may run on a worker
    // thread and must not touch the application.
    const Picture picture = app().getImage(QStringLiteral("Legend"));
    if (picture.isNull())
        return d.c.fail(QStringLiteral("the legend picture \"Legend\" is missing"));
    const qint64 width = CompositionRules::canvasGeometry(picture.width(), wide).canvasWidth;
    // Picture and width are captured by value, since the step runs after this function has
    // returned.
    d.steps.push_back([picture, width](CompositionDrawing &drawing) {
        Picture canvas(int(width), picture.height());
        if (canvas.isNull())
            return drawing.c.fail(
                QStringLiteral("no canvas of %1 x %2 pixels for the legend").arg(width).arg(picture.height()));
        QPainter painter(&canvas.image());
        painter.drawImage(QPoint(int(CompositionRules::centredLeft(width, picture.width())), 0), picture.image());
        painter.end();
        drawing.picture = canvas;
        return true;
    });
    return true;
}

// The chart's own picture for the view, when the chart has one; the empty
// text otherwise (then its points are drawn). `hasChartPicture` tells a chart
// with a picture on some side apart from one drawn from its points.
QString chartPictureOfView(Composition &c, bool &hasChartPicture)
{
    // There are three outcomes: no info row, a row without an existing picture, and a row with
    // one. Only the last sets the flag, and the returned text may be empty even then.
    hasChartPicture = false;
    const std::optional<CompositionSources::ChartPictureIDs> ids =
        CompositionSources::chartPictureIDs(c.sources, c.item.ID);
    c.chartHasInfoRow = ids.has_value();
    if (!ids || !CompositionSources::chartPictureExists(c.sources, *ids))
        return QString();
    hasChartPicture = true;
    // A view without a picture column gives an empty text while the flag stays true, so gather()
    // still takes the chart picture branch and does not fall back to drawing points.
    switch (CompositionRules::chartPictureColumn(c.view)) {
    case 0:
        return ids->antLeft;
    case 1:
        return ids->antRight;
    default:
        return QString();
    }
}

// Everything of a composition that needs the databases, the picture store or
// the shared picture state; queues the drawing.
void gather(CompositionDrawing &d, bool wide, const CompositionContext &context)
{
    Composition &c = d.c;
    App &application = app();
    // Emptied before anything can fail, so that hit tests do not find the boxes of the previous
    // picture if this composition gives none.
    application.currImagePointDescriptors.clear();
    c.zoneFlag = context.overlayFreqZones;

    // The legend needs neither ear background nor overlay. A failure is recorded in the error
    // text, so the return value is not needed here.
    if (c.kind == Kind::Legend) {
        legend(d, wide);
        return;
    }

    if (!CompositionRules::allowsZoneOverlay(c.view))
        c.zoneFlag = false;
    // A missing overlay is only logged and the composition goes on, unlike a missing background
    // further down, which ends it.
    if (c.zoneFlag) {
        fillCache(application.overlayImage, "Frequency Zones");
        c.overlay = application.overlayImage;
        if (c.overlay.isNull())
            Log::debug(QStringLiteral("Ear picture of \"%1\": the frequency-zone overlay \"Frequency Zones\" is "
                                      "missing; drawn without it")
                           .arg(c.item.Name.trimmed()));
    }
    // Leaves with no steps and no error, so finish() returns a null picture without logging a
    // failure.
    if (c.kind == Kind::Header)
        return;

    fillCache(application.AnteriorBGImage, "Ant");
    fillCache(application.PosteriorBGImage, "Post");
    const bool anterior = CompositionRules::usesAnteriorBackground(c.view);
    c.background = anterior ? application.AnteriorBGImage : application.PosteriorBGImage;
    if (c.background.isNull()) {
        c.fail(anterior ? QStringLiteral("the anterior ear background \"Ant\" is missing")
                        : QStringLiteral("the posterior ear background \"Post\" is missing"));
        return;
    }
    const CompositionRules::CanvasGeometry geometry = CompositionRules::canvasGeometry(c.background.width(), wide);
    c.canvasWidth = geometry.canvasWidth;
    c.leftEdge = geometry.leftEdge;
    // Published before the kinds part ways, so single points have the left edge written as well.
    c.publishLeftEdge();
    c.mirrored = CompositionRules::isMirroredView(c.view);
    // Decided once while gathering. With reuse on, background, overlay and area pictures are
    // mirrored separately and the last step mirrors only the points; with reuse off, the finished
    // picture is mirrored whole.
    c.drawnMirrored = c.mirrored && reuses();
    if (c.drawnMirrored && c.zoneFlag && !c.overlay.isNull())
        c.mirroredOverlay = PictureParts::mirroredOverlay(c.overlay);

    // A single point branches off before the shared canvas is checked and queued, so its own
    // branch has to see to those steps.
    if (c.kind == Kind::Point) {
        CompositionSteps::singlePoint(d);
        return;
    }

    // Comes before the mirror flag is published, so a canvas that does not fit leaves the
    // application's flag as it was.
    if (!CompositionSteps::canvasFits(c))
        return;
    // Queued ahead of the branches below because steps run in order and theirs draw on this
    // canvas.
    CompositionSteps::queueCanvas(d, true, true);
    c.publishFlip();

    // Stays false for every kind but a chart, which sends the remaining kinds to the stock points.
    bool hasChartPicture = false;
    QString chartPictureID;
    if (c.kind == Kind::Chart)
        chartPictureID = chartPictureOfView(c, hasChartPicture);

    if (c.kind == Kind::CustomProtocol)
        CompositionSteps::customProtocol(d);
    else if (hasChartPicture)
        CompositionSteps::chartPicture(d, chartPictureID);
    else
        CompositionSteps::stockPoints(d);
}

} // namespace

std::shared_ptr<CompositionDrawing> prepare(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                                            const CompositionContext &context)
{
    App &application = app();
    // The drawing holds a reference to the item, meant for gathering only; the name is copied for
    // the log line written later.
    auto drawing = std::make_shared<CompositionDrawing>(
        item,
        CompositionSources::Sources{application.txtDB, application.imgDB, application.imgDBLocalized,
                                    application.imgLocDB, application.customDataDB},
        application.fontToUse);
    drawing->c.view = item.CurrPicture;
    drawing->c.mapPoints = mapPoints;
    drawing->c.drawBackground = drawBackground;
    gather(*drawing, wide, context);
    // Steps queued before the failure are dropped, so draw() does nothing and finish() still finds
    // the reason to log.
    if (!drawing->c.error.isEmpty())
        drawing->steps.clear();
    return drawing;
}

void draw(CompositionDrawing &drawing)
{
    // Stops at the first step that fails, as later steps rely on what earlier ones made.
    for (const auto &step : drawing.steps) {
        if (!step(drawing))
            break;
    }
    // Releases the pictures the steps captured and makes a second call do nothing.
    drawing.steps.clear();
}

const Picture &drawnPicture(const CompositionDrawing &drawing)
{
    return drawing.picture;
}

Picture finish(CompositionDrawing &drawing, PublishedState *published)
{
    App &application = app();
    Composition &c = drawing.c;
    // Covers failures from gathering and from drawing alike. The steps only record a reason, and
    // the log and the application are touched here, back on the GUI thread.
    if (!c.error.isEmpty()) {
        // A canvas that could not be made came before the mirror flag.
        if (drawing.canvasFailed && c.publishedFlip) {
            // The flag was written while gathering, but the canvas is made only in the first
            // drawing step, so the old value has to be restored afterwards.
            application.imageIsFlipped = c.flipBefore;
            c.publishedFlip.reset();
        }
        application.debugLog(QStringLiteral("Ear picture of \"%1\" (view %2) not composed: %3")
                                 .arg(drawing.itemName)
                                 .arg(c.view)
                                 .arg(c.error));
        return Picture();
    }
    // No picture and no error is a regular result, as for a header row, and is not logged.
    if (drawing.picture.isNull())
        return Picture();
    // Written only on success; until now the list has been empty since gathering began.
    application.currImagePointDescriptors = drawing.descriptors;
    // The two optional values stay unset when the composition did not write them, so a later
    // publish() leaves those fields alone.
    if (published) {
        published->pointDescriptors = drawing.descriptors;
        published->imageIsFlipped = c.publishedFlip;
        published->earBackgroundLeftEdge = c.publishedLeftEdge;
    }
    return drawing.picture;
}

Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context)
{
    return GetPicture(item, mapPoints, wide, drawBackground, context, nullptr);
}

Picture GetPicture(const ListItem &item, bool mapPoints, bool wide, bool drawBackground,
                   const CompositionContext &context, PublishedState *published)
{
    // The same three stages as a split composition, run back to back on the calling thread.
    const std::shared_ptr<CompositionDrawing> drawing = prepare(item, mapPoints, wide, drawBackground, context);
    draw(*drawing);
    return finish(*drawing, published);
}

void PublishedState::publish() const
{
    App &application = app();
    application.currImagePointDescriptors = pointDescriptors;
    // An unset value means the composition left the flag untouched, so the current one stays; a
    // stored false is still written.
    if (imageIsFlipped)
        application.imageIsFlipped = *imageIsFlipped;
    if (earBackgroundLeftEdge)
        application.earBackgroundLeftEdge = *earBackgroundLeftEdge;
}

void setReuse(bool on)
{
    // A drawing that is already prepared keeps its way of mirroring, which was fixed while it was
    // gathered.
    reuseSwitch() = on;
}

bool reuses()
{
    return reuseSwitch();
}

void forgetKeptParts()
{
    // Finished pictures are held separately by ComposedPictures and are forgotten through its own
    // clear().
    PictureParts::forget();
}

Picture FlipHorizontal(const Picture &picture)
{
    return picture.mirrored();
}

} // namespace Composer

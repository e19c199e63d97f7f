#pragma once

#include "CompositionRules.h"
#include "CompositionSources.h"

#include "layout/PointMapper.h"
#include "platform/Picture.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

#include "content/ListItem.h"

// The working state of one composition, shared by the frame (Composer.cpp)
// and the branches of the point kinds (PointBranches.cpp). A composition is
// gathered on the GUI thread (the databases, the picture store and the shared
// picture state are read and written there only) into a CompositionDrawing, whose steps
// then draw the picture: pure picture work on whichever thread runs them. A
// part that fails records why in `error` and stops; the frame logs that one
// line and gives no picture.
struct Composition
{
    Composition(const ListItem &item, const CompositionSources::Sources &sources)
        : item(item), sources(sources), kind(CompositionRules::kindOf(item))
    {}

    const ListItem &item;                // while gathering only
    CompositionSources::Sources sources; // while gathering only
    CompositionRules::Kind kind;
    qint64 view = -1;
    bool mapPoints = true;
    bool drawBackground = true;
    bool zoneFlag = false;  // overlay switched on and allowed in the view
    Picture background;     // the ear background of the view's surface
    Picture overlay;        // the zone overlay while the zone flag is set
    QImage mirroredOverlay; // its mirror image, when the view is drawn mirrored
    qint64 canvasWidth = 0;
    qint64 leftEdge = 0;
    bool mirrored = false;
    // A mirrored view drawn as the mirror image from the start (background,
    // overlay and area pictures mirrored on their own), so that the mirror
    // step only mirrors the points; else drawn unmirrored and mirrored whole.
    bool drawnMirrored = false;
    bool chartHasInfoRow = false; // a chart without a ChartInfo row shows no points
    QString error;
    // What the composition wrote of the mirror flag and the left edge, and
    // the mirror flag before it wrote it.
    std::optional<bool> publishedFlip;
    std::optional<qint64> publishedLeftEdge;
    bool flipBefore = false;

    // The records of the user's own points added to the mapper, so their
    // recorded boxes can be marked as custom.
    std::vector<const PointInfo *> customPoints;

    bool fail(const QString &why)
    {
        error = why;
        return false;
    }

    // Writes the mirror flag and the left edge on app() and remembers it.
    void publishFlip();
    void publishLeftEdge();
};

// A gathered composition and its drawing.
struct CompositionDrawing
{
    CompositionDrawing(const ListItem &item, const CompositionSources::Sources &sources, const QString &labelFont)
        : c(item, sources), itemName(item.Name.trimmed()), mapper(labelFont)
    {}

    Composition c;
    QString itemName; // for the log line
    PointMapper mapper;
    // Run in order by the drawing; a step that fails records why in c.error
    // and returns false, and the steps after it do not run.
    std::vector<std::function<bool(CompositionDrawing &)>> steps;
    bool canvasFailed = false; // the canvas could not be made: the mirror flag goes back
    Picture picture;
    std::vector<PointDescriptor> descriptors; // the boxes the layout recorded
};

namespace CompositionSteps {

// The canvas's size is checked while gathering; the canvas is made by the
// first drawing step.
bool canvasFits(Composition &c);

// Queues the canvas: made, given to the mapper, and (with `labels`) set to
// the label text size and the item's hand-made adjustments.
void queueCanvas(CompositionDrawing &d, bool withOverlay, bool labels);

// A transparent canvas of the canvas width and the background's height, with
// the background (when asked) and the zone overlay (when `withOverlay` and the
// zone flag is set) at the left edge. Null, with the reason, when it cannot be
// made.
Picture makeCanvas(Composition &c, bool withOverlay);

// Mirrors the added points, then the mapper's picture unless it was drawn
// mirrored.
void mirrorStep(Composition &c, PointMapper &mapper);

// The branches gather their points and pictures and queue their drawing
// (false, with the reason, when the composition fails; false without one
// when it has no picture).
bool singlePoint(CompositionDrawing &d);
bool customProtocol(CompositionDrawing &d);
bool stockPoints(CompositionDrawing &d);
bool chartPicture(CompositionDrawing &d, const QString &pictureID);

} // namespace CompositionSteps

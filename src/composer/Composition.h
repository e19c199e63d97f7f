#pragma once

#include "CompositionRules.h"
#include "CompositionSources.h"

#include "layout/PointMapper.h"
#include "platform/Picture.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class ListItem;

// The working state of one composition, shared by the frame (Composer.cpp)
// and the branches of the point kinds (PointBranches.cpp). A step that fails
// records why in `error` and returns false (or a null picture); the frame logs
// that one line and returns no picture.
struct Composition
{
    Composition(const ListItem &item, const CompositionSources::Sources &sources)
        : item(item), sources(sources), kind(CompositionRules::kindOf(item))
    {}

    const ListItem &item;
    CompositionSources::Sources sources;
    CompositionRules::Kind kind;
    qint64 view = -1;
    bool mapPoints = true;
    bool drawBackground = true;
    bool zoneFlag = false; // overlay switched on and allowed in the view
    Picture background;    // the ear background of the view's surface
    Picture overlay;       // the zone overlay while the zone flag is set
    qint64 canvasWidth = 0;
    qint64 leftEdge = 0;
    bool mirrored = false;
    // A mirrored view drawn as the mirror image from the start (background,
    // overlay and area pictures mirrored on their own), so that the mirror
    // step only mirrors the points; else drawn unmirrored and mirrored whole.
    bool drawnMirrored = false;
    bool chartHasInfoRow = false; // a chart without a ChartInfo row shows no points
    QString error;
    // What the composition wrote of the mirror flag and the left edge.
    std::optional<bool> publishedFlip;
    std::optional<qint64> publishedLeftEdge;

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

namespace CompositionSteps {

// A transparent canvas of the canvas width and the background's height, with
// the background (when asked) and the zone overlay (when `withOverlay` and the
// zone flag is set) at the left edge. Null, with the reason, when it cannot be
// made.
Picture makeCanvas(Composition &c, bool withOverlay);

// Draws the zone overlay at its own size at (left edge, 0) of the mapper's picture.
void drawOverlay(Composition &c, PointMapper &mapper);

// Stretches the area picture of a point (image id = point id) over the ear
// box of the mapper's picture. False when the picture is missing.
bool drawAreaPicture(Composition &c, PointMapper &mapper, qint64 pointID);

// Mirrors the added points, then the mapper's picture unless it was drawn
// mirrored.
void mirrorStep(Composition &c, PointMapper &mapper);

// Mirror step when the view is mirrored, layout and labels (none for an
// interactive map), and the drawn points published for the hit tests. Null
// when the layout could not draw.
Picture finish(Composition &c, PointMapper &mapper);

// The branches; each returns the composed picture, or null with the reason.
Picture singlePoint(Composition &c);
Picture customProtocol(Composition &c, PointMapper &mapper);
Picture stockPoints(Composition &c, PointMapper &mapper);
Picture chartPicture(Composition &c, PointMapper &mapper, const QString &pictureID);

} // namespace CompositionSteps

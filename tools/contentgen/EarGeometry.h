#pragma once

// The shape of the sample ear, in pixels of the ear pictures "Ant" and "Post"
// (1268 x 1600). Both pictures show the ear with its free rim (helix) on the
// right and its attachment to the head on the left: "Ant" is the lateral
// surface of a left ear (tragus on the left), "Post" the back of a right ear,
// so a structure of the back lies at the same place as its counterpart in
// front. The drawing and the placing of the library's points both use these
// curves, so points stay on their structures when the shape is tuned.

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace EarGeometry {

inline constexpr int Width = 1268;
inline constexpr int Height = 1600;

// Curves along the ear's structures, each followed from t = 0 to t = 1 by arc length.
enum class Curve {
    HelixFold,      // inner edge of the rim, from the root over the top down to the tail
    HelixRim,       // middle of the rim, the same way
    HelixCrus,      // root of the helix, from the face into the concha
    AntihelixBody,  // from the antitragus up to the fork
    SuperiorCrus,   // from the fork up under the helix
    InferiorCrus,   // from the fork forward under the helix
    Scapha,         // middle of the groove between rim and antihelix, top to bottom
    Tragus,         // middle of the tragus, top to bottom
    Antitragus,     // middle of the antitragus, front (notch) to back
    ConchaFloor,    // across the cavum conchae, front (canal) to back (antihelix)
    CymbaFloor,     // across the cymba conchae, front to back
    FossaFloor,     // across the triangular fossa, front to back
    LobeArc,        // across the lobe, front to back
    RootLine,       // back surface: the attachment to the head, top to bottom
    PosteriorGroove // back surface: the groove behind the antihelix, bottom to top
};

// The smooth curve (Catmull-Rom through the control points) of a structure.
QPainterPath curvePath(Curve curve);
// The point at fraction t (0..1) of the curve's length, moved `offset` pixels
// to the left of the direction of travel (negative: to the right).
QPointF pointOn(Curve curve, double t, double offset = 0);

// Closed outlines.
QPainterPath silhouette();
QPainterPath posteriorSilhouette();
QPainterPath concha(); // cymba and cavum together
QPainterPath cymba();  // the part above the helix crus
QPainterPath cavum();  // the part below it
QPainterPath triangularFossa();
QPainterPath scapha();
QPainterPath tragus();
QPainterPath antitragus();
QPainterPath lobe();
QPainterPath earCanal();
QPainterPath helixRim();  // the rolled rim, as a band
QPainterPath antihelix(); // body and both crura, as one ridge

// A smooth path through points (closed or open).
QPainterPath smoothPath(const std::vector<QPointF> &points, bool closed);

} // namespace EarGeometry

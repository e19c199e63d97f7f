/*
 * Describes an ear as point lists in picture coordinates, with y growing downwards, and turns them
 * into painter paths. Named open curves form the skeleton: pointOn walks along them by fraction
 * and sideways offset, and appendAlong strings such walks together into closed outlines of the
 * hollows. Ridges come from giving a centre line a width, and other regions from hand-placed
 * points or from cutting one shape with another. Moving a control point therefore also shifts the
 * shapes derived from its curve.
 */
#include "EarGeometry.h"

#include <QPainterPathStroker>
#include <QtMath>

namespace EarGeometry {

namespace {

using Points = std::vector<QPointF>;

const Points &silhouettePoints()
{
    // Clockwise from where the helix leaves the face.
    static const Points p = {
        {345, 470},  {322, 385},  {333, 290},  {384, 200},  {468, 140},  {578, 110},  {700, 118},  {812, 163},
        {902, 243},  {962, 348},  {995, 478},  {1000, 620}, {982, 768},  {942, 898},  {888, 1016}, {846, 1126},
        {828, 1246}, {806, 1366}, {744, 1452}, {652, 1484}, {566, 1456}, {510, 1382}, {486, 1292}, {468, 1204},
        {432, 1116}, {382, 1040}, {336, 968},  {306, 884},  {312, 794},  {342, 732},  {368, 664},  {364, 566},
    };
    return p;
}

// The order of the points fixes where fraction 0 lies and which side a positive offset means, so
// reversing a list would flip the shapes built on it. The antihelix body and both crura share the
// point (812, 488); move it in all three, or the fork comes apart.
const Points &controlPoints(Curve curve)
{
    static const Points helixFold = {{402, 478}, {392, 368}, {425, 268}, {498, 205},  {592, 180},
                                     {694, 186}, {790, 228}, {868, 302}, {917, 402},  {940, 522},
                                     {938, 652}, {916, 780}, {876, 898}, {830, 1000}, {792, 1082}};
    static const Points helixRim = {{372, 470}, {356, 372}, {380, 262}, {446, 188},  {540, 150},
                                    {648, 146}, {758, 180}, {853, 246}, {920, 352},  {958, 486},
                                    {962, 636}, {940, 780}, {896, 910}, {846, 1030}, {812, 1120}};
    static const Points helixCrus = {{350, 478}, {420, 505}, {505, 535}, {585, 555}, {640, 560}};
    static const Points antihelixBody = {{592, 988}, {690, 925}, {778, 808}, {822, 672}, {826, 560}, {812, 488}};
    static const Points superiorCrus = {{812, 488}, {796, 392}, {758, 308}, {700, 252}};
    static const Points inferiorCrus = {{812, 488}, {724, 458}, {616, 444}, {512, 446}, {446, 458}};
    static const Points scapha = {{640, 212}, {760, 250}, {842, 330}, {884, 440}, {892, 570},
                                  {880, 700}, {850, 820}, {806, 930}, {760, 1010}};
    static const Points tragus = {{368, 742}, {372, 800}, {376, 860}, {378, 920}, {372, 958}};
    static const Points antitragus = {{478, 1008}, {540, 1002}, {600, 984}, {652, 952}};
    static const Points conchaFloor = {{520, 760}, {600, 740}, {680, 730}, {745, 700}};
    static const Points cymbaFloor = {{470, 492}, {560, 490}, {650, 492}, {740, 505}};
    static const Points fossaFloor = {{500, 404}, {570, 350}, {640, 318}, {720, 360}};
    static const Points lobeArc = {{530, 1250}, {600, 1300}, {680, 1310}, {760, 1270}};
    static const Points rootLine = {{380, 380}, {372, 520}, {380, 700}, {400, 880}, {440, 1040}, {480, 1180}};
    static const Points posteriorGroove = {{600, 1010}, {700, 930}, {790, 800}, {830, 660},
                                           {826, 530},  {790, 390}, {720, 280}};
    switch (curve) {
    case Curve::HelixFold:
        return helixFold;
    case Curve::HelixRim:
        return helixRim;
    case Curve::HelixCrus:
        return helixCrus;
    case Curve::AntihelixBody:
        return antihelixBody;
    case Curve::SuperiorCrus:
        return superiorCrus;
    case Curve::InferiorCrus:
        return inferiorCrus;
    case Curve::Scapha:
        return scapha;
    case Curve::Tragus:
        return tragus;
    case Curve::Antitragus:
        return antitragus;
    case Curve::ConchaFloor:
        return conchaFloor;
    case Curve::CymbaFloor:
        return cymbaFloor;
    case Curve::FossaFloor:
        return fossaFloor;
    case Curve::LobeArc:
        return lobeArc;
    case Curve::RootLine:
        return rootLine;
    case Curve::PosteriorGroove:
        return posteriorGroove;
    }
    // Reached only for a value that matches no enumerator. Without a default label, compilers can
    // warn when a new curve has no case.
    return helixFold;
}

// `width` is the full breadth: 64 puts 32 on either side of the centre line, and the round caps
// add as much beyond both ends.
QPainterPath ridge(const Points &centre, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(smoothPath(centre, false)).simplified();
}

} // namespace

// Builds a Catmull-Rom spline out of cubic Bézier segments, passing through the given points. With
// fewer than three points it gives straight lines or a bare start point, and `closed` has no
// effect.
QPainterPath smoothPath(const std::vector<QPointF> &points, bool closed)
{
    QPainterPath path;
    const int n = int(points.size());
    if (n == 0)
        return path;
    path.moveTo(points[0]);
    if (n < 3) {
        for (int i = 1; i < n; ++i)
            path.lineTo(points[size_t(i)]);
        return path;
    }
    // Closed paths wrap round: index -1 of 5 points becomes 4, and adding n is needed because %
    // keeps the minus sign. Open paths repeat their end point.
    auto at = [&](int i) {
        if (closed)
            return points[size_t((i % n + n) % n)];
        return points[size_t(std::clamp(i, 0, n - 1))];
    };
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The handles follow the line between a point's two neighbours, so adjoining segments
        // share a tangent. For the open points (0, 0), (6, 0), (12, 6) the first segment gets
        // handles (1, 0) and (4, -1).
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath curvePath(Curve curve)
{
    return smoothPath(controlPoints(curve), false);
}

// `t` is a fraction of the curve's length, not of its control points, and is clamped because
// QPainterPath accepts only 0 to 1. Positive offsets go left of the curve's direction: where it
// runs to the right, 10 moves the point up by 10. The path is rebuilt on each call.
QPointF pointOn(Curve curve, double t, double offset)
{
    const QPainterPath path = curvePath(curve);
    t = std::clamp(t, 0.0, 1.0);
    const QPointF p = path.pointAtPercent(t);
    if (offset == 0)
        return p;
    // angleAtPercent is counter-clockwise in degrees with y pointing up.
    const double a = qDegreesToRadians(path.angleAtPercent(t));
    const QPointF left(-std::sin(a), -std::cos(a));
    return p + left * offset;
}

QPainterPath silhouette()
{
    return smoothPath(silhouettePoints(), true);
}

QPainterPath posteriorSilhouette()
{
    // The back has no tragus: its front edge runs smoothly along the attachment.
    Points p = silhouettePoints();
    // Drops the last 8 of the 32 points, so (468, 1204) is the last one kept and the new edge
    // continues from there. This relies on the order and count of silhouettePoints.
    p.resize(p.size() - 8);
    for (const QPointF &pt : {QPointF(436, 1110), QPointF(400, 1010), QPointF(372, 900), QPointF(356, 780),
                              QPointF(348, 660), QPointF(342, 560)})
        p.push_back(pt);
    return smoothPath(p, true);
}

namespace {

// Points along a part of a curve (fractions a to b, either direction), moved sideways.
void appendAlong(std::vector<QPointF> &out, Curve curve, double a, double b, double offset, int steps = 16)
{
    // Adds steps + 1 points. When a is greater than b they come in reverse, but the offset still
    // refers to the curve's own direction, so its sign stays the same.
    for (int i = 0; i <= steps; ++i)
        out.push_back(pointOn(curve, a + (b - a) * i / steps, offset));
}

} // namespace

QPainterPath concha()
{
    std::vector<QPointF> pts;
    // Each stretch starts near the end of the one before it, because smoothPath joins points in
    // list order and the outline would otherwise cross itself.
    appendAlong(pts, Curve::InferiorCrus, 0.97, 0.0, 24);   // under the inferior crus, front to back
    appendAlong(pts, Curve::AntihelixBody, 0.92, 0.04, 40); // down the front of the antihelix
    appendAlong(pts, Curve::Antitragus, 0.9, 0.1, 30, 8);   // back along the top of the antitragus
    for (const QPointF &p : {QPointF(424, 972), QPointF(436, 900), QPointF(434, 820), QPointF(420, 740),
                             QPointF(412, 640), QPointF(414, 556)})
        pts.push_back(p); // up the inner side of the tragus
    return smoothPath(pts, true);
}

QPainterPath cymba()
{
    // A polygon of everything below the helix crus, carried on to the sides and bottom of the
    // picture; cutting it away leaves the upper part of the concha.
    std::vector<QPointF> below = {{0, 470}};
    appendAlong(below, Curve::HelixCrus, 0, 1, 0, 8);
    below.push_back({Width, 520});
    below.push_back({Width, Height});
    below.push_back({0, Height});
    QPainterPath lower;
    lower.addPolygon(QPolygonF(QList<QPointF>(below.begin(), below.end())));
    lower.closeSubpath();
    return concha().subtracted(lower);
}

QPainterPath cavum()
{
    return concha().subtracted(cymba());
}

QPainterPath triangularFossa()
{
    std::vector<QPointF> pts;
    appendAlong(pts, Curve::SuperiorCrus, 0.05, 1.0, 26);   // up the front of the superior crus
    // Stops at 0.33 of HelixFold, while scapha() begins at 0.34, which keeps the two hollows apart
    // under the rim.
    appendAlong(pts, Curve::HelixFold, 0.33, 0.12, -14);    // forward under the rim
    appendAlong(pts, Curve::InferiorCrus, 0.95, 0.08, -24); // back along the top of the inferior crus
    return smoothPath(pts, true);
}

QPainterPath scapha()
{
    std::vector<QPointF> pts;
    appendAlong(pts, Curve::HelixFold, 0.34, 0.93, -8, 24); // down under the rim
    appendAlong(pts, Curve::AntihelixBody, 0.12, 1.0, -40); // up behind the antihelix
    appendAlong(pts, Curve::SuperiorCrus, 0.0, 1.0, -28);
    return smoothPath(pts, true);
}

QPainterPath tragus()
{
    return smoothPath(
        {{345, 728}, {318, 790}, {310, 880}, {338, 962}, {388, 980}, {424, 930}, {434, 850}, {420, 770}, {384, 730}},
        true);
}

QPainterPath antitragus()
{
    return ridge(controlPoints(Curve::Antitragus), 64);
}

QPainterPath lobe()
{
    QPainterPath below;
    below.addRect(0, 1090, Width, Height - 1090);
    return silhouette().intersected(below);
}

QPainterPath earCanal()
{
    QPainterPath p;
    p.addEllipse(QPointF(480, 818), 50, 70);
    return p;
}

QPainterPath helixRim()
{
    return ridge(controlPoints(Curve::HelixRim), 66);
}

QPainterPath antihelix()
{
    // The three ridges overlap at their shared point; united and simplified they make one outline,
    // so a stroke around it shows no seams at the fork.
    QPainterPath p = ridge(controlPoints(Curve::AntihelixBody), 78);
    p = p.united(ridge(controlPoints(Curve::SuperiorCrus), 56));
    p = p.united(ridge(controlPoints(Curve::InferiorCrus), 52));
    return p.simplified();
}

} // namespace EarGeometry

#pragma once

#include "layout/PointDescriptor.h"
#include "layout/PointInfo.h"

#include "platform/Picture.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Quadrants around the layout origin (y grows downwards on the picture, the
// split counts it upwards): 1 top right, 2 top left, 3 bottom left, 4 bottom
// right. Quadrants 1 and 4 put their labels in the right-hand column, 2 and 3
// in the left-hand one; 1 and 2 above the origin's row, 3 and 4 below it.
enum Quadrant : int { TopRight = 1, TopLeft = 2, BottomLeft = 3, BottomRight = 4 };

// The four quadrant lists of one layout. They hold the same records as the
// mapper's `points`.
struct QuadrantLists
{
    PointInfoList topRight;    // quadrant 1
    PointInfoList topLeft;     // quadrant 2
    PointInfoList bottomLeft;  // quadrant 3
    PointInfoList bottomRight; // quadrant 4

    // The list of quadrant 1..4; any other number gives quadrant 1's.
    PointInfoList &operator[](int quadrant);
    const PointInfoList &operator[](int quadrant) const;
    std::size_t totalSize() const;
};

struct LayoutOrigin
{
    qint64 x = 0;
    qint64 y = 0;
};

// Left, top, width and height of the inner frame of a W x H picture (W div 4,
// H div 4, W - 2 (W div 4), H - 2 (H div 4)). Its left value is the distance of
// the label columns from the picture's edges.
struct LayoutFrame
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// What places the labels of one quadrant: its number, the column inset, the
// origin's row and the picture's size.
struct LabelColumn
{
    int quadrant = TopRight;
    qint64 inset = 0;
    qint64 originY = 0;
    qint64 pictureWidth = 0;
    qint64 pictureHeight = 0;
};

// Picture pixels every label keeps clear of the picture's edges. The main
// window shows the composed pictures at about a third of their size, with
// their sides on the canvas's frame: a few pixels there between a label and
// the frame.
inline constexpr qint64 LabelEdgeMargin = 12;

// The ids of the points moved between quadrants in one layout.
using MovedPointIDs = std::vector<qint64>;

// Text measuring for label placement, so the placement can be worked out (and
// tested) apart from a real font: the width of one line, the height of a text
// wrapped at a width, the lines it is wrapped into, and the font's height
// above the baseline.
struct TextMeasure
{
    std::function<double(const QString &)> width;
    std::function<double(const QString &, double)> height;
    std::function<QStringList(const QString &, double)> lines;
    double ascent = 0;

    // Measures with the font of the graphics; valid while the graphics lives
    // and its font stays the same (each text is measured once).
    static TextMeasure of(const Graphics &graphics);
};

// Where a label is drawn: left edge, first baseline and wrap width (>= 1),
// and the width of its widest line as drawn.
struct LabelPlacement
{
    qint64 x = 0;
    qint64 baseline = 0;
    qint64 wrapWidth = 1;
    double textWidth = 0;
};

// The bounding square of a point's marker (all zero for a point without one).
struct MarkerBox
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const MarkerBox &) const = default;
};

// The outcome of the geometry of one layout, before anything is drawn.
struct QuadrantLayout
{
    LayoutOrigin origin;
    bool singleLabel = false;
    QuadrantLists lists;
};

// The layout object of one ear picture. The composer makes one per picture
// with the family of the label font (LabelFont.h chooses it), gives it the
// picture (setImage), the label text size (setFontSize) and the
// points (addPointInfo, or `points` directly for a single point), mirrors the
// points with the view (flipXCoords) and calls mapPoints once: the points are
// split into quadrants around their centroid, moved by the per-protocol table,
// given label places in the side columns, untangled and drawn onto myImage()
// with labels, leader lines and markers. Every drawn point is recorded in
// pointDescriptors(), which the composer publishes for the picture on screen.
//
// The geometry steps are static members taking values, so they can be used
// and tested without a picture or a font.
class PointMapper
{
public:
    explicit PointMapper(QString labelFont) : labelFont_(std::move(labelFont)) {}

    // ---- public operations ----

    // Lays out and draws the points (layout type 2 is the only one; guides add
    // nothing). Labels are drawn only when asked and for at most 20 points.
    // With no points nothing changes. Returns false, drawing nothing, when the
    // mapper has points but no picture or the layout type is unknown.
    bool mapPoints(qint64 layoutType, bool drawGuides, bool labelsWanted);
    // Draws a finished layout of the points as mapPoints does after its
    // geometry: records its origin and singleLabel, then draws quadrants 1 to 4
    // with their markers and, when wanted, labels and leader lines.
    void drawLayout(const QuadrantLayout &layout, bool labelsWanted);
    // Sets the label text size of myImage and its font to the mapper's label font.
    void setFontSize(qint64 size);
    // Mirrors every point's x across the picture's width (width - x).
    void flipXCoords();
    // Appends the point, or merges its label into an earlier point of the same
    // type within 3 pixels in x and y ("<first> or <second>").
    void addPointInfo(const PointInfoRef &point);
    // Makes `picture` the picture to draw on; the text size of the previous
    // picture (16 for the first) and the label font carry over to it.
    void setImage(const Picture &picture);

    Picture &myImage() { return myImage_; }
    const Picture &myImage() const { return myImage_; }

    // One descriptor per point drawn by the last mapPoints, in drawing order
    // (quadrants 1, 2, 3, 4, each in its list order).
    const std::vector<PointDescriptor> &pointDescriptors() const { return pointDescriptors_; }

    // ---- fields the composer and the layout share ----
    bool singleLabel = false; // one point and no protocol: marker only
    PointInfoList points;     // in the order added
    qint64 originX = 0;       // the centroid of `points`, set by the layout
    qint64 originY = 0;
    qint64 protocolID = -1;  // id of the item drawn; selects the per-protocol moves
    qint64 point_width = 10; // marker half size in pixels

    // ---- geometry (pure) ----

    static QString hyphenate(const QString &label) { return label; }
    static LayoutFrame layoutFrame(qint64 pictureWidth, qint64 pictureHeight);
    // The centroid, each sum divided by the count and truncated toward zero.
    static LayoutOrigin centroid(const PointInfoList &points);
    // Ties on the axes go right and up: a point at the origin is in quadrant 1.
    static int quadrantOf(qint64 x, qint64 y, const LayoutOrigin &origin);
    static QuadrantLists splitIntoQuadrants(const PointInfoList &points, const LayoutOrigin &origin);
    // Ids whose labels are written in capitals.
    static bool isCapitalisedID(qint64 id);

    // Bubble-style exchange sort by y_coord, in place: "asc" topmost first,
    // "desc" the reverse, any other order leaves the list as it is.
    static PointInfoList &sortByYValue(PointInfoList &list, const QString &order);

    // The label row of position `index` among `count` labels of a quadrant.
    static qint64 labelRow(qint64 index, qint64 count, const LabelColumn &column);
    // Sets labelX/labelY of every record from its position in the list.
    static PointInfoList &CalculateLabelCoords(PointInfoList &list, const LabelColumn &column);

    static double lineMagnitude(double x1, double y1, double x2, double y2);
    // True when (px, py) lies within pointWidth + 3 pixels of the segment,
    // measured at right angles with the foot on the segment (ends included).
    // A zero-length segment is never a near miss.
    static bool DetectNearMiss(qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 px, qint64 py, qint64 pointWidth);
    // 1 when the segments meet (end points included; parallel, collinear and
    // zero-length segments never do), writing the meeting point; else 0.
    static int DetectSegmentIntersection(qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 x3, qint64 y3, qint64 x4,
                                         qint64 y4, qint64 &ix, qint64 &iy);
    // Gives the quadrant's list (sorted top to bottom) its label places, then
    // exchanges the places of points whose leader lines cross or run over the
    // other's marker. `highestPointIndex` (points of the whole picture minus
    // one) bounds how often the scan restarts.
    static PointInfoList &attemptToRemoveIntersections(PointInfoList &list, const LabelColumn &column,
                                                       qint64 highestPointIndex, qint64 pointWidth);

    // ---- moves between quadrants ----
    // Each moves the first point with the id found in its search order to the
    // end of the paired list and records the id; an id already recorded or
    // found nowhere changes nothing. Returns whether a point moved.
    static bool swapLeftRight(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists);
    static bool swapTopToBottom(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists);
    static bool swapBottomToTop(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists);
    // Forgets a recorded id so that the point may move again.
    static void releaseMovedID(MovedPointIDs &movedPointIDs, qint64 id);
    // The fixed table of moves tuned for particular protocols and points.
    static void applyLabelAdjustments(qint64 protocolID, const PointInfoList &points, QuadrantLists &lists,
                                      MovedPointIDs &movedPointIDs);

    // The whole geometry of a layout: origin, split, capitals, moves, sort and
    // label places (the last four only when labels are wanted).
    static QuadrantLayout layOutQuadrants(const PointInfoList &points, qint64 protocolID, bool labelsWanted,
                                          qint64 pictureWidth, qint64 pictureHeight, qint64 pointWidth);

    // ---- drawing geometry (pure) ----

    // The lines a left-column label is broken into to measure its block width:
    // as many words per line as fit within `limit`, a too-wide word alone.
    static QStringList measureLines(const QString &label, double limit,
                                    const std::function<double(const QString &)> &width);
    // Beside its column: right of it in quadrants 1 and 4, wrapping
    // LabelEdgeMargin short of the picture's edge; left of it in 2 and 3, as
    // one line or as a block as wide as its widest line, within the room
    // that ends LabelEdgeMargin from the edge. A word too wide for the room
    // beside the column would come closer to the edge or run off the
    // picture: such a label moves in, over its column. On a picture too
    // narrow for the text and both margins, the margins shrink alike.
    static LabelPlacement placeLabel(const QString &label, int quadrant, qint64 labelX, qint64 labelY,
                                     qint64 pictureWidth, const TextMeasure &measure);
    // The pixels a label drawn at its anchor covers: from its left edge to the
    // end of its widest line, from the top of its first line to the bottom of
    // its last.
    static QRect labelBox(const QString &label, int quadrant, qint64 labelX, qint64 labelY, qint64 pictureWidth,
                          const TextMeasure &measure);
    // Moves the labels of each side column (quadrants 2 and 3 on the left, 1
    // and 4 on the right, top to bottom in list order) apart where their boxes
    // overlap, and LabelEdgeMargin inside the picture's top and bottom edges
    // where they come closer, by changing labelY. Each column keeps its order
    // and moves as little as it can (the sum of the squared moves is the
    // least possible); a column whose labels neither overlap nor come within
    // the margin is not touched. Where the labels leave less than both
    // margins, the margins shrink alike; labels taller together than the
    // picture are stacked from its top with equal overlaps.
    static void separateLabels(QuadrantLists &lists, qint64 pictureWidth, qint64 pictureHeight,
                               const TextMeasure &measure);
    // The box of a point's marker around (x, y): `pointWidth` (the marker's
    // half size, point_width) each way for a circle or a square, 1.3 times it
    // for a triangle; empty for any other type.
    static MarkerBox markerBox(qint64 x, qint64 y, qint64 pointType, qint64 pointWidth);
    // The fill of a marker: white for a secondary point, else its type's colour.
    static QColor markerColour(qint64 pointType, qint64 isSecondary);

private:
    void mapPointsQuadrantNoOverlap(bool labelsWanted);
    void drawLayout(const QuadrantLayout &layout, bool labelsWanted, const TextMeasure &measure);
    void drawQuadPointsToImageWithCoordTranslation(const PointInfoList &list, const QColor &colour, int quadrant,
                                                   bool labels, const TextMeasure &measure);
    void drawLabel(Graphics &g, const PointInfo &point, int quadrant, const TextMeasure &measure);
    void drawMarker(Graphics &g, const PointInfo &point, const MarkerBox &box);

    QString labelFont_;
    Picture myImage_;
    std::vector<PointDescriptor> pointDescriptors_;
};

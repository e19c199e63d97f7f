#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

class ListItem;

// The rules of a composition that need no picture or database: the view
// rules, the canvas geometry, the kinds and the point-label rule. Views are
// the values of `ListItem::CurrPicture`.
namespace CompositionRules {

// The factor a wide canvas has over the ear background (this decimal, not 4/3).
inline constexpr double WideScale = 1.3333;

// The anterior ear background for views 0 and 1; the posterior one for every
// other value, -1 included.
bool usesAnteriorBackground(qint64 view);
// The frequency-zone overlay is never drawn on the posterior views 2 and 3.
bool allowsZoneOverlay(qint64 view);
// Views 1 and 2 are the mirror images of the stored (left anterior, right
// posterior) pictures.
bool isMirroredView(qint64 view);
// The stored `is_posterior` value of the points shown in a view: "1" for views
// 2 and 3, "0" for every other value.
QString surfaceOfView(qint64 view);

// Where a picture of width `pictureWidth` stands centred on a canvas of
// `canvasWidth`: canvasWidth / 2 - pictureWidth / 2, cut toward zero.
qint64 centredLeft(qint64 canvasWidth, qint64 pictureWidth);

struct CanvasGeometry
{
    qint64 canvasWidth = 0; // the background's width times the scale, cut toward zero
    qint64 leftEdge = 0;    // where the background stands; 0 when not wide
};
CanvasGeometry canvasGeometry(qint64 backgroundWidth, bool wide);

// The ear background's place on a picture: from the left edge, full height,
// as wide as the picture less twice the left edge. Area and chart pictures
// are stretched into it.
QRect earBox(qint64 pictureWidth, qint64 pictureHeight, qint64 leftEdge);

// What a composition makes of an item, tested in this order: the information
// header (bold, named like the translation of "INFORMATION"), any other header
// (bold), a point, a custom or built-in protocol, an interactive map; every
// other item is a chart. Kinds and names compare without regard to case.
enum class Kind { Legend, Header, Point, CustomProtocol, Protocol, Interactive, Chart };
Kind kindOf(const ListItem &item);

// The label of a point: its name with every "(" + posteriorWord + ")" removed,
// letter case ignored; nothing else changes (no trimming).
QString pointLabel(const QString &name, const QString &posteriorWord);

// The ChartInfo column of the chart picture a view shows: 0 ant_left_image_id
// (view 0), 1 ant_right_image_id (view 1), -1 none (every other view).
int chartPictureColumn(qint64 view);

} // namespace CompositionRules

#pragma once

#include "mainwindow/DisplayRules.h"

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

// The arithmetic of the editors' ear canvas, free of widgets: where the ear
// picture lands on the canvas (the main canvas's placement without its title
// and notice bands), its inverse from a canvas position to a picture pixel,
// the margin of the pixel table, the point markers and
// the hover label.
namespace EarCanvasRules {

// A pixel of the ear picture as an editor draws it: column from the left
// edge, row from the top. Not limited to the picture: a position beside it
// gives a pixel below 0 or beyond its size.
struct Pixel
{
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const Pixel &) const = default;
};

// The zoom every opening of an editor starts at.
inline constexpr qint64 StartZoom = 5;

// Where a picture of `pictureWidth` x `pictureHeight` lands on a canvas: grown
// by 10 canvas pixels per zoom level, moved by the pan offsets, always
// covering the canvas where it is larger, centred across where it is
// narrower, on the bottom edge where it is shorter (and the vertical offset
// is then to be forgotten: `resetOffsetY`). No value for an empty canvas or
// picture.
std::optional<DisplayRules::Placement> placement(qint64 canvasWidth, qint64 canvasHeight, qint64 pictureWidth,
                                                 qint64 pictureHeight, qint64 zoom, qint64 offsetX, qint64 offsetY);

// The pixel drawn at a canvas position: the position relative to the drawn
// picture's unrounded top-left corner cut to whole canvas pixels, divided by
// the canvas pixels per picture pixel, cut toward zero.
Pixel pixelAt(const DisplayRules::Placement &placement, qint64 pictureWidth, qint64 pictureHeight, qint64 x, qint64 y);

// Where the ear background starts in the main window's wide picture, the frame
// in which the pixel table lists its pixels (211 for a 1268-pixel background).
qint64 pixelTableMargin(qint64 backgroundWidth);

// The English names of an icon button's normal and mouse-over pictures.
struct ButtonPictures
{
    QString icon;
    QString over;
};
// The surface button offers the surface that is not shown.
ButtonPictures surfaceButtonPictures(bool showingPosterior);

// ---- markers ----

enum class MarkerShape { None, Circle, Triangle, Square };
// Point types 1, 2 and 3 are drawn as circle, triangle and square; any other
// type has no marker.
MarkerShape markerShape(qint64 pointType);
// The circle's and the square's box: 20 x 20 around (x, y).
QRectF markerBox(qint64 x, qint64 y);
// The triangle, apex up: (x - 13, y + 13), (x, y - 13), (x + 13, y + 13).
QPolygonF markerTriangle(qint64 x, qint64 y);

// ---- hit tests ----

// The edited point's box: x - width/2 <= px < x + width/2, the same for y
// (halves in floating point). A box of width or height 0 holds no pixel.
bool insideEditedPoint(qint64 x, qint64 y, qint64 width, qint64 height, qint64 px, qint64 py);
// A box given by its centre: x - width/2 < px < x + width/2, the same for y,
// all strict.
bool insideCentredBox(qint64 x, qint64 y, qint64 width, qint64 height, qint64 px, qint64 py);

// The hover's choice between the name it has and a point's name from the pixel
// table: the new name while the current one is empty or equals the title
// shown, else the current one. Two points under the mouse thus alternate.
QString pixelTableTitle(const QString &current, const QString &name, const QString &shown);

// ---- hover label ----

// The label beside the mouse at (x, y): its text starts right of the mouse,
// else left of it, else centred on the canvas; its baseline is 20 pixels above
// the mouse; the rounded box reaches 5 pixels around the text.
struct Label
{
    qint64 textLeft = 0;
    qint64 baseline = 0;
    QRectF box;
    bool operator==(const Label &) const = default;
};
Label hoverLabel(qint64 x, qint64 y, qint64 textWidth, double textHeight, double ascent, qint64 canvasWidth);

} // namespace EarCanvasRules

#pragma once

#include "Window1Fixture.h"

#include "mainwindow/CanvasRules.h"
#include "platform/Log.h"

#include <QPoint>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// The main window over a small library in fixture databases, shown on the
// offscreen screen so that its canvas paints and takes mouse events.
//
// Ear backgrounds are 1000 x 700 and dark green, so the composed (wide)
// pictures are 1333 x 700 with the ear from column 166 (`LeftEdge`).
// Library points: 1 Alpha at (600, 560), 100..124 Grid 0..24 on a 5 x 5 grid
// from (200, 120), 70 apart across and 100 down. Pixel rows: a 31 x 31 square
// around Alpha and around Grid 0. Custom point 1 "Mine".
// Rows of the list, in order:
//   information header, maps header, map 1 "Ear Map" (Grid 0..9 and Alpha),
//   charts header, chart 30 "Big Chart" (Grid 0..20, anterior left only),
//   chart 31 "Back Chart" (posterior points 2 Beta at (500, 300) and 3 Gamma
//   at (300, 450); posterior pictures only, yet in view 1 as its table gives),
//   protocols header, protocol 3 "Big Protocol" (the 25 grid points, anterior
//   left only), protocol 4 "Small Protocol" (Alpha, Grid 0; anterior and
//   posterior left), points header, point 1 "Alpha" (anterior), custom point
//   1 "Mine" (anterior).
class DisplayFixture : public Window1Fixture
{
protected:
    static constexpr int LeftEdge = 166;
    static constexpr int PictureWidth = 1333;
    static constexpr int PictureHeight = 700;
    static QPoint gridLocation(int i) { return {200 + 70 * (i % 5), 120 + 100 * (i / 5)}; }
    static QPoint alphaLocation() { return {600, 560}; }

    void SetUp() override;
    void TearDown() override;

    qint64 rowOf(const ListItemPtr &item) const;
    // Selects the item's row (which loads it) and lets the canvas paint.
    void selectItem(const ListItemPtr &item);
    // Draws the canvas now, as its paint event does, publishing the drawn rectangle.
    void paintCanvas();
    // The recorded box of a point on the picture shown; fails when there is none.
    PointDescriptor boxOf(qint64 pointID) const;
    // A canvas position that maps to exactly this picture pixel (the picture
    // must be drawn at least at its own size); pans the picture to bring it
    // into view first.
    QPoint canvasPointFor(qint64 px, qint64 py);
    // A canvas position whose picture pixel lies inside the box, at any zoom.
    QPoint canvasPointIn(const PointDescriptor &box);

    void click(QPoint at);
    void hover(QPoint at);
    // The page last loaded into the description pane.
    QString page() const { return window->display.descriptionPage; }

    QTemporaryDir contentDir;
    ListItemPtr information, map, bigChart, backChart, bigProtocol, smallProtocol, alpha, mine;
    Log::Sink previousSink;
};

#pragma once

#include "app/App.h"
#include "composer/Composer.h"
#include "content/ListItem.h"
#include "platform/Picture.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Colours of the fixture pictures, so a pixel tells which picture shows there.
namespace FixtureColours {
inline const QColor Anterior(200, 200, 200);  // "Ant", 1000 x 700, with a red first column
inline const QColor Posterior(170, 190, 210); // "Post", 1000 x 700, with a red first column
inline const QColor Mark(255, 0, 0);          // the backgrounds' column 0
inline const QColor Zone(0, 160, 0);          // "Frequency Zones": a square at (100, 100), 50 wide
inline const QColor Area(255, 0, 255);        // area picture 5: its top-left tenth
inline const QColor Chart(0, 255, 255);       // chart pictures: their left twentieth
inline const QColor Legend(250, 220, 0);      // "Legend", 600 x 200
} // namespace FixtureColours

// A small library in unencrypted fixture databases, opened into a fresh
// application object, with English texts for the kinds, "POSTERIOR" and "WORD_OR".
//
// Ear backgrounds are 1000 x 700, so a wide canvas is 1333 wide with the ear
// from x 166. Library points (text database, locations):
//   1 Alpha (500, 300) circle, anterior
//   2 Both Sides: anterior (200, 200) circle, posterior (600, 500) square
//   3 Back Only (Posterior): posterior (400, 400) triangle
//   4 Nowhere: no location
//   5 Area Point: area point (300, 300), anterior, area picture 5
//   6 Missing Area: area point (320, 320), anterior, no picture
//   7 Helper (450, 350) circle, anterior
//   100..120 Grid 0..20: circles spread over the anterior ear
// Protocols: 10 {1, 7 secondary}, 11 the 20 grid points 100..119, 12 the 21
// grid points, 13 {1, 6}, 14 {3}, 15 {5, 1}.
// Interactive map 20: grid points 100..109.
// Charts: 30 its own pictures 201 (view 0) and 202 (view 1), both in the
// language's picture database; 31 picture 203 for view 0 only, in the common
// picture database; 32 picture ids naming no picture, points {1, 7}; 33 no
// ChartInfo row, a ChartToPoint row for point 1.
// Custom points: 1 Mine (Posterior) (250, 450) square, anterior; 2 Back Mine
// (700, 600) circle, posterior.
// Custom protocol 40, rows in this order: custom 1, library 1, custom 2,
// library 7 (isCustom NULL), a custom row whose point id is "2' or id = '2",
// custom 99 (deleted).
class ComposerFixture : public ::testing::Test
{
public:
    // An item of a kind ("POINTS", "PROTOCOLS", ...) showing `view`.
    static ListItemPtr makeItem(const char *kindKey, qint64 id, qint64 view, bool custom = false);

    // Composes with the main window's arguments unless told otherwise.
    static Picture compose(const ListItemPtr &item, bool overlay = false, bool wide = true, bool mapPoints = true,
                           bool drawBackground = true);

protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const char *file) const { return dir.filePath(QString::fromLatin1(file)); }

    QTemporaryDir dir;
    App application;
};

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
    QStringList lines;
};

// A recorded point box without a name.
PointDescriptor pointBox(qint64 id, qint64 x, qint64 y, qint64 side = 20);

// Pixel helpers.
bool sameColour(const QColor &actual, const QColor &expected, int tolerance = 2);
bool isTransparent(const Picture &picture, int x, int y);
// Dark, opaque pixels (label text, leader lines) outside every recorded point
// box (grown by 3 pixels): none when no label was drawn.
int darkPixelsOutsidePointBoxes(const Picture &picture);

// Prints a colour in failure messages.
std::string describe(const QColor &colour);

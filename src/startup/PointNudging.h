#pragma once

#include <QtGlobal>

class App;

// Developer tool (developer builds only): the hidden point-nudging buttons of
// the main window.
namespace PointNudging {

// App.moveCurrPointLocations: moves the points last found under the mouse on
// the main ear canvas (`currPointIDs`) by dx, dy pixels in the point-location
// table, mirrored in x when the picture is flipped, commits, and shows the
// selected item again through the registered main window.
void moveCurrPointLocations(App &application, qint64 dx, qint64 dy);

} // namespace PointNudging

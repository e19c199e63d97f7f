#pragma once

struct Window1Links;

namespace Viewer3D {

// Gives the main window its 3D viewer commands: the launch for the selected
// item of the main list (telling whether a viewer started, which the window
// brings to the front a second later), the bring-to-front action and the
// ending at close.
// The three entries share one link, which lives as long as they do; the
// application's quit ends its viewer as well.
void connect(Window1Links &links);

} // namespace Viewer3D

#pragma once

#include <QCursor>

// The cursor over a point that answers a click or a hover, on the main canvas
// and on the editors' ear canvas: the "targetCursor" picture with its centre
// as hot spot, or the cross when the picture is missing.
QCursor targetCursor();

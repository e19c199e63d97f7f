#pragma once

#include <QtGlobal>

// What an icon button asks the window it sits on, at every paint, to draw the
// slice of the window's background picture that lies behind it. Windows that
// paint a background picture stretched over their whole area answer with
// their own height and minus the button's top edge.
class myIconCanvasInterface
{
public:
    virtual ~myIconCanvasInterface() = default;
    // The height to which the window stretches its background picture.
    virtual qint64 getBGHeight() = 0;
    // Where the background picture's top edge lies inside a control whose top
    // edge is at `top` in the window.
    virtual qint64 getBGTopOffset(qint64 top) = 0;
};

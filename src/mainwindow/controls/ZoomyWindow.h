#pragma once

#include <QtGlobal>

// A window with a zoomable ear canvas: its renderer reads the zoom level and
// the pan offsets through this interface and may reset them.
class ZoomyWindow
{
public:
    virtual ~ZoomyWindow() = default;
    // 0 is no zoom; each level enlarges the drawn picture by 10 pixels.
    virtual qint64 getZoomLevel() = 0;
    // Pan offsets in target pixels; a positive value moves the picture left or up.
    virtual qint64 getCurrImageOffsetX() = 0;
    virtual qint64 getCurrImageOffsetY() = 0;
    virtual void setCurrImageOffsetX(qint64 value) = 0;
    virtual void setCurrImageOffsetY(qint64 value) = 0;
};

#pragma once

#include "mainwindow/controls/myIconCanvas.h"

#include <functional>
#include <vector>

// An icon button that shows one frame of a list of pictures (the animated
// 3D-ear button) and has no reaction of its own to the mouse entering or
// leaving it: the host window handles those through `mouseEnter` and
// `mouseExit` and steps `currImageID` itself. The host keeps `currImageID`
// inside `images`; a paint with no such frame draws the background alone.
class myIconCanvasNoEvents : public myIconCanvas
{
    Q_OBJECT

public:
    explicit myIconCanvasNoEvents(QWidget *parent = nullptr);

    Picture buffer;              // kept for the design; unused
    qint64 currImageID = 0;      // the frame drawn
    std::vector<Picture> images; // the frames

    std::function<void()> mouseEnter;
    std::function<void()> mouseExit;

    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void draw(QPainter &painter, int width, int height) override;
};

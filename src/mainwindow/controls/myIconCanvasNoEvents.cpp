/*
 * Swaps the base button's hover reaction for optional host callbacks and its single picture for a
 * frame chosen by index.
 */
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include <QPainter>

myIconCanvasNoEvents::myIconCanvasNoEvents(QWidget *parent) : myIconCanvas(parent) {}

void myIconCanvasNoEvents::Event_MouseEnter()
{
    if (mouseEnter)
        mouseEnter();
}

void myIconCanvasNoEvents::Event_MouseExit()
{
    if (mouseExit)
        mouseExit();
}

void myIconCanvasNoEvents::draw(QPainter &painter, int width, int height)
{
    drawBackground(painter, width, height);
    // The test for a negative index comes first because the cast to size_t would turn -1 into a
    // huge one.
    if (currImageID >= 0 && currImageID < qint64(images.size())) {
        const Picture &frame = images[size_t(currImageID)];
        if (!frame.isNull())
            painter.drawImage(QPointF(0, 0), frame.image());
    }
}

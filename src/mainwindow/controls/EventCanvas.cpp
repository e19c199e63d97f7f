/*
 * Hands Qt's paint and mouse events to the window's optional handlers; an event whose handler is
 * unset has no effect. A left press stores its handler's answer in tracking_, which decides
 * whether later drags and the release are passed on.
 */
#include "mainwindow/controls/EventCanvas.h"

#include <QMouseEvent>
#include <QPainter>

EventCanvas::EventCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without this, Qt reports moves only while a button is held and mouseMove would never be
    // called.
    setMouseTracking(true);
}

void EventCanvas::paintEvent(QPaintEvent *)
{
    if (!paint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, width(), height());
}

void EventCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    tracking_ = mouseDown ? mouseDown(at.x(), at.y()) : false;
}

void EventCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        if (tracking_ && mouseDrag)
            mouseDrag(at.x(), at.y());
    } else if (mouseMove) {
        mouseMove(at.x(), at.y());
    }
}

void EventCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasTracking = tracking_;
    // Cleared before mouseUp runs, so isTrackingClick() is already False inside that handler.
    tracking_ = false;
    if (wasTracking && mouseUp) {
        const QPoint at = event->position().toPoint();
        mouseUp(at.x(), at.y());
    }
}

void EventCanvas::enterEvent(QEnterEvent *)
{
    if (mouseEnter)
        mouseEnter();
}

void EventCanvas::leaveEvent(QEvent *)
{
    if (mouseExit)
        mouseExit();
}

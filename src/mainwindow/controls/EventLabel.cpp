/*
 * Passes left presses to an optional handler, and in the derived label switches the cursor as the
 * mouse enters and leaves.
 */
#include "mainwindow/controls/EventLabel.h"

#include <QMouseEvent>

EventLabel::EventLabel(QWidget *parent) : QLabel(parent) {}

void EventLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && mouseDown) {
        const QPoint at = event->position().toPoint();
        mouseDown(at.x(), at.y());
        // Accepted whatever the handler returns, so the press does not go on to the parent widget.
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

mousyText::mousyText(QWidget *parent) : EventLabel(parent) {}

void mousyText::Event_MouseEnter()
{
    setCursor(Qt::PointingHandCursor);
}

void mousyText::Event_MouseExit()
{
    setCursor(Qt::ArrowCursor);
}

void mousyText::enterEvent(QEnterEvent *)
{
    Event_MouseEnter();
}

void mousyText::leaveEvent(QEvent *)
{
    Event_MouseExit();
}

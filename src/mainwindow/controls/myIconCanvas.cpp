/*
 * Turns Qt's mouse and paint events into steps that a subclass can override. Entering and leaving
 * pick a picture through showIcon, which stores it in currImage and asks for a repaint; paintEvent
 * then passes one painter through doPaint and draw, background first. A left press goes to the
 * host's mouseDown.
 */
#include "mainwindow/controls/myIconCanvas.h"

#include <QMouseEvent>
#include <QPainter>

myIconCanvas::myIconCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not fill the control before a paint, so what lies under the picture comes from
    // drawBackground.
    setAttribute(Qt::WA_NoSystemBackground);
}

void myIconCanvas::showIcon(qint64 state)
{
    switch (state) {
    case 2:
        currImage = overIcon;
        break;
    case 3:
        currImage = onIcon;
        break;
    case 4:
        currImage = disabledIcon;
        break;
    default:
        currImage = icon;
        break;
    }
    refresh(true);
}

void myIconCanvas::refresh(bool immediately)
{
    // Painting outside a paint event is not possible here; a repaint request
    // for a hidden control is dropped by Qt anyway.
    if (immediately && isVisible())
        repaint();
    else
        update();
}

void myIconCanvas::Event_MouseEnter()
{
    // The test stands before the cursor change too, so a disabled button keeps both its picture
    // and its cursor.
    if (!isEnabled())
        return;
    if (!lockIcon)
        showIcon(2);
    setCursor(Qt::PointingHandCursor);
}

void myIconCanvas::Event_MouseExit()
{
    if (!isEnabled())
        return;
    if (!lockIcon)
        showIcon(1);
    setCursor(Qt::ArrowCursor);
}

void myIconCanvas::drawBackground(QPainter &painter, int width, int height)
{
    if (parentWindowInterface) {
        bgImageTopOffset = parentWindowInterface->getBGTopOffset(y());
        bgImageHeight = parentWindowInterface->getBGHeight();
    }
    if (!bgImage.isNull()) {
        if (bgImageHeight > 0 && width > 0) {
            // The whole picture is stretched and the control's edges clip it: at y 40 in a window
            // 600 high, offset -40 and height 600 put the background's row 40 at the control's
            // top.
            const QRectF target(0, double(bgImageTopOffset), double(width), double(bgImageHeight));
            painter.drawImage(target, bgImage.image(), QRectF(0, 0, bgImage.width(), bgImage.height()));
        }
    } else {
        painter.fillRect(QRect(0, 0, width, height), bgColor);
    }
}

void myIconCanvas::doPaint(QPainter &painter, int width, int height)
{
    draw(painter, width, height);
}

void myIconCanvas::draw(QPainter &painter, int width, int height)
{
    drawBackground(painter, width, height);
    if (!currImage.isNull())
        painter.drawImage(QPointF(0, 0), currImage.image());
}

void myIconCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    doPaint(painter, width(), height());
}

void myIconCanvas::enterEvent(QEnterEvent *)
{
    Event_MouseEnter();
}

void myIconCanvas::leaveEvent(QEvent *)
{
    Event_MouseExit();
}

void myIconCanvas::mousePressEvent(QMouseEvent *event)
{
    // An ignored press is offered by Qt to the parent widget.
    if (event->button() != Qt::LeftButton || !mouseDown) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    mouseDown(at.x(), at.y());
    event->accept();
}

/*
 * Stretches the backdrop over the widget's whole area at each paint, whatever its proportions; a
 * null picture draws nothing, which leaves the translucent widget see-through.
 */
#include "PictureCanvas.h"

#include <QPainter>

PictureCanvas::PictureCanvas(Picture backdrop, QWidget *parent) : QWidget(parent), backdrop_(std::move(backdrop))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    if (backdrop_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), backdrop_.image(), QRectF(backdrop_.image().rect()));
}

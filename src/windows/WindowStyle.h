#pragma once

#include "mainwindow/controls/EventCanvas.h"

#include "platform/Picture.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

// Small helpers the information windows share: placing a control under its design
// name, picture canvases and the edge of a borderless window.
namespace WindowStyle {

inline void setTextColour(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}

// Gives a control its design name and its place on its window.
template <typename T> T *place(T *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A canvas whose backdrop is a picture stretched over it (the print options'
// illustrations, the sources picture); empty when the picture is missing.
inline EventCanvas *pictureCanvas(QWidget *parent, const Picture &backdrop)
{
    auto *canvas = new EventCanvas(parent);
    canvas->paint = [backdrop](QPainter &painter, int width, int height) {
        if (!backdrop.isNull())
            painter.drawImage(QRectF(0, 0, width, height), backdrop.image(), QRectF(backdrop.image().rect()));
    };
    return canvas;
}

// The one-pixel edge of a borderless window, so that it stands apart from
// the window behind it.
inline void drawWindowEdge(QPainter &painter, const QRect &area)
{
    painter.setPen(QColor(140, 140, 140));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace WindowStyle

/*
 * Draws one picture on a canvas that covers the whole window, asking the `legend_` callback for it
 * during painting and not in the constructor. The first paint does the costly smooth scaling and
 * later ones reuse the result.
 */
#include "LegendWindow.h"

#include "windows/WindowStyle.h"

#include "mainwindow/controls/EventCanvas.h"

#include <QPainter>

LegendWindow::LegendWindow(std::function<Picture()> legend, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      legend_(std::move(legend))
{
    setObjectName(QStringLiteral("LegendWindow"));
    // Closing deletes the object, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(DesignWidth, DesignHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *canvas = WindowStyle::place(new EventCanvas(this), "Canvas1", 0, 0, DesignWidth, DesignHeight);
    canvas->paint = [this](QPainter &painter, int width, int height) { Canvas1_Paint(painter, width, height); };
}

void LegendWindow::Canvas1_Paint(QPainter &painter, int width, int height)
{
    if (!lookedUp_) {
        // Looked up once per window, also when there is none: a missing
        // picture leaves the window white.
        lookedUp_ = true;
        // An empty callback counts as no picture.
        const Picture found = legend_ ? legend_() : Picture();
        if (!found.isNull() && width > 0 && height > 0)
            legendPic_ = Picture(found.image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // While the canvas keeps its 400 by 520 size, source and target match and nothing is scaled a
    // second time.
    if (!legendPic_.isNull())
        painter.drawImage(QRectF(0, 0, width, height), legendPic_.image(), QRectF(legendPic_.image().rect()));
}

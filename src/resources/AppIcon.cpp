#include "AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace AppIcon {

namespace {

// The drawing, in a box of 100 x 100 units.
constexpr double Units = 100;

QPainterPath earSilhouette()
{
    QPainterPath shell;
    shell.addEllipse(QRectF(28, 12, 48, 58));
    QPainterPath lobe;
    lobe.addEllipse(QRectF(36, 52, 28, 34));
    return shell.united(lobe);
}

} // namespace

QImage picture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Units, size / Units);

    // The splash picture's backdrop, on a rounded square.
    QLinearGradient backdrop(0, 0, 0, Units);
    backdrop.setColorAt(0, QColor(24, 74, 92));
    backdrop.setColorAt(1, QColor(126, 180, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(backdrop);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 20, 20);

    // The ear, leaning a little as ears do.
    p.save();
    p.translate(52, 50);
    p.rotate(10);
    p.translate(-52, -50);
    p.setPen(QPen(QColor(150, 90, 70), 2.5));
    p.setBrush(QColor(250, 226, 208));
    p.drawPath(earSilhouette());
    // The fold of the rim and the ear canal; too fine for the smallest sizes.
    if (size >= 32) {
        QPainterPath fold(QPointF(44, 22));
        fold.cubicTo(QPointF(70, 16), QPointF(74, 50), QPointF(58, 60));
        p.setPen(QPen(QColor(214, 160, 138), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(fold);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 60, 50));
        p.drawEllipse(QPointF(44, 50), 5, 6);
    }
    p.restore();

    // The three point markers of the ear pictures: circle, triangle, square.
    const QPen outline(Qt::black, size >= 32 ? 1.5 : 2.5);
    p.setPen(outline);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QPointF(60, 34), 7, 7);
    p.setBrush(QColor(0, 255, 0));
    p.drawPolygon(QPolygonF({QPointF(58, 60), QPointF(66, 46), QPointF(74, 60)}));
    p.setBrush(QColor(255, 113, 0));
    p.drawRect(QRectF(44, 68, 12, 12));
    return image;
}

QIcon icon()
{
    QIcon icon;
    for (int size : Sizes)
        icon.addPixmap(QPixmap::fromImage(picture(size)));
    return icon;
}

} // namespace AppIcon

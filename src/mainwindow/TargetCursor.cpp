/*
 * Turns the named target picture into a cursor, falling back to Qt's cross shape.
 */
#include "mainwindow/TargetCursor.h"

#include "resources/NamedPictures.h"

#include <QPixmap>

QCursor targetCursor()
{
    const Picture picture = NamedPictures::_x_targetCursor();
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(QPixmap::fromImage(picture.image()), 13, 13);
}

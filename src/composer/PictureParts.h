#pragma once

#include "platform/Picture.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// What compositions keep of the pictures they draw, besides the application's
// picture caches: area pictures cut down to the part that holds any pixel,
// with their mirror images, and the mirror image of the zone overlay. A
// mirrored view is then drawn mirrored from the start, and an area picture
// costs its own size rather than the whole ear's. Used only inside the
// composer, on the GUI thread.
namespace PictureParts {

// A picture cut to the smallest rectangle outside which every pixel is 0
// (transparent): drawn at its offset it changes exactly what the whole
// picture changes.
struct CutPicture
{
    QImage cut; // null when the whole picture is transparent
    QImage mirroredCut;
    QPoint offset; // of `cut` in the whole picture
    QSize wholeSize;

    // Where the cut goes when the whole picture is drawn at `wholeAt`; and
    // where its mirror image goes when that drawing is then mirrored across a
    // picture `canvasWidth` wide.
    QPoint place(QPoint wholeAt) const { return wholeAt + offset; }
    QPoint mirroredPlace(QPoint wholeAt, int canvasWidth) const
    {
        return {canvasWidth - wholeAt.x() - offset.x() - cut.width(), wholeAt.y() + offset.y()};
    }
};

CutPicture cutOut(const QImage &picture);

// The area picture of an image id, cut; nullptr when the picture store has
// none. Kept for the picture databases it came from until forgotten.
const CutPicture *areaPicture(const QString &id);

// The zone overlay mirrored; made once per overlay picture.
const QImage &mirroredOverlay(const Picture &overlay);

// A picture mirrored left to right, all rows reversed in one pass.
QImage mirroredImage(const QImage &image);

void forget();

} // namespace PictureParts

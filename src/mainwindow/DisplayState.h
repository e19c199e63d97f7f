#pragma once

#include "mainwindow/ScaledPictures.h"

#include "composer/ComposedPictures.h"
#include "platform/Picture.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Where the main window's renderer draws. Only a drawing on the main ear
// canvas publishes the rectangle the canvas's click and hover map through
// (App::currImageDraw*); a printer page or a picture leaves it alone.
enum class DrawTarget { MainCanvas, PrinterOrPicture };

// What the ear canvas's frame shows; a paint event shows the frame again
// while all of it still holds, and draws it anew otherwise.
struct CanvasFrameStamp
{
    qint64 pictureKey = 0; // QImage::cacheKey of App::currImage
    QSize size;
    qint64 zoom = 0;
    qint64 offsetX = 0;
    qint64 offsetY = 0;
    QString title;
    QString message;
    bool operator==(const CanvasFrameStamp &) const = default;
};

// What the item display keeps between events of the main window, besides the
// window's design properties.
struct DisplayState
{
    // The ear canvas's drawing surface: handlers draw into it at once and the
    // paint event shows it. A paint shows the frame as it is (a name bubble
    // included) while its stamp holds and it has the outline or was never
    // shown; else it draws the frame anew.
    Picture canvasFrame;
    std::optional<CanvasFrameStamp> frameStamp;
    bool frameOutlined = false;
    bool frameUnshown = false;
    // A drag moved the picture while the redraw throttle held its redraw
    // back: the redraw follows when the interval is over.
    bool dragRedrawPending = false;

    // The page last loaded into the description pane (the viewer keeps no
    // copy of the text it was given).
    QString descriptionPage;
    // The text the viewer was given last, as given; empty when it was
    // emptied. A page that would give it the same text is not set again.
    QString viewerHtml;

    // The pictures composed for the canvas, kept for going back to an item.
    ComposedPictures composedPictures;

    // The picture scaled for drawing on the canvas, kept for the pan and
    // made ahead for a selection's draw.
    ScaledPictures scaledPictures;

    // The microsecond counter the drag throttle reads and the Shift key's
    // state the drag reads; empty: the system's. Tests put their own.
    std::function<double()> microsecondCounter;
    std::function<bool()> shiftKeyDown;
};

// The main ear canvas's input: pan by dragging, zoom by Shift-dragging, the
// zoom slider and buttons, the click that names the points under the mouse
// and shows their descriptions, and the hover that shows the target cursor.

#include "mainwindow/Window1.h"

#include "mainwindow/CanvasRules.h"
#include "mainwindow/HtmlViewerText.h"
#include "mainwindow/TargetCursor.h"
#include "mainwindow/Window1DisplayShared.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "content/DescriptionPage.h"
#include "platform/Database.h"
#include "resources/NamedPictures.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

using Window1Display::guarded;

namespace {

double systemMicroseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// The ids of the points whose clickable area holds the pixel; none when the
// table cannot be read.
std::vector<qint64> pointsAtPixel(qint64 column, qint64 row)
{
    std::vector<qint64> ids;
    Database &db = app().pixelDB;
    if (!db.isOpen())
        return ids;
    std::optional<RecordSet> rows =
        db.select("SELECT pointID FROM pixels WHERE x_coord = ? AND y_coord = ?", {column, row});
    if (!rows)
        return ids;
    for (; !rows->eof(); rows->moveNext())
        ids.push_back(rows->field(QStringLiteral("pointID")).integerValue());
    return ids;
}

// The picture pixel under a canvas position, through the rectangle the
// renderer last drew the picture in.
std::optional<CanvasRules::PicturePixel> pixelUnder(qint64 x, qint64 y)
{
    const App &a = app();
    return CanvasRules::canvasToPicture(x, y, a.currImageDrawX, a.currImageDrawY, a.currImageDrawWidth,
                                        a.currImageDrawHeight, a.currImage.width(), a.currImage.height());
}

// The pixel table's column for a picture column of the shown picture.
qint64 tableColumn(qint64 pictureColumn)
{
    return CanvasRules::pixelTableColumn(pictureColumn, app().currImage.width(), app().imageIsFlipped);
}

void drawNameBubble(Graphics &g, const QString &name, qint64 x, qint64 y)
{
    const double size = g.textSize();
    g.setTextSize(size + 2);
    const qint64 w = qint64(std::trunc(g.stringWidth(name)));
    const qint64 left = CanvasRules::bubbleLeft(x, w, g.width());
    const qint64 base = y - 20;
    g.setForeColor(QColor(235, 235, 235, 200));
    const double h = g.stringHeight(name, g.width());
    const double ascent = g.textAscent();
    g.fillRoundRect(double(left - 5), double(base) - ascent - 5, double(w + 10), h + 10, 10, 10);
    g.setPenWidth(2);
    g.drawLine(double(x), double(y), double(left), double(base));
    g.setForeColor(Qt::black);
    g.drawString(name, double(left), double(base));
    g.setTextSize(size);
}

// The page body of one point found under the mouse, headed by its name.
QString pointBody(qint64 id, bool custom, const QString &name, const DescriptionContext &context)
{
    ListItem point;
    point.initPointWithID(id, custom);
    point.Name = name;
    return point.GetTextBody(false, context);
}

} // namespace

// ---- press, drag, zoom ----

double Window1::microseconds() const
{
    return display.microsecondCounter ? display.microsecondCounter() : systemMicroseconds();
}

bool Window1::Canvas1_MouseDown(qint64 x, qint64 y)
{
    mouseDownX = x;
    mouseDownY = y;
    startOriginX = currImageOffsetX;
    startOriginY = currImageOffsetY;
    lastCursor = Canvas1->cursor();
    return true;
}

void Window1::Canvas1_MouseDrag(qint64 x, qint64 y)
{
    guarded("Dragging on the ear canvas", [&] {
        // The information page is drawn whole: a drag there would only move
        // the pan or zoom that the next item is shown with.
        if (showsInformationPage())
            return;
        Canvas1->setCursor(Qt::OpenHandCursor);
        if (x == lastDragX && y == lastDragY)
            return;
        const bool shift = display.shiftKeyDown ? display.shiftKeyDown()
                                                : bool(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        if (shift) {
            const qint64 value =
                CanvasRules::shiftDragZoomValue(EarZoomSlider->value(), mouseDownX, mouseDownY, lastDragX, x, y);
            // The slider's changed value redraws.
            EarZoomSlider->setValue(int(std::clamp<qint64>(value, EarZoomSlider->minimum(), EarZoomSlider->maximum())));
        } else {
            const CanvasRules::Offsets offsets =
                CanvasRules::panOffsets(mouseDownX, mouseDownY, startOriginX, startOriginY, x, y);
            currImageOffsetX = offsets.x;
            currImageOffsetY = offsets.y;
        }
        lastDragX = x;
        lastDragY = y;
        app().debugLog(QStringLiteral("Drawing due to drag..."));
        const double now = microseconds();
        if (CanvasRules::dragRedrawDue(now, lastMainCanvasDraw)) {
            display.dragRedrawPending = false;
            drawEarCanvasNow(true);
            lastMainCanvasDraw = microseconds();
            return;
        }
        // Held back: the canvas shows the last position once the interval is
        // over, also when no further drag event comes.
        if (!display.dragRedrawPending) {
            display.dragRedrawPending = true;
            const double wait = CanvasRules::DragRedrawInterval - (now - lastMainCanvasDraw);
            const int ms = int(std::clamp(std::ceil(wait / 1000), 1.0, CanvasRules::DragRedrawInterval / 1000));
            QTimer::singleShot(ms, this, [this] {
                guarded("Drawing the ear canvas after a drag", [&] {
                    if (!display.dragRedrawPending)
                        return;
                    display.dragRedrawPending = false;
                    drawEarCanvasNow(true);
                    lastMainCanvasDraw = microseconds();
                });
            });
        }
    });
}

void Window1::EarZoomSlider_ValueChanged()
{
    guarded("Zooming the ear canvas", [&] { drawEarCanvasNow(false); });
}

void Window1::zoomOutIcon_Paint(Graphics &g)
{
    const Picture picture = NamedPictures::_x_magnifier_zoom_out();
    if (!picture.isNull())
        g.drawPicture(picture, 0, 0, g.width(), g.height(), 0, 0, picture.width(), picture.height());
}

bool Window1::zoomOutIcon_MouseDown(qint64, qint64)
{
    EarZoomSlider->setValue(int(CanvasRules::zoomOutValue(EarZoomSlider->value(), EarZoomSlider->minimum())));
    return false;
}

void Window1::zoomInIcon_Paint(Graphics &g)
{
    const Picture picture = NamedPictures::_x_magnifier_zoom_in();
    if (!picture.isNull())
        g.drawPicture(picture, 0, 0, g.width(), g.height(), 0, 0, picture.width(), picture.height());
}

bool Window1::zoomInIcon_MouseDown(qint64, qint64)
{
    EarZoomSlider->setValue(int(CanvasRules::zoomInValue(EarZoomSlider->value(), EarZoomSlider->maximum())));
    return false;
}

// ---- the zoom and pan the renderer reads ----

qint64 Window1::getZoomLevel()
{
    return EarZoomSlider->value();
}

qint64 Window1::getCurrImageOffsetX()
{
    return currImageOffsetX;
}

qint64 Window1::getCurrImageOffsetY()
{
    return currImageOffsetY;
}

void Window1::setCurrImageOffsetX(qint64 value)
{
    currImageOffsetX = value;
}

void Window1::setCurrImageOffsetY(qint64 value)
{
    currImageOffsetY = value;
}

// ---- click and hover ----

void Window1::Canvas1_MouseUp(qint64 x, qint64 y)
{
    guarded("Clicking on the ear canvas", [&] {
        Canvas1->setCursor(lastCursor.value_or(QCursor(Qt::ArrowCursor)));
        App &application = app();
        const ListItem *item = selectedItem();
        if (!item || application.currImage.isNull())
            return;
        const bool interactiveMap = item->kind() == ListItem::Kind::Interactive;
        // A copy: describing a point reads the databases, never the boxes, but
        // the boxes must stay those of the picture that was clicked.
        const std::vector<PointDescriptor> boxes = application.currImagePointDescriptors;
        if (!CanvasRules::hitTestApplies(boxes.size(), interactiveMap))
            return;

        application.currPointIDs.clear();
        const DescriptionContext context = descriptionContext();
        CanvasRules::ClickFindings found;
        if (const std::optional<CanvasRules::PicturePixel> pixel = pixelUnder(x, y))
            found = CanvasRules::pointsUnderClick(boxes, *pixel, pointsAtPixel(tableColumn(pixel->x), pixel->y));
        application.currPointIDs = found.boxIDs;
        QString body;
        for (const CanvasRules::FoundPoint &point : found.points)
            body += pointBody(point.id, point.custom, point.name, context);
        const QString &bubble = found.bubble;
        if (found.hit)
            Canvas1->setCursor(targetCursor());
        if (!bubble.isEmpty())
            drawEarCanvasNow(true, [&](Graphics &g) { drawNameBubble(g, bubble, x, y); });
        if (body.trimmed().isEmpty() && interactiveMap)
            body = item->GetTextBody(true, context);
        showDescriptionPage(DescriptionPage::wrap(body));
    });
}

void Window1::Canvas1_MouseMove(qint64 x, qint64 y)
{
    guarded("Hovering over the ear canvas", [&] {
        App &application = app();
        if (application.currImage.isNull())
            return;
        const ListItem *item = selectedItem();
        const std::vector<PointDescriptor> &boxes = application.currImagePointDescriptors;
        const bool interactiveMap = item && item->kind() == ListItem::Kind::Interactive;
        if (!CanvasRules::hitTestApplies(boxes.size(), interactiveMap))
            return;

        application.currPointIDs.clear();
        bool hit = false;
        if (const std::optional<CanvasRules::PicturePixel> pixel = pixelUnder(x, y)) {
            hit = std::any_of(boxes.begin(), boxes.end(),
                              [&](const PointDescriptor &box) { return CanvasRules::insideBox(box, *pixel); });
            // A box already decides; the table is asked only when none does.
            if (!hit) {
                for (qint64 id : pointsAtPixel(tableColumn(pixel->x), pixel->y)) {
                    if (CanvasRules::firstLibraryBox(boxes, id)) {
                        hit = true;
                        break;
                    }
                }
            }
        }
        Canvas1->setCursor(hit ? targetCursor() : QCursor(Qt::ArrowCursor));
    });
}

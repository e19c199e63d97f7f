/*
 * Runs the ear canvas inside an editor: it builds the controls, draws the picture and turns mouse
 * input into pans, zooms, clicks and hover titles. Handlers change the view state (surface,
 * mirroring, offsets, slider) and then redraw through `DrawMyself`; a paint normally just copies
 * the finished frame. `bare_` holds the frame without a label and `frame_` the one on screen, so a
 * hover can change the label without rendering again. Drawing and mouse positions both go through
 * `placementNow`, which keeps clicks in line with the picture. The owner's callbacks are optional
 * and tested before use.
 */
#include "editors/EarPreview.h"

#include "editors/EditorWindow.h"

#include "mainwindow/CanvasRules.h"
#include "mainwindow/TargetCursor.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "resources/NamedPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSlider>

#include <algorithm>

namespace {

// A small canvas drawing a named picture stretched over it.
EventCanvas *magnifier(EditorWindow &window, const char *name, QPoint at, Picture (*picture)())
{
    return window.pictureCanvas(name, QRect(at, QSize(25, 25)), picture);
}

} // namespace

EarPreview::EarPreview(EditorWindow &window, const Frames &frames) : QObject(&window)
{
    // The canvas and the slider have the window as their Qt parent, so the window deletes them.
    canvas_ = new EventCanvas(&window);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setGeometry(frames.canvas);
    canvas_->setFocusPolicy(Qt::ClickFocus);
    canvas_->paint = [this](QPainter &painter, int width, int height) {
        guarded("Painting an editor's ear canvas", [&] {
            // True for the first paint and after a resize. It renders directly, since `DrawMyself`
            // would request another paint from within this one. The title is cleared because the
            // new frame has no label, and a hover with an unchanged title would not draw it again.
            if (frame_.isNull() || frame_.size() != QSize(width, height)) {
                hoveringTitle_.clear();
                render();
            }
            painter.drawImage(0, 0, frame_);
        });
    };
    canvas_->mouseDown = [this](qint64 x, qint64 y) { return Canvas1_MouseDown(x, y); };
    canvas_->mouseDrag = [this](qint64 x, qint64 y) { Canvas1_MouseDrag(x, y); };
    canvas_->mouseUp = [this](qint64 x, qint64 y) { Canvas1_MouseUp(x, y); };
    canvas_->mouseMove = [this](qint64 x, qint64 y) { Canvas1_MouseMove(x, y); };

    zoomOut_ = magnifier(window, "zoomOutIcon", frames.zoomOut, &NamedPictures::_x_magnifier_zoom_out);
    zoomOut_->mouseDown = [this](qint64 x, qint64 y) { return zoomOutIcon_MouseDown(x, y); };

    slider_ = new QSlider(Qt::Horizontal, &window);
    slider_->setObjectName(QStringLiteral("EarZoomSlider"));
    slider_->setGeometry(frames.slider);
    slider_->setRange(0, 100);
    slider_->setValue(int(EarCanvasRules::StartZoom));
    slider_->setSingleStep(1);
    slider_->setPageStep(20);
    slider_->setTracking(true);
    slider_->setTickPosition(QSlider::NoTicks);
    // Connected after the start value is set, so that building the row neither draws nor calls
    // `zoomChanged`.
    connect(slider_, &QSlider::valueChanged, this, [this] { EarZoomSlider_ValueChanged(); });

    zoomIn_ = magnifier(window, "zoomInIcon", frames.zoomIn, &NamedPictures::_x_magnifier_zoom_in);
    zoomIn_->mouseDown = [this](qint64 x, qint64 y) { return zoomInIcon_MouseDown(x, y); };

    flip_ =
        window.iconButton("FlipButton", QRect(frames.flipButton, QSize(95, 55)), NamedPictures::_x_flip_image_icon(),
                          [this](qint64 x, qint64 y) { return FlipButton_MouseDown(x, y); });
    window.setUpIconButton(*flip_, NamedPictures::_x_flip_image_icon(), NamedPictures::_x_flip_image_over());
    antPost_ =
        window.iconButton("AntPostIcon", QRect(frames.antPostButton, QSize(95, 55)), NamedPictures::_x_anterior_icon(),
                          [this](qint64 x, qint64 y) { return AntPostIcon_MouseDown(x, y); });
    // The button shows the surface it leads to. `reset` starts on the anterior one, hence the
    // posterior pictures here.
    window.setUpIconButton(*antPost_, NamedPictures::_x_posterior_icon(), NamedPictures::_x_posterior_over());
}

EarBackgrounds::Surface EarPreview::surface() const
{
    return showingPosterior_ ? EarBackgrounds::Surface::Posterior : EarBackgrounds::Surface::Anterior;
}

// Brings the view back to its starting state for an opening. The backgrounds are only emptied
// here; the next `render` prepares them with the new context. The surface button keeps its
// pictures until `applyLanguage` or `UpdateAntPostButton` sets them.
void EarPreview::reset(const Composer::CompositionContext &context)
{
    context_ = context;
    showingPosterior_ = false;
    flipImage_ = false;
    showAllPoints_ = false;
    backgrounds_.invalidate();
    currImageOffsetX_ = currImageOffsetY_ = 0;
    lastDragX_ = lastDragY_ = 0;
    startOriginX_ = startOriginY_ = 0;
    isDragging_ = false;
    hoveringTitle_.clear();
    // Setting the slider redraws when it changes; the caller draws in any case.
    const QSignalBlocker quiet(slider_);
    // With the signals blocked, `zoomChanged` is not called for this change either.
    slider_->setValue(int(EarCanvasRules::StartZoom));
}

// ---- drawing ----

qint64 EarPreview::getZoomLevel()
{
    return slider_->value();
}

qint64 EarPreview::shownWidth()
{
    // Asking for the size composes the picture if that has not happened yet, so the first call for
    // a view can take noticeably longer than later ones.
    return backgrounds_.picture(surface(), showAllPoints_).width();
}

qint64 EarPreview::shownHeight()
{
    return backgrounds_.picture(surface(), showAllPoints_).height();
}

// More than a query: it can also drop the stored vertical pan, so that an old offset does not
// return once the picture is taller than the canvas again. Clicks and hovers come through here as
// well as drawing. No value means there is nothing to place, and callers then skip the picture or
// ignore the mouse.
std::optional<DisplayRules::Placement> EarPreview::placementNow()
{
    const qint64 width = shownWidth(), height = shownHeight();
    if (width < 1 || height < 1)
        return std::nullopt;
    std::optional<DisplayRules::Placement> placement = EarCanvasRules::placement(
        canvas_->width(), canvas_->height(), width, height, getZoomLevel(), currImageOffsetX_, currImageOffsetY_);
    if (placement && placement->resetOffsetY)
        setCurrImageOffsetY(0);
    return placement;
}

void EarPreview::render()
{
    const QSize size = canvas_->size();
    // Kept at 1 x 1 or more, because an empty size would give a null image, on which a QPainter
    // cannot begin.
    QImage frame(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    // The maps are taken from the application's list at this moment, the first draw after the
    // cache was emptied.
    if (!backgrounds_.isPrepared())
        backgrounds_.prepare(app().ListItems, context_);

    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a placement the frame stays white and gets only its outline.
    if (const std::optional<DisplayRules::Placement> placement = placementNow()) {
        const DisplayRules::DrawnRect rect = DisplayRules::drawnRect(*placement);
        const double width = double(shownWidth()), height = double(shownHeight());
        if (rect.width > 0 && rect.height > 0) {
            painter.save();
            // From here on the painter counts in pixels of the unmirrored picture.
            painter.translate(double(rect.x), double(rect.y));
            // A picture 1268 wide drawn 634 wide has scale 0.5: a marker at column 400 lands 200
            // pixels from the picture's left edge, or 434 when mirrored.
            painter.scale(double(rect.width) / width, double(rect.height) / height);
            if (flipImage_) {
                // Moving to the right edge before reversing the x axis keeps the mirrored picture
                // in the same rectangle. Markers are drawn under the same transform, so they are
                // given in unmirrored pixels.
                painter.translate(width, 0);
                painter.scale(-1, 1);
            }
            const QImage &shown = backgrounds_.forDrawing(surface(), showAllPoints_, double(rect.width));
            // `shown` may be a reduced copy. It is stretched to the full picture's size, so marker
            // coordinates do not depend on which copy was chosen.
            painter.drawImage(QRectF(0, 0, width, height), shown, QRectF(shown.rect()));
            // A marker near an edge is cut off by the picture, never drawn on the band beside it.
            painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
            if (drawMarkers) {
                Graphics g(painter, int(width), int(height));
                drawMarkers(g);
            }
            // Undoes scale, mirroring and clip together; the outline below counts in canvas pixels
            // and would otherwise be scaled and cut off.
            painter.restore();
        }
    }
    Graphics outline(painter, size.width(), size.height());
    outline.setForeColor(Qt::black);
    outline.drawRect(0, 0, size.width(), size.height());
    // Painting ends before the image is shared. After the two assignments `bare_` and `frame_` use
    // the same pixels until a label is painted, so keeping both costs no copy.
    painter.end();
    bare_ = frame;
    frame_ = bare_;
}

// Expects the painter as `render` has set it up for `drawMarkers`, counting in picture pixels, so
// markers grow with the zoom. A type without a shape draws nothing, and the drawing colour is left
// black afterwards.
void EarPreview::drawMarker(Graphics &g, qint64 pointType, qint64 x, qint64 y, const QColor &fill)
{
    const EarCanvasRules::MarkerShape shape = EarCanvasRules::markerShape(pointType);
    const QRectF box = EarCanvasRules::markerBox(x, y);
    const QPolygonF triangle = EarCanvasRules::markerTriangle(x, y);
    // The fill goes first and the black outline second, since a fill drawn later would cover the
    // inner half of the line.
    for (bool outline : {false, true}) {
        g.setForeColor(outline ? QColor(0, 0, 0) : fill);
        switch (shape) {
        case EarCanvasRules::MarkerShape::Circle:
            outline ? g.drawOval(box.x(), box.y(), box.width(), box.height())
                    : g.fillOval(box.x(), box.y(), box.width(), box.height());
            break;
        case EarCanvasRules::MarkerShape::Triangle:
            outline ? g.drawPolygon(triangle) : g.fillPolygon(triangle);
            break;
        case EarCanvasRules::MarkerShape::Square:
            outline ? g.drawRect(box.x(), box.y(), box.width(), box.height())
                    : g.fillRect(box.x(), box.y(), box.width(), box.height());
            break;
        case EarCanvasRules::MarkerShape::None:
            break;
        }
    }
}

void EarPreview::showFrame()
{
    // Only schedules a paint, so `frame_` has to be complete by the time the event loop delivers
    // it.
    canvas_->update();
}

void EarPreview::DrawMyself()
{
    guarded("Drawing an editor's ear canvas", [this] {
        // The new frame has no label: the next hover over any point draws one.
        hoveringTitle_.clear();
        render();
        showFrame();
    });
}

// Paints on top of whatever `frame_` holds, so the caller first sets it back to `bare_`; otherwise
// the previous label would remain underneath.
void EarPreview::drawLabel(const QString &title, qint64 x, qint64 y)
{
    // Painting detaches `frame_` from the label-free frame it shares.
    QPainter painter(&frame_);
    painter.setRenderHint(QPainter::Antialiasing);
    Graphics g(painter, frame_.width(), frame_.height());
    // The size is raised before the text is measured, or the box would be too small for the title.
    g.setTextSize(g.textSize() + 2);
    const qint64 width = qint64(g.stringWidth(title));
    const EarCanvasRules::Label label =
        EarCanvasRules::hoverLabel(x, y, width, g.stringHeight(title, frame_.width()), g.textAscent(), frame_.width());
    // The last number is the opacity: at 200 of 255 the ear still shows faintly through the label.
    g.setForeColor(QColor(235, 235, 235, 200));
    g.fillRoundRect(label.box.x(), label.box.y(), label.box.width(), label.box.height(), 10, 10);
    g.setForeColor(Qt::black);
    g.drawString(title, double(label.textLeft), double(label.baseline));
}

// The pixel is counted on the picture as it appears, so with mirroring on its column is a mirrored
// one. `clicked` receives it that way, while the hover converts it first. It can also lie outside
// the picture.
std::optional<EarPreview::Pixel> EarPreview::TranslateClickToImageCoords(qint64 x, qint64 y)
{
    const std::optional<DisplayRules::Placement> placement = placementNow();
    if (!placement)
        return std::nullopt;
    return EarCanvasRules::pixelAt(*placement, shownWidth(), shownHeight(), x, y);
}

// Changes only the button pictures; nothing is redrawn on the canvas.
void EarPreview::applyLanguage(const QString &language)
{
    EditorWindow::setButtonPictures(*flip_, NamedPictures::localized(QStringLiteral("flip_image_icon"), language),
                                    NamedPictures::localized(QStringLiteral("flip_image_over"), language));
    const EarCanvasRules::ButtonPictures surface = EarCanvasRules::surfaceButtonPictures(showingPosterior_);
    EditorWindow::setButtonPictures(*antPost_, NamedPictures::localized(surface.icon, language),
                                    NamedPictures::localized(surface.over, language));
}

// Reads `showingPosterior_`, so it has to run after the surface has been switched. It also redraws
// the canvas.
void EarPreview::UpdateAntPostButton(const QString &language)
{
    const EarCanvasRules::ButtonPictures surface = EarCanvasRules::surfaceButtonPictures(showingPosterior_);
    EditorWindow::setButtonPictures(*antPost_, NamedPictures::localized(surface.icon, language),
                                    NamedPictures::localized(surface.over, language));
    DrawMyself();
}

// ---- press, drag, release ----

bool EarPreview::Canvas1_MouseDown(qint64 x, qint64 y)
{
    mouseDownX_ = x;
    mouseDownY_ = y;
    // A pan is worked out from the press point and the offsets held at that moment, not step by
    // step, so errors do not add up over a long drag.
    startOriginX_ = currImageOffsetX_;
    startOriginY_ = currImageOffsetY_;
    // Kept for the release, because a drag replaces the cursor with a hand.
    lastCursor_ = canvas_->cursor();
    isDragging_ = false;
    return true;
}

void EarPreview::Canvas1_MouseDrag(qint64 x, qint64 y)
{
    guarded("Dragging on an editor's ear canvas", [&] {
        // Events that have not left the press point leave the press a click. Once a drag has
        // begun, coming back to that point still counts as dragging.
        if (x == mouseDownX_ && y == mouseDownY_ && !isDragging_)
            return;
        canvas_->setCursor(Qt::OpenHandCursor);
        // A repeated event at the position handled last does no work, which avoids needless
        // renders.
        if (x != lastDragX_ || y != lastDragY_) {
            isDragging_ = true;
            // When the owner supplies `shiftKeyDown`, its answer replaces the state of the real
            // keyboard.
            const bool shift =
                shiftKeyDown ? shiftKeyDown() : bool(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
            if (shift) {
                // With Shift held the movement changes the zoom and leaves the pan offsets alone.
                // The result is limited to the slider's range while it is still a 64-bit number,
                // so the conversion to int cannot overflow.
                const qint64 value =
                    CanvasRules::shiftDragZoomValue(slider_->value(), mouseDownX_, mouseDownY_, lastDragX_, x, y);
                // A changed value redraws through the slider's handler.
                slider_->setValue(int(std::clamp<qint64>(value, slider_->minimum(), slider_->maximum())));
            } else {
                const CanvasRules::Offsets offsets =
                    CanvasRules::panOffsets(mouseDownX_, mouseDownY_, startOriginX_, startOriginY_, x, y);
                currImageOffsetX_ = offsets.x;
                currImageOffsetY_ = offsets.y;
                DrawMyself();
            }
            // Updated last, because the zoom calculation above needs the x of the previous event.
            lastDragX_ = x;
            lastDragY_ = y;
        }
    });
}

void EarPreview::Canvas1_MouseUp(qint64 x, qint64 y)
{
    guarded("Clicking on an editor's ear canvas", [&] {
        canvas_->setCursor(lastCursor_);
        // A release that ends a drag leaves here, so moving the picture never reports a click.
        if (isDragging_) {
            isDragging_ = false;
            return;
        }
        if (clicked) {
            if (const std::optional<Pixel> pixel = TranslateClickToImageCoords(x, y))
                clicked(*pixel);
        }
        // Drawn after the callback, so whatever the owner changed in it is visible at once. This
        // also happens when the position gave no pixel.
        DrawMyself();
        isDragging_ = false;
    });
}

void EarPreview::Canvas1_MouseMove(qint64 x, qint64 y)
{
    guarded("Hovering over an editor's ear canvas", [&] {
        // An owner that sets `hoverNeedsAllPoints` gets no hover tests while the bare ear is
        // shown.
        if (!hoverTest || (hoverNeedsAllPoints && !showAllPoints_))
            return;
        const std::optional<Pixel> shown = TranslateClickToImageCoords(x, y);
        if (!shown)
            return;
        // The boxes of the map's points belong to the unmirrored picture, so the column is turned
        // back before the owner tests it. The row is the same either way.
        const Pixel unmirrored{CanvasRules::pixelTableColumn(shown->x, shownWidth(), flipImage_), shown->y};
        const std::optional<HoverHit> hit = hoverTest(unmirrored);
        // No value leaves cursor and label as they are. A hit that is not `found` brings back the
        // arrow, and an empty title removes the label.
        if (!hit)
            return;
        canvas_->setCursor(hit->found ? targetCursor() : QCursor(Qt::ArrowCursor));
        // The label stays where it first appeared while the title is the same; it does not follow
        // the mouse.
        if (hit->title == hoveringTitle_)
            return;
        hoveringTitle_ = hit->title;
        // Nothing but the label changes: it goes on a copy of the rendered frame.
        if (bare_.isNull())
            render();
        // Going back to the label-free frame erases the old label. `drawLabel` then paints on
        // `frame_` alone and leaves `bare_` untouched for the next hover.
        frame_ = bare_;
        if (!hoveringTitle_.isEmpty())
            drawLabel(hoveringTitle_, x, y);
        showFrame();
    });
}

// ---- zoom row and view buttons ----

void EarPreview::EarZoomSlider_ValueChanged()
{
    // Dragging the slider, the two magnifiers and a Shift drag all arrive here, because each of
    // them sets the slider's value. The owner is told after the canvas has been redrawn at the new
    // zoom.
    DrawMyself();
    if (zoomChanged)
        zoomChanged(slider_->value());
}

bool EarPreview::zoomInIcon_MouseDown(qint64, qint64)
{
    // Only the slider is set; its change signal does the redraw. If the value is already at the
    // end of the range no signal comes, and nothing is drawn.
    slider_->setValue(int(CanvasRules::zoomInValue(slider_->value(), slider_->maximum())));
    return false;
}

bool EarPreview::zoomOutIcon_MouseDown(qint64, qint64)
{
    slider_->setValue(int(CanvasRules::zoomOutValue(slider_->value(), slider_->minimum())));
    return false;
}

bool EarPreview::FlipButton_MouseDown(qint64, qint64)
{
    // Zoom and pan offsets are kept, so the picture is mirrored in place.
    flipImage_ = !flipImage_;
    DrawMyself();
    return false;
}

bool EarPreview::AntPostIcon_MouseDown(qint64, qint64)
{
    // The surface is switched before the owner hears of it, and the redraw comes last, so both the
    // callback and the new frame see the new surface.
    showingPosterior_ = !showingPosterior_;
    if (surfaceChanged)
        surfaceChanged();
    UpdateAntPostButton(app().currLang);
    return false;
}

#pragma once

#include "editors/EarBackgrounds.h"
#include "editors/EarCanvasRules.h"

#include "mainwindow/controls/ZoomyWindow.h"

#include "composer/Composer.h"

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class EditorWindow;
class EventCanvas;
class Graphics;
class QSlider;
class myIconCanvas;

// The ear canvas both editors share: the canvas `Canvas1` with its zoom row
// (`zoomOutIcon`, `EarZoomSlider`, `zoomInIcon`) and its mirror and surface
// buttons (`FlipButton`, `AntPostIcon`), placed on the editor's window at the
// editor's own frames. It keeps the editor's view (surface, mirror, zoom, pan),
// the cache of ear backgrounds, the drag and the hover label, and draws the
// shown background zoomed, panned and mirrored with the markers the editor
// draws. Its drawing is its own: it never touches the main window's picture
// state or drawn rectangle.
//
// Redraws are immediate: a change renders the canvas's frame now, so the frame
// always holds the latest drawing, and the paint event shows that frame, the
// hover label included.
class EarPreview : public QObject, public ZoomyWindow
{
    Q_OBJECT

public:
    using Pixel = EarCanvasRules::Pixel;

    struct Frames
    {
        QRect canvas;
        QPoint zoomOut;
        QRect slider;
        QPoint zoomIn;
        QPoint flipButton;
        QPoint antPostButton;
    };
    EarPreview(EditorWindow &window, const Frames &frames);

    // ---- what the editor adds ----
    // Draws the editor's markers into the picture being shown, in pixels of the
    // unmirrored picture (the mirror is applied to them with the picture).
    std::function<void(Graphics &g)> drawMarkers;
    // A click on the canvas that was no drag, with the pixel under it as shown.
    std::function<void(const Pixel &shown)> clicked;
    // The name to show for the point under the mouse and whether it is a point
    // that has a marker (the target cursor), at a pixel of the unmirrored
    // picture; no value leaves the canvas as it is.
    struct HoverHit
    {
        QString title;
        bool found = false;
    };
    std::function<std::optional<HoverHit>(const Pixel &unmirrored)> hoverTest;
    // Runs after the surface button switched the surface, before the redraw.
    std::function<void()> surfaceChanged;
    // Runs after the zoom slider's value changed (by the user or by code).
    std::function<void(qint64 zoom)> zoomChanged;
    // Whether the hover works only while the map's points are shown.
    bool hoverNeedsAllPoints = false;

    // ---- the view ----
    bool showingPosterior() const { return showingPosterior_; }
    bool flipImage() const { return flipImage_; }
    bool showAllPoints() const { return showAllPoints_; }
    void setShowingPosterior(bool on) { showingPosterior_ = on; }
    void setShowAllPoints(bool on) { showAllPoints_ = on; }
    void setFlipImage(bool on) { flipImage_ = on; }
    EarBackgrounds::Surface surface() const;
    EarBackgrounds &backgrounds() { return backgrounds_; }
    const QString &hoveringTitle() const { return hoveringTitle_; }

    // Prepares an opening: the anterior surface, unmirrored, bare, at zoom 5
    // with no pan; the backgrounds emptied, to be composed for `context` (the
    // main window's overlay setting of this moment) by the next draw.
    void reset(const Composer::CompositionContext &context);

    // DrawMyself: renders the canvas now (composing the backgrounds first when
    // they are empty) and shows it. Nothing it meets leaves it.
    void DrawMyself();
    // The pixel of the shown picture (mirrored while the view is) under a
    // canvas position; no value while no picture is shown. Forgets the
    // vertical pan when the drawn picture fits the canvas's height, as the
    // drawing does.
    std::optional<Pixel> TranslateClickToImageCoords(qint64 x, qint64 y);
    // The width and height of the picture shown; 0 when there is none.
    qint64 shownWidth();
    qint64 shownHeight();

    // The mirror and surface buttons' pictures in a language; the surface
    // button offers the surface that is not shown.
    void applyLanguage(const QString &language);
    // The surface button's pictures after a change of the surface, then a redraw.
    void UpdateAntPostButton(const QString &language);

    // Draws a point marker in the shape of its type (circle, triangle,
    // square; nothing for any other type) around (x, y): filled, then
    // outlined in black.
    static void drawMarker(Graphics &g, qint64 pointType, qint64 x, qint64 y, const QColor &fill);

    // ---- controls ----
    EventCanvas *canvas() const { return canvas_; }
    QSlider *zoomSlider() const { return slider_; }
    // The frame last rendered (what the canvas shows).
    const QImage &frame() const { return frame_; }

    // ---- ZoomyWindow ----
    qint64 getZoomLevel() override;
    qint64 getCurrImageOffsetX() override { return currImageOffsetX_; }
    qint64 getCurrImageOffsetY() override { return currImageOffsetY_; }
    void setCurrImageOffsetX(qint64 value) override { currImageOffsetX_ = value; }
    void setCurrImageOffsetY(qint64 value) override { currImageOffsetY_ = value; }

    // ---- handlers ----
    bool Canvas1_MouseDown(qint64 x, qint64 y);
    void Canvas1_MouseDrag(qint64 x, qint64 y);
    void Canvas1_MouseUp(qint64 x, qint64 y);
    void Canvas1_MouseMove(qint64 x, qint64 y);
    void EarZoomSlider_ValueChanged();
    bool zoomInIcon_MouseDown(qint64 x, qint64 y);
    bool zoomOutIcon_MouseDown(qint64 x, qint64 y);
    bool FlipButton_MouseDown(qint64 x, qint64 y);
    bool AntPostIcon_MouseDown(qint64 x, qint64 y);

    // The Shift key's state as the drag reads it; empty: the keyboard's.
    std::function<bool()> shiftKeyDown;

private:
    // The placement of the shown picture on the canvas; no value when none is shown.
    std::optional<DisplayRules::Placement> placementNow();
    void render();
    void drawLabel(const QString &title, qint64 x, qint64 y);
    void showFrame();

    EventCanvas *canvas_ = nullptr;
    EventCanvas *zoomOut_ = nullptr;
    QSlider *slider_ = nullptr;
    EventCanvas *zoomIn_ = nullptr;
    myIconCanvas *flip_ = nullptr;
    myIconCanvas *antPost_ = nullptr;

    EarBackgrounds backgrounds_;
    Composer::CompositionContext context_;
    // The frame as rendered, without the hover label; `frame_` is it with the label.
    QImage bare_;
    QImage frame_;

    bool showingPosterior_ = false;
    bool flipImage_ = false;
    bool showAllPoints_ = false;
    qint64 currImageOffsetX_ = 0;
    qint64 currImageOffsetY_ = 0;
    qint64 mouseDownX_ = 0;
    qint64 mouseDownY_ = 0;
    qint64 startOriginX_ = 0;
    qint64 startOriginY_ = 0;
    qint64 lastDragX_ = 0;
    qint64 lastDragY_ = 0;
    QCursor lastCursor_;
    bool isDragging_ = false;
    QString hoveringTitle_;
};

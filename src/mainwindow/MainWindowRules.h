#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The main window's arithmetic, free of widgets: the split of the width
// between ear canvas and description, the toolbar row, the frequency-zone
// arrows, the stored frame and its acceptance, centring of dialogs, the view
// and overlay steps of the toolbar and the per-language button pictures.
namespace MainWindowRules {

// ---- layout ----

// What the layout reads of the controls (current frames, after the anchors).
struct LayoutInput
{
    int windowWidth = 0;  // W, the content area's width
    int listRight = 0;    // namesListbox.Left + namesListbox.Width
    int canvasLeft = 0;   // Canvas1.Left
    bool showText = true; // App.ShowText
    int flipWidth = 0;
    int printLeft = 0;
    int showTextLeft = 0;
    int notesWidth = 0;
    int antPostWidth = 0;
    int zoneWidth = 0;
    int quorbitWidth = 0;
    int prevArrowWidth = 0;
    int statusLeft = 0; // StatusLabel.Left
};

// What the layout writes.
struct LayoutResult
{
    int canvasWidth = 0;
    int viewerLeft = 0;
    int viewerWidth = 0; // never below 0
    int flipLeft = 0;
    int notesLeft = 0;
    int antPostLeft = 0;
    int zoneLeft = 0;
    int quorbitLeft = 0;
    int nextArrowLeft = 0;
    int prevArrowLeft = 0;
    // The status line ends before the zone arrows, which share its height.
    int statusWidth = 0;
};

// Space kept between neighbouring controls that the layout places.
inline constexpr int ControlGap = 5;
inline constexpr int StatusLineWidth = 375;

LayoutResult layout(const LayoutInput &in);

// The language label's frame in the top row: it ends a gap before the
// language pop-up and keeps its own width where that leaves it clear of the
// controls at its left (which end at `rowRight`); else it narrows to the room
// left, and it is hidden when its text (`textWidth`) no longer fits there.
struct LabelPlace
{
    int left = 0;
    int width = 0;
    bool shown = true;
    bool operator==(const LabelPlace &) const = default;
};
inline constexpr int LanguageLabelWidth = 152;
LabelPlace languageLabelPlace(int popupLeft, int rowRight, int textWidth);

// The arrows under the frequency-zone button, side by side around its centre
// (fractions cut toward zero).
struct ArrowLefts
{
    int next = 0;
    int prev = 0;
};
ArrowLefts zoneArrowLefts(int zoneLeft, int zoneWidth, int prevArrowWidth);

// ---- dialogs ----

// Top-left of a dialog of `dialog` size centred over the main window's
// content (left, top, width, height), each halved in double precision and the
// sum truncated toward zero; not kept on any screen.
QPoint centredOver(const QRect &mainWindow, const QSize &dialog);

// ---- stored numbers and frame ----

// A stored preference read as a whole number: decimal text to a
// floating-point value (empty or not a number: 0), truncated toward zero.
qint64 storedNumber(const QString &text);
// A frame value written so that it reads back as the same number.
QString storedText(double value);

// The window frame as stored: origin at the lower-left corner of the main
// screen, y growing upwards; the frame covers the whole window.
struct StoredFrame
{
    double left = 0;
    double top = 0; // the height of the window's lower edge above the screen's bottom
    double width = 0;
    double height = 0;
};
// A frame in Qt's global coordinates (top-left origin, y down) as stored,
// for a main screen at `screen`.
StoredFrame toStoredFrame(const QRect &frame, const QRect &screen);
// A stored frame back in Qt's global coordinates.
QRect fromStoredFrame(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &screen);
// Whether a stored frame is applied: at least 800 x 600 and wholly on a main
// screen of the given size.
bool acceptStoredFrame(qint64 left, qint64 top, qint64 width, qint64 height, const QSize &screen);

// ---- toolbar steps ----

// The flip button's switch of one item's view between left and right: only
// where the target view has a picture; -1 and other values stay.
qint64 flippedView(qint64 view, bool hasAntLeft, bool hasAntRight, bool hasPostLeft, bool hasPostRight);
// The anterior/posterior button's switch to the other surface on the same side.
qint64 otherSurfaceView(qint64 view);
// The frequency-zone arrows: 0 -> 1 -> 2 -> 0 forward, 0 -> 2 -> 1 -> 0 back;
// any other value gives 0.
qint64 nextOverlayType(qint64 type);
qint64 previousOverlayType(qint64 type);

// ---- per-language pictures ----

// The pictures a toolbar button is given: normal, mouse over and, where the
// button has one, disabled (empty: left as it is). English names carry no
// suffix; the others "_es", "_de", "_fr", "_bp" at the very end.
struct ButtonPictures
{
    QString icon;
    QString over;
    QString disabled;
};
ButtonPictures printButtonPictures(const QString &language);
ButtonPictures flipButtonPictures(const QString &language);
ButtonPictures notesButtonPictures(const QString &language);
ButtonPictures showTextButtonPictures(bool textShown, const QString &language);
ButtonPictures frequencyZonesPictures(bool overlayOn, const QString &language);
// No value for a view other than 0 to 3: the button keeps its pictures.
std::optional<ButtonPictures> antPostButtonPictures(qint64 view, const QString &language);

// The entries of the language pop-up, in their fixed order.
const QStringList &languageMenuEntries();

} // namespace MainWindowRules

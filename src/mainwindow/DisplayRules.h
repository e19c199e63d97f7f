#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// The item display's arithmetic, free of widgets: the default and unmirrored
// views of an item, the toolbar buttons that apply to an item, the see-also
// message, and the ear canvas renderer's geometry (bands, zoom, pan and
// clamping, the title's and the notice lines' fitting).
namespace DisplayRules {

// ---- views ----

using ViewPictures = std::array<qint64, 4>; // picture ids of views 0..3, 0 = none

// The view an item opens on: its current view when it has one (0 or more)
// and that view has a picture; else, for no view, view 1 when it has that
// picture, else the first of 0..3 it has; for a view without a picture the
// first of 0..3 it has; -1 (or the view it had) when it has none.
qint64 defaultView(qint64 currentView, const ViewPictures &pictures);
// The unmirrored view of an item: 1 becomes 0 when the item has view 0, 2
// becomes 3 when it has view 3; anything else stays.
qint64 unflippedView(qint64 view, const ViewPictures &pictures);

// ---- what the loader shows ----

enum class ItemKind { InformationPage, Header, Interactive, Chart, Protocol, Point, Other };

struct ItemFacts
{
    ItemKind kind = ItemKind::Other;
    bool isCustom = false;
    ViewPictures pictures{};
    qint64 view = -1; // CurrPicture after the default view was chosen
};

// The visibility of the toolbar controls the loader decides.
struct ToolbarVisibility
{
    bool flip = false;
    bool antPost = false;
    bool zoom = false; // zoomInIcon, zoomOutIcon, EarZoomSlider
    bool notes = false;
    bool freqZone = false;
    std::optional<bool> zoneArrows; // no value: left as they are
    bool quorbit = false;
    bool edit = false;
    bool add = false;
    bool remove = false; // deleteThisItemIcon
    bool legend = false;
    bool print = false; // PrintButton: a section's header row prints nothing
};
ToolbarVisibility toolbarVisibility(const ItemFacts &item);
// With no item shown every button that belongs to an item is hidden, the zone
// arrows and the print button too; the show-text button is not the loader's.
ToolbarVisibility toolbarForNoItem();

// The key of the see-also message ("SEE_ALSO_POSTERIOR_VIEW",
// "SEE_ALSO_ANTERIOR_VIEW"), or "" when the item has no picture of the other
// surface or no view.
QString seeAlsoKey(qint64 view, const ViewPictures &pictures);

// ---- the renderer's geometry ----

// Pixels the drawn picture grows by, in width and in height, per zoom level.
inline constexpr double ZoomStep = 10;

struct PlacementInput
{
    double targetWidth = 0;  // W
    double targetHeight = 0; // H
    double pictureWidth = 0;
    double pictureHeight = 0;
    qint64 zoom = 0;
    qint64 offsetX = 0; // positive moves the picture left
    qint64 offsetY = 0; // positive moves the picture up
    bool titleBand = false;
    double noticeBand = 0; // N, the notice lines' band below the picture (fitNotice); 0 for none
    bool printLayout = false;
};

// Where the picture goes on the target, in target pixels (double precision).
struct Placement
{
    double titleBand = 0;  // T
    double noticeBand = 0; // N
    double availableHeight = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The picture fits the free height: the window forgets its vertical pan.
    bool resetOffsetY = false;
};

// The picture fitted into the free space of the target (below the title band,
// above the notice band), grown by the zoom, moved by the pan offsets and kept
// in view: no gap at the left or the right of a picture wider than the
// target, a narrower one centred, the top between availableHeight - height
// and the title band. No value for an empty target or picture.
std::optional<Placement> placePicture(const PlacementInput &in);

// A placement's rectangle as published and drawn: each value truncated toward zero.
struct DrawnRect
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const DrawnRect &) const = default;
};
DrawnRect drawnRect(const Placement &placement);

// ---- text fitting ----

// The width of a text at a text size.
using Measure = std::function<double(const QString &text, double size)>;

inline constexpr double TitleStartSize = 35;
inline constexpr double TitleSmallestSize = 13;
inline constexpr double TitleShrinkFloor = 100; // a title this narrow is shortened, not shrunk
inline constexpr double NoticeSize = 9;
inline constexpr double SmallestTextSize = 1;

struct FittedText
{
    QString text;
    double size = 0;
    double width = 0;
};

// The title box's text: at 35 points, shrunk a point at a time while it is
// wider than `room` and wider than 100 pixels, down to 13 points; then
// shortened ("first length - 5 characters" + "...") while still too wide,
// never past "..." alone. The cut is found by halving, with a few short
// measures even for a title of many thousand characters, and is the one the
// step-by-step shortening reaches.
FittedText fitTitle(const QString &title, double room, const Measure &measure);
// One shortening step: the first (length - 5) characters and "...".
QString shortenedTitle(const QString &title);
// The notice lines' size: 9 points, shrunk a point at a time while the first
// line is wider than `room`, never below 1 point.
double fitNoticeSize(const QString &firstLine, double room, const Measure &measure);

// Pixels kept clear above the notice lines, between them and the picture, and
// below them, between them and the canvas's frame.
inline constexpr double NoticeGap = 2;

// The two notice lines measured in their font at every size they may be drawn
// at, index size - 1: the first line's width, and the height both lines take
// as drawn (the first measured wrapped at the target's width).
struct NoticeMetrics
{
    std::array<double, std::size_t(NoticeSize)> firstLineWidth{};
    std::array<double, std::size_t(NoticeSize)> linesHeight{};
};

// The notice lines' size and the band they are drawn in below the picture.
struct NoticeFit
{
    double size = NoticeSize;
    double band = 0;
};
// The size is fitted to the picture as it is placed above a band that holds
// the lines at 9 points; the band is then as tall as the lines need at that
// size, with NoticeGap above and below them. A band made smaller for smaller
// lines only leaves more room to the picture, so the first line still fits
// it. `in.noticeBand` is not read.
NoticeFit fitNotice(PlacementInput in, const NoticeMetrics &metrics);

// Whether the title box is drawn for a title: not for the header rows whose
// titles are listed (the translated INFORMATION, CHARTS, PROTOCOLS, POINTS).
bool showsTitleBox(const QString &title, const QStringList &untitledHeaders);

// ---- legend pictures ----

// The picture as an opaque image on white (JPEG keeps no transparency).
QImage flattenedOnWhite(const QImage &image);

} // namespace DisplayRules

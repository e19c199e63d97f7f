#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The protocol editor's rules, free of widgets: the order of the save's
// checks, the look of the two lists' rows and where their icons take a
// click, and the colours of the preview's markers.
namespace ProtocolEditorRules {

// What a save is refused for, as the message key shown; empty when it may go
// on. In this order: a name that is blank once trimmed; for a protocol that
// has no row yet, a name in use (asked only then; a check that could not be
// made refuses with `failureKey`); a protocol without points.
QString saveRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    size_t pointCount, const QString &failureKey);

// ---- the two lists ----

// Left edge of every row's icon; the text starts 3 pixels right of the icon.
inline constexpr int IndentWidth = 8;
inline constexpr int RowHeight = 22;
inline constexpr int TextGap = 3;

// Every second row of the included points is tinted, also below the last point.
QColor includedRowBackground(qint64 row);
// A library row is tinted on every second row that shows an item: points
// lavender, protocols green; headings, even rows and the space below the last
// row are white.
enum class LibraryRow { Heading, Point, Protocol, Empty };
QColor libraryRowBackground(qint64 row, LibraryRow kind);
// The user's own points and protocols are written in blue in the library.
QColor customItemColour();

// The icon's top in a cell, and where the text starts, for an icon of that size.
int iconTop(int cellHeight, int iconHeight);
int textLeft(int iconWidth);
// A click at x in a row counts as a click on its icon up to the icon's right edge.
bool onIcon(qint64 x, int iconWidth);

// ---- the preview ----

// The fill of a protocol point's marker by point type (1 blue circle, 2 green
// triangle, 3 orange square); no value for a type drawn otherwise or not at all.
std::optional<QColor> markerFill(qint64 pointType);

} // namespace ProtocolEditorRules

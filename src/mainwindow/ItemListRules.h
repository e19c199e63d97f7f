#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

class QFontMetricsF;

// The item list's rules, free of widgets and databases: when the search
// field's text starts a search, the count label and scroll correction of a
// fill, the colours of the rows and the arrow keys. The form in which a search
// text is matched and the statements of the content search are in
// content/ItemListSearchRules.h.
namespace ItemListRules {

// ---- search field ----

// The number of characters (code points) of a text.
qint64 characterCount(const QString &text);

// Whether the search field's text starts a search: two characters or more,
// and not the hint.
bool isSearchable(const QString &fieldText, const QString &hint);

// ---- filling ----

// The count label: the number of listed rows that are not section headers,
// a blank, the translation of "ITEMS".
QString countLabel(qint64 listedItems, const QString &itemsWord);

// The scroll position after a fill: one beyond the new rows is brought back
// to the last five rows (or the top of a list of at most five rows).
qint64 correctedScrollPosition(qint64 scrollPosition, qint64 rowCount);

// ---- row painting ----

inline const QColor White = QColor(255, 255, 255);
inline const QColor SearchStripe = QColor(255, 255, 224);
inline const QColor FirstRowTint = QColor(255, 240, 240);
inline const QColor ChartsPointsStripe = QColor(240, 240, 255);
inline const QColor ProtocolsStripe = QColor(240, 255, 240);
inline const QColor CustomItemText = QColor(20, 20, 200);

// The header rows of the last fill without a search.
struct SectionRows
{
    qint64 charts = 0;
    qint64 protocols = 0;
    qint64 points = 0;
};

// The background of a row: light yellow on even rows during a search;
// without one, the first row pale pink and the charts, protocols and points
// sections striped by the row's parity in the whole list.
QColor rowBackground(qint64 row, bool searching, const SectionRows &sections);

// How a row's text is drawn: bold for a header, blue for the user's own items
// (no value: the colour the list supplies). A selected row keeps the list's
// highlighted-text colour, so the user's items stay readable on the highlight.
struct RowTextStyle
{
    bool bold = false;
    std::optional<QColor> colour;
};
RowTextStyle rowTextStyle(bool isBold, bool isCustom, bool isSelected);
// A row's text cut to the width with an ellipsis. Only as much of the text is
// laid out as the row can show, so a name of many thousand characters costs
// no more than a short one.
QString elidedRowText(const QString &text, const QFontMetricsF &metrics, double width);

// ---- arrow keys ----

inline constexpr ushort DownArrow = 31;
inline constexpr ushort UpArrow = 30;

// The row an arrow key selects, or no value when the selection stays: the
// down arrow one row further unless on the last row, the up arrow one row
// back unless on row 0 or with nothing selected (-1). Other keys: no value.
std::optional<qint64> rowAfterKey(const QString &key, qint64 selectedRow, qint64 rowCount);

} // namespace ItemListRules

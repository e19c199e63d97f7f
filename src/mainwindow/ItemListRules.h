#pragma once

#include "platform/Sql.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

// The item list's rules, free of widgets and databases: the form in which a
// search text is matched, the statements of the content search at each
// breadth, the count label and scroll correction of a fill, the colours of
// the rows and the arrow keys.
namespace ItemListRules {

// ---- search text ----

// Every character to its capital form one by one (the simple case mapping),
// so the text keeps its length: "fuß" gives "FUß", not "FUSS".
QString upperCaseEachCharacter(const QString &text);

// The databases fold only ASCII letters, so the 24 accented capitals of the
// accent table are written small, except that a first character from the
// table is given its capital: "ÄÄÄ" -> "Äää", "CŒUR" -> "CœUR", "über" -> "Über".
QString MakeAccentsOKForDB(const QString &text);

// The text a typed search is matched as: upper-cased, then the accents above.
// Nothing is trimmed.
QString searchTextFor(const QString &typed);

// The number of characters (code points) of a text.
qint64 characterCount(const QString &text);

// Whether the search field's text starts a search: two characters or more,
// and not the hint.
bool isSearchable(const QString &fieldText, const QString &hint);

// ---- content search statements ----

// The breadth slider's value held to 0 (focused) .. 3 (broad).
int clampedBreadth(int breadth);

// The tables searched by their own texts, in the order of the passes.
enum class SearchTable { Charts, Protocols, CustomProtocols, Points, CustomPoints };

// A select with its bound values. Every statement returns the column `id`,
// except the protocol step (protocol_id, point_id) and the notes (item_type,
// item_id).
struct SearchQuery
{
    Sql sql;
    QVariantList params;
};

// The patterns of the two matches of a search text T. A percent sign or an
// underscore in T keeps its LIKE meaning.
QString containsPattern(const QString &searchText);      // %T%
QVariantList wordMatchValues(const QString &searchText); // % T %, %T %, % T%, T

// The ids of the rows of a table that match T at a breadth:
//   0  word match on the names of charts and protocols, on every text of points
//   1  contains match on the same columns
//   2  contains match also on the descriptive texts of charts and protocols
//   3  as 2 (the protocol step adds the protocols of the points found)
SearchQuery breadthQuery(SearchTable table, int breadth, const QString &searchText);

// The protocols that hold a point whose name or description holds T, as
// (protocol_id, point_id) pairs: built-in protocols and points from the text
// database, or the custom protocols and the custom points they hold.
SearchQuery protocolStepQuery(bool custom, const QString &searchText);

// The notes whose text holds T, as (item_type, item_id).
SearchQuery notesQuery(const QString &searchText);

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
// (no value: the colour the list supplies).
struct RowTextStyle
{
    bool bold = false;
    std::optional<QColor> colour;
};
RowTextStyle rowTextStyle(bool isBold, bool isCustom);

// ---- arrow keys ----

inline constexpr ushort DownArrow = 31;
inline constexpr ushort UpArrow = 30;

// The row an arrow key selects, or no value when the selection stays: the
// down arrow one row further unless on the last row, the up arrow one row
// back unless on row 0 or with nothing selected (-1). Other keys: no value.
std::optional<qint64> rowAfterKey(const QString &key, qint64 selectedRow, qint64 rowCount);

} // namespace ItemListRules

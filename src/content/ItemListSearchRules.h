#pragma once

#include "platform/Sql.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

// The rules of the content search, free of databases: the form in which a
// search text is matched and the statements of the search at each breadth.
namespace ItemListSearchRules {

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

} // namespace ItemListSearchRules

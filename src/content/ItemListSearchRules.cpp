/*
 * Turns what the user typed into the text a search is matched as, and builds the SQL statements of
 * the search with the values to bind; no statement is run here. A typed text goes through
 * searchTextFor first, because the query builders put the text they are given into their patterns
 * without folding it. Table and column names are fixed literals joined at compile time, and the
 * search text enters a statement only as a bound value. The kind of match written in a statement
 * and the list of values returned with it must agree.
 */
#include "content/ItemListSearchRules.h"

#include <array>

namespace ItemListSearchRules {

namespace {

// The accented letters the search knows, capital and small.
struct AccentPair
{
    char16_t capital;
    char16_t small;
};
// Read in both directions: by capital to write a letter small, and by small to give the first
// letter its capital back. Each letter stands in one pair only, so the order of the pairs has no
// effect.
constexpr std::array<AccentPair, 24> AccentTable = {{
    {u'Ä', u'ä'}, {u'Ö', u'ö'}, {u'Ü', u'ü'}, {u'Á', u'á'}, {u'É', u'é'}, {u'Í', u'í'}, {u'Ó', u'ó'}, {u'Ú', u'ú'},
    {u'Ñ', u'ñ'}, {u'À', u'à'}, {u'Â', u'â'}, {u'Ã', u'ã'}, {u'Ê', u'ê'}, {u'Ô', u'ô'}, {u'Õ', u'õ'}, {u'Ç', u'ç'},
    {u'È', u'è'}, {u'Ë', u'ë'}, {u'Î', u'î'}, {u'Ï', u'ï'}, {u'Œ', u'œ'}, {u'Ù', u'ù'}, {u'Û', u'û'}, {u'Ÿ', u'ÿ'},
}};

} // namespace

QString upperCaseEachCharacter(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane takes two QChars and has to be joined before it can
        // be mapped. A half without its partner goes to the other branch. The added step of i
        // passes over the low half, which would otherwise be appended a second time.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(QChar::fromUcs4(QChar::toUpper(QChar::surrogateToUcs4(c, text.at(i + 1)))));
            ++i;
        } else {
            result.append(c.toUpper());
        }
    }
    return result;
}

QString MakeAccentsOKForDB(const QString &text)
{
    QString result = text;
    // Writing through the reference detaches result from text, so the caller's string keeps its
    // letters.
    for (QChar &c : result) {
        for (const AccentPair &pair : AccentTable) {
            if (c.unicode() == pair.capital) {
                c = QChar(pair.small);
                break;
            }
        }
    }
    // The emptiness test must come first, as at(0) needs a character. An ASCII first letter has no
    // pair in the table and is finished here.
    if (result.isEmpty() || result.at(0).unicode() <= 127)
        return result;
    // The first loop has already made a leading capital small, so this one looks for the small
    // form: "ÉTÉ" became "éTé" and now becomes "ÉTé". A first letter outside the table, such as
    // "Ø", stays as it is.
    for (const AccentPair &pair : AccentTable) {
        if (result.at(0).unicode() == pair.small) {
            result[0] = QChar(pair.capital);
            break;
        }
    }
    return result;
}

QString searchTextFor(const QString &typed)
{
    // The order matters. "été" becomes "ÉTÉ" and then "ÉTé"; with the steps swapped the result
    // would be "ÉTÉ", whose last letter is not in the form the accent rule gives.
    return MakeAccentsOKForDB(upperCaseEachCharacter(typed));
}

// ---- content search statements ----

int clampedBreadth(int breadth)
{
    // Values outside the range go to the nearest end: -1 gives 0 and 7 gives 3.
    return qBound(0, breadth, 3);
}

QString containsPattern(const QString &searchText)
{
    // An empty search text gives "%%", which LIKE matches with every value that is not NULL.
    return QLatin1Char('%') + searchText + QLatin1Char('%');
}

QVariantList wordMatchValues(const QString &searchText)
{
    // The order is fixed by ?1 to ?4 in WORD. A space on one side of the text is enough: for
    // "EAR", "%EAR %" finds "NEAR POINT" and "% EAR%" finds "INNER EAR". The last value carries no
    // percent signs because it is compared with "=".
    return {QStringLiteral("% ") + searchText + QStringLiteral(" %"),
            QLatin1Char('%') + searchText + QStringLiteral(" %"), QStringLiteral("% ") + searchText + QLatin1Char('%'),
            searchText};
}

// A word match of one column with the values ?1 .. ?4 of wordMatchValues, and
// a contains match with ?1 of containsPattern. The databases' upper() and
// LIKE fold the ASCII letters only.
#define WORD(column)                                                                                                   \
    "(upper(" column ") LIKE ?1 OR upper(" column ") LIKE ?2 OR upper(" column ") LIKE ?3 OR upper(" column ") = ?4)"
// No upper() is needed here because LIKE folds ASCII letters by itself; WORD needs it for its "="
// comparison.
#define HAS(column) column " LIKE ?1"
// The numbered parameters repeat in each column's test, so four values serve all five columns
// here, and one value serves them in the contains forms below.
#define POINT_WORDS                                                                                                    \
    WORD("name") " OR " WORD("description") " OR " WORD("tcm") " OR " WORD("aka") " OR " WORD("emotions")
#define POINT_HAS HAS("name") " OR " HAS("description") " OR " HAS("tcm") " OR " HAS("aka") " OR " HAS("emotions")
#define PROTOCOL_HAS                                                                                                   \
    HAS("name") " OR " HAS("description") " OR " HAS("causes") " OR " HAS("treatment") " OR " HAS("complications")

// Each return pairs a WORD condition with words or a HAS condition with contains. Crossing them
// would bind the wrong number of values and the wrong patterns.
SearchQuery breadthQuery(SearchTable table, int breadth, const QString &searchText)
{
    const int b = clampedBreadth(breadth);
    const QVariantList words = wordMatchValues(searchText);
    const QVariantList contains{containsPattern(searchText)};
    // For charts and protocols, breadths 2 and 3 share the last return of their case. Points need
    // only one test of b, since breadth 0 already covers all their text columns and 1 to 3 differ
    // from it only in the kind of match.
    switch (table) {
    case SearchTable::Charts:
        if (b == 0)
            return {"SELECT id FROM chartInfo WHERE " WORD("name"), words};
        if (b == 1)
            return {"SELECT id FROM chartInfo WHERE " HAS("name"), contains};
        return {"SELECT id FROM chartInfo WHERE " HAS("name") " OR " HAS("description"), contains};
    case SearchTable::Protocols:
        if (b == 0)
            return {"SELECT id FROM ProtocolInfo WHERE " WORD("name"), words};
        if (b == 1)
            return {"SELECT id FROM ProtocolInfo WHERE " HAS("name"), contains};
        return {"SELECT id FROM ProtocolInfo WHERE " PROTOCOL_HAS, contains};
    case SearchTable::CustomProtocols:
        if (b == 0)
            return {"SELECT id FROM ProtocolInfoCustom WHERE " WORD("name"), words};
        if (b == 1)
            return {"SELECT id FROM ProtocolInfoCustom WHERE " HAS("name"), contains};
        return {"SELECT id FROM ProtocolInfoCustom WHERE " PROTOCOL_HAS, contains};
    case SearchTable::Points:
        if (b == 0)
            return {"SELECT id FROM PointInfo WHERE " POINT_WORDS, words};
        return {"SELECT id FROM PointInfo WHERE " POINT_HAS, contains};
    case SearchTable::CustomPoints:
        if (b == 0)
            return {"SELECT id FROM PointInfoCustom WHERE " POINT_WORDS, words};
        return {"SELECT id FROM PointInfoCustom WHERE " POINT_HAS, contains};
    }
    // Reached only with a table value outside the enumeration. The statement is still valid and
    // has its id column, but WHERE 0 lets no row through.
    return {"SELECT id FROM chartInfo WHERE 0", {}};
}

// The inner select finds the points and the outer one their links, so a protocol comes back once
// for each matching point it holds. Only name and description are tested, fewer columns than
// breadthQuery tests for points.
SearchQuery protocolStepQuery(bool custom, const QString &searchText)
{
    const QVariantList contains{containsPattern(searchText)};
    if (custom) {
        // A custom protocol holds library points too (isCustom 0), whose ids
        // say nothing about custom points.
        return {"SELECT protocol_id, point_id FROM ProtocolToPointCustom WHERE isCustom <> 0 AND point_id IN "
                "(SELECT id FROM PointInfoCustom WHERE " HAS("name") " OR " HAS("description") ")",
                contains};
    }
    // Each point's texts are matched once, and its links found through the
    // point_id index.
    return {"SELECT protocol_id, point_id FROM ProtocolToPoint WHERE point_id IN "
            "(SELECT id FROM PointInfo WHERE " HAS("name") " OR " HAS("description") ")",
            contains};
}

#undef PROTOCOL_HAS
#undef POINT_HAS
#undef POINT_WORDS
#undef HAS
#undef WORD

SearchQuery notesQuery(const QString &searchText)
{
    return {"SELECT item_type, item_id FROM notes WHERE value LIKE ?1", {containsPattern(searchText)}};
}

} // namespace ItemListSearchRules

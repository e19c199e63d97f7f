/*
 * Orders list items by a plain ASCII form of their names, so that accents and letter case do not
 * affect the order. Each name is reduced to a key once, the keys are sorted together with their
 * items, and the items are then moved out in the new order. Descending order is made by reversing
 * the finished ascending list.
 */
#include "ListItemSort.h"

#include <algorithm>

namespace ListItemSort {

namespace {

// Letters that have no decomposition into an ASCII letter and a mark.
QString asciiForm(QChar c)
{
    // Asked only about characters that are still not ASCII after decomposition and are not
    // accents. The first half of a surrogate pair falls to the default and becomes "?".
    switch (c.unicode()) {
    case 0x00C6:
        return QStringLiteral("AE"); // Æ
    case 0x00E6:
        return QStringLiteral("ae"); // æ
    case 0x0153:
        return QStringLiteral("oe"); // œ
    case 0x00DF:
        return QStringLiteral("ss"); // ß
    case 0x00D8:
        return QStringLiteral("O"); // Ø
    case 0x00F8:
        return QStringLiteral("o"); // ø
    case 0x0110:
        return QStringLiteral("D"); // Đ
    case 0x0111:
        return QStringLiteral("d"); // đ
    case 0x0141:
        return QStringLiteral("L"); // Ł
    case 0x0142:
        return QStringLiteral("l"); // ł
    case 0x00D0:
        return QStringLiteral("D"); // Ð
    case 0x00F0:
        return QStringLiteral("d"); // ð
    case 0x00DE:
        return QStringLiteral("TH"); // Þ
    case 0x00FE:
        return QStringLiteral("th"); // þ
    case 0x00A0:
        return QStringLiteral(" "); // no-break space
    case 0x2019:
        return QStringLiteral("'"); // ’
    case 0x2013:
    case 0x2014:
        return QStringLiteral("-");
    default:
        return QStringLiteral("?");
    }
}

} // namespace

QString sortKey(const QString &name)
{
    QString withOE = name;
    // Must come before the loop, since asciiForm knows only the small "œ" and would turn the
    // capital into "?".
    withOE.replace(QChar(0x0152), QStringLiteral("OE"));
    // Decomposition splits "é" into "e" and a combining accent. The loop keeps the first and drops
    // the second, so "Élan" gives "Elan".
    const QString decomposed = withOE.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.unicode() < 0x80)
            key.append(c);
        else if (c.category() == QChar::Mark_NonSpacing)
            continue; // the accent of a decomposed letter
        else if (c.isLowSurrogate())
            continue; // the second half of a character already written as "?"
        else
            key.append(asciiForm(c));
    }
    return key;
}

int compareKeys(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

ListItemList quickSortListItemsByName(const ListItemList &items, const QString &order)
{
    if (items.size() < 2)
        return items;
    struct Keyed
    {
        QString key;
        ListItemPtr item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    // A null item gets an empty key instead of being dereferenced, which places it at the front in
    // ascending order.
    for (const ListItemPtr &item : items)
        keyed.push_back({item ? sortKey(item->Name) : QString(), item});
    // The sort has to be stable for items with equal keys to keep their given order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &x, const Keyed &y) { return compareKeys(x.key, y.key) < 0; });
    ListItemList sorted;
    sorted.reserve(items.size());
    for (Keyed &k : keyed)
        sorted.push_back(std::move(k.item));
    // The reversal also turns equal items round: A1, A2, B becomes B, A2, A1. The order text is
    // compared without regard to case, so "DESC" works too.
    if (QString::compare(order, QStringLiteral("desc"), Qt::CaseInsensitive) == 0)
        std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace ListItemSort

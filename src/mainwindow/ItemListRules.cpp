/*
 * Turns plain values into an item list's decisions: whether a text starts a search, what label,
 * colours and cut text to show, where to scroll and which row a key selects. Nothing is remembered
 * between calls, so the caller passes the current row count, section rows and font metrics each
 * time. Rows count from 0.
 */
#include "mainwindow/ItemListRules.h"

#include <QFontMetricsF>

namespace ItemListRules {

// ---- search field ----

qint64 characterCount(const QString &text)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts once and a lone surrogate counts as one too, so a single emoji
        // gives 1 and is too short for isSearchable.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

bool isSearchable(const QString &fieldText, const QString &hint)
{
    return fieldText != hint && characterCount(fieldText) >= 2;
}

// ---- filling ----

QString countLabel(qint64 listedItems, const QString &itemsWord)
{
    return QString::number(listedItems) + QLatin1Char(' ') + itemsWord;
}

qint64 correctedScrollPosition(qint64 scrollPosition, qint64 rowCount)
{
    if (rowCount >= scrollPosition)
        return scrollPosition;
    // Position 20 with 12 rows becomes 7; with 4 rows it becomes 0.
    return rowCount > 5 ? rowCount - 5 : 0;
}

// ---- row painting ----

QColor rowBackground(qint64 row, bool searching, const SectionRows &sections)
{
    if (searching)
        return row % 2 == 0 ? SearchStripe : White;
    if (row == 0)
        return FirstRowTint;
    if (row < 2)
        return White;
    // Charts are striped on even rows, protocols and points on odd ones.
    const bool even = row % 2 == 0;
    if (even && row >= sections.charts && row < sections.protocols)
        return ChartsPointsStripe;
    if (!even && row >= sections.protocols && row < sections.points)
        return ProtocolsStripe;
    if (!even && row >= sections.points)
        return ChartsPointsStripe;
    return White;
}

RowTextStyle rowTextStyle(bool isBold, bool isCustom, bool isSelected)
{
    RowTextStyle style;
    style.bold = isBold;
    if (isCustom && !isSelected)
        style.colour = CustomItemText;
    return style;
}

QString elidedRowText(const QString &text, const QFontMetricsF &metrics, double width)
{
    // A beginning already wider than the row is cut where the whole text would be.
    for (qsizetype length = 256; length < text.size(); length *= 4) {
        // The tried lengths are 256, 1024, 4096 and so on; one unit more is taken where the cut
        // would split a surrogate pair.
        const QString beginning = text.left(text.at(length - 1).isHighSurrogate() ? length + 1 : length);
        if (metrics.horizontalAdvance(beginning) > width)
            return metrics.elidedText(beginning, Qt::ElideRight, width);
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// ---- arrow keys ----

std::optional<qint64> rowAfterKey(const QString &key, qint64 selectedRow, qint64 rowCount)
{
    if (key.size() != 1)
        return std::nullopt;
    // With nothing selected (-1) this gives row 0, and no value in an empty list.
    if (key.at(0).unicode() == DownArrow)
        return selectedRow < rowCount - 1 ? std::optional<qint64>(selectedRow + 1) : std::nullopt;
    if (key.at(0).unicode() == UpArrow)
        return selectedRow > 0 ? std::optional<qint64>(selectedRow - 1) : std::nullopt;
    return std::nullopt;
}

} // namespace ItemListRules

/*
 * Keeps a table of text rows and paints it cell by cell. For each cell the delegate lays a white
 * base, calls the background handler, adds the highlight if the row is selected and the handler
 * did not claim the background, then offers the text to its own handler before drawing it plainly.
 * Column widths are kept as text and turned into pixels again at each resize. The selection is
 * read from Qt's selection model, while lastIndex_ separately remembers the last append.
 */
#include "mainwindow/controls/ListBox.h"

#include "platform/Picture.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Paints every cell through the list's handlers: the cell's background, then
// its text, each drawn the plain way unless its handler draws it.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListBox *list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int w = option.rect.width();
        const int h = option.rect.height();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // Handlers draw from (0, 0) and their output is cut at the cell's edges; the restore at
        // the end undoes both settings for the next cell.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(0, 0, w, h));

        Graphics g(*painter, w, h);
        g.setForeColor(Qt::white);
        g.fillRect(0, 0, w, h);
        bool ownBackground = false;
        if (list_->cellBackgroundPaint)
            ownBackground = list_->cellBackgroundPaint(g, index.row(), index.column());
        // Comes after the handler, so when that returns False on a selected row the highlight goes
        // over what it painted. The Active colours keep the selection looking the same when the
        // list loses focus.
        if (selected && !ownBackground)
            painter->fillRect(QRect(0, 0, w, h), option.palette.color(QPalette::Active, QPalette::Highlight));

        const QFont font = list_->font();
        g.setTextFont(font.family());
        // pixelSize() is -1 for a font set in points; the point size is used then.
        g.setTextSize(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
        g.setBold(false);
        g.setForeColor(selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                                : option.palette.color(QPalette::Text));
        const qint64 x = 2;
        // Measured up from the bottom edge: a row 20 pixels high gives baseline 15.
        const qint64 baseline = h - 5;
        bool ownText = false;
        if (list_->cellTextPaint)
            ownText = list_->cellTextPaint(g, index.row(), index.column(), x, baseline);
        if (!ownText)
            g.drawString(index.data().toString(), double(x), double(baseline));
        painter->restore();
    }

private:
    ListBox *list_;
};

} // namespace

ListBox::ListBox(QWidget *parent, int columns) : QTableWidget(0, columns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll bar count rows rather than pixels, which ScrollPosition() and
    // setScrollPosition() rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new CellDelegate(this));
    setRowHeight(20);
    // The handler is looked up at each signal, so it can be set or replaced after construction.
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (change)
            change();
    });
}

void ListBox::setColumnWidths(const QString &widths)
{
    columnWidths_ = widths.split(QLatin1Char(','));
    resizeColumns();
}

void ListBox::setRowHeight(int pixels)
{
    // The header does not go below its minimum section size, so that is lowered first to let small
    // row heights through.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(pixels);
}

int ListBox::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void ListBox::resizeColumns()
{
    const int available = viewport()->width();
    int fixed = 0;
    int stars = 0;
    for (int c = 0; c < columnCount(); ++c) {
        // A column without an entry in the widths counts as "*".
        const QString w = columnWidths_.value(c, QStringLiteral("*")).trimmed();
        if (w == QLatin1String("*"))
            ++stars;
        else
            fixed += w.toInt();
    }
    // "*,60,*" in a viewport 300 wide gives fixed 60 and stars 2, so each star column gets (300 -
    // 60) / 2 = 120. When the fixed widths use up the room, the share is 0 and the star columns
    // are hidden below.
    const int share = stars > 0 ? qMax(0, (available - fixed) / stars) : 0;
    for (int c = 0; c < columnCount(); ++c) {
        const QString w = columnWidths_.value(c, QStringLiteral("*")).trimmed();
        const int pixels = w == QLatin1String("*") ? share : w.toInt();
        setColumnHidden(c, pixels <= 0);
        if (pixels > 0)
            setColumnWidth(c, pixels);
    }
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    resizeColumns();
}

void ListBox::DeleteAllRows()
{
    setRowCount(0);
    lastIndex_ = -1;
}

void ListBox::AddRow(const QString &text)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(text));
    lastIndex_ = row;
}

QString ListBox::Cell(qint64 row, qint64 column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    // AddRow() creates an item for column 0 only; other cells have none until setCell() makes one.
    const QTableWidgetItem *cell = item(int(row), int(column));
    return cell ? cell->text() : QString();
}

void ListBox::setCell(qint64 row, qint64 column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem *cell = item(int(row), int(column)))
        cell->setText(text);
    else
        setItem(int(row), int(column), new QTableWidgetItem(text));
}

qint64 ListBox::ListIndex() const
{
    // Reads the selection, not the current cell, which can stay set after clearSelection().
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(qint64 row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    setCurrentCell(int(row), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The selected row is always brought into view. Rows just added are laid
    // out only later, and until then the scroll range knows only the rows of
    // before: lay them out first. (A hidden list scrolls when it is shown.)
    if (isVisible()) {
        executeDelayedItemsLayout();
        scrollTo(currentIndex());
    }
}

qint64 ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::setScrollPosition(qint64 row)
{
    verticalScrollBar()->setValue(int(row));
}

#pragma once

#include <QTableWidget>

#include <functional>

class Graphics;

// A list box as the main window uses it: rows of cells, a column that may be
// hidden (width 0), one selected row at most (-1 when none), a scroll position
// counted in rows, and cell paint handlers of the window. Every change of the
// selection, by the user or by code, calls `change` (also when a removal of
// rows clears it).
class ListBox : public QTableWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr, int columns = 2);

    // Column widths, separated by commas: "*" takes the room left,
    // a number is pixels ("*,0": the second column never seen).
    void setColumnWidths(const QString &widths);
    void setRowHeight(int pixels);
    int defaultRowHeight() const;

    void DeleteAllRows();
    // Appends a row whose first cell holds `text`.
    void AddRow(const QString &text);
    // The row added last; -1 when none was added since the rows were removed.
    qint64 LastIndex() const { return lastIndex_; }
    qint64 ListCount() const { return rowCount(); }
    // The text of a cell; "" outside the rows and columns.
    QString Cell(qint64 row, qint64 column) const;
    void setCell(qint64 row, qint64 column, const QString &text);

    // The selected row, -1 when none.
    qint64 ListIndex() const;
    // Selects a row (-1 or a row outside the list clears the selection).
    void setListIndex(qint64 row);

    // The topmost row shown.
    qint64 ScrollPosition() const;
    void setScrollPosition(qint64 row);

    std::function<void()> change;
    // Draws a cell's text: origin at the cell's top-left corner, the list's
    // font and text colour set; (x, y) is where the list would draw the text
    // (baseline). Returns True when it drew the text itself.
    std::function<bool(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y)> cellTextPaint;
    // Fills a cell's background. Returns True when the list should draw no
    // background of its own (no selection highlight).
    std::function<bool(Graphics &g, qint64 row, qint64 column)> cellBackgroundPaint;

private:
    void resizeColumns();
    void resizeEvent(QResizeEvent *event) override;

    QStringList columnWidths_;
    qint64 lastIndex_ = -1;
};

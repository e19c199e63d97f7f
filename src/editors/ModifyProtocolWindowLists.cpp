// The protocol editor's two lists: the included points above the library of
// points and protocols, their rows painted with stripes, icons, bold headings
// and the blue of the user's own items, and the clicks on their icons that
// move points between the library and the protocol.

#include "editors/EarPreview.h"
#include "editors/ModifyProtocolWindow.h"
#include "editors/ProtocolEditorRules.h"

#include "mainwindow/controls/ListBox.h"

#include "platform/DesignFonts.h"
#include "resources/NamedPictures.h"

#include <QMouseEvent>
#include <QPainter>

using namespace ProtocolEditorRules;

namespace {

ListBox *makeList(QWidget *window, const char *name, const QRect &frame)
{
    auto *list = new ListBox(window, 1);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(frame);
    list->setColumnWidths(QStringLiteral("*"));
    list->setRowHeight(RowHeight);
    list->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 15));
    list->setFrameShape(QFrame::StyledPanel);
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

// The background behind and below the rows: white and tinted stripes a row
// high, so that an empty list is striped too.
QBrush stripes(const QColor &odd)
{
    QImage tile(1, 2 * RowHeight, QImage::Format_RGB32);
    QPainter painter(&tile);
    painter.fillRect(0, 0, 1, RowHeight, Qt::white);
    painter.fillRect(0, RowHeight, 1, RowHeight, odd);
    return QBrush(tile);
}

ListItemPtr itemOfRow(const std::vector<ListItemPtr> &items, qint64 row)
{
    return row >= 0 && row < qint64(items.size()) ? items[size_t(row)] : nullptr;
}

// Draws a row's icon and text: the icon at the indent, centred in the row's
// height, the text after it on the list's baseline.
void drawRow(Graphics &g, const Picture &icon, const QString &text, qint64 baseline)
{
    const Picture &measure = NamedPictures::_x_addsmall();
    if (!icon.isNull())
        g.drawPicture(icon, IndentWidth, iconTop(g.height(), measure.height()));
    g.drawString(text, textLeft(measure.width()), double(baseline));
}

} // namespace

void ModifyProtocolWindow::setUpLists()
{
    IncludedPointsListbox = makeList(this, "IncludedPointsListbox", {20, 36, 288, 157});
    IncludedPointsListbox->cellBackgroundPaint = [this](Graphics &g, qint64 row, qint64 column) {
        return IncludedPointsListbox_CellBackgroundPaint(g, row, column);
    };
    IncludedPointsListbox->cellTextPaint = [this](Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y) {
        return IncludedPointsListbox_CellTextPaint(g, row, column, x, y);
    };
    QPalette included = IncludedPointsListbox->palette();
    included.setBrush(QPalette::Base, stripes(includedRowBackground(1)));
    IncludedPointsListbox->setPalette(included);

    LibraryListbox = makeList(this, "LibraryListbox", {20, 230, 288, 326});
    LibraryListbox->cellBackgroundPaint = [this](Graphics &g, qint64 row, qint64 column) {
        return LibraryListbox_CellBackgroundPaint(g, row, column);
    };
    LibraryListbox->cellTextPaint = [this](Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y) {
        return LibraryListbox_CellTextPaint(g, row, column, x, y);
    };
    QPalette library = LibraryListbox->palette();
    library.setColor(QPalette::Base, Qt::white);
    LibraryListbox->setPalette(library);

    IncludedPointsListbox->viewport()->installEventFilter(this);
    LibraryListbox->viewport()->installEventFilter(this);
}

bool ModifyProtocolWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press that follows the last one within the double-click interval
    // arrives as a double-click: on an icon it counts like any other press.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return EditorWindow::eventFilter(watched, event);
    auto *press = static_cast<QMouseEvent *>(event);
    ListBox *list = watched == IncludedPointsListbox->viewport() ? IncludedPointsListbox
                    : watched == LibraryListbox->viewport()      ? LibraryListbox
                                                                 : nullptr;
    if (!list || press->button() != Qt::LeftButton)
        return EditorWindow::eventFilter(watched, event);
    const QPoint at = press->position().toPoint();
    const QModelIndex index = list->indexAt(at);
    if (index.isValid()) {
        const QRect cell = list->visualRect(index);
        const qint64 x = at.x() - cell.x(), y = at.y() - cell.y();
        guarded("A click in a protocol editor's list", [&] {
            if (list == LibraryListbox)
                LibraryListbox_CellClick(index.row(), index.column(), x, y);
            else
                IncludedPointsListbox_CellClick(index.row(), index.column(), x, y);
        });
    }
    // The list goes on with its own handling: the row under the mouse is selected.
    return false;
}

// ---- painting ----

bool ModifyProtocolWindow::IncludedPointsListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64)
{
    g.setForeColor(includedRowBackground(row));
    g.fillRect(0, 0, g.width(), g.height());
    return false;
}

bool ModifyProtocolWindow::IncludedPointsListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64, qint64 y)
{
    drawRow(g, NamedPictures::_x_deletesmall(), IncludedPointsListbox->Cell(row, column), y);
    return true;
}

bool ModifyProtocolWindow::LibraryListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64)
{
    LibraryRow kind = LibraryRow::Empty;
    if (row < LibraryListbox->ListCount()) {
        const ListItemPtr item = itemOfRow(libraryRowItems_, row);
        kind = !item                                      ? LibraryRow::Heading
               : item->kind() == ListItem::Kind::Point    ? LibraryRow::Point
               : item->kind() == ListItem::Kind::Protocol ? LibraryRow::Protocol
                                                          : LibraryRow::Empty;
    }
    g.setForeColor(libraryRowBackground(row, kind));
    g.fillRect(0, 0, g.width(), g.height());
    return false;
}

bool ModifyProtocolWindow::LibraryListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y)
{
    const ListItemPtr item = itemOfRow(libraryRowItems_, row);
    const QString text = LibraryListbox->Cell(row, column);
    if (!item) {
        g.setBold(true);
        g.drawString(text, double(x), double(y));
        return true;
    }
    g.setBold(false);
    if (item->isCustom)
        g.setForeColor(customItemColour());
    drawRow(g, NamedPictures::_x_addsmall(), text, y);
    return true;
}

// ---- clicks on the icons ----

bool ModifyProtocolWindow::IncludedPointsListbox_CellClick(qint64 row, qint64, qint64 x, qint64)
{
    const ListItemPtr item = itemOfRow(includedRowItems_, row);
    if (!item || !onIcon(x, NamedPictures::_x_deletesmall().width()))
        return false;
    library_.removeIncludedPoint(item);
    populateIncludePointsListbox();
    populateLibraryListbox();
    preview_->DrawMyself();
    return false;
}

bool ModifyProtocolWindow::LibraryListbox_CellClick(qint64 row, qint64, qint64 x, qint64)
{
    const ListItemPtr item = itemOfRow(libraryRowItems_, row);
    if (!item || !onIcon(x, NamedPictures::_x_addsmall().width()))
        return false;
    if (item->kind() == ListItem::Kind::Point) {
        library_.addLibraryPoint(item);
    } else if (item->kind() == ListItem::Kind::Protocol) {
        const std::optional<ListItemList> points = item->getProtocolPoints();
        library_.addProtocolPoints(points.value_or(ListItemList()));
    } else {
        return false;
    }
    populateIncludePointsListbox();
    populateLibraryListbox();
    preview_->DrawMyself();
    return false;
}

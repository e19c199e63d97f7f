// Item list and search of the main window: filling the list from the item
// model, the content search, loading the model, selecting a saved item, row
// painting, the selection change and arrow keys, the search field, its clear
// icon and the breadth slider.

#include "mainwindow/Window1.h"

#include "mainwindow/ItemListRules.h"
#include "mainwindow/LoadingRules.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "content/ItemListLoading.h"
#include "content/ItemListSearch.h"
#include "content/ItemListSearchRules.h"
#include "content/ListItemSort.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "resources/NamedPictures.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSlider>

#include <algorithm>
#include <utility>

namespace {

QString searchHint()
{
    return Strings::translate(QStringLiteral("SEARCH_DOT_DOT_DOT"));
}

void setFieldTextColour(QLineEdit &field, const QColor &colour)
{
    QPalette pal = field.palette();
    pal.setColor(QPalette::Text, colour);
    field.setPalette(pal);
}

} // namespace

// ---- filling ----

void Window1::FillNamesListBox(const QString &search)
{
    App &application = app();
    const QString searchText = ItemListSearchRules::searchTextFor(search);
    application.searchText = searchText;
    listedSearch_ = searchText.isEmpty() ? QString() : search;

    // The item shown stays selected when the new rows still list it; replacing
    // the rows is not a selection the user made.
    const ListItem *shown = selectedItem();
    qint64 shownRow = -1;
    const QScopedValueRollback<bool> filling(fillingList_, true);
    namesListbox->DeleteAllRows();

    const ListItemList &items = application.ListItems;
    qint64 listedItems = 0;
    auto addRow = [&](size_t index, const ListItem &item) {
        namesListbox->AddRow(item.Name);
        namesListbox->setCell(namesListbox->LastIndex(), 1, QString::number(index));
        if (&item == shown)
            shownRow = namesListbox->LastIndex();
        if (item.ItemType != ListItem::HeaderType)
            ++listedItems;
    };

    if (searchText.isEmpty()) {
        const QString charts = Strings::translate(QStringLiteral("CHARTS"));
        const QString protocols = Strings::translate(QStringLiteral("PROTOCOLS"));
        const QString points = Strings::translate(QStringLiteral("POINTS"));
        for (size_t i = 0; i < items.size(); ++i) {
            ListItem *item = items[i].get();
            if (!item)
                continue;
            item->IsVisible = true;
            addRow(i, *item);
            // Only header names stand without the items' indentation.
            if (item->Name == charts)
                application.chartsRowIndex = namesListbox->LastIndex();
            else if (item->Name == protocols)
                application.protocolsRowIndex = namesListbox->LastIndex();
            else if (item->Name == points)
                application.pointsRowIndex = namesListbox->LastIndex();
        }
    } else {
        for (const ListItemPtr &item : items) {
            if (item)
                item->IsVisible = item->ItemType == ListItem::HeaderType;
        }
        ItemListSearch::markFound(items, searchText, broadFocusedSlider->value(),
                                  {application.txtDB, application.customDataDB, application.notesDB});
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->IsVisible)
                addRow(i, *items[i]);
        }
    }

    ListItemsCountText->setText(ItemListRules::countLabel(listedItems, Strings::translate(QStringLiteral("ITEMS"))));
    const qint64 scroll = namesListbox->ScrollPosition();
    const qint64 corrected = ItemListRules::correctedScrollPosition(scroll, namesListbox->ListCount());
    if (corrected != scroll)
        namesListbox->setScrollPosition(corrected);
    if (shownRow >= 0)
        namesListbox->setListIndex(shownRow);
    else if (shown)
        showNoItem();
}

QString Window1::MakeAccentsOKForDB(const QString &text)
{
    return ItemListSearchRules::MakeAccentsOKForDB(text);
}

// ---- loading and selecting a saved item ----

void Window1::loadListDataFromDisk()
{
    // The rows are about to name new items: the item shown goes with its row,
    // and the callers select what is to be shown then. The search in effect
    // stays, in the field and in the list.
    if (selectedRow() >= 0) {
        {
            const QScopedValueRollback<bool> filling(fillingList_, true);
            namesListbox->setListIndex(-1);
        }
        showNoItem();
    }
    for (const QString &file : ItemListLoading::loadAllSections()) {
        if (!unreadableTold_.contains(file) && !unreadableToTell_.contains(file))
            unreadableToTell_.append(file);
    }
    FillNamesListBox(listedSearch_);
    if (!settingUp_)
        tellUnreadableFiles();
}

void Window1::tellUnreadableFiles()
{
    if (unreadableToTell_.isEmpty())
        return;
    // Told before the box opens: whatever runs while it is open tells nothing twice.
    const QStringList files = std::exchange(unreadableToTell_, {});
    unreadableTold_ += files;
    Dialogs::msgBox(LoadingRules::unreadableFilesMessage(files, Folders::userFolder()));
}

void Window1::AddListItems(const QString &sectionTitle)
{
    ItemListLoading::AddListItems(sectionTitle);
}

ListItemList Window1::quickSortListItemsByName(const ListItemList &items, const QString &order)
{
    return ListItemSort::quickSortListItemsByName(items, order);
}

namespace {

// Names are compared without the list's indentation.
bool isSavedItem(const ListItem *item, ListItem::Kind kind, qint64 id, const QString &name)
{
    return item && item->isCustom && item->ID == id && item->kind() == kind && item->Name.trimmed() == name.trimmed();
}

} // namespace

qint64 Window1::rowOfSavedItem(ListItem::Kind kind, qint64 id, const QString &name) const
{
    for (qint64 row = 0; row < namesListbox->ListCount(); ++row) {
        if (isSavedItem(itemAtRow(row), kind, id, name))
            return row;
    }
    return -1;
}

void Window1::selectSavedItem(ListItem::Kind kind, qint64 id, const QString &name)
{
    qint64 row = rowOfSavedItem(kind, id, name);
    if (row < 0 && !listedSearch_.isEmpty()) {
        const ListItemList &items = app().ListItems;
        if (std::any_of(items.begin(), items.end(),
                        [&](const ListItemPtr &item) { return isSavedItem(item.get(), kind, id, name); })) {
            clearSearch();
            row = rowOfSavedItem(kind, id, name);
        }
    }
    if (row >= 0)
        namesListbox->setListIndex(row);
}

void Window1::SelectPoint(const PointDescriptor &point)
{
    selectSavedItem(ListItem::Kind::Point, point.id, point.name);
}

void Window1::SelectProtocol(qint64 id, const QString &name)
{
    selectSavedItem(ListItem::Kind::Protocol, id, name);
}

// ---- row painting ----

bool Window1::namesListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    const ListItem *item = itemAtRow(row);
    const ItemListRules::RowTextStyle style =
        ItemListRules::rowTextStyle(item && item->IsBold, item && item->isCustom, row == selectedRow());
    g.setBold(style.bold);
    if (style.colour)
        g.setForeColor(*style.colour);
    g.drawString(ItemListRules::elidedRowText(namesListbox->Cell(row, column), QFontMetricsF(g.font()), g.width()), 0,
                 g.height() - 5);
    return true;
}

bool Window1::namesListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64 column)
{
    Q_UNUSED(column);
    const App &application = app();
    const ItemListRules::SectionRows sections{application.chartsRowIndex, application.protocolsRowIndex,
                                              application.pointsRowIndex};
    g.setForeColor(ItemListRules::rowBackground(row, !application.searchText.isEmpty(), sections));
    g.fillRect(0, 0, g.width(), g.height());
    return false;
}

// ---- selection change and arrow keys ----

void Window1::namesListbox_Change()
{
    if (fillingList_)
        return;
    // With no item selected the window shows none: nothing of the item before
    // stays on screen, and no button is left that would act on nothing.
    if (!selectedItem()) {
        showNoItem();
        return;
    }
    loadCurrListItem();
}

bool Window1::Event_KeyDown(const QString &key)
{
    if (const std::optional<qint64> row = ItemListRules::rowAfterKey(key, selectedRow(), namesListbox->ListCount()))
        namesListbox->setListIndex(*row);
    return false;
}

// ---- search field, clear icon, breadth slider ----

void Window1::SearchBox_GotFocus()
{
    if (SearchBox->text() != searchHint())
        return;
    setFieldTextColour(*SearchBox, QColor(0, 0, 0));
    SearchBox->setText(QString());
}

void Window1::SearchBox_LostFocus()
{
    if (!SearchBox->text().isEmpty())
        return;
    showSearchHint();
}

void Window1::showSearchHint()
{
    setFieldTextColour(*SearchBox, QColor(102, 102, 102));
    SearchBox->setText(searchHint());
}

void Window1::SearchBox_TextChange()
{
    const QString text = SearchBox->text();
    if (ItemListRules::isSearchable(text, searchHint()))
        FillNamesListBox(text);
    else if (!listedSearch_.isEmpty())
        FillNamesListBox(QString()); // the field holds no search any more: every item
}

void Window1::clearSearch()
{
    if (SearchBox->hasFocus())
        SearchBox->setText(QString());
    else
        showSearchHint();
    if (!listedSearch_.isEmpty())
        FillNamesListBox(QString());
}

void Window1::ClearSearchIcon_Open(myIconCanvas &button)
{
    button.icon = NamedPictures::_x_clear_search_light();
    button.overIcon = NamedPictures::_x_clear_search_dark();
    button.disabledIcon = NamedPictures::_x_clear_search_light();
    button.bgColor = bgColor_;
    button.bgImage = NamedPictures::_x_BkgFade();
    button.parentWindowInterface = this;
    button.showIcon(1);
    button.lockIcon = false;
}

bool Window1::ClearSearchIcon_MouseDown(qint64 x, qint64 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    SearchBox->setText(QString());
    FillNamesListBox(QString());
    namesListbox->setListIndex(0);
    return false;
}

void Window1::broadFocusedSlider_ValueChanged()
{
    const QString text = SearchBox->text();
    FillNamesListBox(ItemListRules::isSearchable(text, searchHint()) ? text : QString());
}

// Item list and search of the main window.
//
// STAND-INS: the shell needs a filled list to run; the item-list engineer
// replaces this file with the real filling, search, row painting and keys.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "content/ItemListLoading.h"
#include "content/ListItemSort.h"
#include "i18n/Strings.h"
#include "resources/NamedPictures.h"

#include <QLabel>

// Stand-in: lists every item with its index in the hidden column.
void Window1::FillNamesListBox(const QString &search)
{
    Q_UNUSED(search);
    App &application = app();
    application.searchText.clear();
    namesListbox->DeleteAllRows();
    for (size_t i = 0; i < application.ListItems.size(); ++i) {
        namesListbox->AddRow(application.ListItems[i]->Name);
        namesListbox->setCell(namesListbox->LastIndex(), 1, QString::number(i));
    }
    ListItemsCountText->setText(QString::number(namesListbox->ListCount() - 5) + QLatin1Char(' ') +
                                Strings::translate(QStringLiteral("ITEMS")));
}

void Window1::loadListDataFromDisk()
{
    ItemListLoading::loadAllSections();
    FillNamesListBox(QString());
}

void Window1::AddListItems(const QString &sectionTitle)
{
    ItemListLoading::AddListItems(sectionTitle);
}

ListItemList Window1::quickSortListItemsByName(const ListItemList &items, const QString &order)
{
    return ListItemSort::quickSortListItemsByName(items, order);
}

// Stand-in: the text unchanged.
QString Window1::MakeAccentsOKForDB(const QString &text)
{
    return text;
}

// Stand-in.
void Window1::SelectPoint(const PointDescriptor &point)
{
    Q_UNUSED(point);
}

// Stand-in.
void Window1::SelectProtocol(qint64 id, const QString &name)
{
    Q_UNUSED(id);
    Q_UNUSED(name);
}

// Stand-in: the list draws its own text.
bool Window1::namesListbox_CellTextPaint(Graphics &, qint64, qint64, qint64, qint64)
{
    return false;
}

// Stand-in: the list's own background.
bool Window1::namesListbox_CellBackgroundPaint(Graphics &, qint64, qint64)
{
    return false;
}

void Window1::namesListbox_Change()
{
    loadCurrListItem();
}

// Stand-ins.
void Window1::SearchBox_GotFocus() {}
void Window1::SearchBox_LostFocus() {}
void Window1::SearchBox_TextChange() {}
void Window1::broadFocusedSlider_ValueChanged() {}

// Stand-in: the clear icon's pictures, so that the window looks finished.
void Window1::ClearSearchIcon_Open(myIconCanvas &button)
{
    button.icon = NamedPictures::_x_clear_search_light();
    button.overIcon = NamedPictures::_x_clear_search_dark();
    button.bgColor = bgColor;
    button.bgImage = NamedPictures::_x_BkgFade();
    button.parentWindowInterface = this;
    button.showIcon(1);
    button.lockIcon = false;
}

// Stand-in.
bool Window1::ClearSearchIcon_MouseDown(qint64, qint64)
{
    return false;
}

// Stand-in: no key is handled here.
bool Window1::Event_KeyDown(const QString &key)
{
    Q_UNUSED(key);
    return false;
}

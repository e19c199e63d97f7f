// The item list, the search field and the item display agree: the item shown
// is the selected one, a search or breadth change keeps it selected while it
// is listed and otherwise leaves the window showing no item, and no toolbar
// button stays offered that would act on nothing.

#include "DisplayFixture.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "content/ItemListSearchRules.h"
#include "i18n/Strings.h"
#include "startup/MenuBars.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTextBrowser>

#include <functional>

namespace {

// Every button of the window that acts on the item shown.
const char *const ItemButtons[] = {"FlipButton",         "AntPostIcon",          "NotesIcon",
                                   "freqZoneIcon",       "freqZoneNextIcon",     "freqZonePrevIcon",
                                   "ViewQuorbitIcon",    "editThisItemIcon",     "AddNewItemIcon",
                                   "deleteThisItemIcon", "showLegendIconCanvas", "PrintButton"};

class ListDisplayAgreementTest : public DisplayFixture
{
protected:
    bool shown(const char *name) const { return !control(name)->isHidden(); }
    QAction *printItem() const { return MenuBars::findItem(*window->menuBar(), QStringLiteral("FilePrint")); }
    QLineEdit &field() const { return *find<QLineEdit>("SearchBox"); }
    QSlider &breadth() const { return *find<QSlider>("broadFocusedSlider"); }
    // The list is filled with what the field holds: its search, or every item.
    void expectFieldMatchesList() const
    {
        const QString text = field().text();
        const bool searching = text != Strings::translate("SEARCH_DOT_DOT_DOT") && text.size() >= 2;
        EXPECT_EQ(app().searchText, searching ? ItemListSearchRules::searchTextFor(text) : QString())
            << "field: " << text.toStdString();
        if (!searching) {
            EXPECT_EQ(itemList()->ListCount(), qint64(app().ListItems.size()));
        }
    }
    void expectNoItemShown() const
    {
        EXPECT_EQ(window->selectedItem(), nullptr);
        EXPECT_TRUE(app().currImage.isNull());
        EXPECT_TRUE(app().currImagePointDescriptors.empty());
        EXPECT_TRUE(page().isEmpty());
        EXPECT_TRUE(find<QTextBrowser>("webViewer")->toPlainText().trimmed().isEmpty());
        for (const char *name : ItemButtons)
            EXPECT_FALSE(shown(name)) << name << " is offered with no item shown";
        EXPECT_FALSE(printItem()->isEnabled());
    }
};

} // namespace

TEST_F(ListDisplayAgreementTest, ItemLeftOutOfTheListIsNoLongerShown)
{
    const struct
    {
        const char *name;
        ListItemPtr *item;
        std::function<void()> leaveOut;
    } cases[] = {
        {"a typed search", &smallProtocol, [&] { field().setText("big"); }},
        {"a narrower breadth", &bigProtocol,
         [&] {
             field().setText("ot"); // within a word of the name, not a word of its own
             ASSERT_EQ(window->selectedItem(), bigProtocol.get());
             breadth().setValue(0);
         }},
        {"the selection cleared", &alpha, [&] { select(-1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        field().setText(QString());
        breadth().setValue(1);
        press("freqZoneIcon"); // the overlay and its arrows on
        selectItem(*c.item);
        ASSERT_FALSE(app().currImage.isNull());
        ASSERT_TRUE(shown("NotesIcon"));
        ASSERT_TRUE(shown("PrintButton"));

        c.leaveOut();
        expectNoItemShown();
        expectFieldMatchesList();
        press("freqZoneIcon");
    }
}

TEST_F(ListDisplayAgreementTest, ItemStillListedStaysSelectedAndShown)
{
    selectItem(bigProtocol);
    const qint64 picture = app().currImage.image().cacheKey();
    const QString description = page();

    field().setText("big");
    EXPECT_LT(itemList()->ListCount(), qint64(app().ListItems.size()));
    EXPECT_EQ(window->selectedItem(), bigProtocol.get());
    EXPECT_EQ(window->selectedRow(), rowOf(bigProtocol));
    breadth().setValue(3);
    EXPECT_EQ(window->selectedItem(), bigProtocol.get());

    // Down to one character, the field holds no search: every item, the same one selected.
    field().setText("b");
    expectFieldMatchesList();
    EXPECT_EQ(window->selectedItem(), bigProtocol.get());
    EXPECT_EQ(app().currImage.image().cacheKey(), picture);
    EXPECT_EQ(page(), description);
    for (const char *name : {"NotesIcon", "ViewQuorbitIcon", "PrintButton"})
        EXPECT_TRUE(shown(name)) << name;
}

TEST_F(ListDisplayAgreementTest, HeaderRowsOfferNoPrinting)
{
    const struct
    {
        const char *name;
        std::function<qint64()> row;
        bool print;
    } cases[] = {
        {"information page", [&] { return rowOf(information); }, false},
        {"protocols header", [&] { return rowOf(bigProtocol) - 1; }, false},
        {"map", [&] { return rowOf(map); }, true},
        {"chart", [&] { return rowOf(bigChart); }, true},
        {"points header", [&] { return rowOf(alpha) - 1; }, false},
        {"custom point", [&] { return rowOf(mine); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.row());
        ASSERT_NE(window->selectedItem(), nullptr);
        EXPECT_EQ(shown("PrintButton"), c.print);
        EXPECT_EQ(printItem()->isEnabled(), c.print) << "the File menu's Print likewise";
    }
}

/*
 * Runs the window's item list against a library built on disk: the tests load it, search it, sort
 * it, select and paint its rows, and read the outcome from the list, the count label and app().
 * Column 0 of a row holds a name and column 1 the index of its item in app().ListItems, so a
 * searched row leads to its item through that index and not through its position. Text put in the
 * search field reaches app().searchText upper-cased, and the slider and the clear icon refill the
 * same list. SetUp has to build the library before loading it, and the change counter starts after
 * that load.
 */
#include "SearchLibrary.h"
#include "Window1Fixture.h"

#include "mainwindow/ItemListRules.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "content/ListItemSort.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

// The main window over the search library, its list loaded, every change of
// the list's selection counted.
class Window1ItemListTest : public Window1Fixture
{
protected:
    // Relies on the base constructor having made the application and the window. A failed
    // assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        // Swallows log output during the test. The former sink is stored before the first
        // assertion, so TearDown has it to put back even when the set-up stops early.
        previousSink = Log::setSink([](const QString &) {});
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(SearchLibrary::build(dir.path(), *application));
        window->loadListDataFromDisk();
        ListBox *list = itemList();
        // The window's own handler is kept and called after the count, so a selection still has
        // its normal effects while it is being counted.
        auto original = list->change;
        list->change = [this, original] {
            ++changes;
            original();
        };
    }
    void TearDown() override { Log::setSink(previousSink); }

    ListBox &list() const { return *itemList(); }
    // Names are trimmed because items can carry a leading indent, as "  Private Spot" does; tests
    // can then compare with the plain name.
    QStringList rowNames() const
    {
        QStringList names;
        for (qint64 row = 0; row < list().ListCount(); ++row)
            names << list().Cell(row, 0).trimmed();
        return names;
    }
    // Gives -1 when no row has the name, and the first row when two rows share it, as custom twins
    // of built-in items do.
    qint64 rowOf(const QString &name) const { return rowNames().indexOf(name); }
    QString hint() const { return Strings::translate("SEARCH_DOT_DOT_DOT"); }
    QColor fieldColour() const { return find<QLineEdit>("SearchBox")->palette().color(QPalette::Text); }
    // Headers are rows of the list too, but the count label leaves them out, so the expected
    // number has to be taken from the items without them.
    qint64 nonHeaderItems() const
    {
        qint64 count = 0;
        for (const ListItemPtr &item : app().ListItems)
            count += item->ItemType != ListItem::HeaderType;
        return count;
    }

    QTemporaryDir dir;
    // Counts calls of the handler, not distinct rows. A test that has already moved the selection
    // sets it back to 0 before the step it measures.
    int changes = 0;
    Log::Sink previousSink;
};

// Section headers in list order, as the English test translations spell them: the language prefix
// followed by the key.
const QStringList headers = {"En:INFORMATION", "En:INTERACTIVE", "En:CHARTS", "En:PROTOCOLS", "En:POINTS"};

} // namespace

// ---- filling ----

TEST_F(Window1ItemListTest, FillWithoutSearchListsEveryItemWithItsIndex)
{
    // Without a search the row number and the item index are the same, so column 1 can be checked
    // against the row. That is also why the three stored header rows can be used directly as row
    // numbers here.
    const auto &items = app().ListItems;
    ASSERT_EQ(list().ListCount(), qint64(items.size()));
    for (qint64 row = 0; row < list().ListCount(); ++row) {
        EXPECT_EQ(list().Cell(row, 1), QString::number(row));
        EXPECT_EQ(list().Cell(row, 0), items[size_t(row)]->Name);
        EXPECT_TRUE(items[size_t(row)]->IsVisible);
    }
    EXPECT_EQ(find<QLabel>("ListItemsCountText")->text(), QString::number(nonHeaderItems()) + " En:ITEMS");
    EXPECT_EQ(list().Cell(app().chartsRowIndex, 0), "En:CHARTS");
    EXPECT_EQ(list().Cell(app().protocolsRowIndex, 0), "En:PROTOCOLS");
    EXPECT_EQ(list().Cell(app().pointsRowIndex, 0), "En:POINTS");
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(Window1ItemListTest, SearchThatFindsNothingListsTheFiveHeaders)
{
    const qint64 charts = app().chartsRowIndex, protocols = app().protocolsRowIndex, points = app().pointsRowIndex;
    // No item matches, yet the headers are listed whatever the search is. The list therefore has
    // five rows while the label, which leaves out headers, says 0.
    window->FillNamesListBox("zzzz");
    EXPECT_EQ(rowNames(), headers);
    EXPECT_EQ(find<QLabel>("ListItemsCountText")->text(), "0 En:ITEMS");
    EXPECT_EQ(app().searchText, "ZZZZ");
    // The header rows of the last fill without a search stay.
    EXPECT_EQ(app().chartsRowIndex, charts);
    EXPECT_EQ(app().protocolsRowIndex, protocols);
    EXPECT_EQ(app().pointsRowIndex, points);
}

TEST_F(Window1ItemListTest, SearchRowsCarryTheirItemsIndexNotTheRowNumber)
{
    // Insomnia does not have "shen" in its name and is found only with the slider at 3; at 1 and 2
    // the same search leaves it out.
    find<QSlider>("broadFocusedSlider")->setValue(3);
    window->FillNamesListBox("shen");
    EXPECT_EQ(rowNames(), QStringList({"En:INFORMATION", "En:INTERACTIVE", "En:CHARTS", "En:PROTOCOLS", "Insomnia",
                                       "En:POINTS", "Shen Men"}));
    EXPECT_EQ(find<QLabel>("ListItemsCountText")->text(), "2 En:ITEMS");
    // Each row is resolved to its item through column 1, and the item's untrimmed name must equal
    // the cell beside it.
    for (qint64 row = 0; row < list().ListCount(); ++row) {
        const ListItem *item = window->itemAtRow(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, list().Cell(row, 0));
    }
    // Shen Men is at row 6 here, after five headers and Insomnia. Its item stands elsewhere in
    // app().ListItems because unlisted items come before it, so taking the row number as the index
    // would select the wrong item.
    const qint64 shenRow = rowOf("Shen Men");
    EXPECT_NE(list().Cell(shenRow, 1), QString::number(shenRow));
    list().setListIndex(shenRow);
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_EQ(window->selectedItem()->ID, 100);
    EXPECT_EQ(window->selectedItem()->kind(), ListItem::Kind::Point);
}

TEST_F(Window1ItemListTest, SearchTextIsStoredUpperCasedAndUntrimmed)
{
    // Upper-casing must leave ß alone. Turning it into SS would store FUSS, four characters
    // instead of three, while the expected text is FUß and still finds "Fuß Punkt".
    window->FillNamesListBox("fuß");
    EXPECT_EQ(app().searchText, QStringLiteral("FUß"));
    EXPECT_EQ(rowNames(), QStringList(headers) << QStringLiteral("Fuß Punkt"));
    // Two blanks count as a search text of their own and are stored as they are; trimming would
    // make them look like no search.
    window->FillNamesListBox("  ");
    EXPECT_EQ(app().searchText, "  ");
    window->FillNamesListBox("über");
    EXPECT_EQ(app().searchText, QStringLiteral("ÜBER"));
}

TEST_F(Window1ItemListTest, TheSameSearchTwiceGivesTheSameRows)
{
    window->FillNamesListBox("onyx");
    const QStringList first = rowNames();
    const QString label = find<QLabel>("ListItemsCountText")->text();
    // A second fill has to replace the rows and recompute the count, not add to either.
    window->FillNamesListBox("onyx");
    EXPECT_EQ(rowNames(), first);
    EXPECT_EQ(find<QLabel>("ListItemsCountText")->text(), label);
    // Five headers and two finds. Without this check the comparison would also hold if both
    // searches had found nothing.
    EXPECT_EQ(first.size(), 7);
}

TEST_F(Window1ItemListTest, ReloadKeepsTheSearchInTheFieldAndInTheList)
{
    window->loadListDataFromDisk();
    EXPECT_EQ(list().ListCount(), qint64(app().ListItems.size())) << "no search: every item";

    // Setting the field's text starts the search just as typing does, so the field,
    // app().searchText and the rows agree before the reload.
    find<QLineEdit>("SearchBox")->setText("shen");
    ASSERT_EQ(app().searchText, "SHEN");
    const QStringList found = rowNames();
    list().setListIndex(rowOf("Shen Men"));
    ASSERT_NE(window->selectedItem(), nullptr);
    // As after a delete or a save: the rows name new items, nothing is selected.
    window->loadListDataFromDisk();
    EXPECT_EQ(find<QLineEdit>("SearchBox")->text(), "shen");
    EXPECT_EQ(app().searchText, "SHEN");
    EXPECT_EQ(rowNames(), found);
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(window->selectedItem(), nullptr);
}

TEST_F(Window1ItemListTest, ReloadBuildsTheFiveSectionsEachInNameOrder)
{
    const auto &items = app().ListItems;
    QStringList headerNames;
    QString section, previousKey;
    // Order is required within a section, not across sections. A header clears previousKey, so the
    // first item after it is compared with an empty key and passes whatever the section before
    // ended with.
    for (const ListItemPtr &item : items) {
        if (item->ItemType == ListItem::HeaderType) {
            headerNames << item->Name;
            section = item->Name;
            previousKey.clear();
            continue;
        }
        const QString key = ListItemSort::sortKey(item->Name);
        // Zero is accepted as well, because two items may have equal sort keys.
        EXPECT_LE(ListItemSort::compareKeys(previousKey, key), 0) << item->Name.toStdString();
        previousKey = key;
    }
    EXPECT_EQ(headerNames, headers);
}

TEST_F(Window1ItemListTest, NameSortIsStableWithOEAndDescIsItsExactReverse)
{
    // The two leading blanks imitate the indent of real item names, which the sort has to cope
    // with.
    auto item = [](const QString &name) {
        auto made = std::make_shared<ListItem>();
        made->Name = "  " + name;
        return made;
    };
    const ListItemList input = {item("Oreille"), item(QStringLiteral("Œil")), item("Nez"), item("OEil"),
                                item(QStringLiteral("Œsophage"))};
    const ListItemList before = input;
    const ListItemList asc = window->quickSortListItemsByName(input, "asc");
    const ListItemList desc = window->quickSortListItemsByName(input, "desc");
    ASSERT_EQ(asc.size(), input.size());
    // Œ sorts as OE, so the keys run NEZ, OEIL, OEIL, OESOPHAGE, OREILLE. Œil (input 1) and OEil
    // (input 3) tie and keep their input order, which gives 2, 1, 3, 4, 0.
    const ListItemList expected = {input[2], input[1], input[3], input[4], input[0]};
    EXPECT_EQ(asc, expected);
    // Descending is the ascending list read backwards, so the tied pair is swapped as well: OEil
    // comes before Œil. A separate stable descending sort would keep Œil first and fail here.
    EXPECT_EQ(desc, ListItemList(expected.rbegin(), expected.rend()));
    // The sort returns a new list and must leave the one it was given in its old order.
    EXPECT_EQ(input, before);
}

// ---- selecting a saved item ----

TEST_F(Window1ItemListTest, SelectingASavedItemFindsOnlyTheUsersOwnItemOfThatKind)
{
    // Custom twins of built-in items: same id, same name.
    ASSERT_TRUE(app().customDataDB.execute("INSERT INTO PointInfoCustom (id, name, description, is_posterior) "
                                           "VALUES (100, 'Shen Men', '', '0')"));
    ASSERT_TRUE(app().customDataDB.execute("INSERT INTO ProtocolInfoCustom (id, name, ant_background_id) "
                                           "VALUES (10, 'Insomnia', 1)"));
    // The inserted records become list items only through a load, so the twins are not in the list
    // before this line.
    window->loadListDataFromDisk();

    PointDescriptor point;
    point.id = 100;
    // The blanks around the name are deliberate: the comparison has to ignore them on the record's
    // side and the indent on the item's side.
    point.name = "  Shen Men ";
    window->SelectPoint(point);
    ASSERT_NE(window->selectedItem(), nullptr);
    // Id, name and kind are the same for both twins, so this flag is what shows that the user's
    // item was taken and not the built-in one.
    EXPECT_TRUE(window->selectedItem()->isCustom);
    EXPECT_EQ(window->selectedItem()->kind(), ListItem::Kind::Point);
    EXPECT_EQ(window->selectedItem()->ID, 100);

    // A point is selected at this moment, so finding the protocol also shows that the kind takes
    // part in the search.
    window->SelectProtocol(10, "Insomnia");
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_TRUE(window->selectedItem()->isCustom);
    EXPECT_EQ(window->selectedItem()->kind(), ListItem::Kind::Protocol);

    // A point id with a protocol's name, or a name with another id: nothing changes.
    const qint64 selected = list().ListIndex();
    changes = 0;
    // Id 20 belongs to the point "Private Spot", so here the id matches a point and the name does
    // not. Id and name both have to fit the same item.
    point.id = 20;
    point.name = "My Mix";
    window->SelectPoint(point);
    window->SelectProtocol(12, "Other Mix");
    window->SelectProtocol(99, "My Mix");
    EXPECT_EQ(list().ListIndex(), selected);
    EXPECT_EQ(changes, 0);

    // The same id 20 with its right name is found at once, and moving the selection there fires
    // the handler exactly one time.
    point.name = "Private Spot";
    window->SelectPoint(point);
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_EQ(window->selectedItem()->Name, "  Private Spot");
    EXPECT_EQ(changes, 1);
}

TEST_F(Window1ItemListTest, SavedItemIsSelectedUnderTheSearchOrTheSearchGivesWay)
{
    QLineEdit *field = find<QLineEdit>("SearchBox");
    PointDescriptor spot;
    spot.id = 20;
    spot.name = "Private Spot";

    // Found by the search: selected in the searched list.
    field->setText("onyx");
    // Follows the order used after a save: the list is loaded anew under the search still in the
    // field, and then the saved record is selected.
    window->loadListDataFromDisk();
    window->SelectPoint(spot);
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_EQ(window->selectedItem()->Name, "  Private Spot");
    EXPECT_EQ(field->text(), "onyx");
    EXPECT_EQ(app().searchText, "ONYX");

    // Left out by it: the field and the list show every item, and the saved one is selected.
    field->setText("shen");
    window->loadListDataFromDisk();
    // "shen" does not find Private Spot, so the window has to drop the search before the item has
    // a row to select. The field then shows the hint, which is not searched itself.
    window->SelectPoint(spot);
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_EQ(window->selectedItem()->Name, "  Private Spot");
    EXPECT_EQ(field->text(), hint());
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListCount(), qint64(app().ListItems.size()));

    // A record stored nowhere leaves the search as it is.
    field->setText("shen");
    spot.name = "Nowhere";
    // The window may give up a search only for an item that exists. Dropping it first and looking
    // afterwards would lose the user's search for nothing.
    window->SelectPoint(spot);
    window->SelectProtocol(12, "Nowhere");
    EXPECT_EQ(field->text(), "shen");
    EXPECT_EQ(app().searchText, "SHEN");
}

TEST_F(Window1ItemListTest, RowsWithoutAValidIndexAreSkipped)
{
    // Even rows get an index below the range and odd rows one past its end, so both bounds are
    // tried. Selecting and painting must pass over such rows without reading an item.
    for (qint64 row = 0; row < list().ListCount(); ++row)
        list().setCell(row, 1, row % 2 ? "9999" : "-3");
    PointDescriptor point;
    point.id = 20;
    point.name = "Private Spot";
    window->SelectPoint(point);
    EXPECT_EQ(list().ListIndex(), -1);

    Picture picture(200, 20);
    Graphics g(picture);
    // True means the handler took over drawing the text, even with no item behind the row; the row
    // then counts as plain, not as a header.
    EXPECT_TRUE(list().cellTextPaint(g, 1, 0, 2, 15));
    EXPECT_FALSE(g.bold());
    EXPECT_FALSE(list().cellBackgroundPaint(g, 1, 0));
    // A row number as high as 5000 has to be taken without failing too.
    EXPECT_TRUE(list().cellTextPaint(g, 5000, 0, 2, 15));
}

// ---- row painting ----

TEST_F(Window1ItemListTest, RowTextIsBoldForHeadersAndBlueForTheUsersItems)
{
    const qint64 header = app().pointsRowIndex;
    const qint64 custom = rowOf("My Twelve");
    const qint64 builtIn = rowOf("Library Twelve");
    ASSERT_GE(custom, 0);
    ASSERT_GE(builtIn, 0);

    Picture picture(250, 20);
    Graphics g(picture);
    g.setTextFont("Liberation Sans");
    g.setTextSize(14);
    // Clears the picture and restores the defaults before each cell, so no ink, colour or boldness
    // is left over from the cell before.
    auto cell = [&](qint64 row) {
        picture.fill(Qt::transparent);
        g.setForeColor(Qt::black); // what the list supplies for each cell
        g.setBold(false);
        return list().cellTextPaint(g, row, 0, 2, 15);
    };

    EXPECT_TRUE(cell(header));
    EXPECT_TRUE(g.bold());
    EXPECT_EQ(g.foreColor(), QColor(Qt::black));

    // A custom item right after a header: not bold, blue.
    g.setBold(true);
    g.setForeColor(Qt::black);
    // Called directly and not through the helper, which would reset the boldness itself. Bold is
    // on beforehand, so the handler has to switch it off.
    EXPECT_TRUE(list().cellTextPaint(g, custom, 0, 2, 15));
    EXPECT_FALSE(g.bold());
    EXPECT_EQ(g.foreColor(), QColor(20, 20, 200));
    // The picture was not cleared, so the header's black ink is still in it, but black fails the
    // blue limit. The text colour (20, 20, 200) passes with blue above 150 and red below 100; the
    // alpha limit leaves out faint edge pixels.
    bool blueInk = false;
    const QImage &image = picture.image();
    for (int y = 0; y < image.height() && !blueInk; ++y)
        for (int x = 0; x < image.width() && !blueInk; ++x) {
            const QColor c = image.pixelColor(x, y);
            blueInk = c.alpha() > 128 && c.blue() > 150 && c.red() < 100;
        }
    EXPECT_TRUE(blueInk);

    EXPECT_TRUE(cell(builtIn));
    EXPECT_FALSE(g.bold());
    EXPECT_EQ(g.foreColor(), QColor(Qt::black));
}

TEST_F(Window1ItemListTest, SelectedCustomRowIsDrawnInTheHighlightedTextColour)
{
    const qint64 custom = rowOf("My Twelve");
    ASSERT_GE(custom, 0);
    window->show();
    list().setListIndex(custom);
    // The row must lie inside the viewport before its rectangle is taken, or the grab would have
    // nothing of it to show.
    list().scrollToItem(list().item(int(custom), 0));
    const QRect rowRect = list().visualRect(list().model()->index(int(custom), 0));
    ASSERT_FALSE(rowRect.isEmpty());
    const QImage shot = list().viewport()->grab(rowRect).toImage();

    const QColor highlight = list().palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = list().palette().color(QPalette::Active, QPalette::HighlightedText);
    // Were the two colours equal, text could not be told from its background and the pixel counts
    // below would mean nothing.
    ASSERT_NE(highlight, highlightedText);
    // The ink is whatever differs from the highlight; it must be the
    // highlighted-text colour, not the custom rows' blue.
    int ink = 0, blue = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == highlight)
                continue;
            ++ink;
            if (c == ItemListRules::CustomItemText)
                ++blue;
        }
    }
    // An undrawn name would have no blue pixels either, so a minimum of ink is needed before the
    // check for blue says anything.
    EXPECT_GT(ink, 20) << "the row's name is drawn";
    EXPECT_EQ(blue, 0) << "no blue text on the highlight";
    bool textColourFound = false;
    // Smoothed edges mix the two colours, so one pixel of exactly the text colour is enough.
    for (int y = 0; y < shot.height() && !textColourFound; ++y)
        for (int x = 0; x < shot.width() && !textColourFound; ++x)
            textColourFound = shot.pixelColor(x, y) == highlightedText;
    EXPECT_TRUE(textColourFound);

    // Left again, the row is blue once more.
    list().setListIndex(rowOf("Library Twelve"));
    // The same rectangle is grabbed again, which counts on the custom row still being at that
    // place in the view.
    const QImage unselected = list().viewport()->grab(rowRect).toImage();
    bool blueAgain = false;
    for (int y = 0; y < unselected.height() && !blueAgain; ++y)
        for (int x = 0; x < unselected.width() && !blueAgain; ++x)
            blueAgain = unselected.pixelColor(x, y) == ItemListRules::CustomItemText;
    EXPECT_TRUE(blueAgain);
}

TEST_F(Window1ItemListTest, RowBackgroundsFollowTheSearchState)
{
    Picture picture(100, 20);
    Graphics g(picture);
    // Reads the middle of the 100 x 20 picture after the handler has painted it. The handler
    // returns false although it has filled the cell.
    auto background = [&](qint64 row) {
        EXPECT_FALSE(list().cellBackgroundPaint(g, row, 0));
        return picture.image().pixelColor(50, 10);
    };
    EXPECT_EQ(background(0), ItemListRules::FirstRowTint);
    // Expected colours come from the same rules the window uses, so this checks that the window
    // passes the right section rows and search state. The loop runs three rows past the last item
    // to cover the empty area below.
    const ItemListRules::SectionRows sections{app().chartsRowIndex, app().protocolsRowIndex, app().pointsRowIndex};
    for (qint64 row = 1; row < list().ListCount() + 3; ++row)
        EXPECT_EQ(background(row), ItemListRules::rowBackground(row, false, sections)) << row;
    window->FillNamesListBox("twelve");
    // Under a search row 0 loses its own tint and the section rows no longer matter: 0 and 6 are
    // striped and 1 is white.
    EXPECT_EQ(background(0), ItemListRules::SearchStripe);
    EXPECT_EQ(background(1), ItemListRules::White);
    EXPECT_EQ(background(6), ItemListRules::SearchStripe);
}

// ---- selection change and arrow keys ----

TEST_F(Window1ItemListTest, ArrowKeysMoveOneRowAndStopAtBothEnds)
{
    const qint64 last = list().ListCount() - 1;

    // The window's key handling leaves the arrow keys to the window as well.
    EXPECT_FALSE(keyDown(Qt::Key_Up)); // nothing selected: nothing happens
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(keyDown(Qt::Key_Down)); // nothing selected: the first row
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(changes, 1);
    // Up on the first row neither moves nor reports a change; setting the same row again must not
    // run the handler.
    EXPECT_FALSE(keyDown(Qt::Key_Up));
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(changes, 1);

    // Through the window's key event, onto a header row.
    list().setListIndex(app().chartsRowIndex - 1);
    changes = 0;
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(list().ListIndex(), app().chartsRowIndex);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_EQ(list().ListIndex(), app().chartsRowIndex - 1);
    // Left and Right must not move the selection. The count of 2 below comes from the one Down and
    // the one Up before them.
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(list().ListIndex(), app().chartsRowIndex - 1);
    EXPECT_EQ(changes, 2);

    list().setListIndex(last);
    changes = 0;
    EXPECT_FALSE(keyDown(Qt::Key_Down));
    EXPECT_EQ(list().ListIndex(), last);
    EXPECT_EQ(changes, 0);

    // Headers are items as well, so clearing the items leaves no rows at all. Down then has no
    // first row to go to, and the index has to stay at -1.
    app().ListItems.clear();
    window->FillNamesListBox(QString());
    changes = 0;
    keyDown(Qt::Key_Down);
    keyDown(Qt::Key_Up);
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(changes, 0);
}

// ---- search field, clear icon, breadth slider ----

TEST_F(Window1ItemListTest, SearchFieldShowsItsHintAndSearchesFromTheSecondCharacter)
{
    QLineEdit *field = find<QLineEdit>("SearchBox");
    field->setText(hint());
    EXPECT_TRUE(app().searchText.isEmpty());
    const qint64 all = list().ListCount();

    window->show();
    // A field takes the focus only in an active window, and the focus events arrive while events
    // are processed; both steps are needed before hasFocus can hold.
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    // Taking the focus removes the hint and turns the text black, so typing does not add to the
    // hint.
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(fieldColour(), QColor(0, 0, 0));

    // A single character is below the minimum of two, so the full list stays.
    QTest::keyClicks(field, "s");
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListCount(), all);
    QTest::keyClicks(field, "h");
    EXPECT_EQ(app().searchText, "SH");
    QTest::keyClicks(field, "en");
    EXPECT_EQ(app().searchText, "SHEN");
    const QStringList shen = rowNames();
    EXPECT_TRUE(shen.contains("Shen Men"));

    // Down to one character the field holds no search: every item again.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "s");
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListCount(), all);

    // A letter and a blank are searched, blank included.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "e ");
    EXPECT_EQ(app().searchText, "E ");

    // One accented letter is one character.
    field->clear();
    // In UTF-8 this letter takes two bytes, so a length counted in bytes would start a search
    // here.
    field->insert(QStringLiteral("ü"));
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListCount(), all);

    // Clearing keeps the focus and the colour; the hint comes back on losing the focus.
    QTest::mouseClick(iconButton("ClearSearchIcon"), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(fieldColour(), QColor(0, 0, 0));
    // Moving the focus away from the empty field brings the hint back in grey. This changes the
    // field's text, and the checks below show that the change starts no search.
    itemList()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), hint());
    EXPECT_EQ(fieldColour(), QColor(102, 102, 102));
    EXPECT_TRUE(app().searchText.isEmpty());
    EXPECT_EQ(list().ListCount(), all);
}

TEST_F(Window1ItemListTest, TextEqualToTheHintIsNeverSearched)
{
    QLineEdit *field = find<QLineEdit>("SearchBox");
    field->setText("shen");
    ASSERT_EQ(app().searchText, "SHEN");
    field->setText(hint());
    EXPECT_TRUE(app().searchText.isEmpty()) << "the hint lists every item";
    // The events are sent straight to the field, so its focus handling runs although the window is
    // not shown. The text equals the hint and is cleared.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(field, &focusIn);
    EXPECT_TRUE(field->text().isEmpty());
    // Losing the focus while typed text stands keeps it.
    field->setText("sh");
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(field, &focusOut);
    EXPECT_EQ(field->text(), "sh");
}

TEST_F(Window1ItemListTest, ClearIconListsEverythingAndSelectsTheFirstRow)
{
    EXPECT_FALSE(iconButton("ClearSearchIcon")->icon.isNull());
    EXPECT_FALSE(iconButton("ClearSearchIcon")->overIcon.isNull());
    EXPECT_FALSE(iconButton("ClearSearchIcon")->disabledIcon.isNull());
    // Without this policy a click on the icon would take the focus from the field, and the hint
    // would return at once.
    EXPECT_EQ(iconButton("ClearSearchIcon")->focusPolicy(), Qt::NoFocus);

    find<QLineEdit>("SearchBox")->setText("onyx");
    ASSERT_LT(list().ListCount(), qint64(app().ListItems.size()));
    changes = 0;
    QTest::mouseClick(iconButton("ClearSearchIcon"), Qt::LeftButton);
    EXPECT_TRUE(find<QLineEdit>("SearchBox")->text().isEmpty());
    EXPECT_EQ(list().ListCount(), qint64(app().ListItems.size()));
    EXPECT_EQ(list().ListIndex(), 0);
    // Just a lower bound, since refilling the list may report changes besides the selection of the
    // first row.
    EXPECT_GE(changes, 1);

    // Also when every item was listed already.
    list().setListIndex(4);
    QTest::mouseClick(iconButton("ClearSearchIcon"), Qt::LeftButton);
    EXPECT_EQ(list().ListIndex(), 0);
}

TEST_F(Window1ItemListTest, BreadthSliderRepeatsTheSearchOrListsEverything)
{
    QSlider *slider = find<QSlider>("broadFocusedSlider");
    ASSERT_EQ(slider->value(), 1);
    find<QLineEdit>("SearchBox")->setText("shen");
    EXPECT_FALSE(rowNames().contains("Insomnia"));
    slider->setValue(3);
    EXPECT_TRUE(rowNames().contains("Insomnia"));
    EXPECT_EQ(app().searchText, "SHEN");
    slider->setValue(2);
    EXPECT_FALSE(rowNames().contains("Insomnia"));

    // Three texts that are no search: empty, one character and the hint.
    for (const QString &text : {QString(), QString("s"), hint()}) {
        find<QLineEdit>("SearchBox")->setText(text);
        // Searches past the field, leaving the list at five headers while the field holds no
        // search. The slider must go by the field and list every item.
        window->FillNamesListBox("zzzz");
        // A slider reports only a real change of value, so each round needs a new one: from 2 it
        // goes to 0, then 1, then 0.
        slider->setValue(slider->value() == 0 ? 1 : 0);
        EXPECT_EQ(list().ListCount(), qint64(app().ListItems.size())) << text.toStdString();
        EXPECT_TRUE(app().searchText.isEmpty());
    }
}

// The add, edit and delete commands driven through a real main window on the
// sample content, the editor shown modally as in the program. Each case runs
// in a process of its own: the editors exist once per process.

#include "RecordedDialogs.h"
#include "RowInView.h"
#include "TestFolders.h"

#include "editors/CustomPointStore.h"
#include "editors/CustomProtocolStore.h"
#include "editors/EarCanvasRules.h"
#include "editors/EarPreview.h"
#include "editors/EditorCommands.h"
#include "editors/ModifyPointWindow.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers three-button dialogs with a chosen button and records their texts.
class ScriptedDialogs : public DialogHandler
{
public:
    // The list of shown dialogs is shared with the test, because the handler is handed over and
    // may be replaced while its records are still wanted.
    explicit ScriptedDialogs(std::shared_ptr<std::vector<MessageDialogSpec>> shown, DialogButton answer)
        : shown_(std::move(shown)), answer_(answer)
    {}
    void msgBox(const QString &text) override
    {
        // A plain message has no buttons to answer, so it is recorded as a spec with nothing but
        // its text. One list thus keeps both kinds in the order shown.
        MessageDialogSpec box;
        box.message = text;
        shown_->push_back(box);
    }
    DialogButton showModal(const MessageDialogSpec &spec) override
    {
        shown_->push_back(spec);
        // Returns at once without opening a window, so a command that asks runs straight through.
        return answer_;
    }

private:
    std::shared_ptr<std::vector<MessageDialogSpec>> shown_;
    DialogButton answer_;
};

QString translated(const char *key)
{
    // Expected texts go through the same string table as the program's, so a reworded translation
    // does not break a test that is about something else.
    return Strings::translate(QString::fromLatin1(key));
}

// Runs `act` once `ready` holds, from the event loop (a modal window may be
// running by then); gives up after a generous ceiling.
void whenReady(std::function<bool()> ready, std::function<void()> act)
{
    // Has to be called before the command that blocks: the timer fires inside the event loop which
    // the menu, editor or message box runs. That command returns before the caller's variables go
    // out of scope, which is what allows callbacks to capture them by reference.
    auto *poll = new QTimer;
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, started, ready = std::move(ready), act = std::move(act)] {
        // Each failed look counts one tick of 10 ms, so waiting ends after about 20 seconds. The
        // action then runs although the condition does not hold, and therefore has to cope with a
        // missing window.
        if (!ready() && ++*started < 2000)
            return;
        // Stopped before acting, because the action may run an event loop of its own in which the
        // timer would fire again. It is deleted later and not here, since this lambda belongs to
        // its connection and is still running.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(10);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class EditorCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked before anything is created, so a machine without the sample content skips the
        // test instead of failing it.
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        previousSink = Log::setSink([](const QString &) {});
        // The folders come first and the App before the window, and TearDown lets them go in the
        // reverse order. The window reads the App's lists and databases for as long as it exists.
        folders = std::make_unique<TestFolders>();
        application = std::make_unique<App>();
        Strings::loadLangFilesFromDisk();
        // Installed before the databases are opened, so that a dialog from here on is recorded and
        // does not wait for a user.
        answer(DialogButton::Cancel);
        ASSERT_TRUE(Databases::openForLanguage(app(), QStringLiteral("English")).opened());
        app().fontToUse = QStringLiteral("Liberation Sans Narrow");
        window = std::make_unique<Window1>();
        window->loadListDataFromDisk();
        window->show();
        // The tests click at positions inside widgets and convert points to screen coordinates,
        // which needs a window that is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        previousDialogs.reset();
        application.reset();
        folders.reset();
        Log::setSink(previousSink);
    }

    void answer(DialogButton button)
    {
        // setHandler hands back the handler it replaces. Only the first one is kept, as that is
        // the one from before the test; later ones are scripted handlers and end here. Their
        // records survive in the shared list, so a test may change its answer halfway.
        std::unique_ptr<DialogHandler> before = Dialogs::setHandler(std::make_unique<ScriptedDialogs>(shown, button));
        if (!previousDialogs)
            previousDialogs = std::move(before);
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageDialogSpec &spec : *shown)
            texts << spec.message;
        return texts;
    }

    ListBox *namesList() const { return window->content()->findChild<ListBox *>(QStringLiteral("namesListbox")); }
    QString description() const
    {
        return window->content()->findChild<QTextBrowser *>(QStringLiteral("webViewer"))->toPlainText();
    }

    // The first row of an item of that kind and origin.
    qint64 rowOf(ListItem::Kind kind, bool custom, const QString &name = {}) const
    {
        // A row may have no item, so the pointer is tested first. Names are compared trimmed
        // because the listed ones are indented, and an empty name accepts the first item of the
        // kind and origin. The result is -1 when none fits, which several tests use as proof that
        // an item is gone.
        for (qint64 row = 0; row < namesList()->ListCount(); ++row) {
            const ListItem *item = window->itemAtRow(row);
            if (item && item->kind() == kind && item->isCustom == custom &&
                (name.isEmpty() || item->Name.trimmed() == name))
                return row;
        }
        return -1;
    }

    // Saves an own point of that name and an own protocol "My Protocol" that
    // holds the first library point.
    void saveOwnPointAndProtocol(const QString &pointName, CustomPointDescriptor &point,
                                 CustomProtocolDescriptor &protocol) const
    {
        // A fatal assertion in here ends this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with items that were never stored.
        point.name = pointName;
        point.pointType = 1;
        point.IsPosterior = QStringLiteral("0");
        ASSERT_TRUE(CustomPointStore::save(app().customDataDB, point));
        protocol.Name = QStringLiteral("My Protocol");
        const ListItem *libraryPoint = window->itemAtRow(rowOf(ListItem::Kind::Point, false));
        ASSERT_TRUE(libraryPoint);
        // The protocol gets a copy of the list item, so it does not share an object with the main
        // list, which is loaded anew later.
        protocol.Points = {std::make_shared<ListItem>(*libraryPoint)};
        ASSERT_TRUE(CustomProtocolStore::save(app().customDataDB, protocol));
    }

    // The user's "custom.db" opened anew, as the next run of the program would.
    Database reopenedCustomData() const
    {
        // A second connection reads what has reached the file, not what the App's own connection
        // may still hold in an open transaction. A failed connect is reported with EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        Database db(Folders::userFolder() + QStringLiteral("/custom.db"), Settings::current().databasePassword());
        EXPECT_TRUE(db.connect()) << db.errorMessage().toStdString();
        return db;
    }

    static ModifyPointWindow &pointEditor() { return EditorCommands::modifyPointWindow(); }
    static QWidget *editorControl(const char *name)
    {
        return pointEditor().findChild<QWidget *>(QString::fromLatin1(name));
    }
    static void pressEditorButton(const char *name)
    {
        // Sends a real press and release to the control, so its mouse handling is tested along
        // with the command behind it. The position counts from the control's own corner.
        QTest::mouseClick(editorControl(name), Qt::LeftButton, {}, QPoint(40, 20));
    }

    Log::Sink previousSink;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    std::shared_ptr<std::vector<MessageDialogSpec>> shown = std::make_shared<std::vector<MessageDialogSpec>>();
    std::unique_ptr<DialogHandler> previousDialogs;
    std::unique_ptr<Window1> window;
};

TEST_F(EditorCommandsTest, AddedPoint)
{
    // Choose "Add New Point" in the pop-up menu.
    whenReady([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
              [] {
                  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                  ASSERT_TRUE(menu);
                  // The two entries are told apart by position here, 0 for a point and 1 for a
                  // protocol. A failed ASSERT ends only this callback, not the test.
                  ASSERT_EQ(menu->actions().size(), 2);
                  EXPECT_EQ(menu->actions().at(1)->text(), translated("ADD_NEW_PROTOCOL"));
                  QAction *point = menu->actions().at(0);
                  EXPECT_EQ(point->text(), translated("ADD_NEW_POINT"));
                  // Clicked where the entry is drawn, not triggered through the action, so the
                  // menu closes and reports its choice as it does for a user.
                  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(point).center());
              });
    // Filled in while the editor is open and compared after it has closed. It stays empty if the
    // position lies beside the picture, which the test checks before using it.
    std::optional<EarCanvasRules::Pixel> clicked;
    CustomPointDescriptor placed;
    QStringList refusals;
    // Started together with the wait for the menu, because addNewItem does not return between the
    // two. This one keeps polling until the menu's choice has opened the editor.
    whenReady([] { return pointEditor().isVisible(); },
              [&] {
                  auto *canvas = static_cast<EventCanvas *>(editorControl("Canvas1"));
                  // Where on the picture the editor's canvas shows the pixel under the click.
                  clicked = pointEditor().preview().TranslateClickToImageCoords(180, 260);
                  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(180, 260));
                  placed = pointEditor().currCustomPoint();
                  auto *name = static_cast<QLineEdit *>(editorControl("PointNameInputField"));
                  // The third entry is row 2, which is stored as type code 3; the database check
                  // below expects that.
                  static_cast<QComboBox *>(editorControl("PointTypePopupMenu"))->setCurrentIndex(2);
                  // Refused: a blank name, then a library point's name.
                  name->setText(QStringLiteral("   "));
                  pressEditorButton("SaveIcon");
                  name->setText(app().ListItems.back()->Name.trimmed());
                  pressEditorButton("SaveIcon");
                  // Copied before the valid save, so the list holds just the two refusals. The
                  // editor must still be open after them, or the third attempt would have nothing
                  // to act on.
                  refusals = messages();
                  EXPECT_TRUE(pointEditor().isVisible());
                  // Outer spaces should be trimmed. The apostrophes would end a string early if
                  // the name were pasted into the SQL text.
                  name->setText(QStringLiteral("  Test 'Pt'  "));
                  pressEditorButton("SaveIcon");
              });
    // Blocks through the menu and the whole editing; the checks after it see the finished state.
    // The position is where the menu opens, in screen coordinates.
    EditorCommands::addNewItem(*window, window->mapToGlobal(QPoint(520, 20)));

    EXPECT_EQ(refusals,
              (QStringList{translated("YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME"),
                           translated("SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT")}));
    EXPECT_FALSE(pointEditor().isVisible());
    // A width above 0 marks a point that has been placed; one not placed yet has no size.
    EXPECT_GT(placed.width, 0) << "the click placed the point";
    ASSERT_TRUE(clicked) << "the click lies on the picture";
    const ListItem *selected = window->selectedItem();
    ASSERT_TRUE(selected) << "the main list selects the new point";
    EXPECT_TRUE(selected->isCustom);
    EXPECT_EQ(selected->kind(), ListItem::Kind::Point);
    EXPECT_EQ(selected->Name.trimmed(), QStringLiteral("Test 'Pt'"));
    EXPECT_FALSE(app().currImage.isNull()) << "and shows it";

    Database db = reopenedCustomData();
    std::optional<RecordSet> rows =
        db.select("SELECT id, name, point_type, is_posterior, x_coord, y_coord FROM PointInfoCustom");
    ASSERT_TRUE(rows);
    // One row in all: the two refused attempts wrote nothing.
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->field("id").integerValue(), selected->ID);
    EXPECT_EQ(rows->field("name").stringValue(), QStringLiteral("Test 'Pt'"));
    EXPECT_EQ(rows->field("point_type").stringValue(), QStringLiteral("3"));
    // The surface button was not pressed, so the point lies on the anterior ear.
    EXPECT_EQ(rows->field("is_posterior").stringValue(), QStringLiteral("0"));
    EXPECT_EQ(rows->field("x_coord").stringValue(), QString::number(clicked->x));
    EXPECT_EQ(rows->field("y_coord").stringValue(), QString::number(clicked->y));
}

TEST_F(EditorCommandsTest, AddedProtocol)
{
    // The user's next protocol gets the id of a library protocol, as happens
    // once the user has stored a few: the two must never be mixed up.
    const qint64 sharedID = window->itemAtRow(rowOf(ListItem::Kind::Protocol, false))->ID;
    // SQLite gives an AUTOINCREMENT table the recorded number plus one. With a library protocol of
    // id 12, recording 11 makes the user's first protocol number 12 as well. The table has no
    // entry of its own before its first insert, so the entry can be inserted here.
    ASSERT_TRUE(app().customDataDB.execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('ProtocolInfoCustom', ?)",
                                           {sharedID - 1}));
    whenReady([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
              [] {
                  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                  ASSERT_TRUE(menu);
                  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
              });
    ModifyProtocolWindow &editor = EditorCommands::modifyProtocolWindow();
    QStringList included;
    whenReady([&] { return editor.isVisible(); },
              [&] {
                  auto *library = editor.findChild<ListBox *>(QStringLiteral("LibraryListbox"));
                  // The add icon of the first library protocol.
                  qint64 row = 0;
                  // The library list mixes headings and items, so the protocols are found by their
                  // translated heading; the row after it is the first of them.
                  while (row < library->ListCount() && library->Cell(row, 0) != translated("PROTOCOLS"))
                      ++row;
                  // visualRect is relative to the visible part of the list, so the row is scrolled
                  // into view before its position is taken. The click goes to the viewport because
                  // that is the widget which receives a list's mouse events.
                  library->scrollTo(library->model()->index(int(row + 1), 0));
                  const QRect shown = library->visualRect(library->model()->index(int(row + 1), 0));
                  QTest::mouseClick(library->viewport(), Qt::LeftButton, {},
                                    QPoint(shown.x() + 10, shown.center().y()));
                  // Noted while the editor is open: these are the points the one click brought in,
                  // and the description and the second edit are compared with them.
                  for (const ListItemPtr &point : editor.library().ProtocolPoints)
                      included << point->Name;
                  editor.findChild<QLineEdit *>(QStringLiteral("ProtocolNameInputField"))
                      ->setText(QStringLiteral("My Sleep"));
                  QTest::mouseClick(editor.findChild<QWidget *>(QStringLiteral("SaveIcon")), Qt::LeftButton, {},
                                    QPoint(40, 20));
              });
    EditorCommands::addNewItem(*window, window->mapToGlobal(QPoint(520, 20)));

    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_FALSE(editor.isVisible());
    ASSERT_FALSE(included.isEmpty()) << "the protocol's points were added";
    const ListItem *selected = window->selectedItem();
    ASSERT_TRUE(selected) << "the main list selects the new protocol";
    EXPECT_TRUE(selected->isCustom);
    EXPECT_EQ(selected->kind(), ListItem::Kind::Protocol);
    EXPECT_EQ(selected->Name.trimmed(), QStringLiteral("My Sleep"));
    // The main list must have found the item by the number the save assigned, which is now also a
    // library protocol's number.
    EXPECT_EQ(selected->ID, editor.currProtocol().ID);
    EXPECT_EQ(selected->ID, sharedID);
    // The main window draws it with its points and describes it.
    EXPECT_FALSE(app().currImage.isNull());
    EXPECT_FALSE(app().currImagePointDescriptors.empty());
    EXPECT_TRUE(description().contains(included.front())) << description().toStdString();

    // Edited again and given the name of the library protocol that has the
    // same id: it stays one protocol of the user's, and that one is selected.
    QString libraryName;
    // Searches by number and origin together, since after the save two protocols in the list share
    // the number.
    for (const ListItemPtr &item : app().ListItems)
        if (item->kind() == ListItem::Kind::Protocol && !item->isCustom && item->ID == selected->ID)
            libraryName = item->Name.trimmed();
    ASSERT_FALSE(libraryName.isEmpty());
    whenReady([&] { return editor.isVisible(); },
              [&] {
                  editor.findChild<QLineEdit *>(QStringLiteral("ProtocolNameInputField"))->setText(libraryName);
                  QTest::mouseClick(editor.findChild<QWidget *>(QStringLiteral("SaveIcon")), Qt::LeftButton, {},
                                    QPoint(40, 20));
              });
    // Works on the selected item, which is the protocol just added.
    EditorCommands::editThisItem(*window);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // As many points as were added at first, so the second edit started from the stored protocol
    // and lost none of its points.
    EXPECT_EQ(editor.library().ProtocolPoints.size(), size_t(included.size()));
    Database db = reopenedCustomData();
    std::optional<RecordSet> rows = db.select("SELECT count(*) AS n FROM ProtocolInfoCustom");
    ASSERT_TRUE(rows);
    // The edit updated the row; a second row would mean that the save had taken it for a new
    // protocol.
    EXPECT_EQ(rows->field("n").integerValue(), 1);
    ASSERT_TRUE(window->selectedItem());
    // Number and name are now both equal to the library protocol's, so the origin is all that
    // tells the two apart.
    EXPECT_TRUE(window->selectedItem()->isCustom) << "not the library protocol of that id and name";
    EXPECT_EQ(window->selectedItem()->Name.trimmed(), libraryName);
}

TEST_F(EditorCommandsTest, SavedItemUnderASearchIsSelectedInView)
{
    // The user's protocol, found by a search that its new name will not match.
    CustomProtocolDescriptor protocol;
    protocol.Name = QStringLiteral("My Sleep");
    const ListItem *libraryPoint = window->itemAtRow(rowOf(ListItem::Kind::Point, false));
    ASSERT_TRUE(libraryPoint);
    protocol.Points = {std::make_shared<ListItem>(*libraryPoint)};
    ASSERT_TRUE(CustomProtocolStore::save(app().customDataDB, protocol));
    window->loadListDataFromDisk();
    window->selectRow(rowOf(ListItem::Kind::Protocol, true));
    // Typing into the search box filters the list. The two checks that follow make sure of the
    // starting point: the protocol is still selected, and the list really is shorter than the full
    // one.
    window->content()->findChild<QLineEdit *>(QStringLiteral("SearchBox"))->setText(QStringLiteral("My Sl"));
    ASSERT_TRUE(window->selectedItem() && window->selectedItem()->isCustom);
    ASSERT_LT(namesList()->ListCount(), qint64(app().ListItems.size()));

    ModifyProtocolWindow &editor = EditorCommands::modifyProtocolWindow();
    whenReady([&] { return editor.isVisible(); },
              [&] {
                  // The new name does not contain "My Sl". Were the filter kept, the saved item
                  // would have no row to be selected in.
                  editor.findChild<QLineEdit *>(QStringLiteral("ProtocolNameInputField"))
                      ->setText(QStringLiteral("Restful Nights"));
                  QTest::mouseClick(editor.findChild<QWidget *>(QStringLiteral("SaveIcon")), Qt::LeftButton, {},
                                    QPoint(40, 20));
              });
    EditorCommands::editThisItem(*window);

    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(namesList()->ListCount(), qint64(app().ListItems.size())) << "the search gave way";
    const ListItem *selected = window->selectedItem();
    ASSERT_TRUE(selected);
    EXPECT_TRUE(selected->isCustom);
    EXPECT_EQ(selected->Name.trimmed(), QStringLiteral("Restful Nights"));
    // Without this the check below could pass with no scrolling done: a row on the first screen is
    // in view anyway.
    EXPECT_GT(window->selectedRow() * namesList()->defaultRowHeight(), namesList()->viewport()->height())
        << "the row lies below the list's first screen";
    EXPECT_TRUE(selectedRowInView(*namesList()));
}

TEST_F(EditorCommandsTest, EditedLibraryPoint)
{
    const QString text = TestFolders::sampleResources() + QStringLiteral("/tu.dat");
    // The hash is taken before the edit, so a write to the library's file would show even if the
    // visible list stayed the same.
    const QByteArray textBefore = fileHash(text);
    const qint64 row = rowOf(ListItem::Kind::Point, false);
    ASSERT_GE(row, 0);
    window->selectRow(row);
    const QString libraryName = window->selectedItem()->Name.trimmed();

    // Saves without changing anything, which is enough to make the copy: a library item is not
    // overwritten, its edited version becomes an item of the user's.
    whenReady([] { return pointEditor().isVisible(); }, [] { pressEditorButton("SaveIcon"); });
    EditorCommands::editThisItem(*window);

    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // The copy's name is the library name, a space and the translated word for modified, so the
    // two can be listed side by side.
    const QString copy = libraryName + QLatin1Char(' ') + translated("MODIFIED");
    const ListItem *selected = window->selectedItem();
    ASSERT_TRUE(selected);
    EXPECT_TRUE(selected->isCustom);
    EXPECT_EQ(selected->Name.trimmed(), copy);
    EXPECT_GE(rowOf(ListItem::Kind::Point, false, libraryName), 0) << "the library point is still listed";
    EXPECT_EQ(fileHash(text), textBefore) << "the content database is untouched";
}

TEST_F(EditorCommandsTest, UnreadableItemOpensNoEditor)
{
    CustomPointDescriptor point;
    point.name = QStringLiteral("Vanishing Point");
    point.pointType = 1;
    point.IsPosterior = QStringLiteral("0");
    ASSERT_TRUE(CustomPointStore::save(app().customDataDB, point));
    CustomProtocolDescriptor protocol;
    protocol.Name = QStringLiteral("Vanishing Protocol");
    ASSERT_TRUE(CustomProtocolStore::save(app().customDataDB, protocol));
    window->loadListDataFromDisk();
    // Gone from the database while the list still shows them.
    ASSERT_TRUE(app().customDataDB.execute("DELETE FROM PointInfoCustom"));
    ASSERT_TRUE(app().customDataDB.execute("DELETE FROM ProtocolInfoCustom"));

    ModifyProtocolWindow &protocolEditor = EditorCommands::modifyProtocolWindow();
    for (const auto &[kind, name] :
         {std::pair{ListItem::Kind::Point, point.name}, std::pair{ListItem::Kind::Protocol, protocol.Name}}) {
        const qint64 row = rowOf(kind, true, name);
        ASSERT_GE(row, 0) << name.toStdString();
        window->selectRow(row);
        // Should an editor open all the same, it is closed again at once.
        bool opened = false;
        // Queued before the command. If an editor opened modally, its event loop would run this
        // and press Cancel, so the test could not hang.
        QTimer::singleShot(0, [&] {
            for (QWidget *editor : {static_cast<QWidget *>(&pointEditor()), static_cast<QWidget *>(&protocolEditor)})
                if (editor->isVisible()) {
                    opened = true;
                    QTest::mouseClick(editor->findChild<QWidget *>(QStringLiteral("CancelIcon")), Qt::LeftButton, {},
                                      QPoint(40, 20));
                }
        });
        EditorCommands::editThisItem(*window);
        // When no editor opens, nothing has run the timer yet. Running it here also keeps it from
        // firing in a later round, after the variable it refers to is gone.
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened) << name.toStdString();
    }
    // Each edit says so, without the database's reason.
    EXPECT_EQ(messages(), (QStringList{translated("SORRY_THIS_ITEM_COULD_NOT_BE_OPENED"),
                                       translated("SORRY_THIS_ITEM_COULD_NOT_BE_OPENED")}));
    Database db = reopenedCustomData();
    // The failed edits must not have written the vanished items back.
    EXPECT_EQ(db.select("SELECT count(*) AS n FROM PointInfoCustom")->field("n").integerValue(), 0);
    EXPECT_EQ(db.select("SELECT count(*) AS n FROM ProtocolInfoCustom")->field("n").integerValue(), 0);
}

TEST_F(EditorCommandsTest, EscapeInTheDeleteConfirmationDeletesNothing)
{
    CustomPointDescriptor point;
    CustomProtocolDescriptor protocol;
    ASSERT_NO_FATAL_FAILURE(saveOwnPointAndProtocol(QStringLiteral("Mine"), point, protocol));
    window->loadListDataFromDisk();
    // Taken after the items are stored and listed, so from here on a single written byte changes
    // the result.
    const QByteArray stored = fileHash(Folders::userFolder() + QStringLiteral("/custom.db"));

    // The program's own message boxes, and the main window's delete button.
    Dialogs::setHandler(nullptr);
    // The delete command is reached through the button here, so the window's links have to be
    // connected to the commands first.
    EditorCommands::connect(Window1::links());
    QWidget *deleteButton = window->content()->findChild<QWidget *>(QStringLiteral("deleteThisItemIcon"));
    ASSERT_TRUE(deleteButton);

    for (const auto &[kind, name, question] :
         {std::tuple{ListItem::Kind::Point, point.name, "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_POINT"},
          std::tuple{ListItem::Kind::Protocol, protocol.Name, "ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_PROTOCOL"}}) {
        const qint64 row = rowOf(kind, true, name);
        ASSERT_GE(row, 0);
        window->selectRow(row);
        ASSERT_TRUE(deleteButton->isVisible());

        QString asked;
        bool stayedOpen = false;
        // Waits for the confirmation box, which runs inside the mouse press further down and would
        // block the test if nobody answered it.
        whenReady([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
                  [&] {
                      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                      // The wait also ends when its time is up, and then there may be no box.
                      if (!box)
                          return;
                      asked = box->text();
                      QTest::keyClick(box, Qt::Key_Escape);
                      // Asked right after the key, while the box object still exists; once the
                      // press returns, the box may be destroyed.
                      stayedOpen = box->isVisible();
                      if (stayedOpen)
                          box->done(-1); // the test ends the box so that nothing hangs
                  });
        // A press without a release is enough, since the button acts on it. The call returns when
        // the box has closed, so the captured text and flag are ready for the checks.
        QTest::mousePress(deleteButton, Qt::LeftButton);

        // Only the beginning is compared, as the item's name follows the question.
        EXPECT_TRUE(asked.startsWith(translated(question))) << asked.toStdString();
        EXPECT_FALSE(stayedOpen) << "Escape closes the confirmation";
        EXPECT_EQ(rowOf(kind, true, name), row) << "kept in the list";
        EXPECT_EQ(window->selectedRow(), row) << "and still selected";
    }
    // Comparing the whole file is stricter than counting rows: it would also notice a delete that
    // was followed by an insert.
    EXPECT_EQ(fileHash(Folders::userFolder() + QStringLiteral("/custom.db")), stored) << "nothing written";
    Database db = reopenedCustomData();
    EXPECT_EQ(db.select("SELECT count(*) AS n FROM PointInfoCustom")->field("n").integerValue(), 1);
    EXPECT_EQ(db.select("SELECT count(*) AS n FROM ProtocolInfoCustom")->field("n").integerValue(), 1);
}

// The question names the item once and ends in one question mark, in every
// language: the real delete button, the program's own message box.
TEST_F(EditorCommandsTest, TheDeleteQuestionReadsAsOneQuestionInEveryLanguage)
{
    CustomPointDescriptor point;
    CustomProtocolDescriptor protocol;
    // The name carries brackets, so a question built by inserting it into a sentence is tested
    // with more than plain letters.
    ASSERT_NO_FATAL_FAILURE(saveOwnPointAndProtocol(QStringLiteral("Shen Men (modified)"), point, protocol));

    Dialogs::setHandler(nullptr);
    EditorCommands::connect(Window1::links());
    QWidget *deleteButton = window->content()->findChild<QWidget *>(QStringLiteral("deleteThisItemIcon"));
    ASSERT_TRUE(deleteButton);
    const QString shots = TestFolders::keptFolder(QStringLiteral("delete-question"));
    ASSERT_FALSE(shots.isEmpty());

    // The listed names begin with two spaces, which the question keeps.
    const struct
    {
        // The sentences are written out in full instead of being put together from the string
        // table, because it is the joined result that is under test. One space joins question and
        // name, and the name brings two of its own, which makes three.
        const char *language;
        const char *point;
        const char *protocol;
    } cases[] = {
        {"English", "Are you sure you want to delete the point   Shen Men (modified)?",
         "Are you sure you want to delete the protocol   My Protocol?"},
        {"Español", "¿Está seguro de que desea eliminar el punto   Shen Men (modified)?",
         "¿Está seguro de que desea eliminar el protocolo   My Protocol?"},
        {"Deutsch", "Möchten Sie wirklich den folgenden Punkt löschen:   Shen Men (modified)?",
         "Möchten Sie wirklich das folgende Protokoll löschen:   My Protocol?"},
        {"Français", "Voulez-vous vraiment supprimer le point   Shen Men (modified)?",
         "Voulez-vous vraiment supprimer le protocole   My Protocol?"},
        {"Português", "Tem certeza de que deseja excluir o ponto   Shen Men (modified)?",
         "Tem certeza de que deseja excluir o protocolo   My Protocol?"},
    };
    for (const auto &c : cases) {
        const QString language = QString::fromUtf8(c.language);
        SCOPED_TRACE(c.language);
        // The library's content changes with the language while the user's items stay, so the list
        // is loaded again and the rows are looked up anew in each round.
        ASSERT_TRUE(Databases::openForLanguage(app(), language).opened());
        window->loadListDataFromDisk();
        for (const auto &[kind, name, question] : {std::tuple{ListItem::Kind::Point, point.name, c.point},
                                                   std::tuple{ListItem::Kind::Protocol, protocol.Name, c.protocol}}) {
            const qint64 row = rowOf(kind, true, name);
            ASSERT_GE(row, 0);
            window->selectRow(row);
            ASSERT_TRUE(deleteButton->isVisible());

            QString asked;
            // kind is a structured binding and is copied through an initialiser; not all compilers
            // capture a binding by reference.
            whenReady([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
                      [&, kind = kind] {
                          auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                          if (!box)
                              return;
                          asked = box->text();
                          // Grabbed while the box is open. The first two letters of the language
                          // keep the file names apart, as in "En-point.png" or "De-protocol.png".
                          box->grab().save(shots + QStringLiteral("/%1-%2.png")
                                                       .arg(language.left(2), kind == ListItem::Kind::Point
                                                                                  ? QStringLiteral("point")
                                                                                  : QStringLiteral("protocol")));
                          box->done(-1); // keeps the item
                      });
            QTest::mousePress(deleteButton, Qt::LeftButton);
            // The full text is compared, so a name given twice or a second question mark would
            // fail. As std::string the two texts are also printed readably when they differ.
            EXPECT_EQ(asked.toStdString(), std::string(question));
            EXPECT_EQ(rowOf(kind, true, name), row) << "kept";
        }
    }
}

TEST_F(EditorCommandsTest, DeletedPoint)
{
    CustomPointDescriptor first, second;
    // The names begin with A and Z so that the two lie far apart in the list, the second well
    // below the first screen.
    first.name = QStringLiteral("Aaa Mine");
    second.name = QStringLiteral("Zzz Mine");
    for (CustomPointDescriptor *p : {&first, &second}) {
        p->pointType = 1;
        p->IsPosterior = QStringLiteral("0");
        ASSERT_TRUE(CustomPointStore::save(app().customDataDB, *p));
    }
    window->loadListDataFromDisk();

    // Nothing selected, or a library point: nothing is asked or deleted.
    window->selectRow(-1);
    EditorCommands::deleteThisItem(*window);
    window->selectRow(rowOf(ListItem::Kind::Point, false));
    EditorCommands::deleteThisItem(*window);
    EXPECT_TRUE(shown->empty());

    // Kept.
    const qint64 row = rowOf(ListItem::Kind::Point, true, second.name);
    ASSERT_GE(row, 0);
    window->selectRow(row);
    // Alternate is the button captioned as keeping the point, so the command asks and then changes
    // nothing.
    answer(DialogButton::Alternate);
    EditorCommands::deleteThisItem(*window);
    ASSERT_EQ(shown->size(), 1u);
    // A reference into the list of shown dialogs, valid only until the next dialog is added. It is
    // therefore used up before the second delete.
    const MessageDialogSpec &asked = shown->front();
    // The name keeps its two leading spaces from the list, and a third joins it to the question.
    EXPECT_EQ(asked.message, translated("ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_POINT") + QStringLiteral("   Zzz Mine?"));
    EXPECT_EQ(asked.explanation, translated("THIS_CANNOT_BE_UNDONE"));
    EXPECT_EQ(asked.actionCaption, translated("PERMANENTLY_DELETE_THIS_POINT"));
    EXPECT_EQ(asked.alternateCaption, translated("KEEP_THIS_POINT"));
    // An empty caption leaves the button out, so the user is offered two choices and not three.
    EXPECT_TRUE(asked.cancelCaption.isEmpty());
    EXPECT_EQ(asked.icon, DialogIcon::Caution);
    EXPECT_GE(rowOf(ListItem::Kind::Point, true, second.name), 0);

    // Confirmed: gone from the database and the list, the row above selected
    // and brought into view, though the list was scrolled away from it.
    answer(DialogButton::Action);
    window->selectRow(row);
    // Scrolled to the top after selecting, because selecting may itself scroll. The following
    // check confirms that the row really is out of sight, so finding the selection in view
    // afterwards has a meaning.
    namesList()->setScrollPosition(0);
    ASSERT_GT(row * namesList()->defaultRowHeight(), namesList()->viewport()->height());
    EditorCommands::deleteThisItem(*window);
    EXPECT_EQ(rowOf(ListItem::Kind::Point, true, second.name), -1);
    // The selection moves up by one: after deleting row 40, say, row 39 is selected, and the user
    // keeps the place in the list.
    EXPECT_EQ(window->selectedRow(), row - 1);
    EXPECT_TRUE(selectedRowInView(*namesList()));
    Database db = reopenedCustomData();
    std::optional<RecordSet> rows = db.select("SELECT name FROM PointInfoCustom");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->recordCount(), 1);
    // The other point is untouched, so the delete went by the item and not by a wider condition.
    EXPECT_EQ(rows->field("name").stringValue(), first.name);

    // A protocol of the user's goes with its point rows.
    CustomProtocolDescriptor protocol;
    protocol.Name = QStringLiteral("My Protocol");
    const ListItem *libraryPoint = window->itemAtRow(rowOf(ListItem::Kind::Point, false));
    ASSERT_TRUE(libraryPoint);
    protocol.Points = {std::make_shared<ListItem>(*libraryPoint)};
    ASSERT_TRUE(CustomProtocolStore::save(app().customDataDB, protocol));
    window->loadListDataFromDisk();
    window->selectRow(rowOf(ListItem::Kind::Protocol, true, protocol.Name));
    // Empties the record of the two earlier questions, so that the next one can be counted from
    // zero. The answer is still Action.
    shown->clear();
    EditorCommands::deleteThisItem(*window);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().actionCaption, translated("PERMANENTLY_DELETE_THIS_PROTOCOL"));
    EXPECT_EQ(rowOf(ListItem::Kind::Protocol, true), -1);
    // The connection opened earlier is used again; a new query sees what has been committed since.
    // No point row may be left behind without its protocol.
    std::optional<RecordSet> links = db.select("SELECT count(*) AS n FROM ProtocolToPointCustom");
    ASSERT_TRUE(links);
    EXPECT_EQ(links->field("n").integerValue(), 0);
}

} // namespace

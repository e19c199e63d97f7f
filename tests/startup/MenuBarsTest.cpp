/*
 * Checks the two menu bars and what their items do. Menus and items are looked up by internal
 * names such as FileQuit, while the captions are compared separately. The bars are shared
 * instances, whereas windows and text controls are made inside the tests. Tests that quit run the
 * real event loop and read its exit status; the editing test triggers items directly and looks at
 * the focused control and the clipboard.
 */
#include "TestFolders.h"

#include "platform/Folders.h"
#include "startup/MenuBars.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Runs the application's own event loop, as the program does, until the
// program ends it; -1 when a minute passes first (a hang).
int runProgramLoop()
{
    // Local to the run, so it stops when the loop returns and cannot end a later loop with -1.
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    ceiling.start(60000);
    return QCoreApplication::exec();
}

QStringList captions(QMenu *menu)
{
    QStringList out;
    // Separators come out as a dash, and captions keep their ampersand, which marks the keyboard
    // mnemonic.
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST(MenuBarsTest, DefaultBarHasFileAndEditInEnglish)
{
    QMenuBar &bar = MenuBars::DefaultMenuBar();
    QMenu *file = MenuBars::findMenu(bar, QStringLiteral("FileMenu"));
    ASSERT_TRUE(file);
    EXPECT_EQ(captions(file), (QStringList{"About Vintoral 3D", "Check For Updates", "-", "&Quit"}));
    QMenu *edit = MenuBars::EditMenu();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->title(), QStringLiteral("Edit"));
    EXPECT_EQ(captions(edit), (QStringList{"Cu&t", "&Copy", "&Paste", "Clea&r", "Select &All"}));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("EditCopy"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(&MenuBars::DefaultMenuBar(), &bar) << "one instance";
}

TEST(MenuBarsTest, MainWindowBarHasPrintAndNoEditMenu)
{
    QMenuBar &bar = MenuBars::MainWindowMenuBar();
    QMenu *file = MenuBars::findMenu(bar, QStringLiteral("FileMenu"));
    ASSERT_TRUE(file);
    EXPECT_EQ(captions(file), (QStringList{"About Vintoral 3D", "Check For Updates", "Print", "-", "&Quit"}));
    EXPECT_EQ(MenuBars::findMenu(bar, QStringLiteral("EditMenu")), nullptr);
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FilePrint"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FileQuit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(&MenuBars::MainWindowMenuBar(), &bar);
}

TEST(MenuBarsTest, QuitClosesTheWindowsAndEndsTheEventLoop)
{
    TestFolders folders;
    // A folder has to exist before the quit; otherwise the last check would hold with nothing
    // removed.
    ASSERT_TRUE(Folders::privateTemporary());
    QWidget window;
    window.show();
    // Queued so that it fires inside exec(): an exit asked for before the loop runs has no effect.
    QTimer::singleShot(0,
                       [] { MenuBars::findItem(MenuBars::DefaultMenuBar(), QStringLiteral("FileQuit"))->trigger(); });
    EXPECT_EQ(runProgramLoop(), 0) << "the program ends even before a main window exists";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "and takes its temporary folder along";
}

TEST(MenuBarsTest, DefaultBarIsInForceInWindowsWithoutABarOfTheirOwn)
{
    MenuBars::installDefaultMenuBar();
    QWidget plain;
    plain.show();
    QMainWindow withBar;
    withBar.setMenuBar(new QMenuBar);
    withBar.show();
    QAction *quit = MenuBars::findItem(MenuBars::DefaultMenuBar(), QStringLiteral("FileQuit"));
    // A widget holding the action answers to its shortcut while its window is active, which the
    // Ctrl+Q below relies on.
    EXPECT_TRUE(plain.actions().contains(quit));
    EXPECT_FALSE(withBar.actions().contains(quit)) << "a window with its own bar keeps its own";

    // Ctrl+Q in such a window quits.
    TestFolders folders;
    // Leaves plain as the only window this test still shows, so that it can become active; the
    // shortcut is matched against the active window.
    withBar.hide();
    plain.activateWindow();
    QApplication::setActiveWindow(&plain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    QTimer::singleShot(0, [&plain] { QTest::keyClick(&plain, Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_EQ(runProgramLoop(), 0) << "Ctrl+Q ended the program";
    EXPECT_FALSE(plain.isVisible());
}

TEST(MenuBarsTest, EditItemsActOnTheFocusedTextControl)
{
    MenuBars::installDefaultMenuBar();
    QWidget window;
    auto *field = new QLineEdit(QStringLiteral("acupoint"), &window);
    auto *notes = new QTextEdit(&window);
    auto *page = new QTextBrowser(&window);
    page->setPlainText(QStringLiteral("read only"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(notes);
    layout->addWidget(page);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Triggers the item itself, without keys, so the keyboard focus decides which control is acted
    // on.
    const auto choose = [](const char *name) {
        MenuBars::findItem(MenuBars::DefaultMenuBar(), QString::fromLatin1(name))->trigger();
    };

    field->setFocus();
    choose("EditSelectAll");
    EXPECT_EQ(field->selectedText(), QStringLiteral("acupoint"));
    choose("EditCut");
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("acupoint"));
    choose("EditPaste");
    choose("EditPaste");
    EXPECT_EQ(field->text(), QStringLiteral("acupointacupoint"));
    // Selects acu, the first three characters; clearing them leaves pointacupoint.
    field->setSelection(0, 3);
    choose("EditClear");
    EXPECT_EQ(field->text(), QStringLiteral("pointacupoint"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("acupoint")) << "Clear leaves the clipboard";

    notes->setFocus();
    choose("EditPaste");
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("acupoint"));
    choose("EditSelectAll");
    // The copy puts the same word on the clipboard again, so it is still acupoint when the page is
    // offered a paste below.
    choose("EditCopy");
    choose("EditClear");
    EXPECT_TRUE(notes->toPlainText().isEmpty());

    // A read-only page copies and selects, but nothing is pasted into it or cut from it.
    page->setFocus();
    choose("EditSelectAll");
    // With all text selected, a cut that took effect would empty the page, and a paste would
    // replace its text.
    choose("EditCut");
    choose("EditPaste");
    EXPECT_EQ(page->toPlainText(), QStringLiteral("read only"));
    // Works on the selection made above, which the refused cut and paste must leave in place.
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("read only"));
}

} // namespace

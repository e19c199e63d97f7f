#include "startup/MenuBars.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QStringList captions(QMenu *menu)
{
    QStringList out;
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
    EXPECT_EQ(captions(edit), (QStringList{"&Copy", "&Paste"}));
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
    QWidget window;
    window.show();
    QEventLoop loop;
    QTimer::singleShot(0,
                       [] { MenuBars::findItem(MenuBars::DefaultMenuBar(), QStringLiteral("FileQuit"))->trigger(); });
    QTimer::singleShot(3000, &loop, [&] { loop.exit(-1); });
    EXPECT_EQ(loop.exec(), 0) << "the program ends even before a main window exists";
    EXPECT_FALSE(window.isVisible());
}

} // namespace

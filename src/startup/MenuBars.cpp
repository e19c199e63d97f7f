#include "MenuBars.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace {

QMenu *addMenu(QMenuBar &bar, const char *name, const QString &caption)
{
    QMenu *menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QAction *addSeparator(QMenu *menu)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("UntitledSeparator"));
    return separator;
}

QAction *addQuit(QMenu *menu)
{
    QAction *quit = addItem(menu, "FileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, quit, [] { MenuBars::quitApplication(); });
    return quit;
}

QMenuBar *&mainBar()
{
    static QMenuBar *bar = nullptr;
    return bar;
}

} // namespace

namespace MenuBars {

QMenuBar &DefaultMenuBar()
{
    static QMenuBar *bar = [] {
        auto *b = new QMenuBar; // lives for the rest of the process
        b->setObjectName(QStringLiteral("DefaultMenuBar"));
        QMenu *file = addMenu(*b, "FileMenu", QStringLiteral("&File"));
        addItem(file, "FileAboutVintoral", QStringLiteral("About Vintoral 3D"));
        addItem(file, "FileCheckForUpdates", QStringLiteral("Check For Updates"));
        addSeparator(file);
        addQuit(file);
        QMenu *edit = addMenu(*b, "EditMenu", QStringLiteral("Edit"));
        addItem(edit, "EditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
        addItem(edit, "EditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
        return b;
    }();
    return *bar;
}

QMenuBar &MainWindowMenuBar()
{
    if (!mainBar()) {
        auto *b = new QMenuBar; // the main window takes it over
        b->setObjectName(QStringLiteral("MainWindowMenuBar"));
        QMenu *file = addMenu(*b, "FileMenu", QStringLiteral("&File"));
        addItem(file, "FileAboutVintoral", QStringLiteral("About Vintoral 3D"));
        addItem(file, "FileCheckForUpdates", QStringLiteral("Check For Updates"));
        addItem(file, "FilePrint", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
        addSeparator(file);
        addQuit(file);
        QObject::connect(b, &QObject::destroyed, [] { mainBar() = nullptr; });
        mainBar() = b;
    }
    return *mainBar();
}

bool hasMainWindowMenuBar()
{
    return mainBar() != nullptr;
}

QAction *findItem(QMenuBar &bar, const QString &name)
{
    for (QAction *action : bar.findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QMenu *findMenu(QMenuBar &bar, const QString &name)
{
    return bar.findChild<QMenu *>(name);
}

QMenu *EditMenu()
{
    return findMenu(DefaultMenuBar(), QStringLiteral("EditMenu"));
}

void installQuitShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [] { quitApplication(); });
}

void quitApplication()
{
    // Closing the windows runs the main window's close handling, which saves
    // the user's state and ends the program. Before the main window is up (the
    // splash screen), nothing else would end it: end it here.
    QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); }))
        QCoreApplication::exit(0);
}

} // namespace MenuBars

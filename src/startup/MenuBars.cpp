#include "MenuBars.h"

#include "app/Utilities.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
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

// ---- the Edit menu: the focused text control ----

enum class EditCommand { Cut, Copy, Paste, Clear, SelectAll };

void removeSelection(QLineEdit &field)
{
    if (field.hasSelectedText())
        field.del();
}

template <typename TextControl> void removeSelection(TextControl &text)
{
    text.textCursor().removeSelectedText();
}

// The same five commands on a line field and on a text area; a read-only
// control copies and selects but is never changed.
template <typename TextControl> void edit(TextControl &text, EditCommand command)
{
    const bool editable = !text.isReadOnly();
    switch (command) {
    case EditCommand::Cut:
        if (editable)
            text.cut();
        break;
    case EditCommand::Copy:
        text.copy();
        break;
    case EditCommand::Paste:
        if (editable)
            text.paste();
        break;
    case EditCommand::Clear:
        if (editable)
            removeSelection(text);
        break;
    case EditCommand::SelectAll:
        text.selectAll();
        break;
    }
}

void editFocusedText(EditCommand command)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *field = qobject_cast<QLineEdit *>(focus))
        edit(*field, command);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        edit(*text, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        edit(*plain, command);
}

QAction *addEditItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                     EditCommand command)
{
    QAction *action = addItem(menu, name, caption, shortcut);
    QObject::connect(action, &QAction::triggered, action, [command] { editFocusedText(command); });
    return action;
}

// ---- the default bar in force ----

bool hasOwnMenuBar(const QWidget *window)
{
    if (const auto *main = qobject_cast<const QMainWindow *>(window); main && main->menuWidget())
        return true;
    return window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// A window without a menu bar of its own takes the default bar's items, so
// their shortcuts work while it is in front. Message boxes keep their own keys.
void adoptDefaultBar(QWidget *window)
{
    if (!window->isWindow() || hasOwnMenuBar(window) || qobject_cast<QMessageBox *>(window))
        return;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
        return;
    const char *adopted = "vintoralDefaultMenuBar";
    if (window->property(adopted).toBool())
        return;
    window->setProperty(adopted, true);
    for (QMenu *menu : MenuBars::DefaultMenuBar().findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                window->addAction(action);
        }
    }
}

// Watches every window as it is shown.
class DefaultBarInForce : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            adoptDefaultBar(static_cast<QWidget *>(watched));
        return false;
    }
};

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
        addEditItem(edit, "EditCut", QStringLiteral("Cu&t"), QKeySequence::Cut, EditCommand::Cut);
        addEditItem(edit, "EditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), EditCommand::Copy);
        addEditItem(edit, "EditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                    EditCommand::Paste);
        addEditItem(edit, "EditClear", QStringLiteral("Clea&r"), {}, EditCommand::Clear);
        addEditItem(edit, "EditSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll,
                    EditCommand::SelectAll);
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

void installDefaultMenuBar()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    DefaultMenuBar();
    qApp->installEventFilter(new DefaultBarInForce(qApp));
    // Windows already on screen take it too.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            adoptDefaultBar(window);
    }
}

void quitApplication()
{
    // Closing the windows runs the main window's close handling, which saves
    // the user's state and ends the program. Before the main window is up (the
    // splash screen), nothing else would end it: end it here, and take the
    // private temporary folder of this start along.
    // Once the main window is up, its closing ends the program when it is
    // done (it may still wait for the statistics' upload, with every window
    // hidden): nothing more to do here.
    const QWidgetList shown = QApplication::topLevelWidgets();
    const bool mainWindowUp = std::any_of(shown.begin(), shown.end(), [](const QWidget *w) {
        return w->isVisible() && qobject_cast<const QMainWindow *>(w);
    });
    QApplication::closeAllWindows();
    if (mainWindowUp)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); })) {
        Utilities::removePrivateTemporaryFolder();
        QCoreApplication::exit(0);
    }
}

} // namespace MenuBars

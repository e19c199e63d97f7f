#pragma once

#include "RecordedDialogs.h"

#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "platform/Dialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

// A main window as the tests drive it: the loading phase is counted instead
// of run, the main screen is 1440 x 900, and the state the window's handlers
// keep can be set up and read.
class TestWindow1 : public Window1
{
public:
    using Window1::display;
    using Window1::ipf;
    using Window1::lastDragX;
    using Window1::lastDragY;
    using Window1::lastMainCanvasDraw;
    using Window1::prevTitle;
    using Window1::shouldChangeLanguage;

    bool setup(bool reload) override
    {
        ++setupCalls;
        lastSetupReload = reload;
        return setupResult;
    }
    QRect mainScreenGeometry() const override { return screen; }
    QRect mainScreenAvailableGeometry() const override { return available.isEmpty() ? screen : available; }

    int setupCalls = 0;
    bool lastSetupReload = false;
    bool setupResult = true;
    QRect screen = QRect(0, 0, 1440, 900);
    QRect available; // empty: the whole screen
};

// Every named picture of the catalogue written as a small file whose width
// tells it apart, translations of the window's keys in all five languages, an
// application object, messages recorded instead of shown, and a fresh main
// window with its links empty.
void Window1Fixture_writeResources(const QString &folder);

class Window1Fixture : public ::testing::Test
{
protected:
    Window1Fixture();
    ~Window1Fixture() override;

    // Writes the resources (pictures, settings) into `resourcesDir`.
    static void writeResources(const QString &folder);
    static void installTranslations();

    // Fills app().ListItems and the list: rows 0-3 the headers of information,
    // maps, charts and protocols, 4 protocol 3 Insomnia (all views), 5 the
    // points header, 6 point 152 Shen Men (anterior views), 7 custom point 152
    // My Shen Men (posterior views).
    void addSampleItems();
    // An item of a section: kind key ("POINTS"), id, name, the four picture ids.
    std::shared_ptr<ListItem> addItem(const char *kindKey, qint64 id, const QString &name,
                                      std::array<qint64, 4> pictures = {1, 1, 1, 1}, bool custom = false);
    void fillList();
    void select(qint64 row);

    // Resizes the content area and lets the layout run.
    void resizeContent(int width, int height);

    // A control, timer or menu item of the window by its design name (its
    // objectName); fails the test when the window has none of that type.
    template <typename T = QWidget> T *find(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "the main window has no " << name;
        return found;
    }
    QWidget *control(const char *name) const { return find<QWidget>(name); }
    myIconCanvas *iconButton(const char *name) const;
    EventCanvas *canvas(const char *name) const;
    ListBox *itemList() const;
    // Presses a control as the window sees a press on it: through the press
    // handler the window gave the control (a button, a canvas or the status
    // line). Returns what the window's handler returned.
    bool press(const char *name, qint64 x = 0, qint64 y = 0) const;
    // Runs a timer's action as its timeout does.
    void fire(const char *timerName) const;
    // Chooses an item of the window's menu bar, by its design name.
    void choose(const char *menuItemName) const;
    // A key pressed on the window; whether the window took it.
    bool keyDown(Qt::Key key) const;

    QTemporaryDir resourcesDir;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    std::unique_ptr<RecordedDialogs> dialogs;
    std::unique_ptr<TestWindow1> window;
    int shutdowns = 0;
};

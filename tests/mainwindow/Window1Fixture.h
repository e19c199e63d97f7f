#pragma once

#include "RecordedDialogs.h"

#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "platform/Dialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

// A main window as the tests drive it: the loading phase is counted instead
// of run, and the main screen is 1440 x 900.
class TestWindow1 : public Window1
{
public:
    bool setup(bool reload) override
    {
        ++setupCalls;
        lastSetupReload = reload;
        return setupResult;
    }
    QRect mainScreenGeometry() const override { return screen; }

    int setupCalls = 0;
    bool lastSetupReload = false;
    bool setupResult = true;
    QRect screen = QRect(0, 0, 1440, 900);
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
    QWidget *control(const char *name) const;

    QTemporaryDir resourcesDir;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    std::unique_ptr<RecordedDialogs> dialogs;
    std::unique_ptr<TestWindow1> window;
    int shutdowns = 0;
};

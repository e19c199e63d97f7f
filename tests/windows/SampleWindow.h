#pragma once

#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"

#include <QStringList>

class ListBox;

#include <gtest/gtest.h>

#include <memory>

// The generated sample content opened into an application object, its item
// list loaded into a main window shown on the offscreen screen, the frequency
// legends written, the windows of this library connected and messages
// recorded. The user's folder is new for each test.
class SampleWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects a row (which loads the item, as a click in the list does).
    void selectRow(qint64 row);
    // The first row whose item passes the test; -1 when none does.
    qint64 findRow(const std::function<bool(const ListItem &)> &accept) const;
    // The first item of a kind with pictures of both surfaces of the left ear.
    qint64 rowWithBothSurfaces(ListItem::Kind kind) const;
    // The main window's controls, found by their design names.
    ListBox &list() const;
    QWidget &control(const char *name) const;
    // The description pane's text.
    QString page() const;

    const QStringList &messages() const { return dialogs->messages(); }
    QStringList logLines;

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    std::unique_ptr<RecordedDialogs> dialogs;
    std::unique_ptr<Window1> window;
};

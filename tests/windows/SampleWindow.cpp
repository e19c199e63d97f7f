/*
 * Builds a working main window over the generated sample content before each test and takes it
 * down afterwards, and gives tests short ways to reach its list, controls and description text.
 * SetUp goes from the folders through the language tables and the databases to the window, as each
 * stage uses what the one before it made. TearDown lets go of the window first and the folders
 * near the end. The links, print dialog, string tables and log sink are shared by the whole
 * process, so they are reset for the next test.
 */
#include "SampleWindow.h"

#include "mainwindow/controls/ListBox.h"

#include "app/Databases.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "windows/Printer.h"
#include "windows/Windows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>

void SampleWindow::SetUp()
{
    // A skip here also skips the test body, but TearDown still runs, with its pointers empty.
    if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
        GTEST_SKIP() << "no generated sample content";
    // The sink holds this fixture's address, so TearDown must remove it before the fixture is
    // gone.
    Log::setSink([this](const QString &line) { logLines << line; });
    folders = std::make_unique<TestFolders>();
    ASSERT_TRUE(Folders::ensureFolder(Folders::userFolder()));
    Strings::loadLangFilesFromDisk();
    application = std::make_unique<App>();
    application->fontToUse = QStringLiteral("Liberation Sans Narrow");
    dialogs = std::make_unique<RecordedDialogs>(DialogButton::Cancel);
    ASSERT_TRUE(Databases::openForLanguage(*application, QStringLiteral("English")).opened());

    // Starts from empty links so that nothing set by an earlier test stays, then connects. The
    // openUrl link is replaced last because connecting sets it.
    Window1::links() = Window1Links();
    Windows::connect(Window1::links());
    // Nothing may reach the system's browser or print dialog from a test.
    Window1::links().openUrl = [](const QUrl &) { ADD_FAILURE() << "an address went to the system"; };
    Printer::setDialog(nullptr);

    window = std::make_unique<Window1>();
    // Code that asks for the main window through window1() must get this one, not another
    // instance.
    ASSERT_EQ(&window1(), window.get());
    window->loadListDataFromDisk();
    window->SetupOverlayImages();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void SampleWindow::TearDown()
{
    // The window goes while the application object and its databases still exist.
    window.reset();
    Window1::links() = Window1Links();
    Printer::setDialog(nullptr);
    dialogs.reset();
    application.reset();
    Strings::setTables({});
    folders.reset();
    Log::setSink({});
}

void SampleWindow::selectRow(qint64 row)
{
    list().setListIndex(row);
    QCoreApplication::processEvents();
}

qint64 SampleWindow::findRow(const std::function<bool(const ListItem &)> &accept) const
{
    for (qint64 row = 0; row < list().ListCount(); ++row) {
        const ListItem *item = window->itemAtRow(row);
        if (item && accept(*item))
            return row;
    }
    return -1;
}

ListBox &SampleWindow::list() const
{
    return *window->content()->findChild<ListBox *>(QStringLiteral("namesListbox"));
}

QWidget &SampleWindow::control(const char *name) const
{
    QWidget *found = window->content()->findChild<QWidget *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    // A reference cannot be null, so a missing control yields the content area. The test has
    // failed by then but does not crash on the spot.
    return found ? *found : *window->content();
}

QString SampleWindow::page() const
{
    return window->content()->findChild<QTextBrowser *>(QStringLiteral("webViewer"))->toPlainText();
}

qint64 SampleWindow::rowWithBothSurfaces(ListItem::Kind kind) const
{
    return findRow(
        [kind](const ListItem &item) { return item.kind() == kind && item.HasAntLeft() && item.HasPostLeft(); });
}

// The real program, started as main.cpp starts it, driven through the notes
// editor, the About box and printing, then closed.

#include "EventLoopRun.h"
#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "startup/MainWindowHost.h"
#include "startup/StartUp.h"
#include "windows/AboutBox.h"
#include "windows/NotesEditWindow.h"
#include "windows/Printer.h"
#include "windows/Windows.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace EventLoopRun;

// The steps run in order on one application object and one main window, and an ASSERT that fails
// ends the test there, since the later steps need what the earlier ones found. The message
// recorder and the folders are declared before the application, so they outlive it.
TEST(ProgramRunTest, NotesAboutAndPrinting)
{
    if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
        GTEST_SKIP() << "no generated sample content";
    RecordedDialogs dialogs(DialogButton::Cancel);
    TestFolders folders;
    QTemporaryDir out;
    App application;
    Windows::connect(Window1::links());
    QStringList opened;
    // Set after Windows::connect, which writes this link itself and would replace the recorder.
    Window1::links().openUrl = [&](const QUrl &url) { opened << url.toString(); };
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    StartUp::Event_Open(application);
    // The window appears only once the event loop runs, so the test waits for it to exist and be
    // visible before taking a reference to it.
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    Window1 &w = window1();

    // A chart: its note, written in the editor, shows in its description.
    qint64 chart = -1;
    ListBox &list = *w.content()->findChild<ListBox *>(QStringLiteral("namesListbox"));
    // Stops at the first chart: once chart holds a row, the second condition ends the loop. Rows
    // without an item are passed over.
    for (qint64 row = 0; row < list.ListCount() && chart < 0; ++row)
        if (w.itemAtRow(row) && w.itemAtRow(row)->kind() == ListItem::Kind::Chart)
            chart = row;
    ASSERT_GE(chart, 0);
    list.setListIndex(chart);
    QWidget *notesButton = w.content()->findChild<QWidget *>(QStringLiteral("NotesIcon"));
    ASSERT_TRUE(notesButton && notesButton->isVisible());
    // Queued before the button is pressed, because that press shows the editor modally and returns
    // only when the editor has closed. The timer fires inside the modal loop, fills in the note
    // and saves it.
    QTimer::singleShot(0, [] {
        NotesEditWindow &editor = Windows::notesEditWindow();
        editor.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"))->setPlainText(QStringLiteral("Chart note"));
        QTest::mousePress(editor.findChild<QWidget *>(QStringLiteral("SaveIcon")), Qt::LeftButton);
    });
    QTest::mousePress(notesButton, Qt::LeftButton);
    EXPECT_FALSE(Windows::notesEditWindow().isVisible());
    EXPECT_TRUE(w.content()
                    ->findChild<QTextBrowser *>(QStringLiteral("webViewer"))
                    ->toPlainText()
                    .contains(QStringLiteral("Chart note")));

    // File > About, then its mail link.
    w.menuBar()->findChild<QAction *>(QStringLiteral("FileAboutVintoral"))->trigger();
    AboutBox &about = Windows::aboutBox();
    EXPECT_TRUE(about.isVisible());
    QTest::mousePress(about.findChild<QWidget *>(QStringLiteral("StaticText1")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:support@kestova.example")});

    // File > Print, everything, into a PDF file.
    const QString pdf = out.filePath(QStringLiteral("chart.pdf"));
    // Must be in place before the button is clicked, so that printing goes to the file and asks
    // nothing.
    Printer::setDialog(std::make_unique<PdfFilePrintDialog>(pdf));
    w.menuBar()->findChild<QAction *>(QStringLiteral("FilePrint"))->trigger();
    QWidget &options = *Window1::links().printOptionsWindow();
    ASSERT_TRUE(options.isVisible());
    QTest::mouseClick(options.findChild<QWidget *>(QStringLiteral("EverythingButton")), Qt::LeftButton);
    EXPECT_FALSE(options.isVisible());
    // QFileInfo gives size 0 for a file that does not exist, so this fails for a missing PDF as
    // well as for a nearly empty one.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    Printer::setDialog(nullptr);

    // Queued rather than called directly, so that the window closes while runUntil() has the event
    // loop running and the exit status can be caught.
    QTimer::singleShot(0, [] { window1().close(); });
    EXPECT_EQ(runUntil(), exitedWith(0)) << "closing ends the program with status 0";
}

} // namespace

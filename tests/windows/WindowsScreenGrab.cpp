// A tool for looking at the notes editor, printing and the information
// windows of the running program: starts the program as main.cpp does, waits
// for the main window, then opens each window as a user would and saves a
// picture of the whole screen after each step; the "everything" printout of
// a protocol goes to printout.pdf in the output folder.
//
//   windows-screen-grab <output folder> [<item name>]
//       with an item name, that item of the list (an own point, say) takes
//       the protocol's place
//
// Run it under a virtual display with a throw-away home, for example
//   xvfb-run -a -s "-screen 0 1600x1000x24" env HOME=/tmp/h XDG_RUNTIME_DIR=/tmp/h/run windows-screen-grab out
// Prints one line per picture; exits 0 when every step found its window.

#include "ProgramScreenGrab.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "windows/NotesEditWindow.h"
#include "windows/Printer.h"
#include "windows/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

ListBox &list(Window1 &w)
{
    return *w.content()->findChild<ListBox *>(QStringLiteral("namesListbox"));
}

class Script
{
public:
    Script(QString folder, QString itemName) : folder_(std::move(folder)), itemName_(std::move(itemName))
    {
        QDir().mkpath(folder_);
    }

    int run(Window1 &w)
    {
        w.raise();
        w.activateWindow();
        QTest::qWait(500);

        const qint64 protocol = itemName_.isEmpty() ? rowOf(w, ListItem::Kind::Protocol) : rowNamed(w, itemName_);
        if (protocol < 0)
            return fail("no protocol");
        list(w).setListIndex(protocol);
        QTest::qWait(200);

        // The notes editor, over the main window, while it is shown modally.
        QTimer::singleShot(300, [&] {
            NotesEditWindow &editor = Windows::notesEditWindow();
            auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
            QTest::keyClicks(text, QStringLiteral("Needles left ear only, gentle presure."));
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, QStringLiteral("Review after two weeks."));
            save("1-notes-editor");
            QTest::mousePress(editor.findChild<QWidget *>(QStringLiteral("SaveIcon")), Qt::LeftButton);
        });
        QTest::mousePress(control(w, "NotesIcon"), Qt::LeftButton);
        QTest::qWait(300);
        save("2-description-with-note");

        // The print options, then everything into a PDF file.
        QTest::mousePress(control(w, "PrintButton"), Qt::LeftButton);
        QTest::qWait(300);
        save("3-print-options");
        Printer::setDialog(std::make_unique<PdfFilePrintDialog>(folder_ + QStringLiteral("/printout.pdf")));
        QWidget *options = topLevel("PrintOptionsWindow");
        if (!options)
            return fail("no print options window");
        QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("EverythingButton")), Qt::LeftButton);
        std::printf("printed %s\n", qPrintable(folder_ + QStringLiteral("/printout.pdf")));

        // The system's print dialog, cancelled.
        Printer::setDialog(nullptr);
        QTimer::singleShot(800, [&] {
            save("4-print-dialog");
            if (QWidget *dialog = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        w.DoPrinting(false);

        QTest::mousePress(control(w, "showLegendIconCanvas"), Qt::LeftButton);
        QTest::qWait(300);
        save("5-legend");

        trigger(w, "FileAboutVintoral");
        QTest::qWait(300);
        save("6-about");
        QWidget *about = topLevel("AboutBox");
        if (!about)
            return fail("no About box");
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("BevelButton2")), Qt::LeftButton);
        QTest::qWait(300);
        save("7-sources");
        if (QWidget *sources = topLevel("SourcesWindow"))
            sources->hide();
        trigger(w, "FileAboutVintoral");
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("BevelButton1")), Qt::LeftButton);
        QTest::qWait(300);
        save("8-agreement");
        if (QWidget *agreement = topLevel("LicenseAgreement"))
            agreement->hide();

        // The editor in German.
        app().currLang = QStringLiteral("Deutsch");
        QTimer::singleShot(300, [&] {
            save("9-notes-editor-de");
            QTest::mousePress(Windows::notesEditWindow().findChild<QWidget *>(QStringLiteral("CancelIcon")),
                              Qt::LeftButton);
        });
        QTest::mousePress(control(w, "NotesIcon"), Qt::LeftButton);
        app().currLang = QStringLiteral("English");

        // French chosen in the language pop-up; the note typed key by key,
        // its hyphenated words unmarked and one misspelt word marked.
        auto *languages = qobject_cast<QComboBox *>(control(w, "PopupMenu1"));
        const int french = languages ? languages->findText(QStringLiteral("Français")) : -1;
        if (french < 0)
            return fail("no French in the language pop-up");
        languages->setCurrentIndex(french);
        Q_EMIT languages->activated(french);
        QTest::qWait(500);
        list(w).setListIndex(rowOf(w, ListItem::Kind::Protocol));
        QTest::qWait(200);
        QTimer::singleShot(300, [&] {
            NotesEditWindow &editor = Windows::notesEditWindow();
            auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
            for (const QChar key : QStringLiteral("Le week-end, un check-up rapide avec la baby-sitter, fair-play et "
                                                  "pêle-mêle. Le traitemnet a aidé."))
                QTest::sendKeyEvent(QTest::Click, text, Qt::Key(key.toUpper().unicode()), QString(key), {});
            QTest::qWait(200);
            save("10-notes-editor-fr");
            QTest::mousePress(editor.findChild<QWidget *>(QStringLiteral("CancelIcon")), Qt::LeftButton);
        });
        QTest::mousePress(control(w, "NotesIcon"), Qt::LeftButton);
        return failures_;
    }

private:
    static qint64 rowOf(Window1 &w, ListItem::Kind kind)
    {
        qint64 best = -1;
        for (qint64 row = 0; row < list(w).ListCount(); ++row) {
            const ListItem *item = w.itemAtRow(row);
            if (item && item->kind() == kind && item->HasAntLeft()) {
                best = row;
                if (item->HasPostLeft())
                    return row;
            }
        }
        return best;
    }
    static qint64 rowNamed(Window1 &w, const QString &name)
    {
        for (qint64 row = 0; row < list(w).ListCount(); ++row) {
            const ListItem *item = w.itemAtRow(row);
            if (item && item->Name.trimmed() == name)
                return row;
        }
        return -1;
    }
    static QWidget *control(Window1 &w, const char *name)
    {
        return w.content()->findChild<QWidget *>(QString::fromLatin1(name));
    }
    static QWidget *topLevel(const char *name)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name))
                return top;
        return nullptr;
    }
    static void trigger(Window1 &w, const char *name)
    {
        if (QAction *action = w.menuBar()->findChild<QAction *>(QString::fromLatin1(name)))
            action->trigger();
    }
    int fail(const char *what)
    {
        std::printf("FAILED: %s\n", what);
        return ++failures_;
    }
    void save(const char *name)
    {
        const QString file = folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        const bool ok = ProgramScreenGrab::saveScreen(file);
        std::printf("%s %s\n", ok ? "saved" : "NOT SAVED", qPrintable(file));
        failures_ += ok ? 0 : 1;
    }

    QString folder_;
    QString itemName_;
    int failures_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = qtApp.arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: windows-screen-grab <output folder> [<item name>]\n");
        return 2;
    }

    App application;
    Windows::connect(Window1::links());
    ProgramScreenGrab::start(application);

    Script script(args[1], args.value(2));
    return ProgramScreenGrab::runOnMainWindow(qtApp, [&](Window1 &w) { return script.run(w); });
}

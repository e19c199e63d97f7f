// The notes editor and printing on the sample content, driven through the
// real main window (shown on the offscreen screen, English):
//
//  - PrintEverything: prints "everything" about the sample content's largest
//    protocol (the most points) into a PDF file, from the print options'
//    button to the finished file (target: under 1 s).
//  - PrintEverything/1mb_note: the same with a note of 1 MB of text on the
//    protocol, which runs over many pages (the job shows its progress window
//    after a second, as for the user).
//  - SaveNote: writes a new text into the notes editor of a point and
//    presses Save, until the main window shows the description with the
//    note again (target: under 16 ms).
//
//   windows_bench [--resources=<folder>] [--keep-pdf=<file>] [benchmark options]

#include "BenchSupport.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "app/Databases.h"
#include "mainwindow/Window1.h"
#include "platform/Folders.h"
#include "windows/NotesEditWindow.h"
#include "windows/NotesStore.h"
#include "windows/Printer.h"
#include "windows/Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

QString &keptPdf()
{
    static QString path;
    return path;
}

// The sample content opened into the application object, its list loaded
// into a shown main window with this library's windows connected.
class Library
{
public:
    explicit Library(const QString &resources)
    {
        error_ = BenchSupport::useContent(resources, user_);
        if (!error_.empty())
            return;
        Folders::ensureFolder(Folders::userFolder());
        app().fontToUse = QStringLiteral("Liberation Sans Narrow");
        if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened()) {
            error_ = "the content databases could not be opened";
            return;
        }
        Windows::connect(Window1::links());
        window_ = std::make_unique<Window1>();
        window_->loadListDataFromDisk();
        window_->SetupOverlayImages();
        window_->show();
        QCoreApplication::processEvents();
    }
    ~Library() { Printer::setDialog(nullptr); }

    const std::string &error() const { return error_; }
    Window1 &window() { return *window_; }
    QString userFile(const QString &name) const { return user_.filePath(name); }
    ListBox &list() const { return *window_->content()->findChild<ListBox *>(QStringLiteral("namesListbox")); }

    // The row of the protocol with the most points.
    qint64 largestProtocolRow() const
    {
        qint64 best = -1;
        size_t most = 0;
        for (qint64 row = 0; row < list().ListCount(); ++row) {
            const ListItem *item = window_->itemAtRow(row);
            if (!item || item->kind() != ListItem::Kind::Protocol)
                continue;
            const auto points = item->getProtocolPoints();
            if (points && points->size() > most) {
                most = points->size();
                best = row;
            }
        }
        return best;
    }

private:
    QTemporaryDir user_;
    std::string error_;
    std::unique_ptr<Window1> window_;
};

double millisecondsOf(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// About `bytes` of words, a paragraph every few lines.
QString longText(qsizetype bytes)
{
    static const QStringList words = {QStringLiteral("auricular"), QStringLiteral("point"), QStringLiteral("press"),
                                      QStringLiteral("gently"),    QStringLiteral("for"),   QStringLiteral("thirty"),
                                      QStringLiteral("seconds"),   QStringLiteral("then"),  QStringLiteral("rest")};
    QString text;
    text.reserve(bytes + 64);
    for (qsizetype i = 0; text.size() < bytes; ++i)
        text += words.at(i % words.size()) + (i % 97 == 96 ? QLatin1Char('\n') : QLatin1Char(' '));
    return text;
}

void printEverything(benchmark::State &state, qsizetype noteBytes)
{
    Library library(BenchSupport::contentFolders().sample);
    if (!library.error().empty()) {
        state.SkipWithError(library.error().c_str());
        return;
    }
    const qint64 row = library.largestProtocolRow();
    if (row < 0) {
        state.SkipWithError("the sample content has no protocol");
        return;
    }
    Window1 &w = library.window();
    library.list().setListIndex(row);
    QCoreApplication::processEvents();
    if (noteBytes > 0) {
        const ListItem &item = *w.selectedItem();
        if (!NotesStore::write(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom, longText(noteBytes))) {
            state.SkipWithError("the note could not be stored");
            return;
        }
    }
    const QString pdf = keptPdf().isEmpty() ? library.userFile(QStringLiteral("printout.pdf")) : keptPdf();
    Printer::setDialog(std::make_unique<PdfFilePrintDialog>(pdf));

    std::vector<double> times;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] { w.DoPrinting(true); });
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["protocol_points"] = double(w.selectedItem()->getProtocolPoints()->size());
    state.counters["pdf_kb"] = double(QFile(pdf).size()) / 1024.0;
    BenchSupport::reportSpread(state, "", times);
}

void saveNote(benchmark::State &state)
{
    Library library(BenchSupport::contentFolders().sample);
    if (!library.error().empty()) {
        state.SkipWithError(library.error().c_str());
        return;
    }
    Window1 &w = library.window();
    qint64 row = -1;
    for (qint64 r = 0; r < library.list().ListCount() && row < 0; ++r) {
        const ListItem *item = w.itemAtRow(r);
        if (item && item->kind() == ListItem::Kind::Point && item->HasAntLeft())
            row = r;
    }
    if (row < 0) {
        state.SkipWithError("the sample content has no point");
        return;
    }
    library.list().setListIndex(row);
    QCoreApplication::processEvents();
    const QTextBrowser *description = w.content()->findChild<QTextBrowser *>(QStringLiteral("webViewer"));
    NotesEditWindow &editor = Windows::notesEditWindow();
    auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
    auto *save = editor.findChild<myIconCanvas *>(QStringLiteral("SaveIcon"));

    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const ListItem &item = *w.selectedItem();
        editor.loadNoteFromItemIDAndTypeAndCustom(item.ID, item.ItemType, item.isCustom);
        editor.show(); // the modal show's own wait is the user's, not measured
        text->setPlainText(QStringLiteral("Note number %1\nwith a second line").arg(++n));
        QCoreApplication::processEvents(); // the editor is on screen before Save is pressed
        const double ms = millisecondsOf([&] { QTest::mousePress(save, Qt::LeftButton); });
        if (!description->toPlainText().contains(QStringLiteral("Note number %1").arg(n))) {
            state.SkipWithError("the description does not show the saved note");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    BenchSupport::reportSpread(state, "", times);

    // Where the time goes: the write (its commit waits for the disk) and
    // showing the item again.
    std::vector<double> writes, shows;
    const ListItem &item = *w.selectedItem();
    for (int i = 0; i < 50; ++i) {
        writes.push_back(millisecondsOf([&] {
            NotesStore::write(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom,
                              QStringLiteral("Again %1").arg(i));
        }));
        shows.push_back(millisecondsOf([&] { w.loadCurrListItemDescription(); }));
    }
    BenchSupport::reportSpread(state, "write_", writes);
    BenchSupport::reportSpread(state, "show_", shows);
}

BENCHMARK_CAPTURE(printEverything, largest_protocol, 0)
    ->Name("PrintEverything/largest_protocol")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(printEverything, note_1mb, 1 << 20)
    ->Name("PrintEverything/1mb_note")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(saveNote)->Name("SaveNote/point")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--keep-pdf=", 11) == 0)
            keptPdf() = QString::fromLocal8Bit(argv[i] + 11);
    }
    return BenchSupport::runBenchmarks(argc, argv);
}

/*
 * Tests printing from the main window down to the finished pages, in two ways. One installs a
 * dialog that prints to a PDF file, calls DoPrinting and reads the file back with poppler's tools.
 * The other passes a recording job straight to Printing::printItem and inspects every drawn entry,
 * which gives exact positions. Tests first select a row, because the selected item is what gets
 * printed, and several compare the main canvas before and after. The legend is also checked
 * against the description page, and own texts against the description pane.
 */
#include "RecordingSurface.h"
#include "SampleWindow.h"
#include "TypedTexts.h"

#include "mainwindow/controls/ListBox.h"

#include "composer/PictureStateGuard.h"
#include "content/DescriptionPage.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "windows/NotesStore.h"
#include "windows/PrintLayout.h"
#include "windows/PrintProgress.h"
#include "windows/Printer.h"
#include "windows/Printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

using Drawn = RecordingSurface::Drawn;

// What poppler's tools say about a PDF file.
std::optional<int> pdfPages(const QString &path)
{
    // An empty result covers a tool that does not start, one that runs longer than 60 seconds and
    // one that exits with an error, so a test can tell these from a page count.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return std::nullopt;
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The label is 6 characters long, so mid(6) leaves the padded number: "Pages:   3" gives 3
        // after trimming.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return std::nullopt;
}

QString pdfText(const QString &path, int firstPage = 1)
{
    QProcess text;
    // The lone dash sends the text to standard output instead of a file. In the output each page
    // ends with a form feed, which lets a caller split it by page.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(firstPage), path, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A print dialog that counts its openings and is cancelled.
class CancelledDialog : public PrintDialog
{
public:
    std::unique_ptr<PrintJob> open() override
    {
        ++openings;
        // A null job is how a dialog says that the user cancelled.
        return nullptr;
    }
    int openings = 0;
};

// The main canvas's picture state, as the hit tests read it.
struct CanvasState
{
    // The cache key stands for the picture's contents without comparing pixels: it changes when
    // the image is replaced or modified.
    qint64 pictureKey;
    std::vector<PointDescriptor> boxes;
    bool flipped;
    qint64 backgroundLeft;
    std::array<qint64, 4> drawn;
    qint64 view;
    bool operator==(const CanvasState &) const = default;
};

// Most of these values live in the shared App object and not in the item, so printing could
// disturb the canvas by leaving its own values behind. Taking a copy before and after makes that
// visible.
CanvasState canvasState(const ListItem &item)
{
    const App &a = app();
    return {a.currImage.image().cacheKey(),
            a.currImagePointDescriptors,
            a.imageIsFlipped,
            a.earBackgroundLeftEdge,
            {a.currImageDrawX, a.currImageDrawY, a.currImageDrawWidth, a.currImageDrawHeight},
            item.CurrPicture};
}

class PrintingTest : public SampleWindow
{
protected:
    void SetUp() override
    {
        SampleWindow::SetUp();
        // GTEST_SKIP only leaves the function it stands in, so a skip in the base class still
        // returns here, and the rest of the setup must not run without a window.
        if (IsSkipped())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        pdf = out.filePath(QStringLiteral("printout.pdf"));
    }

    // Prints through the main window's link into the PDF file, with that range.
    void printToPdf(bool everything, PageRange range = {})
    {
        // The dialog is replaced on each call, so an earlier test's or call's range never carries
        // over.
        Printer::setDialog(std::make_unique<PdfFilePrintDialog>(pdf, range));
        window->DoPrinting(everything);
    }

    // Prints the selected item on a recording surface of 500 x 700 points.
    RecordingSurface record(bool everything, PageRange range = {}, double left = 0)
    {
        // No dialog and no DoPrinting are involved, so the range and the left edge are given to
        // the job directly. The surface is returned by value and outlives the job that drew on it.
        RecordingSurface surface(500, 700);
        RecordingJob job(surface, range, left);
        Printing::printItem(*window, job, everything);
        job.finish();
        return surface;
    }

    qint64 selectBothSurfaces()
    {
        // A protocol is preferred and a point is the fallback. The helper returns a value, so it
        // can only use EXPECT: if neither exists the test is marked as failed but continues with a
        // negative row.
        qint64 row = rowWithBothSurfaces(ListItem::Kind::Protocol);
        if (row < 0)
            row = rowWithBothSurfaces(ListItem::Kind::Point);
        EXPECT_GE(row, 0) << "the sample content has an item with both surfaces";
        selectRow(row);
        return row;
    }

    QTemporaryDir out;
    QString pdf;
};

TEST_F(PrintingTest, BothSurfacesImageOnlyPrintTwoPicturePagesAndLeaveTheCanvasAsItWas)
{
    selectBothSurfaces();
    ListItem &item = *window->selectedItem();
    control("Canvas1").grab(); // the canvas has drawn: its rectangle is published
    const CanvasState before = canvasState(item);
    // Without boxes the later comparison would hold trivially for them, so the selected item has
    // to have some.
    ASSERT_FALSE(before.boxes.empty());

    printToPdf(false);

    // One page for the current view and one for the other surface; with `everything` off no text
    // follows.
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(canvasState(item), before);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    // The picture pages carry the item's title, as the canvas does.
    EXPECT_TRUE(pdfText(pdf).contains(item.Name.trimmed())) << pdfText(pdf).toStdString();
}

TEST_F(PrintingTest, EverythingAddsTheTextPagesWithTheNote)
{
    selectBothSurfaces();
    ListItem &item = *window->selectedItem();
    // Quotes and a semicolon are part of the note, so it must come through storage and printing
    // unchanged to be found below.
    const QString note = QStringLiteral("Check the left ear first; \"twice\" a week.");
    ASSERT_TRUE(NotesStore::write(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom, note));

    printToPdf(true);

    const std::optional<int> pages = pdfPages(pdf);
    ASSERT_TRUE(pages.has_value());
    EXPECT_GE(*pages, 3);
    // The two pictures take pages 1 and 2, so reading starts at page 3, where the text part
    // begins.
    const QString text = pdfText(pdf, 3);
    EXPECT_TRUE(text.contains(Strings::translate(QStringLiteral("NOTES")))) << text.toStdString();
    EXPECT_TRUE(text.contains(note)) << text.toStdString();
    EXPECT_TRUE(text.contains(Strings::translate(QStringLiteral("PROTOCOL_INFORMATION"))) ||
                text.contains(Strings::translate(QStringLiteral("POINT_INFORMATION"))));
    // Nothing of the text part is on the picture pages.
    EXPECT_FALSE(pdfText(pdf, 1).section(QLatin1Char('\f'), 0, 1).contains(note));
}

TEST_F(PrintingTest, ARangeOfOnePagePrintsOnlyThePicture)
{
    selectBothSurfaces();
    // `everything` is on and the item has two surfaces, yet the range leaves room only for the
    // first picture.
    printToPdf(true, {1, 1});
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(PrintingTest, CancellingPrintsNothingAndNoSelectionAsksNothing)
{
    selectBothSurfaces();
    const CanvasState before = canvasState(*window->selectedItem());
    // Printer takes ownership, and the plain pointer is kept to read the counter. It stays valid
    // as long as no other dialog is installed, so the whole test uses this one.
    auto *dialog = new CancelledDialog;
    Printer::setDialog(std::unique_ptr<PrintDialog>(dialog));
    window->DoPrinting(true);
    EXPECT_EQ(dialog->openings, 1);
    EXPECT_EQ(canvasState(*window->selectedItem()), before);
    EXPECT_TRUE(messages().isEmpty());

    // -1 stands for no selected row. The loop adds the header rows, which can be selected but have
    // nothing to print.
    std::vector<qint64> nothingToPrint = {-1};
    for (qint64 row = 0; row < list().ListCount(); ++row)
        if (window->itemAtRow(row)->kind() == ListItem::Kind::Header)
            nothingToPrint.push_back(row);
    ASSERT_EQ(nothingToPrint.size(), 6u) << "no row, and the five section headers";
    for (const qint64 row : nothingToPrint) {
        selectRow(row);
        window->DoPrinting(true);
        window->DoPrinting(false);
    }
    // The count still stands at 1 from the cancelled job above, although DoPrinting ran twice for
    // each of the six rows.
    EXPECT_EQ(dialog->openings, 1) << "nothing to print: no dialog";
}

TEST_F(PrintingTest, APrinterThatCannotStartIsReported)
{
    selectBothSurfaces();
    // The folder in this path does not exist, so the file cannot be created and the job fails at
    // its start. Exactly one message is expected.
    Printer::setDialog(std::make_unique<PdfFilePrintDialog>(out.filePath(QStringLiteral("no/such/folder/x.pdf"))));
    window->DoPrinting(false);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), Strings::translate(QStringLiteral("SORRY_THE_PAGES_COULD_NOT_BE_PRINTED")));
}

// A note of that many numbered lines, stored for the selected item.
QStringList storeLongNote(const ListItem &item, int lineCount)
{
    QStringList lines;
    for (int i = 1; i <= lineCount; ++i)
        lines << QStringLiteral("Reminder [%1] for the next visit").arg(i);
    EXPECT_TRUE(NotesStore::write(NotesStore::appSources(), item.ID, item.ItemType, item.isCustom,
                                  lines.join(QLatin1Char('\n'))));
    return lines;
}

QWidget *progressWindow()
{
    // The window is found by its object name, and a hidden one counts as absent, so a null result
    // means that the user sees no progress.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("PrintProgressWindow") && widget->isVisible())
            return widget;
    return nullptr;
}

TEST_F(PrintingTest, ASectionLongerThanAPageIsPrintedWhole)
{
    selectBothSurfaces();
    const QStringList lines = storeLongNote(*window->selectedItem(), 250);
    printToPdf(true);
    const QString text = pdfText(pdf, 3);
    QStringList missing;
    for (const QString &line : lines)
        if (!text.contains(line))
            missing << line;
    // The lost lines are collected and compared as one string, so a failure lists them all instead
    // of stopping at the first.
    EXPECT_EQ(missing.join(QLatin1Char('|')).toStdString(), "");
    EXPECT_GE(pdfPages(pdf).value_or(0), 6) << "two picture pages and the note over several pages";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintingTest, ALongJobShowsItsProgressAndCancelLeavesNoFile)
{
    selectBothSurfaces();
    storeLongNote(*window->selectedItem(), 400);
    // With no delay the progress window appears at once, however fast the job is. The former value
    // is kept and put back at the end, since the setting outlives this test.
    const auto delay = PrintProgress::setDelay(std::chrono::milliseconds(0));

    // Cancel, as soon as the window shows.
    QString shownText;
    // DoPrinting does not return until the job is over, so the click is queued beforehand and runs
    // when the job lets events through. An ASSERT in the lambda leaves only the lambda; the label
    // check after printing then fails too, as shownText is still empty.
    QTimer::singleShot(0, window.get(), [&] {
        QWidget *progress = progressWindow();
        ASSERT_TRUE(progress) << "the job shows its progress";
        shownText = progress->findChild<QLabel *>(QStringLiteral("PrintingLabel"))->text();
        auto *cancel = progress->findChild<QPushButton *>(QStringLiteral("CancelButton"));
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), Strings::translate(QStringLiteral("CANCEL")));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    printToPdf(true);
    EXPECT_EQ(shownText, Strings::translate(QStringLiteral("PRINTING__PLEASE_WAIT")));
    // The job had already begun when it was cancelled, so whatever was written must be gone again.
    EXPECT_FALSE(QFile::exists(pdf)) << "no half file";
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(messages().isEmpty()) << "cancelling is no failure";

    // Left alone, the job ends with the whole file and takes its window away.
    bool shown = false;
    QTimer::singleShot(0, window.get(), [&] { shown = progressWindow() != nullptr; });
    printToPdf(true);
    EXPECT_TRUE(shown);
    EXPECT_GE(pdfPages(pdf).value_or(0), 8);
    // The last line of the 400 shows that the job ran to its end.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Reminder [400]")));
    EXPECT_EQ(progressWindow(), nullptr);
    PrintProgress::setDelay(delay);
}

// The text printed under the first heading that reads `heading`; "(none)" when
// there is no such heading.
QString printedUnder(const RecordingSurface &pages, const QString &heading)
{
    const std::vector<Drawn> texts = pages.texts();
    // The bound i + 1 < size keeps the entry after the heading within the list, also when the list
    // is empty; a heading that comes last has nothing under it. Bold type tells a heading from
    // body text that reads the same.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i].text == heading && texts[i].bold)
            return texts[i + 1].text;
    }
    return QStringLiteral("(none)");
}

// The plain text the description pane shows between two headings.
QString shownBetween(const QString &shown, const QString &heading, const QString &next)
{
    // Each heading must be followed by a line break, so the same word inside a sentence does not
    // match.
    const qsizetype start = shown.indexOf(heading + QLatin1Char('\n'));
    const qsizetype end = shown.indexOf(next + QLatin1Char('\n'), start + 1);
    if (start < 0 || end < 0)
        return QStringLiteral("(not shown: %1)").arg(shown);
    // Skips the heading and its line break. With "X:\nabc\nY:\n", start is 0 and end is 7, so 4
    // characters from position 3 are taken and trimmed to "abc".
    return shown.mid(start + heading.size() + 1, end - start - heading.size() - 1).trimmed();
}

TEST_F(PrintingTest, OwnTextsReadTheSameOnPaperAsOnScreen)
{
    // An own point as the point editor stores it; its name heads nothing here.
    ASSERT_TRUE(app().customDataDB.execute(
        "INSERT INTO PointInfoCustom (id, name, description, tcm, aka, emotions, point_type, is_posterior, x_coord, "
        "y_coord) VALUES (1, 'My own point', '', 'After.', '', '', '1', '0', '500', '600')"));
    window->loadListDataFromDisk();
    const qint64 row = findRow([](const ListItem &item) { return item.isCustom; });
    ASSERT_GE(row, 0);
    const QString description = Strings::langText("DESCRIPTION"), tcm = Strings::langText("TCM");

    for (const TypedTexts::Case &c : TypedTexts::cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(app().customDataDB.execute("UPDATE PointInfoCustom SET description = ? WHERE id = 1",
                                               {QString::fromUtf8(c.typed)}));
        // The update goes straight to the database. Leaving the row and coming back makes the
        // window take up the new text, which selecting the same row again might not do.
        selectRow(-1);
        selectRow(row);
        const std::string expected = c.expected().toStdString();
        EXPECT_EQ(shownBetween(page(), description + QLatin1Char(':'), tcm + QLatin1Char(':')).toStdString(), expected);
        // A range from page 2 on drops the pictures, so the recorded pages hold the text part
        // alone.
        const RecordingSurface paper = record(true, {2, 9});
        EXPECT_EQ(printedUnder(paper, description).trimmed().toStdString(), expected);
        // The section after the description has a fixed text, which shows that the typed text does
        // not spill into or swallow what follows it.
        EXPECT_EQ(printedUnder(paper, tcm).toStdString(), "After.");
    }
}

TEST_F(PrintingTest, TextPartStartsOnASheetOfItsOwnAfterThePictures)
{
    selectBothSurfaces();
    // An open range and one that ends on the second picture page must give the same layout:
    // pictures on 1 and 2, text from 3.
    for (const PageRange range : {PageRange{1, PageRange::AllPages}, PageRange{1, 2}}) {
        const RecordingSurface pages = record(true, range);
        std::set<int> pictures, texts;
        for (const Drawn &d : pages.drawn)
            (d.kind == Drawn::EarPicture ? pictures : texts).insert(d.page);
        EXPECT_EQ(pictures, (std::set<int>{1, 2})) << range.last;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(*texts.begin(), 3) << range.last;
    }
    // From page 2 on: no pictures, the text from the top of the first sheet.
    const RecordingSurface pages = record(true, {2, 9});
    ASSERT_FALSE(pages.texts().empty());
    // Sheets are counted as they come out, so although the range starts at 2, the first one
    // printed is number 1.
    EXPECT_EQ(pages.texts().front().page, 1);
    for (const Drawn &d : pages.drawn)
        EXPECT_NE(d.kind, Drawn::EarPicture);
}

TEST_F(PrintingTest, LegendOpensTheTextPartWhenTheOverlayIsOn)
{
    selectBothSurfaces();
    // The zones switched on, then the arrow twice: laser frequencies.
    QTest::mousePress(&control("freqZoneIcon"), Qt::LeftButton);
    QTest::mousePress(&control("freqZoneNextIcon"), Qt::LeftButton);
    QTest::mousePress(&control("freqZoneNextIcon"), Qt::LeftButton);
    ASSERT_TRUE(window->descriptionContext().overlayFreqZones);
    ASSERT_EQ(window->descriptionContext().currOverlayType, 2);
    const QImage legend(Folders::privateTemporaryPath() + QStringLiteral("/LaserFrequencyLegend.jpg"));
    ASSERT_FALSE(legend.isNull()) << "the main window writes the legends";

    const RecordingSurface pages = record(true, {1, PageRange::AllPages}, 18);
    std::vector<Drawn> textPart;
    // Page 3 is the first sheet after the two pictures, so its entries are the legend's title, the
    // legend's picture and the first heading, in that order.
    for (const Drawn &d : pages.drawn)
        if (d.page == 3)
            textPart.push_back(d);
    ASSERT_GE(textPart.size(), 3u);
    const Drawn &title = textPart[0], &picture = textPart[1], &firstHeading = textPart[2];
    const QString expected = PrintLayout::legendTitle(Strings::translate(QStringLiteral("LASER_BR_FREQUENCIES")));
    EXPECT_EQ(title.text, expected);
    EXPECT_FALSE(expected.contains(QLatin1Char('<')));
    EXPECT_EQ(title.y, 12 + 3) << "one line of the page's size 12, then 3";
    EXPECT_EQ(picture.kind, Drawn::Image);
    EXPECT_EQ(picture.x, 36);
    EXPECT_EQ(picture.y, 20);
    EXPECT_EQ(picture.width, legend.width() / 2);
    EXPECT_EQ(picture.height, legend.height() / 2);
    // Dividing by 2.0 keeps the half of an odd height until the final cut, unlike the drawn height
    // above. A legend 99 high would give 12 + 8 + 49.5 + 5 = 74.5, so 74.
    const qint64 sectionsStart = qint64(12 + 8 + legend.height() / 2.0 + 5);
    EXPECT_EQ(firstHeading.y, sectionsStart + firstHeading.size + 2);
    EXPECT_EQ(firstHeading.x, 18);

    // Without its picture the legend is left out, and the sections start at the top.
    ASSERT_TRUE(QFile::remove(Folders::privateTemporaryPath() + QStringLiteral("/LaserFrequencyLegend.jpg")));
    const RecordingSurface without = record(true);
    const std::vector<Drawn> texts = without.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.front().text, expected);
    // The sections start at y = 0 here, so the first baseline is just the heading's size plus 2;
    // no room is kept for the absent legend.
    EXPECT_EQ(texts.front().y, texts.front().size + 2);
    for (const Drawn &d : without.drawn)
        EXPECT_NE(d.kind, Drawn::Image);
}

TEST(PrintingLegendTest, PrintoutHasTheLegendOfTheDescriptionPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const char *file :
         {"ElectricalFrequencyLegend.jpg", "ChromaticFrequencyLegend.jpg", "LaserFrequencyLegend.jpg"})
        ASSERT_TRUE(picture.save(folder.filePath(QString::fromLatin1(file))));

    int legends = 0;
    // Values below and above the three overlay types are included, and each is tried with the
    // overlay on and off, which makes twelve combinations.
    for (const qint64 type : {-1, 0, 1, 2, 3, 7}) {
        for (const bool on : {true, false}) {
            const DescriptionContext overlay{
                .overlayFreqZones = on, .currOverlayType = type, .legendFolder = folder.path(), .ticks = 1};
            const QString page = DescriptionPage::legendBlock(0, overlay);
            RecordingSurface sheet(500, 700);
            const qint64 y = Printing::printLegendOf(sheet, overlay, 18);
            // The description page decides what is expected: where it shows no legend, printing
            // must draw nothing and leave y at 0.
            if (page.isEmpty()) {
                EXPECT_EQ(y, 0) << type << on;
                EXPECT_TRUE(sheet.drawn.empty()) << "no legend on the page, none on paper: " << type << on;
                continue;
            }
            ASSERT_EQ(sheet.drawn.size(), 2u) << type;
            // Cuts out what stands between the first <h2> and its closing tag, so the printed
            // title is compared with the one the page really shows.
            const QString heading = page.section(QStringLiteral("<h2>"), 1).section(QStringLiteral("</h2>"), 0, 0);
            EXPECT_EQ(sheet.drawn[0].text, PrintLayout::legendTitle(heading)) << type;
            EXPECT_EQ(sheet.drawn[1].kind, Drawn::Image) << type;
            EXPECT_GT(y, 0);
            ++legends;
        }
    }
    // The count keeps the loop from passing when both sides are empty throughout.
    EXPECT_EQ(legends, 3) << "the three overlay types, while the overlay is on";
}

TEST_F(PrintingTest, LegendIsNeverReadThroughALinkInPlaceOfTheTemporaryFolder)
{
    selectBothSurfaces();
    QTest::mousePress(&control("freqZoneIcon"), Qt::LeftButton);
    ASSERT_TRUE(window->descriptionContext().overlayFreqZones);
    const QString folder = Folders::privateTemporaryPath();
    // The legend has to be readable at first; otherwise its absence further down would prove
    // nothing.
    ASSERT_FALSE(QImage(folder + QStringLiteral("/ElectricalFrequencyLegend.jpg")).isNull());
    ASSERT_FALSE(record(true).drawn.empty());

    // Someone else's folder, with a legend of their own, behind a link at the folder's path.
    const QString planted = folders->root() + QStringLiteral("/planted");
    // The real folder has to go first, because a link cannot be created where something already
    // exists.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(planted));
    QImage foreign(40, 20, QImage::Format_RGB32);
    foreign.fill(Qt::magenta);
    // The file has the expected name and is a valid picture, so following the link would show up
    // as an Image entry.
    ASSERT_TRUE(foreign.save(planted + QStringLiteral("/ElectricalFrequencyLegend.jpg")));
    ASSERT_TRUE(QFile::link(planted, folder));

    const RecordingSurface pages = record(true);
    for (const Drawn &d : pages.drawn)
        EXPECT_NE(d.kind, Drawn::Image) << "no legend picture on page " << d.page;
    // The rest of the text part is still printed; only the legend is left out, its title as well
    // as its picture.
    ASSERT_FALSE(pages.texts().empty());
    EXPECT_NE(pages.texts().front().text,
              PrintLayout::legendTitle(Strings::translate(QStringLiteral("ELECTRICAL_BR_FREQUENCIES"))));
    // This removes the link itself and not the folder it points to.
    QFile::remove(folder);
}

} // namespace

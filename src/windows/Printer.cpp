/*
 * Turns a configured QPrinter into a job that draws through a GraphicsPageSurface in points. Both
 * dialogs start from a fresh printer and differ in how it is set up: the system one lets the user
 * do it, the PDF one sets a file name and range itself. The job reads the range back from the
 * printer, starts the painter and ends in either finish or abandon. The dialog in use sits in one
 * static slot that can be exchanged.
 */
#include "Printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>
#include <optional>

namespace {

// Half an inch around the page, unless the user sets other margins.
constexpr double MarginPoints = 36;

std::unique_ptr<QPrinter> freshPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Vintoral 3D"));
    printer->setCreator(QStringLiteral("Vintoral 3D"));
    printer->setPageMargins(QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints), QPageLayout::Point);
    return printer;
}

class QtPrintJob : public PrintJob
{
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
    {
        // Without a chosen range the default of 1 to 9999 stands. An end before the start is
        // raised to it: from 3 to 0 becomes 3 to 3.
        if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
            range_.first = printer_->fromPage();
            range_.last = std::max(printer_->fromPage(), printer_->toPage());
        }
        // Returning here leaves the surface empty, which is what isActive reports; pages() may be
        // called only when that is true.
        if (!painter_.begin(printer_.get()))
            return;
        const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
        // Device dots become points: at 600 dots per inch the factor is 600 / 72, about 8.33, so
        // 72 units span one inch.
        painter_.scale(printer_->resolution() / 72.0, printer_->resolution() / 72.0);
        surface_.emplace(Graphics(painter_, int(std::floor(area.width())), int(std::floor(area.height()))),
                         [this] { printer_->newPage(); });
    }

    bool isActive() const override { return surface_.has_value(); }
    PageRange range() const override { return range_; }
    double left() const override { return 0; }
    PageSurface &pages() override { return *surface_; }
    bool finish() override
    {
        if (!painter_.isActive())
            return false;
        return painter_.end() && printer_->printerState() != QPrinter::Error;
    }
    void abandon() override
    {
        // Aborting comes before the painter ends, since ending it is what completes a job
        // normally. The file goes last, once nothing is writing to it.
        printer_->abort();
        if (painter_.isActive())
            painter_.end();
        const QString file = printer_->outputFileName();
        if (!file.isEmpty())
            QFile::remove(file);
    }

private:
    // The order of these members matters: they are destroyed in reverse, so the surface goes
    // before the painter it draws with, and the painter before its printer.
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    PageRange range_;
    std::optional<GraphicsPageSurface> surface_;
};

std::unique_ptr<PrintDialog> &current()
{
    static std::unique_ptr<PrintDialog> dialog;
    if (!dialog)
        dialog = std::make_unique<SystemPrintDialog>();
    return dialog;
}

} // namespace

std::unique_ptr<PrintJob> startPrinterJob(std::unique_ptr<QPrinter> printer)
{
    return std::make_unique<QtPrintJob>(std::move(printer));
}

std::unique_ptr<PrintJob> SystemPrintDialog::open()
{
    std::unique_ptr<QPrinter> printer = freshPrinter();
    QPrintDialog dialog(printer.get());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, PageRange::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return startPrinterJob(std::move(printer));
}

std::unique_ptr<PrintJob> PdfFilePrintDialog::open()
{
    std::unique_ptr<QPrinter> printer = freshPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path_);
    // The full range is left unset on the printer, so the job falls back to its own default, which
    // is the same 1 to 9999.
    if (range_.first != 1 || range_.last != PageRange::AllPages) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(range_.first, range_.last);
    }
    return startPrinterJob(std::move(printer));
}

namespace Printer {

PrintDialog &dialog()
{
    return *current();
}

std::unique_ptr<PrintDialog> setDialog(std::unique_ptr<PrintDialog> dialog)
{
    // Moving out empties the slot, and the next call to current() fills it with a system dialog
    // that the assignment replaces at once. The returned dialog is never null.
    std::unique_ptr<PrintDialog> previous = std::move(current());
    current() = dialog ? std::move(dialog) : std::make_unique<SystemPrintDialog>();
    return previous;
}

} // namespace Printer

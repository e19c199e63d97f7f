#pragma once

#include "windows/PageSurface.h"

#include <QString>

#include <memory>

class QPrinter;

// The pages the user chose in the print dialog. Printing all pages reports
// first page 1 and a last page far beyond any job.
struct PageRange
{
    static constexpr int AllPages = 9999;
    int first = 1;
    int last = AllPages;
};

// One print job: its pages, the range the user chose and the page setup's
// left edge for text. The pages go to the printer when the job finishes.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    // False when the printer could not be started (nothing can be drawn).
    virtual bool isActive() const = 0;
    virtual PageRange range() const = 0;
    virtual double left() const = 0;
    virtual PageSurface &pages() = 0;
    // Sends the pages; false when they could not be sent.
    virtual bool finish() = 0;
    // Drops the job instead: nothing is sent, and a file the job was
    // writing is removed.
    virtual void abandon() = 0;
};

// The print dialog: asks for a printer and a page range with a fresh page
// setup each time; no job when the user cancels.
class PrintDialog
{
public:
    virtual ~PrintDialog() = default;
    virtual std::unique_ptr<PrintJob> open() = 0;
};

// The system's print dialog (QPrintDialog, not attached to any window).
class SystemPrintDialog : public PrintDialog
{
public:
    std::unique_ptr<PrintJob> open() override;
};

// No dialog: every job prints the range given into a PDF file (tests,
// benchmarks, and printing without a printer).
class PdfFilePrintDialog : public PrintDialog
{
public:
    explicit PdfFilePrintDialog(QString path, PageRange range = {}) : path_(std::move(path)), range_(range) {}
    std::unique_ptr<PrintJob> open() override;

private:
    QString path_;
    PageRange range_;
};

// A job on a Qt printer: the painter works in points over the printable
// area, and text starts at its left edge.
std::unique_ptr<PrintJob> startPrinterJob(std::unique_ptr<QPrinter> printer);

namespace Printer {

// The print dialog that printing opens (the system's unless replaced).
PrintDialog &dialog();
// Replaces it (nullptr: the system's again); returns the previous one.
std::unique_ptr<PrintDialog> setDialog(std::unique_ptr<PrintDialog> dialog);

} // namespace Printer

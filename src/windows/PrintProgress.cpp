/*
 * Measures a job's running time from construction and does nothing visible until a check finds the
 * delay used up. From then on each keepGoing call runs the pending events, which is how a click on
 * Cancel gets through while the job holds the thread. Both ways of cancelling set one flag that is
 * never cleared, so later checks return false at once.
 */
#include "PrintProgress.h"

#include "windows/WindowStyle.h"

#include "i18n/Strings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

std::chrono::milliseconds &currentDelay()
{
    static std::chrono::milliseconds delay = PrintProgress::DefaultDelay;
    return delay;
}

} // namespace

PrintProgress::PrintProgress() : delay_(currentDelay())
{
    clock_.start();
}

// Defined here because the unique_ptr member needs the complete QDialog type to delete it; the
// header only declares the class.
PrintProgress::~PrintProgress() = default;

std::chrono::milliseconds PrintProgress::setDelay(std::chrono::milliseconds delay)
{
    return std::exchange(currentDelay(), delay);
}

bool PrintProgress::keepGoing()
{
    if (cancelled_)
        return false;
    if (!window_) {
        // With a delay of 1000, a check at 999 ms returns without running events and one at 1000
        // ms opens the window. A delay of 0 opens it at the first check.
        if (clock_.elapsed() < delay_.count())
            return true;
        showWindow();
    }
    // The button's handler runs inside this call, so the flag is read again afterwards.
    QCoreApplication::processEvents();
    return !cancelled_;
}

void PrintProgress::showWindow()
{
    window_ = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QDialog &window = *window_;
    window.setObjectName(QStringLiteral("PrintProgressWindow"));
    window.setWindowModality(Qt::ApplicationModal);
    window.setFixedSize(360, 130);

    auto *label = WindowStyle::place(new QLabel(&window), "PrintingLabel", 20, 14, 320, 24);
    label->setText(Strings::translate(QStringLiteral("PRINTING__PLEASE_WAIT")));
    // A busy bar: how many pages are still to come is not known beforehand.
    auto *bar = WindowStyle::place(new QProgressBar(&window), "PrintingBar", 20, 44, 320, 20);
    bar->setRange(0, 0);
    auto *cancel = WindowStyle::place(new QPushButton(&window), "CancelButton", 230, 80, 110, 32);
    cancel->setText(Strings::translate(QStringLiteral("CANCEL")));
    QObject::connect(cancel, &QPushButton::clicked, &window, [this] { cancelled_ = true; });
    // Escape asks to cancel as well.
    QObject::connect(&window, &QDialog::rejected, &window, [this] { cancelled_ = true; });
    window.show();
}

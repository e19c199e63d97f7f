#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QDialog;

// Keeps a long print job in touch with the user: once the job has run longer
// than the delay, a small window shows that printing goes on and offers a
// Cancel button, and the job lets events through at every check. The window
// is modal to the whole program, so nothing else changes while the job reads
// the selected item. One object per job; the window closes with it.
class PrintProgress
{
public:
    static constexpr std::chrono::milliseconds DefaultDelay{1000};

    PrintProgress();
    ~PrintProgress();
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

    // Called between sections and pages: shows the window once the delay has
    // passed and lets its events run. False once the user has cancelled.
    bool keepGoing();
    bool cancelled() const { return cancelled_; }

    // The delay of the jobs that start from now on (tests use 0); returns
    // the previous one.
    static std::chrono::milliseconds setDelay(std::chrono::milliseconds delay);

private:
    void showWindow();

    QElapsedTimer clock_;
    std::chrono::milliseconds delay_;
    std::unique_ptr<QDialog> window_;
    bool cancelled_ = false;
};

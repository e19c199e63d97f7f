#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// A small turning wheel that shows that something is under way; it turns
// only while it is visible.
class BusyWheel : public QWidget
{
    Q_OBJECT

public:
    explicit BusyWheel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer turn_;
    int step_ = 0;
};

// The status window of a check the user asked for (File > Check For
// Updates): a borderless 464 x 121 box with a busy wheel, a status line and a
// Close button. `showWaiting` shows it and starts its one-second timer, which
// starts the check; the check then says the program is up to date, or hides
// the window to offer a newer version. It exists once for the run, created
// hidden at start-up, and is only shown and hidden. Its controls carry their
// design names as object names (statusLabel, ProgressWheel1, button2, Timer1).
class UpdateCheck : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 464;
    static constexpr int DesignHeight = 121;

    explicit UpdateCheck(QWidget *parent = nullptr);

    // What the window's timer starts: a check whose results are shown.
    std::function<void()> startForcedCheck;

    // File > Check For Updates: shows the window in front with the wheel
    // turning and the waiting text, and starts the one-second timer.
    void showWaiting();
    // The same without the timer: the window waits, and no check is started.
    void showBusy();
    // The check found nothing newer: the status line says so, the wheel stops.
    void showUpToDate();
    // The check ended without an answer: the status line says so, the wheel stops.
    void showFailed();
    // No check was made because the update is being downloaded.
    void showDownloading();

    // Sets the texts in the current language. The status line keeps what it
    // says (waiting, up to date or failed), so a window brought to the front
    // again never claims a check that is not running.
    void TranslateUI();
    // Close: hides the window and stops its timer; a check already started goes on.
    void button2_Action();
    // How many times Close was pressed in this run: whoever waits with the
    // window open tells by it whether the user dismissed it meanwhile.
    int timesClosed() const { return timesClosed_; }
    void Timer1_Action();
    void Event_Activate();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *statusLabel = nullptr;
    BusyWheel *ProgressWheel1 = nullptr;
    QPushButton *button2 = nullptr;
    QTimer *Timer1 = nullptr;
    enum class State { Waiting, UpToDate, Failed, Downloading };
    State state_ = State::Waiting;
    int timesClosed_ = 0;
};

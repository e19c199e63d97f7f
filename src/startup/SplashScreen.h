#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The first window: a borderless 320 x 460 picture with the version line and a
// progress bar, centred on the main screen. Two seconds after it is shown it
// places the main window over itself, runs the loading phase, then hides.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 320;
    static constexpr int DesignHeight = 460;

    // The one splash window, created hidden on first use.
    static SplashScreen &instance();
    static bool exists();

    // Centres on the main screen, shows, starts both timers.
    void open();
    void SetLoadProgress(qint64 value);
    void TranslateUI() {}

    qint64 progressValue() const { return progress_; }
    QLabel *versionLabel() const { return versionLabel_; }
    QTimer &animationTimer() { return Timer1; }
    QTimer &placementTimer() { return mainWindowTimer; }

    // ---- pure rules ----
    // Top-left of a box of `size` centred on a screen (truncated toward zero).
    static QPoint centredOn(QSize screen, QSize size);
    // Where the main window goes over the splash: height capped at the
    // screen's height, centre on the splash's centre.
    static QRect mainWindowFrame(QRect splash, QSize mainWindow, int screenHeight);
    // How far one animation tick lowers the bar for a random draw r in [0, 1).
    static int animationStep(double r);

    void Timer1_Action();
    void mainWindowTimer_Action();

signals:
    // The loading phase ended early; start-up ends the program.
    void loadingFailed();
    // A progress value of the loading phase reached the bar.
    void progressReported(qint64 value);

private:
    SplashScreen();
    void showProgress();

    QLabel *canvas_ = nullptr;
    QLabel *versionLabel_ = nullptr;
    QProgressBar *loadProgress_ = nullptr;
    QTimer Timer1;
    QTimer mainWindowTimer;
    qint64 progress_ = 100;
};

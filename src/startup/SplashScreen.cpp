/*
 * Shows the start-up picture with a bar that a timer keeps lowering, then puts the main window
 * over it and runs that window's setup. The constructor builds the labels and the bar and wires
 * both timers, but nothing ticks until open() starts them. Animation ticks and reported load
 * values share progress_, and showProgress() clamps it for the bar. When the placement timer
 * fires, its slot runs the setup, catches what it throws, hides the splash and emits loadingFailed
 * if the setup did not succeed.
 */
#include "SplashScreen.h"

#include "MainWindowHost.h"

#include "app/App.h"
#include "app/Utilities.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "resources/NamedPictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

SplashScreen *&theSplash()
{
    // Starts as null and is filled by instance(), so exists() can ask for the splash without
    // creating a window.
    static SplashScreen *splash = nullptr;
    return splash;
}

QSize mainScreenSize()
{
    // Qt gives null when no screen is connected; the fixed size keeps the placement arithmetic
    // meaningful then.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

// ---- splash ----

SplashScreen &SplashScreen::instance()
{
    // The first call creates a QWidget, so the QApplication must already exist by then.
    if (!theSplash())
        theSplash() = new SplashScreen; // lives for the rest of the process
    return *theSplash();
}

bool SplashScreen::exists()
{
    return theSplash() != nullptr;
}

SplashScreen::SplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Vintoral 3D Starting..."));
    setFixedSize(DesignWidth, DesignHeight);
    // The white fill is what remains visible when the backdrop picture is null. A picture that is
    // present is stretched to the design size without keeping its proportions.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    canvas_ = new QLabel(this);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setGeometry(0, 0, DesignWidth, DesignHeight);
    const Picture backdrop = NamedPictures::_x_Default();
    if (!backdrop.isNull())
        canvas_->setPixmap(QPixmap::fromImage(backdrop.image()).scaled(DesignWidth, DesignHeight));

    versionLabel_ = new QLabel(canvas_);
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    versionLabel_->setGeometry(8, 442, 304, 20);
    versionLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    versionLabel_->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 14));
    versionLabel_->setStyleSheet(QStringLiteral("color: #0B226C; background: white;"));
    // The version line is composed once, in the language of start-up.
    const QString version = App::instance() ? app().getVersionNumber() : QString();
    // Without an application object the version is empty, and the label shows just the translated
    // word and a space.
    versionLabel_->setText(Strings::translate(QStringLiteral("VERSION")) + QLatin1Char(' ') + version);

    loadProgress_ = new QProgressBar(canvas_);
    loadProgress_->setObjectName(QStringLiteral("loadProgress"));
    loadProgress_->setGeometry(20, 376, 280, 20);
    loadProgress_->setRange(0, 100);
    loadProgress_->setTextVisible(false);
    // progress_ begins at 100, so the bar is full when the window first appears.
    showProgress();

    // At 20 ms a tick and 4.5 points a tick on average, a full bar runs empty in about 23 ticks,
    // roughly half a second.
    Timer1.setInterval(20);
    mainWindowTimer.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &SplashScreen::Timer1_Action);
    connect(&mainWindowTimer, &QTimer::timeout, this, &SplashScreen::mainWindowTimer_Action);
}

QPoint SplashScreen::centredOn(QSize screen, QSize size)
{
    // On a 1920 x 1080 screen the 320 x 460 splash lands at 960 - 160 = 800 and 540 - 230 = 310. A
    // box larger than the screen gets a negative corner.
    const int left = int(double(screen.width()) / 2 - double(size.width()) / 2);
    const int top = int(double(screen.height()) / 2 - double(size.height()) / 2);
    return {left, top};
}

QRect SplashScreen::mainWindowFrame(QRect splash, QSize mainWindow, int screenHeight)
{
    // Only the height is capped; the width is kept even when it exceeds the screen. With the
    // splash at (800, 310) and a 1024 x 768 window on a screen 1080 high, left is 160 + 800 - 512
    // = 448 and top is 230 + 310 - 384 = 156.
    const int height = screenHeight < mainWindow.height() ? screenHeight : mainWindow.height();
    const int left = int(double(splash.width()) / 2 + splash.left() - double(mainWindow.width()) / 2);
    const int top = int(double(splash.height()) / 2 + splash.top() - double(height) / 2);
    return QRect(left, top, mainWindow.width(), height);
}

int SplashScreen::animationStep(double r)
{
    // Takes the second decimal digit of the draw, so a step is 0 to 9: r = 0.375 gives 37, then 7.
    // A step of 0 leaves the bar where it is for that tick.
    return int(r * 100) % 10;
}

void SplashScreen::open()
{
    // Placed before it is shown, so the window does not appear elsewhere first and then jump.
    move(centredOn(mainScreenSize(), size()));
    show();
    // Single shot, because the slot places and sets up the main window and must run once per
    // opening; the animation timer repeats until that slot stops it.
    mainWindowTimer.setSingleShot(true);
    mainWindowTimer.start();
    Timer1.setSingleShot(false);
    Timer1.start();
}

void SplashScreen::showProgress()
{
    // The animation may take the value below 0; the bar shows such values as empty.
    loadProgress_->setValue(int(std::clamp<qint64>(progress_, 0, 100)));
}

void SplashScreen::SetLoadProgress(qint64 value)
{
    // The raw value is stored and passed on in the signal; only the bar sees it clamped. repaint()
    // draws at once, where update() would wait for the event loop, which is held up while the
    // setup runs inside a timer slot.
    progress_ = value;
    showProgress();
    loadProgress_->repaint();
    emit progressReported(value);
}

void SplashScreen::Timer1_Action()
{
    // There is no lower limit here, so the value keeps falling below 0 until SetLoadProgress puts
    // a new one in its place; later ticks then count down from that.
    progress_ -= animationStep(QRandomGenerator::global()->generateDouble());
    showProgress();
    loadProgress_->update();
}

void SplashScreen::mainWindowTimer_Action()
{
    Utilities::DumpCurrentDLLPath(QStringLiteral("app.placeMainWindow"));
    // Runs from the event loop: whatever the loading meets ends it as a failed
    // start, with a message, and the program then ends with an error status.
    bool loaded = false;
    // Null means that nothing was thrown. The test below uses isNull() rather than isEmpty(), so
    // an exception with an empty message still counts as a failure.
    QString failure;
    try {
        const int screenHeight = mainScreenSize().height();
        MainWindowHost &host = MainWindowAccess::window1();
        QWidget *window = host.widget();
        // Uses the splash's geometry at this moment, so the main window opens over the splash even
        // if it has been moved since open().
        window->setGeometry(mainWindowFrame(geometry(), window->size(), screenHeight));
        // A false result shows no message from here; it only leads to loadingFailed below.
        loaded = host.setup(false);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!failure.isNull()) {
        Log::debug(QStringLiteral("Start-up failed: ") + failure);
        Dialogs::msgBox(Strings::translate(QStringLiteral("SORRY_THE_PROGRAM_COULD_NOT_FINISH_STARTING")));
    }
    hide();
    Timer1.stop();
    // Emitted last, with the splash hidden and the animation stopped, since the slot connected in
    // StartUp removes the private temporary folder and asks the application to exit.
    if (!loaded)
        emit loadingFailed();
}

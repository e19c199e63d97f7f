/*
 * Draws the busy wheel and runs the small status window around it. The window's text follows from
 * `state_`: each show method sets the state first and then calls TranslateUI, which can therefore
 * be repeated at any time, as it is on activation. A forced check begins only through showWaiting,
 * whose timer calls `startForcedCheck` a second later; the other show methods leave the timer
 * alone. Closing hides the window and keeps the object for the next use.
 */
#include "UpdateCheck.h"

#include "platform/Guarded.h"

#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "windows/WindowStyle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

// ---- the busy wheel ----

BusyWheel::BusyWheel(QWidget *parent) : QWidget(parent)
{
    turn_.setInterval(80);
    connect(&turn_, &QTimer::timeout, this, [this] {
        // Twelve steps of 80 ms make one turn in just under a second.
        step_ = (step_ + 1) % 12;
        update();
    });
}

void BusyWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The pixel taken off keeps the spokes inside the widget: at 16 x 16 the outer radius is 7 and
    // the pen 1.75 wide.
    const double outer = std::min(width(), height()) / 2.0 - 1.0;
    for (int spoke = 0; spoke < 12; ++spoke) {
        // The leading spoke is darkest; the ones behind it fade.
        const int age = (step_ - spoke + 12) % 12;
        // With step_ at 3, spoke 3 has age 0 and is opaque, spoke 2 has age 1 and alpha 12/13, and
        // spoke 4, next to lead, has age 11 and alpha 2/13. Dividing by 13 rather than 12 keeps
        // the oldest spoke further from vanishing.
        QColor colour = palette().color(QPalette::WindowText);
        colour.setAlphaF(1.0 - age / 13.0);
        painter.setPen(QPen(colour, std::max(1.5, outer / 4.0), Qt::SolidLine, Qt::RoundCap));
        // Spokes stand 30 degrees apart, clockwise from the top. The cosine is negated because y
        // grows downwards: spoke 0 points to (0, -1) and spoke 3 to (1, 0).
        const double angle = spoke * M_PI / 6.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * outer * 0.45, centre + direction * outer);
    }
}

void BusyWheel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    turn_.start();
}

void BusyWheel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden wheel would otherwise keep waking the event loop for nothing.
    turn_.stop();
}

// ---- the window ----

UpdateCheck::UpdateCheck(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("UpdateCheck"));
    setWindowTitle(QString());
    setFixedSize(DesignWidth, DesignHeight);

    // Room for a second line: some languages need it.
    statusLabel = WindowStyle::place(new QLabel(QStringLiteral("Checking For Updates, please wait..."), this),
                                     "statusLabel", 43, 14, 396, 60);
    statusLabel->setWordWrap(true);
    statusLabel->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 16, true));
    WindowStyle::setTextColour(*statusLabel, Qt::black);
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ProgressWheel1 = WindowStyle::place(new BusyWheel(this), "ProgressWheel1", 20, 16, 16, 16);

    button2 = WindowStyle::place(new QPushButton(QStringLiteral("Close"), this), "button2", 364, 81, 80, 20);
    button2->setFont(DesignFonts::font(QStringLiteral("Arial"), 12));
    button2->setAutoDefault(false);
    button2->setDefault(false);
    connect(button2, &QPushButton::clicked, this, [this] { guarded("update window", [&] { button2_Action(); }); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded("update window", [&] { Timer1_Action(); }); });
}

void UpdateCheck::showWaiting()
{
    // Calling this again while the second is running starts the second afresh, so repeated
    // requests lead to one check.
    showBusy();
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    Timer1->start();
}

void UpdateCheck::showBusy()
{
    state_ = State::Waiting;
    // Only a hidden window is placed; one already on screen keeps its position. On a 1920 x 1040
    // area at the origin it lands at (728, 459).
    if (!isVisible()) {
        // Centred on the main screen, where the user is looking.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
    show();
    raise();
    activateWindow();
    // Needs `state_` to be set already, or the window would come up with the text of its last use.
    TranslateUI();
    ProgressWheel1->setVisible(true);
}

void UpdateCheck::showUpToDate()
{
    state_ = State::UpToDate;
    TranslateUI();
    ProgressWheel1->setVisible(false);
}

void UpdateCheck::showFailed()
{
    state_ = State::Failed;
    TranslateUI();
    ProgressWheel1->setVisible(false);
}

void UpdateCheck::showDownloading()
{
    state_ = State::Downloading;
    TranslateUI();
    ProgressWheel1->setVisible(false);
}

void UpdateCheck::TranslateUI()
{
    switch (state_) {
    case State::Waiting:
        statusLabel->setText(Strings::translate(QStringLiteral("CHECKING_FOR_UPDATES__PLEASE_WAIT")));
        break;
    case State::UpToDate:
        statusLabel->setText(Strings::translate(QStringLiteral("YOU_ARE_USING_THE_LATEST_VERSION_OF_VINTORAL")));
        break;
    case State::Failed:
        statusLabel->setText(Strings::translate(QStringLiteral("THE_CHECK_FOR_UPDATES_COULD_NOT_BE_COMPLETED")));
        break;
    case State::Downloading:
        statusLabel->setText(Strings::translate(QStringLiteral("THE_UPDATE_IS_ALREADY_BEING_DOWNLOADED")));
        break;
    }
    button2->setText(Strings::translate(QStringLiteral("CLOSE")));
}

void UpdateCheck::button2_Action()
{
    ++timesClosed_;
    hide();
    // Closing within the first second thus means that the check never starts.
    Timer1->stop();
}

void UpdateCheck::Timer1_Action()
{
    // The callback may be unset; the window then simply stays as it is.
    if (startForcedCheck)
        startForcedCheck();
}

void UpdateCheck::Event_Activate()
{
    TranslateUI();
}

bool UpdateCheck::event(QEvent *event)
{
    // The base class handles the event first and its answer is returned unchanged; the texts are
    // only refreshed on the side, so a language changed while the window was in the background
    // shows on its return.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        guarded("update window", [&] { Event_Activate(); });
    return handled;
}

void UpdateCheck::paintEvent(QPaintEvent *)
{
    // A plain box: a thin edge so that it stands out from what lies behind it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // made one pixel smaller to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

/*
 * Builds a fixed-size window from absolutely placed controls and routes their clicks to the
 * callbacks in `actions_`. The constructor reads the settings once and lets LinkRules turn them
 * into optional addresses; a click on a link hides the box, checks the address again and passes it
 * on. TranslateUI replaces captions on each show and each activation, so a new language appears
 * without rebuilding the window. The version line, the telephone number and the support address
 * are not part of that refresh.
 */
#include "AboutBox.h"

#include "windows/LinkRules.h"
#include "windows/WindowStyle.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/EventLabel.h"

#include "app/App.h"
#include "i18n/LocalizedConstants.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The labels lie over the picture canvas, which reaches from 14 to 474, and their translucent
// background lets the picture show through. They have to be created after the canvas, because Qt
// stacks later siblings on top.
QLabel *makeCanvasLabel(QWidget *parent, const char *name, int top, const QColor &colour)
{
    auto *label = WindowStyle::place(new QLabel(parent), name, 20, top, 320, 20);
    label->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 14));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    WindowStyle::setTextColour(*label, colour);
    return label;
}

} // namespace

AboutBox::AboutBox(Actions actions, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Vintoral 3D"));
    setFixedSize(DesignWidth, DesignHeight);

    const Settings &settings = Settings::current();

    auto *canvas = WindowStyle::place(new EventCanvas(this), "Canvas1", 20, 14, 320, 460);
    canvas->paint = [this](QPainter &painter, int width, int height) { Canvas1_Paint(painter, width, height); };
    StaticText4 = makeCanvasLabel(this, "StaticText4", 449, QColor(10, 33, 106));
    StaticText4->setText(settings.supportPhone());
    VersionLabel = makeCanvasLabel(this, "VersionLabel", 398, QColor(12, 34, 110));
    // Has to follow the assignment of VersionLabel, which it dereferences.
    VersionLabel_Open();

    StaticText1 =
        makeLink("StaticText1", 552, settings.supportAddress(), LinkRules::supportMail(settings.supportAddress()));
    // An unusable host yields no address, so both product lines turn into plain text together,
    // while the support line depends only on its own setting.
    StaticText2 = makeLink("StaticText2", 574, QStringLiteral("Vintoral Website"),
                           LinkRules::productPage(settings.webServiceHost(), QStringLiteral("Vintoral")));
    StaticText3 = makeLink("StaticText3", 595, QStringLiteral("Check out other great acupuncture products!"),
                           LinkRules::productPage(settings.webServiceHost(), QStringLiteral("all")));

    button1 = WindowStyle::place(new QPushButton(QStringLiteral("Close"), this), "button1", 140, 625, 80, 20);
    button1->setAutoDefault(false);
    connect(button1, &QPushButton::clicked, this, [this] { hide(); });

    BevelButton1 = makeBevelButton("BevelButton1", 485, Strings::LICENSE_AGREEMENT());
    // The box is hidden before the callback runs; with an empty callback the click does nothing
    // more than hide it.
    connect(BevelButton1, &QPushButton::clicked, this, [this] {
        hide();
        if (actions_.showAgreement)
            actions_.showAgreement();
    });
    BevelButton2 = makeBevelButton("BevelButton2", 519, QStringLiteral("View References and Sources"));
    connect(BevelButton2, &QPushButton::clicked, this, [this] {
        hide();
        if (actions_.showSources)
            actions_.showSources();
    });
}

// The optional decides both look and behaviour: with an address the line is blue, underlined and
// clickable, without one it is grey and ignores the mouse. An empty support address, for example,
// fails the mail pattern, so StaticText1 takes the second branch.
mousyText *AboutBox::makeLink(const char *name, int top, const QString &text, std::optional<QUrl> url)
{
    auto *link = WindowStyle::place(new mousyText(this), name, 20, top, 320, 20);
    link->setText(text);
    link->setAlignment(Qt::AlignCenter);
    link->setAutoFillBackground(true);
    if (url) {
        link->setFont(DesignFonts::font(QStringLiteral("Arial"), 12));
        // A widget's font can only be read, so the underline is set on a copy that is then handed
        // back.
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        WindowStyle::setTextColour(*link, QColor(0, 1, 216));
        // The address is captured by value because the parameter no longer exists when the click
        // comes.
        link->mouseDown = [this, url](qint64, qint64) {
            openLink(url);
            return false;
        };
    } else {
        // Without an address from the settings the line is plain text.
        link->setFont(DesignFonts::font(QStringLiteral("Arial"), 12));
        WindowStyle::setTextColour(*link, QColor(110, 110, 110));
        link->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return link;
}

QPushButton *AboutBox::makeBevelButton(const char *name, int top, const QString &caption)
{
    auto *button = WindowStyle::place(new QPushButton(caption, this), name, 28, top, 306, 22);
    // Starts from the box's own font, so only the family changes and the size stays as inherited.
    QFont arial = font();
    arial.setFamilies({DesignFonts::family(QStringLiteral("Arial"))});
    button->setFont(arial);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    WindowStyle::setTextColour(*button, Qt::black);
    return button;
}

// The box is hidden even when the address is then refused, and a refusal is only logged. The test
// for an empty optional has to come before `*url` is read.
void AboutBox::openLink(const std::optional<QUrl> &url)
{
    hide();
    if (!url || !LinkRules::mayOpen(*url)) {
        Log::debug(QStringLiteral("A link of the About box was not opened: it is no web or mail address"));
        return;
    }
    if (actions_.openUrl)
        actions_.openUrl(*url);
}

// Called only from the constructor, so the translated word keeps the language that was current
// when the box was made.
void AboutBox::VersionLabel_Open()
{
    VersionLabel->setText(Strings::translate(QStringLiteral("VERSION")) + QLatin1Char(' ') + app().getVersionNumber());
}

// The picture is stretched to the canvas without keeping its proportions; without a picture only
// the frame appears. The frame is drawn last so that the picture does not cover it.
void AboutBox::Canvas1_Paint(QPainter &painter, int width, int height)
{
    const Picture product = NamedPictures::byName(QStringLiteral("Default"));
    if (!product.isNull()) {
        painter.drawImage(QRectF(0, 0, width, height), product.image(), QRectF(product.image().rect()));
    }
    // A one-pixel black frame along the canvas's edges.
    painter.fillRect(QRect(0, 0, width, 1), Qt::black);
    // The last pixel row is height - 1: at 320 by 460 the bottom strip lies at y 459 and the right
    // one at x 319.
    painter.fillRect(QRect(0, height - 1, width, 1), Qt::black);
    painter.fillRect(QRect(0, 0, 1, height), Qt::black);
    painter.fillRect(QRect(width - 1, 0, 1, height), Qt::black);
}

// Changes captions only; the colours and click handlers chosen in makeLink stay as they are.
void AboutBox::TranslateUI()
{
    BevelButton1->setText(Strings::translate(QStringLiteral("LICENSE_AGREEMENT")));
    StaticText2->setText(Strings::translate(QStringLiteral("VINTORAL_WEBSITE")));
    StaticText3->setText(Strings::translate(QStringLiteral("CHECK_OUT_OTHER_GREAT_ACUPUNCTURE_PRODUCTS")));
    button1->setText(Strings::translate(QStringLiteral("CLOSE")));
    BevelButton2->setText(Strings::translate(QStringLiteral("VIEW_REFERENCES_AND_SOURCES")));
}

void AboutBox::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    WindowStyle::drawWindowEdge(painter, rect());
}

// The event arrives when the window loses activation as well as when it gains it, so
// isActiveWindow() limits the refresh to the gain.
void AboutBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TranslateUI();
}

// Translating before the base call puts the current captions in place even if no activation
// follows.
void AboutBox::showEvent(QShowEvent *event)
{
    TranslateUI();
    QWidget::showEvent(event);
}

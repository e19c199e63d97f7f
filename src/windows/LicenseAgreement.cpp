/*
 * Builds two independent windows: the agreement in a scrolling text area, and the sources as a
 * picture with a credits paragraph. Both start with captions set in the constructor and have
 * TranslateUI replace them on each show and activation, and both take their Close button from the
 * same helper. They differ in lifetime: the sources window is deleted when its close box is used,
 * while the agreement window does not ask for deletion on close.
 */
#include "LicenseAgreement.h"

#include "windows/WindowStyle.h"

#include "mainwindow/controls/SpellCheck.h"

#include "i18n/LocalizedConstants.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "resources/NamedPictures.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The window is parent of the button and context of the connection, so both end with it. The
// handler hides instead of closing, which means that WA_DeleteOnClose does not take effect through
// this button.
QPushButton *makeCloseButton(QWidget *window, int left, int top, int width)
{
    auto *button =
        WindowStyle::place(new QPushButton(QStringLiteral("Close"), window), "PushButton1", left, top, width, 20);
    button->setFont(DesignFonts::font(QStringLiteral("Arial"), 14));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, window, [window] { window->hide(); });
    return button;
}

} // namespace

// ---- the agreement ----

LicenseAgreement::LicenseAgreement(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LicenseAgreement"));
    setWindowTitle(QStringLiteral("License Agreement"));
    setFixedSize(DesignWidth, DesignHeight);

    TextArea1 = WindowStyle::place(new QPlainTextEdit(this), "TextArea1", 20, 62, 572, 431);
    TextArea1->setFont(DesignFonts::font(QStringLiteral("Arial"), 14));
    TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the Close button instead of typing a tab character.
    TextArea1->setTabChangesFocus(true);
    // Fixed colours keep the text black on white even under a dark system theme.
    QPalette palette = TextArea1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    TextArea1->setPalette(palette);
    TextArea1->setPlainText(displayText(Strings::EULA()));
    SpellCheck::attach(TextArea1);

    PushButton1 = makeCloseButton(this, 266, 505, 80);

    Label1 = WindowStyle::place(new QLabel(QStringLiteral("Vintoral 3D\u2122 License Agreement"), this), "Label1", 145,
                                22, 303, 28);
    Label1->setFont(DesignFonts::font(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    WindowStyle::setTextColour(*Label1, Qt::black);
    // Both controls have to exist by now, as the call links one to the other.
    setTabOrder(TextArea1, PushButton1);
}

// The order of the two replacements matters: pairs go first, so "a\r\nb\rc" becomes "a\nb\nc". The
// other way round, the pair would turn into two line feeds and leave an empty line between a and
// b. Text without carriage returns comes back unchanged.
QString LicenseAgreement::displayText(const QString &agreement)
{
    QString text = agreement;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Replaces the whole document, so the cursor returns to the start and any change made in the area
// is discarded.
void LicenseAgreement::TranslateUI()
{
    PushButton1->setText(Strings::translate(QStringLiteral("CLOSE")));
    Label1->setText(Strings::translate(QStringLiteral("LICENSE_AGREEMENT")));
    TextArea1->setPlainText(displayText(Strings::translate(QStringLiteral("EULA"))));
}

void LicenseAgreement::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    WindowStyle::drawWindowEdge(painter, rect());
}

// Losing activation sends the same event, and the second condition skips the reload in that case.
void LicenseAgreement::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TranslateUI();
}

// The text is set before the base call, so the window does not depend on an activation event for
// its language.
void LicenseAgreement::showEvent(QShowEvent *event)
{
    TranslateUI();
    QWidget::showEvent(event);
}

// ---- the sources ----

SourcesWindow::SourcesWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SourcesWindow"));
    // Applies to a close only: after the Close button the object still exists, hidden, and can be
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(DesignWidth, DesignHeight);

    PushButton1 = makeCloseButton(this, 408, 461, 186);

    Label1 = WindowStyle::place(new QLabel(QStringLiteral("Vintoral 3D\u2122 Sources and References"), this), "Label1",
                                20, 14, 962, 36);
    Label1->setFont(DesignFonts::font(QStringLiteral("Arial"), 22, true));
    Label1->setAlignment(Qt::AlignCenter);
    WindowStyle::setTextColour(*Label1, QColor(14, 22, 105));

    // The picture is looked up once, here, and stays for the life of the window. The canvas ends
    // at 48 + 324 = 372, which leaves a gap of 12 above the credits at 384.
    WindowStyle::place(WindowStyle::pictureCanvas(this, NamedPictures::byName(QStringLiteral("sources"))), "Canvas1",
                       20, 48, 962, 324);

    ExtraCreditLabel =
        WindowStyle::place(new QLabel(QStringLiteral("Along with the above recognized sources, Kestova Technology "
                                                     "would like to thank everyone who helped with this edition."),
                                      this),
                           "ExtraCreditLabel", 55, 384, 893, 63);
    QFont italic = ExtraCreditLabel->font();
    italic.setItalic(true);
    ExtraCreditLabel->setFont(italic);
    ExtraCreditLabel->setWordWrap(true);
    ExtraCreditLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WindowStyle::setTextColour(*ExtraCreditLabel, QColor(0, 1, 216));
}

// Leaves the title and the picture as the constructor set them; only the button and the credits
// follow the language.
void SourcesWindow::TranslateUI()
{
    PushButton1->setText(Strings::translate(QStringLiteral("CLOSE")));
    ExtraCreditLabel->setText(Strings::translate(
        QStringLiteral("ALONG_WITH_THE_ABOVE_RECOGNIZED_SOURCES__KESTOVA_TECHNOLOGY_WOULD_LIKE_TO_THAN")));
}

// Refreshes on gaining activation, so a language changed while the window stayed open shows once
// the user returns to it.
void SourcesWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TranslateUI();
}

void SourcesWindow::showEvent(QShowEvent *event)
{
    TranslateUI();
    QWidget::showEvent(event);
}

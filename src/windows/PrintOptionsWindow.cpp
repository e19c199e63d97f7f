/*
 * Builds a fixed-size window with two pictures and a button under each, and passes the choice to
 * the callback received at construction: false from the left button, true from the right. The
 * constructor's English captions hold only until TranslateUI replaces them, which happens before
 * each showing and whenever the window becomes active. A language changed while another window was
 * in front is therefore picked up on return.
 */
#include "PrintOptionsWindow.h"

#include "windows/WindowStyle.h"

#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "resources/NamedPictures.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Both buttons share one row: the pictures end at 58 + 183 = 241, so a top of 253 leaves a gap of
// 12. Lefts of 20 and 213 with a width of 150 leave a margin of 20 at either side of the 383 wide
// window.
QPushButton *makeButton(QWidget *parent, const char *name, int left, const QString &caption)
{
    auto *button = WindowStyle::place(new QPushButton(caption, parent), name, left, 253, 150, 38);
    button->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 14));
    // Return and Escape press neither button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

PrintOptionsWindow::PrintOptionsWindow(std::function<void(bool)> print, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      print_(std::move(print))
{
    setObjectName(QStringLiteral("PrintOptionsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(DesignWidth, DesignHeight);

    ImageOnlyButton = makeButton(this, "ImageOnlyButton", 20, QStringLiteral("Image Only"));
    connect(ImageOnlyButton, &QPushButton::clicked, this, [this] { ImageOnlyButton_Action(); });
    EverythingButton = makeButton(this, "EverythingButton", 213, QStringLiteral("Everything"));
    connect(EverythingButton, &QPushButton::clicked, this, [this] { EverythingButton_Action(); });
    WindowStyle::place(WindowStyle::pictureCanvas(this, NamedPictures::byName(QStringLiteral("ImageOnly"))), "Canvas1",
                       20, 58, 150, 183);
    WindowStyle::place(WindowStyle::pictureCanvas(this, NamedPictures::byName(QStringLiteral("PrintEverything"))),
                       "Canvas2", 213, 58, 150, 183);
    QuestionLabel = WindowStyle::place(new QLabel(QStringLiteral("What would you like to print?"), this),
                                       "QuestionLabel", 20, 8, 343, 45);
    QuestionLabel->setAlignment(Qt::AlignCenter);
    QuestionLabel->setFont(DesignFonts::font(QStringLiteral("Helvetica"), 20));
    WindowStyle::setTextColour(*QuestionLabel, Qt::black);
}

void PrintOptionsWindow::TranslateUI()
{
    QuestionLabel->setText(Strings::translate(QStringLiteral("WHAT_WOULD_YOU_LIKE_TO_PRINT")));
    ImageOnlyButton->setText(Strings::translate(QStringLiteral("IMAGE_ONLY")));
    EverythingButton->setText(Strings::translate(QStringLiteral("EVERYTHING")));
}

void PrintOptionsWindow::ImageOnlyButton_Action()
{
    // Hiding is not closing, so WA_DeleteOnClose does not destroy the window here, and it is off
    // the screen before the callback runs.
    hide();
    if (print_)
        print_(false);
}

void PrintOptionsWindow::EverythingButton_Action()
{
    hide();
    if (print_)
        print_(true);
}

void PrintOptionsWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // This event also arrives when the window loses activation; the second test limits the
    // translation to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TranslateUI();
}

void PrintOptionsWindow::showEvent(QShowEvent *event)
{
    TranslateUI();
    QWidget::showEvent(event);
}

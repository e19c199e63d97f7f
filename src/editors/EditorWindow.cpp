/*
 * Gives the editor dialogs their common base: a fixed-size, frameless, modal window with a
 * stretched backdrop, factories for its controls and one path for reporting a refused or failed
 * save. The factories make each control a child of the window, so Qt deletes it along with the
 * window. Edit and press handlers passed to them run inside guarded, under the control's name. The
 * Save and Cancel buttons must be created before their pictures can be switched to the current
 * language.
 */
#include "editors/EditorWindow.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/SpellCheck.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Dialogs.h"
#include "resources/NamedPictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <limits>

namespace {

// Sets both text roles because a label draws with WindowText while the edit fields draw with Text
// on Base. Fixed colours keep them readable when the system palette is dark.
void blackOnWhite(QWidget *control)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    control->setPalette(pal);
}

} // namespace

// The dialog has no parent, so whoever creates it owns it. Automatic background filling is off
// because paintEvent covers the whole area itself.
EditorWindow::EditorWindow(const char *name, int width, int height) : QDialog(nullptr)
{
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(width, height);
    setWindowTitle(QString());
    setAutoFillBackground(false);
}

QLabel *EditorWindow::label(const char *name, const QRect &frame, const QString &text, int pixelSize, bool wrap)
{
    auto *control = new QLabel(this);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame);
    // Captions are the program's own texts, never markup.
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    control->setFont(DesignFonts::font(QStringLiteral("Arial"), pixelSize));
    // Wrapped text starts at the top of its frame and runs down; a single line is centred
    // vertically in it.
    control->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    control->setWordWrap(wrap);
    control->setTextInteractionFlags(Qt::NoTextInteraction);
    control->setAttribute(Qt::WA_TranslucentBackground);
    blackOnWhite(control);
    return control;
}

QLineEdit *EditorWindow::textField(const char *name, const QRect &frame)
{
    auto *control = new QLineEdit(this);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame);
    control->setFrame(true);
    // No limit of its own: a stored name of any length opens and saves whole.
    control->setMaxLength(std::numeric_limits<int>::max());
    blackOnWhite(control);
    return control;
}

// The handler is optional; without one no signal is connected. The name is captured as a pointer,
// not copied, so it must outlive the control, as a string literal does.
QPlainTextEdit *EditorWindow::textArea(const char *name, const QRect &frame, std::function<void()> edited)
{
    auto *control = new QPlainTextEdit(this);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame);
    control->setFont(DesignFonts::font(QStringLiteral("Arial"), 12));
    // Tab moves to the next control instead of inserting a tab character.
    control->setTabChangesFocus(true);
    control->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->setFrameShape(QFrame::StyledPanel);
    blackOnWhite(control);
    SpellCheck::attach(control);
    if (edited) {
        connect(control, &QPlainTextEdit::textChanged, this,
                [name, edited = std::move(edited)] { guarded(name, edited); });
    }
    return control;
}

// The handler gets the press position and returns whether it takes the press. As in textArea, the
// name is kept as a pointer and must stay valid as long as the button.
myIconCanvas *EditorWindow::iconButton(const char *name, const QRect &frame, const Picture &backdrop,
                                       std::function<bool(qint64, qint64)> pressed)
{
    auto *button = new myIconCanvas(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(frame);
    button->bgImage = backdrop;
    button->lockIcon = false;
    button->mouseDown = [name, pressed = std::move(pressed)](qint64 x, qint64 y) {
        // The result leaves the guarded call through this variable; it stays false unless the
        // handler returns true.
        bool taken = false;
        guarded(name, [&] { taken = pressed(x, y); });
        return taken;
    };
    return button;
}

// The picture is asked for at every paint, not stored, so a repaint shows whatever the function
// returns then. It is stretched to the canvas without keeping its proportions, and a null picture
// draws nothing.
EventCanvas *EditorWindow::pictureCanvas(const char *name, const QRect &frame, std::function<Picture()> picture)
{
    auto *canvas = new EventCanvas(this);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->setGeometry(frame);
    canvas->paint = [picture = std::move(picture)](QPainter &painter, int width, int height) {
        const Picture shown = picture();
        if (!shown.isNull())
            painter.drawImage(QRectF(0, 0, width, height), shown.image(), QRectF(0, 0, shown.width(), shown.height()));
    };
    return canvas;
}

// Replaces the backdrop given to iconButton with the window's own and links the button to this
// window. It is meant for the first setup; later picture changes go through setButtonPictures.
void EditorWindow::setUpIconButton(myIconCanvas &button, const Picture &icon, const Picture &over)
{
    button.icon = icon;
    button.overIcon = over;
    button.bgColor = bgColor;
    button.bgImage = NamedPictures::_x_BkgFade();
    button.parentWindowInterface = this;
    button.showIcon(1);
    button.lockIcon = false;
}

// Changes only the two pictures and leaves the backdrop and the parent link alone. showIcon
// follows the assignments so that it works with the new pictures.
void EditorWindow::setButtonPictures(myIconCanvas &button, const Picture &icon, const Picture &over)
{
    button.icon = icon;
    button.overIcon = over;
    button.showIcon(1);
}

// Both buttons start with the fixed default pictures, which applySaveCancelPictures then swaps for
// those of the current language. Save behaves as the caller's handler decides, while Cancel is
// handled here.
void EditorWindow::createSaveCancelButtons(const QRect &saveFrame, const QRect &cancelFrame,
                                           std::function<bool(qint64, qint64)> savePressed)
{
    SaveIcon = iconButton("SaveIcon", saveFrame, NamedPictures::_x_save_icon(), std::move(savePressed));
    setUpIconButton(*SaveIcon, NamedPictures::_x_save_icon(), NamedPictures::_x_save_over());
    CancelIcon = iconButton("CancelIcon", cancelFrame, NamedPictures::_x_cancel_icon(),
                            [this](qint64 x, qint64 y) { return CancelIcon_MouseDown(x, y); });
    setUpIconButton(*CancelIcon, NamedPictures::_x_cancel_icon(), NamedPictures::_x_cancel_over());
}

// Dereferences both buttons, so createSaveCancelButtons must have run first. Call it again after a
// language change, as the language is read at each call.
void EditorWindow::applySaveCancelPictures()
{
    setButtonPictures(*CancelIcon, localized(QStringLiteral("cancel_icon")), localized(QStringLiteral("cancel_over")));
    setButtonPictures(*SaveIcon, localized(QStringLiteral("save_icon")), localized(QStringLiteral("save_over")));
}

// Returns true only when the write succeeded, so a caller can close the editor on that result
// alone. The refusal is a message key, such as one from EditorRules::nameRefusal; when it is not
// empty, write is not called at all.
bool EditorWindow::saveOrReport(const QString &refusal, const char *failedKey, const QString &what,
                                const std::function<bool(QString *error)> &write)
{
    if (!refusal.isEmpty()) {
        Dialogs::msgBox(Strings::translate(refusal));
        return false;
    }
    QString error;
    if (!write(&error)) {
        // The detailed error goes only to the log; the user is shown the translated text of
        // failedKey.
        Log::debug(QStringLiteral("%1 could not be saved: %2").arg(what, error));
        Dialogs::msgBox(Strings::langText(failedKey));
        return false;
    }
    return true;
}

Picture EditorWindow::localized(const QString &name)
{
    return NamedPictures::localized(name, app().currLang);
}

bool EditorWindow::CancelIcon_MouseDown(qint64, qint64)
{
    // Hiding a dialog also ends its exec loop, so control returns to the code that opened it. The
    // object survives for its next use and nothing is saved.
    hide();
    return false;
}

void EditorWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Picture backdrop = NamedPictures::_x_BkgFade();
    // Without a backdrop the window is filled with the palette's colour, since nothing else would
    // paint it.
    if (backdrop.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    painter.drawImage(QRectF(0, 0, width(), height()), backdrop.image(),
                      QRectF(0, 0, backdrop.width(), backdrop.height()));
}

bool EditorWindow::event(QEvent *event)
{
    // Runs on each activation, not just at opening, so Event_Activate must tolerate repeated
    // calls. The event still goes on to QDialog afterwards.
    if (event->type() == QEvent::WindowActivate)
        guarded("Activating an editor", [this] { Event_Activate(); });
    return QDialog::event(event);
}

void EditorWindow::keyPressEvent(QKeyEvent *event)
{
    // The window has no close box: only its own buttons end it, never Escape.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key stops it here; QDialog would otherwise treat Escape as reject and
        // close the editor. Other keys keep their normal dialog behaviour.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

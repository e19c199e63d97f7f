/*
 * Edits one note at a time in a modal dialog. A caller first loads an item, which stores its key
 * (id, type and custom flag) and fills the text area, and then calls showModalWithin, which blocks
 * until the window is hidden. Save writes the text under that key, resets the state, hides the
 * window and runs `afterSave_`; Cancel drops the text and hides. The window also answers its
 * picture buttons' questions about background height and offset through myIconCanvasInterface.
 */
#include "NotesEditWindow.h"

#include "windows/WindowStyle.h"

#include "mainwindow/MainWindowRules.h"
#include "mainwindow/controls/SpellCheck.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "i18n/LocalizedConstants.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "resources/NamedPictures.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include <exception>

NotesEditWindow::NotesEditWindow(NotesStore::Sources sources, std::function<void()> afterSave, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), sources_(sources), afterSave_(std::move(afterSave))
{
    setObjectName(QStringLiteral("NotesEditWindow"));
    setFixedSize(DesignWidth, DesignHeight);
    setWindowModality(Qt::WindowModal);

    StaticText1 = WindowStyle::place(new QLabel(this), "StaticText1", 20, 9, 629, 41);
    StaticText1->setFont(DesignFonts::font(QStringLiteral("Arial"), 16));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setWordWrap(true);
    StaticText1->setAttribute(Qt::WA_TranslucentBackground);
    WindowStyle::setTextColour(*StaticText1, Qt::black);
    StaticText1->setText(Strings::ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE());

    NotesTextArea = WindowStyle::place(new QPlainTextEdit(this), "NotesTextArea", 20, 60, 629, 273);
    NotesTextArea->setFont(DesignFonts::font(QStringLiteral("Arial"), 14));
    NotesTextArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    NotesTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NotesTextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the area instead of typing a tab character; with nowhere
    // else to go it does nothing (eventFilter).
    NotesTextArea->setTabChangesFocus(true);
    NotesTextArea->installEventFilter(this);
    QPalette palette = NotesTextArea->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    NotesTextArea->setPalette(palette);
    SpellCheck::attach(NotesTextArea);

    CancelIcon = makeButton("CancelIcon", 447, "cancel_icon", "cancel_over");
    CancelIcon->mouseDown = [this](qint64, qint64) { return CancelIcon_MouseDown(); };
    SaveIcon = makeButton("SaveIcon", 554, "save_icon", "save_over");
    SaveIcon->mouseDown = [this](qint64, qint64) { return SaveIcon_MouseDown(); };

    NotesTextArea->setFocus();
}

// Both buttons share size and height and differ in `left`: Cancel covers 447 to 542 and Save 554
// to 649, which is also the right edge of the text area (20 + 629). The pictures set here are the
// unlocalized ones; TranslateUI swaps them before the window shows.
myIconCanvas *NotesEditWindow::makeButton(const char *name, int left, const char *icon, const char *over)
{
    auto *button = WindowStyle::place(new myIconCanvas(this), name, left, 338, 95, 55);
    button->icon = NamedPictures::byName(QString::fromLatin1(icon));
    button->overIcon = NamedPictures::byName(QString::fromLatin1(over));
    button->bgColor = Qt::black;
    button->bgImage = NamedPictures::byName(QStringLiteral("BkgFade"));
    button->parentWindowInterface = this;
    button->lockIcon = false;
    button->showIcon(1);
    return button;
}

// Needed before each show, because Save and Cancel both leave the text area empty. Setting the
// text also resets the undo history, so Undo cannot bring back the note of an earlier item. The
// cursor goes to the end so that typing continues the note.
void NotesEditWindow::loadNoteFromItemIDAndTypeAndCustom(qint64 itemID, const QString &itemType, bool custom)
{
    currItemID = itemID;
    currType = itemType;
    isCustom = custom;
    NotesTextArea->setPlainText(NotesStore::lookUp(sources_, itemID, itemType, custom));
    NotesTextArea->moveCursor(QTextCursor::End);
}

// Writes under the key in the arguments, not the one in the members, and changes nothing in the
// editor. The reason for a failure goes to the log only; the caller learns just that it failed.
bool NotesEditWindow::SaveNoteForItemIDAndTypeAndIsCustom(qint64 itemID, const QString &itemType, bool custom)
{
    QString error;
    if (NotesStore::write(sources_, itemID, itemType, custom, NotesTextArea->toPlainText(), &error))
        return true;
    Log::debug(QStringLiteral("The note could not be saved: ") + error);
    return false;
}

// The write has to come before the clearing, since it reads the text area. A failure returns early
// with text and key intact, so the user can press Save again.
bool NotesEditWindow::SaveIcon_MouseDown()
{
    if (!SaveNoteForItemIDAndTypeAndIsCustom(currItemID, currType, isCustom)) {
        // The user's text stays in the editor, and the editor stays open.
        Dialogs::msgBox(Strings::translate(QStringLiteral("SORRY_YOUR_NOTE_COULD_NOT_BE_SAVED")));
        return false;
    }
    NotesTextArea->clear();
    currItemID = -1;
    currType.clear();
    isCustom = false;
    // Hiding ends the loop in exec(), but showModalWithin returns only after this handler has
    // finished, so `afterSave_` runs first.
    hide();
    // The note is already stored at this point, so an exception from the callback is logged and
    // not reported as a failed save. Exceptions not derived from std::exception still pass
    // through.
    try {
        if (afterSave_)
            afterSave_();
    } catch (const std::exception &error) {
        Log::debug(QStringLiteral("The item could not be shown again after its note was saved: ") +
                   QString::fromUtf8(error.what()));
    }
    return false;
}

// The key of the item stays in the members until the next load overwrites it. `afterSave_` is not
// run, as the stored note has not changed.
bool NotesEditWindow::CancelIcon_MouseDown()
{
    NotesTextArea->clear();
    hide();
    return false;
}

// The new pictures are assigned first and showIcon(1) follows for each button, the same order as
// in makeButton.
void NotesEditWindow::TranslateUI()
{
    StaticText1->setText(Strings::translate(QStringLiteral("ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE")));
    const QString language = app().currLang;
    CancelIcon->icon = NamedPictures::localized(QStringLiteral("cancel_icon"), language);
    CancelIcon->overIcon = NamedPictures::localized(QStringLiteral("cancel_over"), language);
    SaveIcon->icon = NamedPictures::localized(QStringLiteral("save_icon"), language);
    SaveIcon->overIcon = NamedPictures::localized(QStringLiteral("save_over"), language);
    CancelIcon->showIcon(1);
    SaveIcon->showIcon(1);
}

// mapToGlobal gives the screen position of the widget's client area, so a title bar does not count
// in the centring. With a null `over` no position is set here.
void NotesEditWindow::showModalWithin(QWidget *over)
{
    if (over)
        move(MainWindowRules::centredOver(QRect(over->mapToGlobal(QPoint(0, 0)), over->size()), size()));
    exec();
}

qint64 NotesEditWindow::getBGHeight()
{
    return height();
}

// Gives the window's top edge as seen from a child: a button placed at 338 gets -338.
qint64 NotesEditWindow::getBGTopOffset(qint64 top)
{
    return -top;
}

// The base class is not called, so this has to cover the whole window itself: with the stretched
// picture, or with the palette's colour when there is none. The edge comes last to stay visible.
void NotesEditWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Picture background = NamedPictures::byName(QStringLiteral("BkgFade"));
    if (background.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(QRectF(rect()), background.image(), QRectF(background.image().rect()));
    WindowStyle::drawWindowEdge(painter, rect());
}

// The event comes on losing activation too; only gaining it reloads the texts and pictures.
void NotesEditWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TranslateUI();
}

void NotesEditWindow::showEvent(QShowEvent *event)
{
    // Showing activates the window; on platforms that do not report the
    // activation the texts follow the language all the same.
    TranslateUI();
    QDialog::showEvent(event);
    // The window is reused, so the focus is put back into the text area on every show.
    NotesTextArea->setFocus();
}

// Returning true consumes the key before the text area receives it. Other keys and events take the
// normal path.
bool NotesEditWindow::eventFilter(QObject *watched, QEvent *event)
{
    // No other control takes the focus, so the text area would type Tab and
    // Shift+Tab into the note.
    if (watched == NotesTextArea && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog would answer Escape by rejecting the dialog, which would hide it without the clearing
// done in CancelIcon_MouseDown. Return typed in the focused text area is handled there as a new
// line and does not reach this method.
void NotesEditWindow::keyPressEvent(QKeyEvent *event)
{
    // Only Save and Cancel end the editor: Escape and Return do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

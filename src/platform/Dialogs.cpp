/*
 * Sends message boxes, questions and the opening of addresses to one shared handler, which is
 * built on first use from the QMessageBox version unless another was installed. The free functions
 * for messages and questions first look at a count of living Silence objects; while it is above
 * zero they log the text and leave the handler alone. Opening an address does not consult that
 * count.
 */
#include "Dialogs.h"

#include "Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Escape and the window's close box close every box with no button pressed,
// so the caller hears "neither" and changes nothing. With a cancel button
// both press it; without one QMessageBox would press a lone button or do
// nothing at all.
class MessageBox : public QMessageBox
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel) && !escapeButton()) {
            // reject() ends exec() without recording a clicked button, so showModal() falls
            // through to Cancel.
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (escapeButton())
            QMessageBox::closeEvent(event);
        else
            QDialog::closeEvent(event); // rejects: no button pressed
    }
};

class WidgetDialogs : public DialogHandler
{
public:
    void msgBox(const QString &text) override
    {
        MessageBox box;
        // Texts may carry what the user typed: never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.exec();
    }

    DialogButton showModal(const MessageDialogSpec &spec) override
    {
        MessageBox box;
        box.setTextFormat(Qt::PlainText);
        if (spec.icon == DialogIcon::Question)
            box.setIcon(QMessageBox::Question);
        else if (spec.icon == DialogIcon::Caution)
            box.setIcon(QMessageBox::Warning);
        box.setText(spec.message);
        box.setInformativeText(spec.explanation);
        QAbstractButton *action = box.addButton(spec.actionCaption, QMessageBox::AcceptRole);
        QAbstractButton *cancel =
            spec.cancelCaption.isEmpty() ? nullptr : box.addButton(spec.cancelCaption, QMessageBox::RejectRole);
        QAbstractButton *alternate = spec.alternateCaption.isEmpty()
                                         ? nullptr
                                         : box.addButton(spec.alternateCaption, QMessageBox::DestructiveRole);
        // Enter presses the action button. The cast succeeds because addButton() with a caption
        // makes a QPushButton.
        box.setDefaultButton(qobject_cast<QPushButton *>(action));
        if (cancel)
            box.setEscapeButton(cancel);
        box.exec();
        // The null test matters: with no alternate button, a box closed by Escape has a null
        // clickedButton() too, and the two nulls would compare equal and be answered as Alternate.
        if (box.clickedButton() == alternate && alternate)
            return DialogButton::Alternate;
        if (box.clickedButton() == action)
            return DialogButton::Action;
        // Reached through the cancel button and through a box closed with no button pressed.
        return DialogButton::Cancel;
    }
};

// A count rather than a flag, so that nested Silence objects work: with two alive, the end of the
// first leaves 1 and dialogs stay hidden.
int &silences()
{
    static int count = 0;
    return count;
}

std::unique_ptr<DialogHandler> &handler()
{
    static std::unique_ptr<DialogHandler> current;
    if (!current)
        current = std::make_unique<WidgetDialogs>();
    return current;
}

} // namespace

bool DialogHandler::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

namespace Dialogs {

void msgBox(const QString &text)
{
    if (silences() > 0) {
        Log::debug(QStringLiteral("Message not shown: ") + text);
        return;
    }
    handler()->msgBox(text);
}

DialogButton showModal(const MessageDialogSpec &spec)
{
    if (silences() > 0) {
        Log::debug(QStringLiteral("Question not shown, answered Cancel: ") + spec.message);
        return DialogButton::Cancel;
    }
    return handler()->showModal(spec);
}

bool openUrl(const QUrl &url)
{
    return handler()->openUrl(url);
}

Silence::Silence()
{
    ++silences();
}

Silence::~Silence()
{
    --silences();
}

std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> next)
{
    // Moving the pointer out leaves the shared one null, so the handler() call in the next
    // statement fills in a default that the assignment replaces at once. The returned handler is
    // never null, as handler() creates one when needed, so it can be passed back later to restore
    // it.
    std::unique_ptr<DialogHandler> previous = std::move(handler());
    handler() = next ? std::move(next) : std::make_unique<WidgetDialogs>();
    return previous;
}

} // namespace Dialogs

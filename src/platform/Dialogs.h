#pragma once

#include <QString>

#include <memory>

// Message boxes go through a replaceable handler so that tests never block on
// a modal window. The default handler shows QMessageBox.
struct MessageDialogSpec
{
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
};

enum class DialogButton { Action, Cancel, Alternate };

class DialogHandler
{
public:
    virtual ~DialogHandler() = default;
    virtual void msgBox(const QString &text) = 0;
    virtual DialogButton showModal(const MessageDialogSpec &spec) = 0;
};

namespace Dialogs {

void msgBox(const QString &text);
DialogButton showModal(const MessageDialogSpec &spec);
// Installs a handler (nullptr restores the default); returns the previous one.
std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> handler);

} // namespace Dialogs

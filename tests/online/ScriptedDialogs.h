#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>

// Records every message box, every three-button dialog and every address
// handed to the desktop, for the lifetime of the object; dialogs are
// answered from a script (Cancel once it runs out). Nothing is shown or opened.
class ScriptedDialogs
{
public:
    struct Log
    {
        QStringList messages;             // message boxes
        QList<MessageDialogSpec> dialogs; // three-button dialogs
        QStringList urls;                 // addresses opened
        std::deque<DialogButton> answers;
        bool openSucceeds = true;
    };

    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answer(DialogButton button) { log_->answers.push_back(button); }
    void failOpening() { log_->openSucceeds = false; }
    const QStringList &messages() const { return log_->messages; }
    const QList<MessageDialogSpec> &dialogs() const { return log_->dialogs; }
    const QStringList &urls() const { return log_->urls; }
    void clear()
    {
        log_->messages.clear();
        log_->dialogs.clear();
        log_->urls.clear();
    }

private:
    std::shared_ptr<Log> log_;
    std::unique_ptr<DialogHandler> previous_;
};

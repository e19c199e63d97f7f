/*
 * Puts a recording handler in place of the current dialog handler and puts the earlier one back at
 * the end. Handler and owner share one log, so answers scripted later still reach it.
 */
#include "ScriptedDialogs.h"

#include <QUrl>

namespace {

class Scripted : public DialogHandler
{
public:
    explicit Scripted(std::shared_ptr<ScriptedDialogs::Log> log) : log_(std::move(log)) {}
    void msgBox(const QString &text) override { log_->messages.append(text); }
    DialogButton showModal(const MessageDialogSpec &spec) override
    {
        log_->dialogs.append(spec);
        // Calling front() on an empty deque would be undefined, so an exhausted script is caught
        // first.
        if (log_->answers.empty())
            return DialogButton::Cancel;
        const DialogButton next = log_->answers.front();
        log_->answers.pop_front();
        return next;
    }
    bool openUrl(const QUrl &url) override
    {
        log_->urls.append(url.toString());
        return log_->openSucceeds;
    }

private:
    std::shared_ptr<ScriptedDialogs::Log> log_;
};

} // namespace

// log_ is declared before previous_, so it exists when the handler is made from it.
ScriptedDialogs::ScriptedDialogs()
    : log_(std::make_shared<Log>()), previous_(Dialogs::setHandler(std::make_unique<Scripted>(log_)))
{}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setHandler(std::move(previous_));
}

#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

#include <memory>

// Records every message box instead of showing it, for the lifetime of the
// object (the previous handler comes back afterwards). Three-button dialogs
// are answered with `answer`.
class RecordedDialogs
{
public:
    explicit RecordedDialogs(DialogButton answer = DialogButton::Action);
    ~RecordedDialogs();
    RecordedDialogs(const RecordedDialogs &) = delete;
    RecordedDialogs &operator=(const RecordedDialogs &) = delete;

    const QStringList &messages() const { return *messages_; }
    void clear() { messages_->clear(); }

private:
    std::shared_ptr<QStringList> messages_;
    std::unique_ptr<DialogHandler> previous_;
};

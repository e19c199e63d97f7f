#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

#include <memory>

// Records every message box and every address handed to the desktop instead
// of showing or opening it, for the lifetime of the object (the previous
// handler comes back afterwards). Three-button dialogs are answered with `answer`.
class RecordedDialogs
{
public:
    explicit RecordedDialogs(DialogButton answer = DialogButton::Action);
    ~RecordedDialogs();
    RecordedDialogs(const RecordedDialogs &) = delete;
    RecordedDialogs &operator=(const RecordedDialogs &) = delete;

    const QStringList &messages() const { return *messages_; }
    const QStringList &openedUrls() const { return *urls_; }
    void clear()
    {
        messages_->clear();
        urls_->clear();
    }

private:
    std::shared_ptr<QStringList> messages_;
    std::shared_ptr<QStringList> urls_;
    std::unique_ptr<DialogHandler> previous_;
};

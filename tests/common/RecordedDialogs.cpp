/*
 * Replaces the current dialog handler with one that writes texts and addresses into two string
 * lists. Handler and RecordedDialogs share the lists, so a test can read each entry as soon as it
 * is recorded.
 */
#include "RecordedDialogs.h"

#include <QUrl>

namespace {

class Recorder : public DialogHandler
{
public:
    Recorder(std::shared_ptr<QStringList> messages, std::shared_ptr<QStringList> urls, DialogButton answer)
        : messages_(std::move(messages)), urls_(std::move(urls)), answer_(answer)
    {}
    void msgBox(const QString &text) override { messages_->append(text); }
    DialogButton showModal(const MessageDialogSpec &spec) override
    {
        messages_->append(spec.message);
        return answer_;
    }
    bool openUrl(const QUrl &url) override
    {
        urls_->append(url.toString());
        return true;
    }

private:
    std::shared_ptr<QStringList> messages_;
    std::shared_ptr<QStringList> urls_;
    DialogButton answer_;
};

} // namespace

// previous_ is declared last, so both lists exist by the time the Recorder receives them.
RecordedDialogs::RecordedDialogs(DialogButton answer)
    : messages_(std::make_shared<QStringList>()), urls_(std::make_shared<QStringList>()),
      previous_(Dialogs::setHandler(std::make_unique<Recorder>(messages_, urls_, answer)))
{}

RecordedDialogs::~RecordedDialogs()
{
    // Nested objects must end in reverse order, or an older handler returns too early.
    Dialogs::setHandler(std::move(previous_));
}

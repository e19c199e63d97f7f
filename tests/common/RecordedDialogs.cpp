#include "RecordedDialogs.h"

namespace {

class Recorder : public DialogHandler
{
public:
    Recorder(std::shared_ptr<QStringList> messages, DialogButton answer)
        : messages_(std::move(messages)), answer_(answer)
    {}
    void msgBox(const QString &text) override { messages_->append(text); }
    DialogButton showModal(const MessageDialogSpec &spec) override
    {
        messages_->append(spec.message);
        return answer_;
    }

private:
    std::shared_ptr<QStringList> messages_;
    DialogButton answer_;
};

} // namespace

RecordedDialogs::RecordedDialogs(DialogButton answer)
    : messages_(std::make_shared<QStringList>()),
      previous_(Dialogs::setHandler(std::make_unique<Recorder>(messages_, answer)))
{}

RecordedDialogs::~RecordedDialogs()
{
    Dialogs::setHandler(std::move(previous_));
}

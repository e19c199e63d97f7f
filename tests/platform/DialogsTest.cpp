#include "RecordedDialogs.h"

#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

// While a silence lasts, nothing reaches the handler: messages go to the
// log and questions answer Cancel. Afterwards, and only once the outer of
// two silences has ended, messages are shown again.
TEST(DialogsTest, ASilenceSendsMessagesToTheLogUntilItEnds)
{
    RecordedDialogs dialogs(DialogButton::Action);
    QStringList log;
    const Log::Sink previous = Log::setSink([&log](const QString &line) { log.append(line); });
    MessageDialogSpec question;
    question.message = QStringLiteral("Install now?");
    question.cancelCaption = QStringLiteral("Later");
    {
        const Dialogs::Silence outer;
        {
            const Dialogs::Silence inner;
            Dialogs::msgBox(QStringLiteral("first"));
        }
        Dialogs::msgBox(QStringLiteral("second"));
        EXPECT_EQ(Dialogs::showModal(question), DialogButton::Cancel);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(log.filter(QStringLiteral("first")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("second")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Install now?")).size(), 1);

    Dialogs::msgBox(QStringLiteral("third"));
    EXPECT_EQ(Dialogs::showModal(question), DialogButton::Action);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("third"), QStringLiteral("Install now?")}));
    Log::setSink(previous);
}

} // namespace

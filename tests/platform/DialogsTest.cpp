// The message boxes of the program's own dialog handler, shown as real
// QMessageBox windows and answered with a key or a click, in every shape the
// program shows: one button, action and cancel, action and alternate, and all
// three.

#include "RecordedDialogs.h"

#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Action = QStringLiteral("Delete");
const QString Cancel = QStringLiteral("Cancel");
const QString Alternate = QStringLiteral("Keep");

// A key pressed on the box, the caption of the button clicked, or the
// window's close box.
struct Answer
{
    std::optional<Qt::Key> key;
    QString click;
    bool closeBox = false;
};

struct Shown
{
    QStringList buttons; // the captions on the box
    bool stayedOpen = false;
    std::optional<DialogButton> result; // none for a plain message
};

// Shows the box through the default handler and answers it once it is up.
// A box that the answer leaves open is closed by the test, so nothing hangs.
Shown show(const MessageDialogSpec *spec, const QString &message, const Answer &answer)
{
    std::unique_ptr<DialogHandler> previous = Dialogs::setHandler(nullptr);
    Shown shown;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (clock.elapsed() > 60000) // only a hang gets here
                poll.stop();
            return;
        }
        poll.stop();
        for (QAbstractButton *button : box->buttons())
            shown.buttons << button->text();
        if (answer.closeBox) {
            box->close();
        } else if (answer.key) {
            // Where a user's key lands: the box's focused button, which passes
            // on what it does not take.
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused && box->isAncestorOf(focused) ? focused : box, *answer.key);
        } else {
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == answer.click)
                    button->click();
            }
        }
        shown.stayedOpen = box->isVisible();
        if (shown.stayedOpen)
            box->done(-1);
    });
    poll.start(10);
    if (spec)
        shown.result = Dialogs::showModal(*spec);
    else
        Dialogs::msgBox(message);
    Dialogs::setHandler(std::move(previous));
    return shown;
}

std::string answered(std::optional<DialogButton> button)
{
    if (!button)
        return "no answer";
    switch (*button) {
    case DialogButton::Action:
        return "action";
    case DialogButton::Cancel:
        return "neither (cancel)";
    case DialogButton::Alternate:
        return "alternate";
    }
    return "unknown";
}

MessageDialogSpec spec(const QString &cancel, const QString &alternate)
{
    MessageDialogSpec s;
    s.icon = DialogIcon::Caution;
    s.message = QStringLiteral("Are you sure?");
    s.explanation = QStringLiteral("This cannot be undone.");
    s.actionCaption = Action;
    s.cancelCaption = cancel;
    s.alternateCaption = alternate;
    return s;
}

TEST(DialogsTest, EscapeClosesEveryBoxWithNeitherButtonAndClicksGiveTheirButton)
{
    const Answer escape{Qt::Key_Escape, {}};
    const Answer closeBox{{}, {}, true};
    const struct
    {
        const char *shape;
        QString cancel, alternate;
        Answer answer;
        DialogButton expected;
    } cases[] = {
        {"action", {}, {}, escape, DialogButton::Cancel},
        {"action and cancel", Cancel, {}, escape, DialogButton::Cancel},
        {"action and alternate", {}, Alternate, escape, DialogButton::Cancel},
        {"action, alternate and cancel", Cancel, Alternate, escape, DialogButton::Cancel},
        {"action", {}, {}, closeBox, DialogButton::Cancel},
        {"action and cancel", Cancel, {}, closeBox, DialogButton::Cancel},
        {"action and alternate", {}, Alternate, closeBox, DialogButton::Cancel},
        {"action, alternate and cancel", Cancel, Alternate, closeBox, DialogButton::Cancel},
        {"action and alternate", {}, Alternate, {Qt::Key_Return, {}}, DialogButton::Action},
        {"action and alternate", {}, Alternate, {{}, Action}, DialogButton::Action},
        {"action and alternate", {}, Alternate, {{}, Alternate}, DialogButton::Alternate},
        {"action, alternate and cancel", Cancel, Alternate, {{}, Alternate}, DialogButton::Alternate},
        {"action, alternate and cancel", Cancel, Alternate, {{}, Cancel}, DialogButton::Cancel},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.shape) + ", " +
                                 (c.answer.closeBox                 ? std::string("close box")
                                  : !c.answer.key                   ? "click " + c.answer.click.toStdString()
                                  : *c.answer.key == Qt::Key_Escape ? std::string("Escape")
                                                                    : std::string("Return"));
        const MessageDialogSpec asked = spec(c.cancel, c.alternate);
        const Shown shown = show(&asked, {}, c.answer);
        QStringList expectedButtons{Action};
        if (!c.cancel.isEmpty())
            expectedButtons << Cancel;
        if (!c.alternate.isEmpty())
            expectedButtons << Alternate;
        QStringList buttons = shown.buttons;
        buttons.sort();
        expectedButtons.sort();
        EXPECT_EQ(buttons.join(QLatin1Char('|')).toStdString(), expectedButtons.join(QLatin1Char('|')).toStdString())
            << what;
        EXPECT_FALSE(shown.stayedOpen) << what;
        EXPECT_EQ(answered(shown.result), answered(c.expected)) << what;
    }
}

TEST(DialogsTest, EscapeClosesAMessage)
{
    const Shown shown = show(nullptr, QStringLiteral("Sorry, this item could not be deleted."), {Qt::Key_Escape, {}});
    EXPECT_EQ(shown.buttons.size(), 1);
    EXPECT_FALSE(shown.stayedOpen);
}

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

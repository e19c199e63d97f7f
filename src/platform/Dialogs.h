#pragma once

#include <QString>

#include <memory>

class QUrl;

// Message boxes and the opening of addresses and files with the desktop's
// handler go through a replaceable handler, so that tests never block on a
// modal window or start another program. The default handler shows
// QMessageBox and uses QDesktopServices.
enum class DialogIcon { None, Question, Caution };

struct MessageDialogSpec
{
    DialogIcon icon = DialogIcon::None;
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;    // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
};

// Cancel also answers a box closed with no button pressed (Escape).
enum class DialogButton { Action, Cancel, Alternate };

class DialogHandler
{
public:
    virtual ~DialogHandler() = default;
    virtual void msgBox(const QString &text) = 0;
    virtual DialogButton showModal(const MessageDialogSpec &spec) = 0;
    // Hands an address (or a local file) to the desktop's handler; true when it was taken.
    virtual bool openUrl(const QUrl &url);
};

namespace Dialogs {

void msgBox(const QString &text);
DialogButton showModal(const MessageDialogSpec &spec);
bool openUrl(const QUrl &url);
// Installs a handler (nullptr restores the default); returns the previous one.
std::unique_ptr<DialogHandler> setHandler(std::unique_ptr<DialogHandler> handler);

// While one lives, message boxes and questions are not shown: a message's
// text goes to the log and a question answers Cancel. The main window's
// closing holds one, so that nothing opens once its windows are gone.
class Silence
{
public:
    Silence();
    ~Silence();
    Silence(const Silence &) = delete;
    Silence &operator=(const Silence &) = delete;
};

} // namespace Dialogs

#pragma once

#include "mainwindow/controls/myIconCanvasInterface.h"

#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/Picture.h"

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>

class EventCanvas;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class myIconCanvas;

// What the windows of the custom-item editors share: a fixed-size modal
// dialog without a title bar or close box, the backdrop picture `BkgFade`
// stretched over it, the slice of that picture its icon buttons paint behind
// them, and one helper per kind of control, which places the control under
// its design name at its design frame. Hiding the window ends its modal
// showing; the window itself is kept for the next use.
class EditorWindow : public QDialog, public myIconCanvasInterface
{
    Q_OBJECT

public:
    EditorWindow(const char *name, int width, int height);

    // ---- myIconCanvasInterface ----
    qint64 getBGHeight() override { return height(); }
    qint64 getBGTopOffset(qint64 top) override { return -top; }

    // The colour the icon buttons fill with when they have no backdrop (the
    // main window's, black).
    QColor bgColor = QColor(0, 0, 0);

    // ---- controls, each placed on the window under its name ----
    QLabel *label(const char *name, const QRect &frame, const QString &text, int pixelSize, bool wrap = false);
    QLineEdit *textField(const char *name, const QRect &frame);
    // A text area, spell-checked as the user types, whose every edit calls
    // `edited` (when given).
    QPlainTextEdit *textArea(const char *name, const QRect &frame, std::function<void()> edited = {});
    // An icon button showing `backdrop` until its set-up gives it its pictures;
    // a press calls `pressed` (its result says whether the press takes the
    // rest of the click, which an icon button never needs).
    myIconCanvas *iconButton(const char *name, const QRect &frame, const Picture &backdrop,
                             std::function<bool(qint64, qint64)> pressed);
    // A plain canvas drawing `picture` stretched over it.
    EventCanvas *pictureCanvas(const char *name, const QRect &frame, std::function<Picture()> picture);
    // An icon button's set-up: its normal and mouse-over pictures, the
    // window's colour and backdrop, this window as the host it asks about the
    // backdrop, the normal picture shown, the mouse-over picture following
    // the mouse.
    void setUpIconButton(myIconCanvas &button, const Picture &icon, const Picture &over);
    // Gives an icon button new normal and mouse-over pictures and shows the normal one.
    static void setButtonPictures(myIconCanvas &button, const Picture &icon, const Picture &over);

protected:
    // The window became the active window (its first showing included).
    virtual void Event_Activate() {}

    // The Save and Cancel buttons at their frames: a press on Save calls
    // `savePressed`, one on Cancel hides the window.
    void createSaveCancelButtons(const QRect &saveFrame, const QRect &cancelFrame,
                                 std::function<bool(qint64, qint64)> savePressed);
    // The Save and Cancel buttons' pictures in the current language.
    void applySaveCancelPictures();
    // The end of a save both editors share: a `refusal` (a message key) is
    // shown and nothing is written; otherwise `write` saves, and a failure is
    // logged with the database's reason and shown as `failedKey`'s message.
    // True when the item was written.
    bool saveOrReport(const QString &refusal, const char *failedKey, const QString &what,
                      const std::function<bool(QString *error)> &write);
    // A named picture in the current language.
    static Picture localized(const QString &name);

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool CancelIcon_MouseDown(qint64 x, qint64 y);

    myIconCanvas *SaveIcon = nullptr;
    myIconCanvas *CancelIcon = nullptr;
};

#pragma once

#include "mainwindow/controls/myIconCanvasInterface.h"

#include "windows/NotesStore.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class myIconCanvas;

// The modal window in which the user writes the note of the item selected in
// the main window: a header line, the text area and the Save and Cancel
// picture buttons on the faded background. One instance for the run (the
// accessor `Windows::notesEditWindow` creates it); Save and Cancel hide it,
// which ends the modal show.
class NotesEditWindow : public QDialog, public myIconCanvasInterface
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 669;
    static constexpr int DesignHeight = 401;

    // `sources`: where the notes are kept; `afterSave`: what shows the saved
    // note again (the main window's description of the selected item).
    NotesEditWindow(NotesStore::Sources sources, std::function<void()> afterSave, QWidget *parent = nullptr);

    // Takes the item and puts its stored note into the text area.
    void loadNoteFromItemIDAndTypeAndCustom(qint64 itemID, const QString &itemType, bool custom);
    // Writes the text area as the note of the item; false when it was not
    // written (the message is the caller's).
    bool SaveNoteForItemIDAndTypeAndIsCustom(qint64 itemID, const QString &itemType, bool custom);
    // The header text and the button pictures of the current language.
    void TranslateUI();

    // Shows the window modally over `over` (centred on it) and returns when
    // Save or Cancel has hidden it.
    void showModalWithin(QWidget *over);

    qint64 getBGHeight() override;
    qint64 getBGTopOffset(qint64 top) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool SaveIcon_MouseDown();
    bool CancelIcon_MouseDown();
    myIconCanvas *makeButton(const char *name, int left, const char *icon, const char *over);

    // The item whose note is being edited; none after a save.
    qint64 currItemID = 0;
    QString currType;
    bool isCustom = false;

    NotesStore::Sources sources_;
    std::function<void()> afterSave_;
    QLabel *StaticText1 = nullptr;
    QPlainTextEdit *NotesTextArea = nullptr;
    myIconCanvas *CancelIcon = nullptr;
    myIconCanvas *SaveIcon = nullptr;
};

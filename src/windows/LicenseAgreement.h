#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The end-user agreement under its title, in a scrolling text area, with a
// Close button that hides the window. A borderless window that the About box
// shows; one instance for the run. Each activation puts the agreement of the
// current language back into the text area.
class LicenseAgreement : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 612;
    static constexpr int DesignHeight = 546;

    explicit LicenseAgreement(QWidget *parent = nullptr);

    void TranslateUI();
    // The agreement's text as the text area shows it: paragraphs that end in
    // carriage returns become lines.
    static QString displayText(const QString &agreement);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *TextArea1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *Label1 = nullptr;
};

// The sources and references of the library's content as one picture under a
// fixed title, a credits paragraph and a Close button that hides the window.
// A floating window that the About box centres over the main window and
// shows; its close box destroys it (the accessor makes a new one next time).
class SourcesWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1002;
    static constexpr int DesignHeight = 496;

    explicit SourcesWindow(QWidget *parent = nullptr);

    void TranslateUI();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *PushButton1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *ExtraCreditLabel = nullptr;
};

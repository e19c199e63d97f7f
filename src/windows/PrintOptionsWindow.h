#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Asks what to print before the print dialog opens: the ear picture alone or
// everything about the selected item. A document window with a close box;
// the main window centres and shows it, either button hides it and prints,
// and the close box destroys it (the accessor makes a new one next time).
class PrintOptionsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 383;
    static constexpr int DesignHeight = 311;

    // `print`: Window1.DoPrinting (False image only, True everything).
    explicit PrintOptionsWindow(std::function<void(bool everything)> print, QWidget *parent = nullptr);

    void TranslateUI();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ImageOnlyButton_Action();
    void EverythingButton_Action();

    std::function<void(bool)> print_;
    QPushButton *ImageOnlyButton = nullptr;
    QPushButton *EverythingButton = nullptr;
    QLabel *QuestionLabel = nullptr;
};

#pragma once

#include <QLabel>

#include <functional>

// A text label whose presses go to a handler of its window (the status line).
class EventLabel : public QLabel
{
    Q_OBJECT

public:
    explicit EventLabel(QWidget *parent = nullptr);

    std::function<bool(qint64 x, qint64 y)> mouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A text label that shows the pointing-finger cursor while the mouse is over
// it, enabled or not (the About box's links).
class mousyText : public EventLabel
{
    Q_OBJECT

public:
    explicit mousyText(QWidget *parent = nullptr);

    void Event_MouseEnter();
    void Event_MouseExit();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

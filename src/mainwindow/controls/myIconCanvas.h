#pragma once

#include "mainwindow/controls/myIconCanvasInterface.h"

#include "platform/Picture.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

// A picture button: shows one of four pictures (1 normal, 2 mouse over, 3 on,
// 4 disabled) over the slice of its window's background picture that lies
// behind it, so that on a picture-backed window it has no box of its own.
// While enabled it shows the mouse-over picture and the pointing-finger cursor
// when the mouse is over it. What a click does is the host window's business:
// it sets `mouseDown`. The host gives the pictures and the background when it
// creates the button and calls showIcon(1); it changes them later by
// assigning the fields and calling showIcon(1) again.
class myIconCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit myIconCanvas(QWidget *parent = nullptr);

    QColor bgColor = QColor(0, 0, 0); // fills the control when there is no background picture
    Picture bgImage;                  // the host window's background picture
    qint64 bgImageHeight = 0;         // height the background is stretched to; asked of the host at each paint
    qint64 bgImageTopOffset = 0;      // y of the background's top edge in the control; asked at each paint
    Picture currImage;                // the picture shown now
    Picture disabledIcon;             // state 4
    Picture icon;                     // state 1, and any state other than 2, 3, 4
    bool lockIcon = false;            // True: the mouse entering and leaving keeps the picture
    Picture onIcon;                   // state 3
    Picture overIcon;                 // state 2
    myIconCanvasInterface *parentWindowInterface = nullptr; // the host window (not owned)

    // The host's handler of a press: receives the position in the control and
    // returns whether it wants the rest of the click. Empty: the press is ignored.
    std::function<bool(qint64 x, qint64 y)> mouseDown;

    // Makes the picture of `state` the current one and repaints.
    void showIcon(qint64 state);
    // Repaints the whole control: now when `immediately` and shown, else at
    // the next paint event.
    void refresh(bool immediately = true);

    // The mouse entered or left the control.
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();

    // Paints the whole control: the background slice, then the picture.
    virtual void doPaint(QPainter &painter, int width, int height);
    virtual void draw(QPainter &painter, int width, int height);

protected:
    // Steps 1 to 4 of a drawing: asks the host, then draws the background
    // picture or fills the background colour.
    void drawBackground(QPainter &painter, int width, int height);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

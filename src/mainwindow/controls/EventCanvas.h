#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A plain drawing area whose paint and mouse events go to handlers of its
// window. A press handler that returns True takes the rest of the click: the
// drag events while the button is held and the release; one that returns
// False gets neither. Moves without a held button go to `mouseMove`. Takes no
// keyboard focus.
class EventCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit EventCanvas(QWidget *parent = nullptr);

    std::function<void(QPainter &painter, int width, int height)> paint;
    std::function<bool(qint64 x, qint64 y)> mouseDown;
    std::function<void(qint64 x, qint64 y)> mouseDrag;
    std::function<void(qint64 x, qint64 y)> mouseUp;
    std::function<void(qint64 x, qint64 y)> mouseMove;
    std::function<void()> mouseEnter;
    std::function<void()> mouseExit;

    // Whether the current press was taken (drag and release follow).
    bool isTrackingClick() const { return tracking_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool tracking_ = false;
};

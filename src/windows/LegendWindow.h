#pragma once

#include "platform/Picture.h"

#include <QWidget>

#include <functional>

class QPainter;

// Shows the content picture "Legend" (the point types and markers) filling a
// fixed white window. The picture is looked up and scaled to the canvas on
// the first paint and kept for the life of the window; the close box
// destroys the window, so the next opening looks it up again (a language may
// have its own legend).
class LegendWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 400;
    static constexpr int DesignHeight = 520;

    // `legend` gives the picture (App.getImageByName("Legend")).
    explicit LegendWindow(std::function<Picture()> legend, QWidget *parent = nullptr);

    // The picture as scaled for the canvas; null before the first paint or
    // when there is no legend picture.
    const Picture &legendPic() const { return legendPic_; }

private:
    void Canvas1_Paint(QPainter &painter, int width, int height);

    std::function<Picture()> legend_;
    Picture legendPic_;
    bool lookedUp_ = false;
};

#pragma once

#include "platform/Picture.h"

#include <QWidget>

// A canvas whose backdrop is a picture stretched over it (the print options'
// illustrations, the sources picture); empty when the picture is missing.
class PictureCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PictureCanvas(Picture backdrop, QWidget *parent = nullptr);

    const Picture &backdrop() const { return backdrop_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture backdrop_;
};

#include "LegendWindow.h"

#include "windows/WindowStyle.h"

#include <QPainter>

class LegendCanvas : public QWidget
{
public:
    LegendCanvas(LegendWindow &window) : QWidget(&window), window_(window)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        window_.Canvas1_Paint(painter, width(), height());
    }

private:
    LegendWindow &window_;
};

LegendWindow::LegendWindow(std::function<Picture()> legend, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      legend_(std::move(legend))
{
    setObjectName(QStringLiteral("LegendWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(DesignWidth, DesignHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    WindowStyle::place(new LegendCanvas(*this), "Canvas1", 0, 0, DesignWidth, DesignHeight);
}

void LegendWindow::Canvas1_Paint(QPainter &painter, int width, int height)
{
    if (!lookedUp_) {
        // Looked up once per window, also when there is none: a missing
        // picture leaves the window white.
        lookedUp_ = true;
        ++lookUps_;
        const Picture found = legend_ ? legend_() : Picture();
        if (!found.isNull() && width > 0 && height > 0)
            legendPic_ = Picture(found.image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (!legendPic_.isNull())
        painter.drawImage(QRectF(0, 0, width, height), legendPic_.image(), QRectF(legendPic_.image().rect()));
}

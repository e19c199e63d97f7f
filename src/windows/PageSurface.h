#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

// The pages of a print job as printing draws on them, in points (1/72 inch)
// from the top left of the printable area: a page size, a text state kept
// between calls (font, size, bold, colour), strings drawn at a baseline with
// an optional wrap width, and pictures scaled into a rectangle. The ear
// picture pages are drawn through the page's own graphics context.
class PageSurface
{
public:
    virtual ~PageSurface() = default;

    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Ends the current page and starts a blank one, then lets the watch see
    // the job go on.
    void nextPage()
    {
        startNextPage();
        if (watch_.onNewPage)
            watch_.onNewPage();
    }

    virtual void setTextFont(const QString &family) = 0;
    virtual double textSize() const = 0;
    virtual void setTextSize(double points) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setForeColor(const QColor &colour) = 0;
    // The height of the text wrapped at the width (0: only at line breaks).
    virtual double stringHeight(const QString &text, double wrapWidth) const = 0;
    // The lines of the text wrapped at the width, as drawString draws them.
    virtual QStringList wrappedLines(const QString &text, double wrapWidth) const = 0;
    // How far the letters of a line reach above its baseline.
    virtual double textAscent() const = 0;
    // Draws the text with its first baseline at (x, baseline).
    virtual void drawString(const QString &text, double x, double baseline, double wrapWidth) = 0;
    virtual void drawPicture(const Picture &picture, double x, double y, double width, double height) = 0;

    // The current page as a graphics context (the ear picture renderer draws
    // through it); it shares the text state above.
    virtual Graphics &pageGraphics() = 0;

    // True once the user has cancelled the job: text that runs over several
    // pages stops at the next page.
    virtual bool cancelled() const { return watch_.cancelled && watch_.cancelled(); }

    // Printing's look at a job while it runs: `onNewPage` at every new page,
    // `cancelled` asked whether the user stopped it. An empty watch sees nothing.
    struct Watch
    {
        std::function<void()> onNewPage;
        std::function<bool()> cancelled;
    };
    void setWatch(Watch watch) { watch_ = std::move(watch); }

protected:
    virtual void startNextPage() = 0;

private:
    Watch watch_;
};

// A page surface over a graphics context; `nextPage` starts a new sheet.
class GraphicsPageSurface : public PageSurface
{
public:
    GraphicsPageSurface(Graphics graphics, std::function<void()> nextPage)
        : g_(graphics), nextPage_(std::move(nextPage))
    {}

    double pageWidth() const override { return g_.width(); }
    double pageHeight() const override { return g_.height(); }
    void setTextFont(const QString &family) override { g_.setTextFont(family); }
    double textSize() const override { return g_.textSize(); }
    void setTextSize(double points) override { g_.setTextSize(points); }
    void setBold(bool on) override { g_.setBold(on); }
    void setForeColor(const QColor &colour) override { g_.setForeColor(colour); }
    double stringHeight(const QString &text, double wrapWidth) const override
    {
        return g_.stringHeight(text, wrapWidth);
    }
    QStringList wrappedLines(const QString &text, double wrapWidth) const override
    {
        return g_.wrapLines(text, wrapWidth);
    }
    double textAscent() const override { return g_.textAscent(); }
    void drawString(const QString &text, double x, double baseline, double wrapWidth) override
    {
        g_.drawString(text, x, baseline, wrapWidth);
    }
    void drawPicture(const Picture &picture, double x, double y, double width, double height) override
    {
        g_.drawPicture(picture, x, y, width, height, 0, 0, picture.width(), picture.height());
    }
    Graphics &pageGraphics() override { return g_; }

protected:
    void startNextPage() override
    {
        if (nextPage_)
            nextPage_();
    }

private:
    Graphics g_;
    std::function<void()> nextPage_;
};

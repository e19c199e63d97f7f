#pragma once

#include "windows/PageSurface.h"
#include "windows/Printer.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// A page surface that records what is drawn, with fixed metrics so that
// positions can be worked out by hand: a line is as high as the text size,
// a character half as wide, and wrapping breaks a paragraph into lines of as
// many characters as fit. Ear picture pages are drawn into a picture of the
// page's size and recorded as such.
class RecordingSurface : public PageSurface
{
public:
    struct Drawn
    {
        enum Kind { Text, Image, EarPicture } kind = Text;
        int page = 1;
        QString text;
        double x = 0, y = 0, width = 0, height = 0; // y: the baseline of text
        double size = 0;
        bool bold = false;
        QColor colour;
        QString font;
    };

    RecordingSurface(double width, double height) : width_(width), height_(height), page_(int(width), int(height)) {}

    double pageWidth() const override { return width_; }
    double pageHeight() const override { return height_; }
    void setTextFont(const QString &family) override { font_ = family; }
    double textSize() const override { return size_; }
    void setTextSize(double points) override { size_ = points; }
    void setBold(bool on) override { bold_ = on; }
    void setForeColor(const QColor &colour) override { colour_ = colour; }

    double stringHeight(const QString &text, double wrapWidth) const override
    {
        return size_ * double(lineCount(text, wrapWidth));
    }
    QStringList wrappedLines(const QString &text, double wrapWidth) const override
    {
        QString normalised = text;
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList lines;
        for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
            const qsizetype perLine = charactersPerLine(wrapWidth);
            lines << paragraph.left(perLine);
            for (qsizetype at = perLine; at < paragraph.size(); at += perLine)
                lines << paragraph.mid(at, perLine);
        }
        return lines;
    }
    double textAscent() const override { return size_ * 0.75; }
    void drawString(const QString &text, double x, double baseline, double wrapWidth) override
    {
        drawn.push_back({Drawn::Text, pages, text, x, baseline, wrapWidth, 0, size_, bold_, colour_, font_});
    }
    void drawPicture(const Picture &picture, double x, double y, double width, double height) override
    {
        drawn.push_back({Drawn::Image, pages, QString::number(picture.width()), x, y, width, height, 0, false, {}, {}});
    }
    Graphics &pageGraphics() override
    {
        if (!pageGraphics_)
            pageGraphics_.emplace(page_);
        return *pageGraphics_;
    }

    // Records whether the current page holds an ear picture (call once the job ends).
    void markEarPicture()
    {
        const QImage &image = page_.image();
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    drawn.push_back({Drawn::EarPicture, pages, {}, 0, 0, 0, 0, 0, false, {}, {}});
                    return;
                }
    }

    std::vector<Drawn> texts() const
    {
        std::vector<Drawn> out;
        for (const Drawn &d : drawn)
            if (d.kind == Drawn::Text)
                out.push_back(d);
        return out;
    }

    int lineCount(const QString &text, double wrapWidth) const
    {
        QString normalised = text;
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        int lines = 0;
        for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
            const qsizetype perLine = charactersPerLine(wrapWidth);
            lines += std::max(1, int((paragraph.size() + perLine - 1) / perLine));
        }
        return lines;
    }
    qsizetype charactersPerLine(double wrapWidth) const
    {
        return wrapWidth > 0 ? std::max(1, int(wrapWidth / (size_ / 2))) : 1 << 30;
    }

    bool cancelled() const override { return PageSurface::cancelled() || (cancelAtPage > 0 && pages >= cancelAtPage); }

    std::vector<Drawn> drawn;
    int pages = 1;
    int cancelAtPage = 0; // the job is cancelled once this page has begun

protected:
    void startNextPage() override
    {
        markEarPicture();
        ++pages;
        page_ = Picture(int(width_), int(height_));
        pageGraphics_.reset();
    }

private:
    double width_, height_;
    Picture page_;
    std::optional<Graphics> pageGraphics_;
    QString font_ = QStringLiteral("System");
    double size_ = 12;
    bool bold_ = false;
    QColor colour_ = Qt::black;
};

// A print job on a recording surface, with the range and left edge given.
class RecordingJob : public PrintJob
{
public:
    RecordingJob(RecordingSurface &surface, PageRange range, double left)
        : surface_(surface), range_(range), left_(left)
    {}
    bool isActive() const override { return true; }
    PageRange range() const override { return range_; }
    double left() const override { return left_; }
    PageSurface &pages() override { return surface_; }
    bool finish() override
    {
        surface_.markEarPicture();
        finished = true;
        return true;
    }
    void abandon() override { abandoned = true; }
    bool finished = false;
    bool abandoned = false;

private:
    RecordingSurface &surface_;
    PageRange range_;
    double left_;
};

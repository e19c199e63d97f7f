#include "mainwindow/DisplayRules.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace DisplayRules {

// ---- views ----

qint64 defaultView(qint64 currentView, const ViewPictures &pictures)
{
    const auto firstWithPicture = [&pictures]() -> qint64 {
        for (qint64 view = 0; view < 4; ++view) {
            if (pictures[size_t(view)] != 0)
                return view;
        }
        return -1;
    };
    if (currentView == -1)
        return pictures[1] != 0 ? 1 : firstWithPicture();
    // A view without a picture (a chart of a table with anterior columns that
    // has posterior pictures only) would show a bare ear with no way to its
    // points: show the first view that has a picture instead.
    if (currentView >= 0 && currentView < 4 && pictures[size_t(currentView)] == 0) {
        const qint64 first = firstWithPicture();
        if (first >= 0)
            return first;
    }
    return currentView;
}

qint64 unflippedView(qint64 view, const ViewPictures &pictures)
{
    if (view == 1 && pictures[0] != 0)
        return 0;
    if (view == 2 && pictures[3] != 0)
        return 3;
    return view;
}

// ---- what the loader shows ----

ToolbarVisibility toolbarVisibility(const ItemFacts &item)
{
    const bool antLeft = item.pictures[0] != 0, antRight = item.pictures[1] != 0;
    const bool postLeft = item.pictures[2] != 0, postRight = item.pictures[3] != 0;
    const ItemKind kind = item.kind;
    const bool point = kind == ItemKind::Point;
    const bool listed = kind == ItemKind::Chart || kind == ItemKind::Protocol || point;
    const bool editable = kind == ItemKind::Protocol || point;

    ToolbarVisibility v;
    if (point) {
        v.antPost = false;
        v.flip = true;
    } else {
        v.flip = kind == ItemKind::Interactive || (antLeft && antRight) || (postLeft && postRight);
        v.antPost = (antLeft && postLeft) || (antRight && postRight);
    }
    v.zoom = kind != ItemKind::InformationPage;
    v.notes = listed;
    v.freqZone = listed;
    if (!listed)
        v.zoneArrows = false;
    v.quorbit = editable;
    v.edit = editable;
    v.add = editable;
    v.remove = item.isCustom;
    if (item.isCustom)
        v.quorbit = false;
    v.legend = listed || kind == ItemKind::Interactive;
    v.print = kind != ItemKind::Header && kind != ItemKind::InformationPage;
    // A built-in point with a picture of its own cannot be edited.
    if (point) {
        for (qint64 id : item.pictures) {
            if (id > 1) {
                v.edit = false;
                break;
            }
        }
    }
    if (kind == ItemKind::Interactive && item.view < 2)
        v.freqZone = true;
    return v;
}

ToolbarVisibility toolbarForNoItem()
{
    ToolbarVisibility v;
    v.zoneArrows = false;
    return v;
}

QString seeAlsoKey(qint64 view, const ViewPictures &pictures)
{
    if ((view == 0 || view == 1) && (pictures[2] != 0 || pictures[3] != 0))
        return QStringLiteral("SEE_ALSO_POSTERIOR_VIEW");
    if ((view == 2 || view == 3) && (pictures[0] != 0 || pictures[1] != 0))
        return QStringLiteral("SEE_ALSO_ANTERIOR_VIEW");
    return QString();
}

// ---- the renderer's geometry ----

std::optional<Placement> placePicture(const PlacementInput &in)
{
    const double W = in.targetWidth, H = in.targetHeight;
    if (!(W >= 1 && H >= 1 && in.pictureWidth >= 1 && in.pictureHeight >= 1))
        return std::nullopt;

    Placement p;
    p.titleBand = in.titleBand ? 0.08 * H : 0;
    p.noticeBand = std::max(0.0, in.noticeBand);
    const double T = p.titleBand;
    double availH = H - T - p.noticeBand;
    if (in.printLayout)
        availH = H - H / 20 - T - p.noticeBand;
    p.availableHeight = availH;
    const double R = in.pictureWidth / in.pictureHeight;
    const double grow = ZoomStep * double(in.zoom);

    if (W / availH >= R) { // the height limits
        p.height = availH + grow;
        p.width = availH * R + grow;
    } else if (!in.printLayout) { // the width limits
        p.width = W + grow;
        p.height = grow / R + W / R;
    } else {
        p.width = W - W / 20;
        p.height = (W - W / 20) / R;
    }

    p.resetOffsetY = availH >= p.height;
    const double offY = p.resetOffsetY ? 0 : double(in.offsetY);
    const double offX = double(in.offsetX);

    double y = availH / 2 - p.height / 2 + T - offY;
    double x = W / 2 - p.width / 2 - offX;
    if (x + p.width < W)
        x = W - p.width;
    if (x > 0)
        x = 0;
    if (p.width <= W)
        x += (W - p.width) / 2;
    if (y > T)
        y = T;
    if (y + p.height < availH)
        y = availH - p.height;
    p.x = x;
    p.y = y;
    return p;
}

DrawnRect drawnRect(const Placement &placement)
{
    return {qint64(std::trunc(placement.x)), qint64(std::trunc(placement.y)), qint64(std::trunc(placement.width)),
            qint64(std::trunc(placement.height))};
}

// ---- text fitting ----

QString shortenedTitle(const QString &title)
{
    return title.left(std::max<qsizetype>(0, title.size() - 5)) + QStringLiteral("...");
}

namespace {

// Whether a text is wider than `limit`, measuring no more of it than needed: a
// text grows with every character, so a beginning that is already too wide
// settles it. A name of many thousand characters costs a few short measures.
bool widerThan(const QString &text, double size, double limit, const Measure &measure)
{
    for (qsizetype length = 256; length < text.size(); length *= 4) {
        if (measure(text.left(length), size) > limit)
            return true;
    }
    return measure(text, size) > limit;
}

} // namespace

FittedText fitTitle(const QString &title, double room, const Measure &measure)
{
    // Shrunk a point at a time while wider than the room and than the floor.
    double size = TitleStartSize;
    while (size > TitleSmallestSize && widerThan(title, size, std::max(room, TitleShrinkFloor), measure))
        size -= 1;
    if (!widerThan(title, size, room, measure))
        return {title, size, measure(title, size)};

    // Then shortened: each step keeps the first (length - 5) characters of the
    // text before and adds "...", so pass j keeps the first L - 3 - 2j
    // characters of the title, until nothing is kept and "..." stands alone.
    // The texts narrow from pass to pass: the first that fits is found by
    // halving the passes instead of trying them one after the other.
    const QString dots = QStringLiteral("...");
    if (title == dots)
        return {title, size, measure(title, size)};
    const qsizetype length = title.size();
    const auto kept = [length](qsizetype pass) { return length - 3 - 2 * pass; };
    const auto text = [&](qsizetype pass) { return title.left(kept(pass)) + dots; };
    qsizetype lastPass = 0; // the last pass that keeps a character
    while (kept(lastPass + 1) > 0)
        ++lastPass;
    qsizetype low = 1, high = lastPass + 1; // pass lastPass + 1 is "..." alone
    while (low < high) {
        const qsizetype pass = low + (high - low) / 2;
        if (widerThan(text(pass), size, room, measure))
            low = pass + 1;
        else
            high = pass;
    }
    const QString fitted = low > lastPass ? dots : text(low);
    return {fitted, size, measure(fitted, size)};
}

double fitNoticeSize(const QString &firstLine, double room, const Measure &measure)
{
    double size = NoticeSize;
    double width = measure(firstLine, size);
    while (width > room && size > SmallestTextSize) {
        size -= 1;
        width = measure(firstLine, size);
    }
    return size;
}

NoticeFit fitNotice(PlacementInput in, const NoticeMetrics &metrics)
{
    const auto band = [&metrics](double size) {
        const std::size_t index = std::size_t(std::clamp(size, SmallestTextSize, NoticeSize)) - 1;
        return std::ceil(metrics.linesHeight[index]) + 2 * NoticeGap;
    };
    NoticeFit fit;
    in.noticeBand = band(NoticeSize);
    const std::optional<Placement> placed = placePicture(in);
    if (!placed) {
        fit.band = in.noticeBand;
        return fit;
    }
    // The first line's widths are measured already: the text is not needed again.
    fit.size = fitNoticeSize(QString(), placed->width - 20, [&metrics](const QString &, double size) {
        return metrics.firstLineWidth[std::size_t(std::clamp(size, SmallestTextSize, NoticeSize)) - 1];
    });
    fit.band = band(fit.size);
    return fit;
}

bool showsTitleBox(const QString &title, const QStringList &untitledHeaders)
{
    return !untitledHeaders.contains(title.trimmed());
}

// ---- legend pictures ----

QImage flattenedOnWhite(const QImage &image)
{
    if (image.isNull())
        return QImage();
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace DisplayRules

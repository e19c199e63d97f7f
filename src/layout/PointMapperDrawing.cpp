// Drawing of labels, leader lines and markers, and the recording of one
// descriptor per drawn point.

#include "PointMapper.h"

#include "platform/Log.h"

#include <QHash>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Gap between a label column and its text.
constexpr qint64 LabelGap = 5;
// Left-column labels are broken into lines this far short of the column for
// measuring, two pixels narrower than the one-line test.
constexpr qint64 MeasureGap = 7;
// Leader lines end this far below the label anchor.
constexpr qint64 LeaderDrop = 8;

const QString OneLineSample = QStringLiteral("A");

qint64 toPixel(double value)
{
    return static_cast<qint64>(value);
}

// A wrap width below one pixel would turn wrapping off; one pixel puts every
// word on a line of its own instead.
qint64 clampWrapWidth(qint64 width)
{
    return std::max<qint64>(1, width);
}

bool isRightColumn(int quadrant)
{
    return quadrant != TopLeft && quadrant != BottomLeft;
}

} // namespace

TextMeasure TextMeasure::of(const Graphics &graphics)
{
    // Placing a label measures the same texts several times over, and a
    // layout places every label twice (to keep the columns apart, then to draw
    // it): each text is measured once.
    struct Measured
    {
        QHash<QString, double> widths;
        QHash<std::pair<QString, double>, QStringList> lines;
    };
    const auto measured = std::make_shared<Measured>();
    const Graphics *g = &graphics;
    const double lineHeight = g->textHeight();
    auto lines = [g, measured](const QString &text, double wrap) {
        const std::pair<QString, double> key(text, wrap);
        auto found = measured->lines.constFind(key);
        if (found == measured->lines.constEnd())
            found = measured->lines.insert(key, g->wrapLines(text, wrap));
        return *found;
    };
    auto width = [g, measured](const QString &text) {
        auto found = measured->widths.constFind(text);
        if (found == measured->widths.constEnd())
            found = measured->widths.insert(text, g->stringWidth(text));
        return *found;
    };
    // As Graphics::stringHeight: one line height per wrapped line.
    auto height = [lines, lineHeight](const QString &text, double wrap) {
        return lineHeight * double(lines(text, wrap).size());
    };
    return TextMeasure{width, height, lines, g->textAscent()};
}

QStringList PointMapper::measureLines(const QString &label, double limit,
                                      const std::function<double(const QString &)> &width)
{
    QStringList words = label.split(QLatin1Char(' '));
    QStringList lines;
    while (!words.isEmpty()) {
        qsizetype taken = words.size();
        QString candidate = words.join(QLatin1Char(' '));
        while (width(candidate) > limit && taken > 1) {
            --taken;
            candidate.clear();
            for (qsizetype k = 0; k < taken; ++k)
                candidate += QLatin1Char(' ') + words.at(k);
            candidate = candidate.trimmed();
        }
        lines << candidate;
        words.remove(0, taken);
    }
    return lines;
}

LabelPlacement PointMapper::placeLabel(const QString &label, int quadrant, qint64 labelX, qint64 labelY,
                                       qint64 pictureWidth, const TextMeasure &measure)
{
    LabelPlacement place;
    qint64 wrap = 0;
    if (isRightColumn(quadrant)) {
        // Starts right of the column and wraps at the margin of the picture's
        // right edge.
        place.x = labelX + LabelGap;
        wrap = pictureWidth - LabelEdgeMargin - labelX - LabelGap;
    } else {
        // Ends left of the column: right-aligned by hand, as one line or as a
        // block as wide as its widest line, in the room that ends at the
        // margin of the picture's left edge.
        const qint64 room = labelX - LabelEdgeMargin;
        const qint64 oneLineWrap = clampWrapWidth(room - LabelGap);
        const bool oneLine =
            measure.height(label, double(oneLineWrap)) == measure.height(OneLineSample, double(oneLineWrap));
        if (oneLine) {
            place.x = toPixel(double(labelX) - measure.width(label) - double(LabelGap));
            wrap = room - LabelGap;
        } else {
            double widest = 0;
            for (const QString &line : measureLines(label, double(room - MeasureGap), measure.width))
                widest = std::max(widest, measure.width(line));
            const qint64 blockWidth = toPixel(widest);
            place.x = labelX - blockWidth - LabelGap;
            wrap = blockWidth + 2 * LabelGap;
        }
    }
    place.wrapWidth = clampWrapWidth(wrap);

    // One line sits a third of its height below the anchor; a block is lifted
    // by a third of its height.
    const double height = measure.height(label, double(place.wrapWidth));
    const double lineHeight = measure.height(OneLineSample, double(place.wrapWidth));
    const qint64 third = toPixel(height / 3);
    place.baseline = lineHeight >= height ? labelY + third : labelY - third;

    for (const QString &line : measure.lines(label, double(place.wrapWidth)))
        place.textWidth = std::max(place.textWidth, measure.width(line));
    const qint64 width = qint64(std::ceil(place.textWidth));
    const qint64 margin = std::clamp<qint64>((pictureWidth - width) / 2, 0, LabelEdgeMargin);
    place.x = std::max(margin, std::min(place.x, pictureWidth - margin - width));
    return place;
}

QRect PointMapper::labelBox(const QString &label, int quadrant, qint64 labelX, qint64 labelY, qint64 pictureWidth,
                            const TextMeasure &measure)
{
    const LabelPlacement place = placeLabel(label, quadrant, labelX, labelY, pictureWidth, measure);
    const double height = measure.height(label, double(place.wrapWidth));
    return QRectF(double(place.x), double(place.baseline) - measure.ascent, place.textWidth, height).toAlignedRect();
}

MarkerBox PointMapper::markerBox(qint64 x, qint64 y, qint64 pointType, qint64 pointWidth)
{
    qint64 half = 0;
    switch (pointType) {
    case 1:
    case 3:
        half = pointWidth;
        break;
    case 2:
        half = toPixel(double(pointWidth) * 1.3);
        break;
    default:
        return {};
    }
    // A centre so far out that an edge of its box would lie beyond the 64-bit
    // numbers is held where both edges fit: such a marker lies off every
    // picture all the same.
    const auto held = [half](qint64 v) {
        return std::clamp(v, std::numeric_limits<qint64>::min() + half, std::numeric_limits<qint64>::max() - half);
    };
    return {held(x) - half, held(y) - half, 2 * half, 2 * half};
}

QColor PointMapper::markerColour(qint64 pointType, qint64 isSecondary)
{
    if (isSecondary == 1)
        return QColor(255, 255, 255);
    switch (pointType) {
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(0, 255, 0);
    case 3:
        return QColor(255, 113, 0);
    default:
        return QColor(255, 255, 255);
    }
}

void PointMapper::drawQuadPointsToImageWithCoordTranslation(const PointInfoList &list, const QColor &colour,
                                                            int quadrant, bool labels, const TextMeasure &measure)
{
    Graphics g = myImage_.graphics();
    g.setForeColor(colour);
    for (const PointInfoRef &point : list) {
        if (!point) {
            Log::debug(QStringLiteral("PointMapper: a quadrant list holds no point"));
            continue;
        }
        g.setForeColor(colour);
        if (labels && !singleLabel)
            drawLabel(g, *point, quadrant, measure);

        const MarkerBox box = markerBox(point->x_coord, point->y_coord, point->pointType, point_width);
        drawMarker(g, *point, box);

        PointDescriptor descriptor;
        descriptor.id = point->ID;
        descriptor.name = point->pointLabel;
        descriptor.x = box.x;
        descriptor.y = box.y;
        descriptor.width = box.width;
        descriptor.height = box.height;
        pointDescriptors_.push_back(descriptor);
    }
}

void PointMapper::drawLabel(Graphics &g, const PointInfo &point, int quadrant, const TextMeasure &measure)
{
    const LabelPlacement place =
        placeLabel(point.pointLabel, quadrant, point.labelX, point.labelY, myImage_.width(), measure);
    g.drawString(point.pointLabel, double(place.x), double(place.baseline), double(place.wrapWidth));
    g.drawLine(double(point.x_coord), double(point.y_coord), double(point.labelX), double(point.labelY + LeaderDrop));
}

void PointMapper::drawMarker(Graphics &g, const PointInfo &point, const MarkerBox &box)
{
    g.setForeColor(QColor(255, 255, 255));
    if (box.width == 0)
        return; // area points are drawn by the composer from their own picture
    g.setForeColor(markerColour(point.pointType, point.isSecondary));
    const QColor outline(0, 0, 0);
    const double x = double(box.x);
    const double y = double(box.y);
    const double side = double(box.width);
    switch (point.pointType) {
    case 1:
        g.fillOval(x, y, side, side);
        g.setForeColor(outline);
        g.drawOval(x, y, side, side);
        break;
    case 2: {
        const double px = double(point.x_coord);
        const double py = double(point.y_coord);
        const double t = side / 2;
        const QPolygonF triangle{{px - t, py + t}, {px, py - t}, {px + t, py + t}, {px - t, py + t}};
        g.fillPolygon(triangle);
        g.setForeColor(outline);
        g.drawPolygon(triangle);
        break;
    }
    case 3:
        g.fillRect(x, y, side, side);
        g.setForeColor(outline);
        g.drawRect(x, y, side, side);
        break;
    default:
        break;
    }
}

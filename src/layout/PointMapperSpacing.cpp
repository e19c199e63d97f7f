// Keeping the labels of a side column apart and inside the picture, a margin
// from its top and bottom edges. The rows the label columns hand out are
// spaced for one-line labels: several multi-line labels in one column, the
// first label below the origin's row and a multi-line label in the top row
// (lifted by a third of its height) would otherwise cover each other or leave
// the picture.

#include "PointMapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One label of a column: its point and the rows its box covers.
struct ColumnLabel
{
    PointInfo *point = nullptr;
    qint64 top = 0;
    qint64 height = 0;
};

// The non-decreasing sequence nearest to `values` in the least-squares sense
// (pool adjacent violators): runs that fall are replaced by their mean.
std::vector<double> nearestNonDecreasing(const std::vector<double> &values)
{
    struct Block
    {
        double sum = 0;
        std::size_t count = 0;
        double mean() const { return sum / double(count); }
    };
    std::vector<Block> blocks;
    for (double value : values) {
        blocks.push_back({value, 1});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].mean() > blocks.back().mean()) {
            const Block last = blocks.back();
            blocks.pop_back();
            blocks.back().sum += last.sum;
            blocks.back().count += last.count;
        }
    }
    std::vector<double> result;
    result.reserve(values.size());
    for (const Block &block : blocks)
        result.insert(result.end(), block.count, block.mean());
    return result;
}

// New tops for boxes in this order: each box starts at or below the end of
// the one before it, all lie within [margin, pictureHeight - margin), and the
// tops move as little as they can. With the tops given as t(i) and c(i) the
// heights of the boxes before i, the boxes keep apart exactly when t(i) - c(i)
// does not fall, so the answer is the nearest such sequence, held within the
// room the picture leaves. Boxes that already fit keep their tops. The margin
// is LabelEdgeMargin, or what the boxes leave of it at each edge.
std::vector<qint64> separatedTops(const std::vector<ColumnLabel> &labels, qint64 pictureHeight)
{
    std::vector<qint64> tops;
    qint64 total = 0;
    for (const ColumnLabel &label : labels)
        total += label.height;
    if (total > pictureHeight) {
        // No room for all of them: from the top down, each covering the next
        // by the same share of the shortfall.
        const double overlap =
            labels.size() > 1 ? double(total - pictureHeight) / double(labels.size() - 1) : double(total);
        double top = 0;
        for (const ColumnLabel &label : labels) {
            tops.push_back(std::max<qint64>(0, std::llround(top)));
            top += double(label.height) - overlap;
        }
        return tops;
    }
    const qint64 margin = std::clamp<qint64>((pictureHeight - total) / 2, 0, LabelEdgeMargin);
    std::vector<double> shifted;
    qint64 above = margin;
    for (const ColumnLabel &label : labels) {
        shifted.push_back(double(label.top - above));
        above += label.height;
    }
    const std::vector<double> nearest = nearestNonDecreasing(shifted);
    const qint64 room = pictureHeight - 2 * margin - total;
    above = margin;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        tops.push_back(std::clamp<qint64>(std::llround(nearest[i]), 0, room) + above);
        above += labels[i].height;
    }
    return tops;
}

} // namespace

void PointMapper::separateLabels(QuadrantLists &lists, qint64 pictureWidth, qint64 pictureHeight,
                                 const TextMeasure &measure)
{
    const int columns[2][2] = {{TopLeft, BottomLeft}, {TopRight, BottomRight}};
    for (const auto &quadrants : columns) {
        std::vector<ColumnLabel> labels;
        for (int quadrant : quadrants) {
            for (const PointInfoRef &point : lists[quadrant]) {
                const QRect box =
                    labelBox(point->pointLabel, quadrant, point->labelX, point->labelY, pictureWidth, measure);
                labels.push_back({point.get(), box.top(), box.height()});
            }
        }
        const std::vector<qint64> tops = separatedTops(labels, pictureHeight);
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i].point->labelY += tops[i] - labels[i].top;
    }
}

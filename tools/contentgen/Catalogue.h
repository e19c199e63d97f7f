#pragma once

// The library as it is written: the sample items of Library.h, multiplied
// `scale` times for benchmarks (copy k of an item has the id + k * CopyStride
// and its name followed by " [k+1]"), plus the ids of the content pictures.

#include "Library.h"

#include <QHash>
#include <QString>

#include <vector>

namespace Catalogue {

inline constexpr int CopyStride = 1000;

// Picture ids, unique across both tables of every picture database. Area
// pictures take the id of their point; everything else lies far above.
namespace PictureIds {
inline constexpr qint64 Anterior = 1;  // background "Ant"
inline constexpr qint64 Posterior = 2; // background "Post"
inline constexpr qint64 FrequencyZones = 5000001;
enum Slot { Legend, ElectricalLegend, ChromaticLegend, LaserLegend, ChartLeft, ChartRight };
inline qint64 localized(Translations::Language language, Slot slot)
{
    return 5000100 + qint64(language) * 10 + qint64(slot);
}
} // namespace PictureIds

// The value a view column holds for an item drawn by plotting its points: any
// id that names no row of the `image` table (the item list only needs it non-zero).
inline constexpr qint64 PlottedAnterior = PictureIds::Anterior;
inline constexpr qint64 PlottedPosterior = PictureIds::Posterior;

struct Point
{
    const Library::PointDef *def;
    int id;
    int copy; // 0 for the sample itself
    QPointF position;
    QString name(Translations::Language l) const;
};

struct Protocol
{
    const Library::ProtocolDef *def;
    int id;
    int copy;
    std::vector<Library::ProtocolPointRef> points; // ids of this copy's points
    QString name(Translations::Language l) const;
};

struct Chart
{
    const Library::ChartDef *def;
    int id;
    int copy;
    std::vector<int> points;
    QString name(Translations::Language l) const;
};

class Content
{
public:
    explicit Content(int scale);

    int scale() const { return scale_; }
    const std::vector<Point> &points() const { return points_; }
    const std::vector<Protocol> &protocols() const { return protocols_; }
    const std::vector<Chart> &charts() const { return charts_; }
    const Point *point(int id) const;
    // The protocols that use a point, in library order.
    std::vector<const Protocol *> protocolsWith(int pointId) const;

    bool anyAnterior(const std::vector<int> &pointIds) const;
    bool anyPosterior(const std::vector<int> &pointIds) const;

private:
    int scale_;
    std::vector<Point> points_;
    std::vector<Protocol> protocols_;
    std::vector<Chart> charts_;
    QHash<int, size_t> pointIndex_;
    QHash<int, std::vector<size_t>> usedIn_;
};

} // namespace Catalogue

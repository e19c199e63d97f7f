/*
 * Expands the sample library into scaled copies and answers lookups over them. The constructor
 * fills the point, protocol and chart lists, then indexes which protocols use which point; the
 * queries afterwards only read this state.
 */
#include "Catalogue.h"

namespace Catalogue {

namespace {

// The arg() call applies to the suffix alone, so a %1 inside a name stays untouched. Copy 1 of "X"
// becomes "X [2]".
QString copyName(const QString &name, int copy)
{
    return copy == 0 ? name : name + QStringLiteral(" [%1]").arg(copy + 1);
}

} // namespace

QString Point::name(Translations::Language l) const
{
    return copyName(Library::pointName(*def, l), copy);
}

QString Protocol::name(Translations::Language l) const
{
    return copyName(QString::fromUtf8(def->name[l]), copy);
}

QString Chart::name(Translations::Language l) const
{
    return copyName(QString::fromUtf8(def->name[l]), copy);
}

Content::Content(int scale) : scale_(std::max(1, scale))
{
    for (int copy = 0; copy < scale_; ++copy) {
        // Copies sit a few pixels apart so that they are not merged into one marker.
        const QPointF shift(copy == 0 ? 0 : (copy * 7) % 11 - 5, copy == 0 ? 0 : (copy * 5) % 11 - 5);
        for (const Library::PointDef &p : Library::points()) {
            // The size before push_back is the index of the new point. Ids stay distinct only
            // while library ids span less than CopyStride: id 5 in copy 2 becomes 2005.
            pointIndex_.insert(p.id + copy * CopyStride, points_.size());
            points_.push_back({&p, p.id + copy * CopyStride, copy, p.position + shift});
        }
        for (const Library::ProtocolDef &p : Library::protocols()) {
            Protocol protocol{&p, p.id + copy * CopyStride, copy, {}};
            for (const Library::ProtocolPointRef &ref : p.points)
                protocol.points.push_back({ref.id + copy * CopyStride, ref.secondary});
            protocols_.push_back(std::move(protocol));
        }
        for (const Library::ChartDef &c : Library::charts()) {
            Chart chart{&c, c.id + copy * CopyStride, copy, {}};
            for (int id : c.points)
                chart.points.push_back(id + copy * CopyStride);
            charts_.push_back(std::move(chart));
        }
    }
    for (size_t i = 0; i < protocols_.size(); ++i) {
        for (const Library::ProtocolPointRef &ref : protocols_[i].points)
            usedIn_[ref.id].push_back(i);
    }
}

// The pointer leads into points_ and lives no longer than this Content; an unknown id gives null.
const Point *Content::point(int id) const
{
    const auto it = pointIndex_.constFind(id);
    return it == pointIndex_.constEnd() ? nullptr : &points_[*it];
}

std::vector<const Protocol *> Content::protocolsWith(int pointId) const
{
    std::vector<const Protocol *> result;
    // An unused point yields an empty list, and value() adds no entry for it.
    for (size_t i : usedIn_.value(pointId))
        result.push_back(&protocols_[i]);
    return result;
}

// Unknown ids are skipped and an empty list gives false, as in anyPosterior; a mixed list makes
// both true.
bool Content::anyAnterior(const std::vector<int> &pointIds) const
{
    return std::any_of(pointIds.begin(), pointIds.end(), [&](int id) {
        const Point *p = point(id);
        return p && !p->def->posterior;
    });
}

bool Content::anyPosterior(const std::vector<int> &pointIds) const
{
    return std::any_of(pointIds.begin(), pointIds.end(), [&](int id) {
        const Point *p = point(id);
        return p && p->def->posterior;
    });
}

} // namespace Catalogue

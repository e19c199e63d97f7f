#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// One point handed to the point-label layout: where it lies on the picture
// (pixels from the top-left corner, y downwards), the label written beside it,
// where that label goes and how its marker looks.
//
// Records are shared, never copied: the composer, the mapper's `points` and the
// quadrant lists of a layout hold the same object, and the layout writes the
// label anchor and the final label text into it.
struct PointInfo
{
    PointInfo() = default;
    PointInfo(qint64 x_coord, qint64 y_coord, const QString &pointLabel, qint64 isSecondary, qint64 pointType,
              qint64 ID)
        : x_coord(x_coord), y_coord(y_coord), pointLabel(pointLabel), isSecondary(isSecondary), pointType(pointType),
          ID(ID)
    {}

    qint64 x_coord = 0;
    qint64 y_coord = 0;
    QString pointLabel;
    qint64 labelX = 0; // label anchor, set by the label columns
    qint64 labelY = 0;
    qint64 isSecondary = 0; // 1: a secondary point of a protocol, drawn hollow
    qint64 pointType = 1;   // 1 circle, 2 triangle, 3 square, 4 area point (no marker)
    qint64 ID = 0;          // the point's database id
};

using PointInfoRef = std::shared_ptr<PointInfo>;
using PointInfoList = std::vector<PointInfoRef>;

inline PointInfoRef makePointInfo(qint64 x_coord, qint64 y_coord, const QString &pointLabel, qint64 isSecondary = 0,
                                  qint64 pointType = 1, qint64 ID = 0)
{
    return std::make_shared<PointInfo>(x_coord, y_coord, pointLabel, isSecondary, pointType, ID);
}

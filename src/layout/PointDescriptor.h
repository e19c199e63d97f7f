#pragma once

#include <QString>
#include <QtGlobal>

// One point drawn on an ear picture: its id, its name and its click box in
// pixels of that picture. The point-label layout records one per drawn point.
struct PointDescriptor
{
    qint64 id = 0;
    QString name;
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
    // Whether the point is one of the user's own (custom) points.
    bool isCustom = false;

    bool operator==(const PointDescriptor &) const = default;
};

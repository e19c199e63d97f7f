#pragma once

#include <QtGlobal>

class FieldValue;

// A point's place as a file stores it (`x_coord` and `y_coord` of PointLoc and
// PointInfoCustom): the whole number the field reads as, held within
// ±Picture::MaxSide. A place far outside any picture (a damaged file) is thus
// pinned just beyond the largest picture, on its own side, so that shifting,
// mirroring, laying out and drawing it cannot overflow and carry it onto the
// other side. Every reader that draws or hit-tests a stored place reads it
// here; the file keeps what it holds.
namespace StoredPlace {

qint64 bounded(qint64 stored);
qint64 of(const FieldValue &field);

} // namespace StoredPlace

/*
 * Reads a field as an integer and clamps it, so both entry points share one pair of limits.
 */
#include "StoredPlace.h"

#include "platform/Database.h"
#include "platform/Picture.h"

#include <algorithm>

namespace StoredPlace {

qint64 bounded(qint64 stored)
{
    return std::clamp<qint64>(stored, -Picture::MaxSide, Picture::MaxSide);
}

qint64 of(const FieldValue &field)
{
    return bounded(field.integerValue());
}

} // namespace StoredPlace

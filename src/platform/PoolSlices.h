#pragma once

#include <functional>

// Pure picture work over many rows spread over Qt's global thread pool: the
// rows [0, count) are cut into `wanted` slices (at most one for each thread of
// the pool, at most one for each row) and work(from, to) runs for each, the
// caller waiting until all are done. One slice, or a caller that is itself a
// pool thread, runs the whole range in place. `work` must only touch what its
// own rows own.
namespace PoolSlices {

void run(int count, int wanted, const std::function<void(int from, int to)> &work);

} // namespace PoolSlices

/*
 * Sets two process-wide glibc malloc thresholds.
 */
#include "PixelMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PixelMemory {

void keepFreedBuffers()
{
#if defined(__GLIBC__)
    // Setting either one also stops glibc adjusting both dynamically.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace PixelMemory

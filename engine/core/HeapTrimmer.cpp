#include "engine/core/HeapTrimmer.h"

#include <algorithm>
#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapTrimmer::GiveLargeBlocksTheirOwnPages() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom));
#endif
}

void HeapTrimmer::TrimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::size_t HeapTrimmer::FreeBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void HeapTrimmer::OnDraw() {
    if (framesUntilTrim_ > 0 && --framesUntilTrim_ == 0) {
        Trim();
        return;
    }
    if (++framesSinceLook_ < kFramesBetweenLooks) return;
    framesSinceLook_ = 0;
    // Free memory taken up again lowers the mark, so only memory freed since counts.
    const std::size_t free = FreeBytes();
    freeAfterTrim_ = std::min(freeAfterTrim_, free);
    if (free - freeAfterTrim_ > kFreedWorthTrimming) Trim();
}

void HeapTrimmer::Trim() {
    TrimNow();
    freeAfterTrim_ = FreeBytes();
    framesSinceLook_ = 0;
}

}  // namespace engine

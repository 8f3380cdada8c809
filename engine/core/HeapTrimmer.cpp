#include "engine/core/HeapTrimmer.h"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapTrimmer::TrimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void HeapTrimmer::OnDraw() {
    if (framesUntilTrim_ > 0 && --framesUntilTrim_ == 0) TrimNow();
}

}  // namespace engine

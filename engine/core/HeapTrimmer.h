#pragma once

#include <cstddef>
#include <limits>

#include "engine/core/System.h"

namespace engine {

// Hands the heap's free pages back to the system once a scene has settled, and again whenever
// much has been freed since. Loading parses files and builds pictures whose scratch memory is
// freed long before the heap shrinks by itself, and so does a closed popup or advert card:
// without this a match would carry its loading's, or its last card's, high-water mark around.
class HeapTrimmer : public System {
public:
    // From now on a block of kOwnPagesFrom bytes or more gets pages of its own, which go back
    // to the system the moment it is freed (where the C library can do it). Called first thing.
    static void GiveLargeBlocksTheirOwnPages();
    // Free memory inside every allocator arena goes back now (where the C library can do it).
    static void TrimNow();
    // What the C library's heap holds free (given back or not); 0 where it cannot say.
    static std::size_t FreeBytes();

    void OnSceneLoaded() override { framesUntilTrim_ = kFramesAfterLoad; }
    void OnDraw() override;

    // The first frames of a scene still make their pictures (sprites at their drawn size,
    // text lines), so the trim waits until they are drawn.
    static constexpr int kFramesAfterLoad = 30;
    // Between loads the heap is looked at every two seconds of frames, and trimmed when it
    // holds this much more free memory than after the last trim (a trim leaves the freed
    // memory counted as free, only its pages go back).
    static constexpr int kFramesBetweenLooks = 120;
    static constexpr std::size_t kFreedWorthTrimming = 4u << 20;
    // Left to itself the C library raises this line to the largest block freed so far (a
    // frame-sized picture), so the big scratch of a panel or advert card that opens (a shape's
    // coverage, a kept picture) is cut from the heap between small pieces that stay, and its
    // pages stay resident long after it is freed.
    static constexpr std::size_t kOwnPagesFrom = 256u << 10;

private:
    void Trim();

    int framesUntilTrim_ = 0;
    int framesSinceLook_ = 0;
    std::size_t freeAfterTrim_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace engine

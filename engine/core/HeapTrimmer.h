#pragma once

#include "engine/core/System.h"

namespace engine {

// Hands the heap's free pages back to the system once a scene has settled. Loading parses
// files and builds pictures whose scratch memory is freed long before the heap shrinks by
// itself, so without this a match would carry its loading's high-water mark around.
class HeapTrimmer : public System {
public:
    // Free memory inside every allocator arena goes back now (where the C library can do it).
    static void TrimNow();

    void OnSceneLoaded() override { framesUntilTrim_ = kFramesAfterLoad; }
    void OnDraw() override;

    // The first frames of a scene still make their pictures (sprites at their drawn size,
    // text lines), so the trim waits until they are drawn.
    static constexpr int kFramesAfterLoad = 30;

private:
    int framesUntilTrim_ = 0;
};

}  // namespace engine

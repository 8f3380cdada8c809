#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Clear pixels for a picture drawn only now and then, frame-sized. Where the system hands out
// fresh pages they are taken straight from it: untouched ones cost no memory, and all of them
// go back when it is done, so drawing into it once a second leaves nothing behind in the heap
// (freeing a block this large would otherwise move the allocator's line between heap and
// fresh pages, and smaller blocks it served from fresh pages would stay in the heap).
class ScratchPixels {
public:
    ScratchPixels(int width, int height);
    ~ScratchPixels();
    ScratchPixels(const ScratchPixels&) = delete;
    ScratchPixels& operator=(const ScratchPixels&) = delete;

    Image& image() { return image_; }

private:
    void* pages_ = nullptr;
    std::size_t bytes_ = 0;
    std::vector<std::uint32_t> owned_;  // where there are no pages to take
    Image image_;
};

}  // namespace engine

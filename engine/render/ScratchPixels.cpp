/*
 * Provides zeroed pixels from an anonymous mapping, or from a vector where mmap is absent or
 * fails, behind one Image that borrows them and so must not outlive the object.
 */
#include "engine/render/ScratchPixels.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace engine {

ScratchPixels::ScratchPixels(int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
#if __has_include(<sys/mman.h>)
    bytes_ = pixels * sizeof(std::uint32_t);
    void* pages = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages != MAP_FAILED) {
        pages_ = pages;
        image_ = Image::Borrow(static_cast<std::uint32_t*>(pages), width, height, width);
        return;
    }
#endif
    owned_.assign(pixels, 0);
    image_ = Image::Borrow(owned_.data(), width, height, width);
}

ScratchPixels::~ScratchPixels() {
#if __has_include(<sys/mman.h>)
    // pages_ stays null when the vector holds the pixels.
    if (pages_) munmap(pages_, bytes_);
#endif
}

}  // namespace engine

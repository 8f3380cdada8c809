#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Image.h"

namespace engine {

// A picture over transparent kept as the spans of each row that show: a panel, a label or a
// ring costs memory and blending only where its pixels are, however far apart the pieces of
// the picture lie on the screen.
class SpanImage {
public:
    struct Span {
        int y, x0, x1;        // pixels [x0, x1) of row y
        std::uint32_t first;  // index of pixel x0 in pixels()
    };

    // The pixels of `image` inside `boxes` that are not transparent, at their place in the
    // image; `boxes` are kept as the boxes the picture draws over.
    static SpanImage Pack(const Image& image, std::vector<PixelBox> boxes);

    std::span<const Span> spans() const { return spans_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    std::size_t bytes() const {
        return spans_.size() * sizeof(Span) + pixels_.size() * sizeof(std::uint32_t) +
               boxes_.size() * sizeof(PixelBox);
    }

private:
    std::vector<Span> spans_;
    std::vector<std::uint32_t> pixels_;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine

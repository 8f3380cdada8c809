#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Image.h"

namespace engine {

// A picture over transparent kept as the spans of each row that show: a panel, a label or a
// ring costs memory and blending only where its pixels are, however far apart the pieces of
// the picture lie on the screen. Long stretches of one colour or of opaque pixels are spans of
// their own, laid more cheaply.
class SpanImage {
public:
    // How a span is laid over what is under it.
    enum class Kind : std::uint8_t {
        Blended,   // pixel by pixel
        Opaque,    // every pixel hides what is under it: copied
        OneColor,  // one pixel all along, kept once (the inside of a see-through panel)
    };
    struct Span {
        int y, x0, x1;        // pixels [x0, x1) of row y
        std::uint32_t first;  // index of pixel x0 in pixels() (of the span's one pixel)
        Kind kind;
    };

    // The pixels of `image` inside `boxes` that are not transparent, at their place in the
    // image; `boxes` are kept as the boxes the picture draws over.
    static SpanImage Pack(const Image& image, std::vector<PixelBox> boxes);

    // Row by row from the top, left to right in a row.
    std::span<const Span> spans() const { return spans_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    std::size_t bytes() const {
        return spans_.size() * sizeof(Span) + pixels_.size() * sizeof(std::uint32_t) +
               boxes_.size() * sizeof(PixelBox);
    }

private:
    void Add(int y, const std::uint32_t* row, int x0, int x1, Kind kind);
    void AddPieces(int y, const std::uint32_t* row, int x0, int x1);

    std::vector<Span> spans_;
    std::vector<std::uint32_t> pixels_;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine

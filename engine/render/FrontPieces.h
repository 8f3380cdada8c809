#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/SpanImage.h"

namespace engine {

// What a frame draws over its still back, in drawing order, and where each piece may change
// the target: renderables (or a run of their calls) drawn live, and finished pictures laid.
// Held against the last frame's pieces over the same back, they say which boxes of the target
// can differ between the two frames, so only those need drawing again.
class FrontPieces {
public:
    struct Piece {
        std::size_t renderable = 0;          // in the frame's drawing order
        std::size_t first = 0, end = 0;      // the calls drawn live
        const SpanImage* picture = nullptr;  // laid instead, when set
        std::uint64_t serial = 0;  // the picture's, which no other picture shares; 0 when live
        std::size_t boxesFrom = 0, boxesTo = 0;  // into the boxes of all pieces
        bool boxesKnown = true;
    };

    void Clear();
    // Calls [first, end) of a renderable drawn live; `boxes` are where they may draw, unless
    // they are not known.
    void AddLive(std::size_t renderable, std::size_t first, std::size_t end,
                 std::span<const PixelBox> boxes, bool boxesKnown);
    void AddPicture(std::size_t renderable, const SpanImage& picture, std::uint64_t serial);

    std::span<const Piece> pieces() const { return pieces_; }
    bool Touches(const Piece& piece, const PixelBox& box) const;
    // Where any piece may draw, added to `out`.
    void AddEveryBox(std::vector<PixelBox>& out) const;

    // The boxes of `bounds`, none overlapping another, outside which a frame of these pieces
    // looks like one of `last`'s over the same back: where live drawing was or is, and where a
    // picture was laid in one frame and not in the other. Nothing when that cannot be told (a
    // piece that did not say where it draws, pictures laid in another order).
    std::optional<std::vector<PixelBox>> ChangedSince(const FrontPieces& last,
                                                      const PixelBox& bounds) const;

private:
    std::span<const PixelBox> BoxesOf(const Piece& piece) const {
        return std::span(boxes_).subspan(piece.boxesFrom, piece.boxesTo - piece.boxesFrom);
    }
    void Add(Piece piece, std::span<const PixelBox> boxes);
    bool Has(std::uint64_t serial) const;

    std::vector<Piece> pieces_;
    std::vector<PixelBox> boxes_;
};

}  // namespace engine

#include "engine/render/FrontPieces.h"

#include <algorithm>

#include "engine/render/PixelBoxes.h"

namespace engine {

void FrontPieces::Clear() {
    pieces_.clear();
    boxes_.clear();
}

// A figure's parts overlap one another: a few boxes round them say as much.
void FrontPieces::Add(Piece piece, std::span<const PixelBox> boxes) {
    piece.boxesFrom = boxes_.size();
    AddJoinedNeighbours(boxes, boxes_);
    piece.boxesTo = boxes_.size();
    pieces_.push_back(piece);
}

void FrontPieces::AddLive(std::size_t renderable, std::size_t first, std::size_t end,
                          std::span<const PixelBox> boxes, bool boxesKnown) {
    Add({.renderable = renderable, .first = first, .end = end, .boxesKnown = boxesKnown}, boxes);
}

void FrontPieces::AddPicture(std::size_t renderable, const SpanImage& picture,
                             std::uint64_t serial) {
    Add({.renderable = renderable, .picture = &picture, .serial = serial}, picture.boxes());
}

bool FrontPieces::Touches(const Piece& piece, const PixelBox& box) const {
    const std::span<const PixelBox> boxes = BoxesOf(piece);
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const PixelBox& b) { return !b.Intersect(box).empty(); });
}

void FrontPieces::AddEveryBox(std::vector<PixelBox>& out) const {
    out.insert(out.end(), boxes_.begin(), boxes_.end());
}

bool FrontPieces::Has(std::uint64_t serial) const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [serial](const Piece& p) { return p.serial == serial; });
}

std::optional<std::vector<PixelBox>> FrontPieces::ChangedSince(const FrontPieces& last,
                                                               const PixelBox& bounds) const {
    // A picture laid in both frames lays the same pixels in the same place, and those left
    // alone stay as they are only if the pictures over and under them came in the same order.
    auto heldOrder = [](const FrontPieces& pieces, const FrontPieces& other) {
        std::vector<std::uint64_t> order;
        for (const Piece& p : pieces.pieces_) {
            if (p.serial != 0 && other.Has(p.serial)) order.push_back(p.serial);
        }
        return order;
    };
    if (heldOrder(*this, last) != heldOrder(last, *this)) return std::nullopt;
    std::vector<PixelBox> changed;
    auto addChanged = [&](const FrontPieces& pieces, const FrontPieces& other) {
        for (const Piece& p : pieces.pieces_) {
            if (p.serial != 0 && other.Has(p.serial)) continue;
            if (!p.boxesKnown) return false;
            for (const PixelBox& box : pieces.BoxesOf(p)) changed.push_back(box.Intersect(bounds));
        }
        return true;
    };
    if (!addChanged(*this, last) || !addChanged(last, *this)) return std::nullopt;
    return Disjoint(std::move(changed));
}

}  // namespace engine

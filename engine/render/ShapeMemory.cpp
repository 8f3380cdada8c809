/*
 * Answers repeated requests for a shape's coverage from an exact-key map. On a miss Find has the
 * caller work the coverage out, then AskedForLastFrame decides whether Keep stores a copy.
 * EndFrame closes the cycle: it drops entries no Lookup touched and turns this frame's hashes into
 * last frame's.
 */
#include "engine/render/ShapeMemory.h"

#include <bit>

namespace engine {

namespace {

// Enough for every panel, button and ring of a busy screen; a shape past it is drawn afresh
// each frame rather than holding more memory.
constexpr std::size_t kKeptCellsBudget = std::size_t{1} << 19;

}  // namespace

void ShapeMemory::Key::AddFloat(float value) {
    // The bits are compared, not the value, so 0.0f and -0.0f make different keys.
    AddWord(std::bit_cast<std::uint32_t>(value));
}

void ShapeMemory::Key::AddBox(const PixelBox& box) {
    for (int v : {box.x0, box.y0, box.x1, box.y1}) AddWord(static_cast<std::uint32_t>(v));
}

void ShapeMemory::Key::AddPoints(std::span<const Vec2> points) {
    // The count goes first so that the points cannot run together with words added after them.
    AddWord(static_cast<std::uint32_t>(points.size()));
    for (const Vec2& p : points) {
        AddFloat(p.x);
        AddFloat(p.y);
    }
}

std::size_t ShapeMemory::Key::Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t w : words_) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

const Coverage* ShapeMemory::Lookup(const Key& key) {
    auto found = shapes_.find(key);
    if (found == shapes_.end()) return nullptr;
    found->second.used = true;
    return &found->second.coverage;
}

bool ShapeMemory::AskedForLastFrame(const Key& key) {
    const std::size_t hash = key.Hash();
    // Only the hash is noted: a collision merely keeps a shape a frame early, as shapes_ compares
    // whole keys.
    askedNow_.insert(hash);
    return askedBefore_.contains(hash);
}

void ShapeMemory::Keep(const Key& key, const Coverage& coverage) {
    const std::size_t cells = coverage.cellCount();
    if (keptCells_ + cells > kKeptCellsBudget) return;
    keptCells_ += cells;
    shapes_.emplace(key, Kept{coverage.Trimmed(), true});
}

void ShapeMemory::EndFrame() {
    askedBefore_.swap(askedNow_);
    // After the swap this set holds hashes from two frames back.
    askedNow_.clear();
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            keptCells_ -= it->second.coverage.cellCount();
            it = shapes_.erase(it);
        }
    }
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Coverage.h"

namespace engine {

// The coverage of screen-space shapes, kept from one frame to the next. The UI's panels,
// buttons and rings are the same shapes at the same pixels frame after frame, so working out
// their coverage again is wasted; blending a kept coverage gives the very pixels the fresh one
// would. A shape is known by everything its coverage is made from (its pixel outline or ring,
// the clip), kept exactly, so a shape that moves by a fraction of a pixel is a new shape.
class ShapeMemory {
public:
    // What one shape's coverage is made from, word by word.
    class Key {
    public:
        void Clear() { words_.clear(); }
        void AddWord(std::uint32_t word) { words_.push_back(word); }
        void AddFloat(float value);
        void AddBox(const PixelBox& box);
        void AddPoints(std::span<const Vec2> points);
        bool operator==(const Key&) const = default;
        std::size_t Hash() const;

    private:
        std::vector<std::uint32_t> words_;
    };

    // The coverage kept for `key`, or the one `make(scratch)` works out into `scratch`. A shape
    // is kept from the second frame running it is asked for: one that changes every frame (a
    // figure that breathes) would only churn through the budget.
    template <typename Make>
    const Coverage& Find(const Key& key, Coverage& scratch, Make make) {
        if (const Coverage* kept = Lookup(key)) return *kept;
        make(scratch);
        if (AskedForLastFrame(key)) Keep(key, scratch);
        return scratch;
    }

    // Forgets the shapes not asked for since the last call; called once a frame.
    void EndFrame();

    std::size_t shapes() const { return shapes_.size(); }

private:
    struct Hasher {
        std::size_t operator()(const Key& key) const { return key.Hash(); }
    };
    struct Kept {
        Coverage coverage;
        bool used = true;
    };

    const Coverage* Lookup(const Key& key);
    // Notes the shape as asked for this frame and says whether it was last frame too.
    bool AskedForLastFrame(const Key& key);
    void Keep(const Key& key, const Coverage& coverage);

    std::unordered_map<Key, Kept, Hasher> shapes_;
    std::size_t keptCells_ = 0;
    // The hashes of shapes asked for and not kept, this frame and the one before.
    std::unordered_set<std::size_t> askedNow_, askedBefore_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Image.h"
#include "engine/render/LookKey.h"

namespace engine {

// The back of the frame while it rests: the picture of what draws first (the backdrop and the
// tile layers of an arena while the camera stays put, a menu's panels behind its idling
// fighter), kept finished so a frame starts from a copy of it rather than drawing it all again.
// The key has one part for the view, then the parts of one renderable after another (one for
// a renderable that describes itself in a few values, one per drawing call for one that draws
// its description); the picture holds the first parts that have held for two frames in a row,
// so one that moves (a bobbing pickup) ends the picture there instead of spoiling it, and a
// back that changes every frame (a moving camera) costs nothing more than drawing it.
class StillBack {
public:
    // The key of this frame's back, to fill in before Draw.
    LookKey& key() { return next_; }
    // Last frame's key has part `part` too, and this frame's says something else.
    bool PartChanged(std::size_t part) const {
        return part < last_.parts() && !next_.PartEquals(last_, part);
    }
    // This frame's key is last frame's, part for part.
    bool Unchanged() const { return next_ == last_; }

    // Makes the picture hold the first parts of the back described by key() that held, drawing
    // it again with `draw(image, count)` (the first `count` parts after the view, from scratch)
    // when it no longer does. Returns how many parts after the view it holds: none when the
    // back changed since the last frame, and the caller draws it all itself.
    std::size_t Update(const Image& target, const std::function<void(Image&, std::size_t)>& draw);
    // Update drew the picture again: a target that showed the old one holds nothing of this one.
    bool redrawn() const { return redrawn_; }
    // Puts the picture into `target`: only into the boxes `stale` names as the ones that differ
    // from it (none: all of it may).
    void PutBack(Image& target, const std::vector<PixelBox>* stale) const;
    void PutBack(Image& target, const PixelBox& box) const;

private:
    LookKey next_;
    LookKey last_;  // last frame's key
    LookKey kept_;  // the key the picture was drawn from
    Image picture_;
    std::size_t pictureHolds_ = 0;  // parts after the view
    std::size_t wantedBefore_ = 0;  // parts after the view that held last frame
    bool redrawn_ = false;
};

}  // namespace engine

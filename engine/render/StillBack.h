#pragma once

#include <functional>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Image.h"
#include "engine/render/LookKey.h"

namespace engine {

// The back of the frame while it rests: the picture of the renderables that draw first (the
// backdrop and the tile layers of an arena while the camera stays put), kept finished so a
// frame starts from a copy of it rather than drawing them all again. A picture is kept only
// once its key has held for two frames in a row, so a back that changes every frame (a moving
// camera) costs nothing more than drawing it.
class StillBack {
public:
    // The key of this frame's back, to fill in before Draw.
    LookKey& key() { return next_; }

    // Puts the back described by key() into `target`, from the kept picture when it is still
    // good; `draw` paints the back from scratch into the image it is given. `stale` names the
    // only boxes of `target` that differ from the back (none: all of it may). False when
    // nothing was put there, because the back changed since the last frame: the caller draws
    // it itself.
    bool Draw(Image& target, const std::vector<PixelBox>* stale,
              const std::function<void(Image&)>& draw);

private:
    LookKey kept_;
    LookKey next_;
    Image picture_;
    bool pictureMatchesKey_ = false;
};

}  // namespace engine

#include "engine/render/StillBack.h"

#include <algorithm>
#include <utility>

#include "engine/render/PixelBoxes.h"

namespace engine {

namespace {

void CopyBox(const Image& from, Image& to, const PixelBox& box) {
    const PixelBox inside = box.Intersect(
        {0, 0, std::min(from.width(), to.width()), std::min(from.height(), to.height())});
    if (inside.empty()) return;
    for (int y = inside.y0; y < inside.y1; ++y) {
        std::copy(from.row(y) + inside.x0, from.row(y) + inside.x1, to.row(y) + inside.x0);
    }
}

}  // namespace

std::size_t StillBack::Update(const Image& target,
                              const std::function<void(Image&, std::size_t)>& draw) {
    redrawn_ = false;
    // The first part is the view; without it held nothing is.
    const std::size_t held = next_.PartsInCommon(last_);
    std::swap(last_, next_);
    const LookKey& now = last_;
    const std::size_t heldBefore = wantedBefore_;
    wantedBefore_ = held < 2 ? 0 : held - 1;
    if (held < 2) return 0;
    const std::size_t wanted = held - 1;
    // A picture of fewer parts than held is still good for those. It grows only once the longer
    // back has held a frame more, so a part that holds every other frame (a sprite crossing a
    // whole pixel now and then as the camera glides) does not have it drawn again each time.
    const bool pictureGood = pictureHolds_ > 0 && pictureHolds_ <= wanted &&
                             now.PartsInCommon(kept_) >= pictureHolds_ + 1 &&
                             !(pictureHolds_ < wanted && heldBefore >= wanted);
    if (!pictureGood) {
        if (picture_.width() != target.width() || picture_.height() != target.height()) {
            picture_.Resize(target.width(), target.height());
        }
        draw(picture_, wanted);
        kept_ = now;
        pictureHolds_ = wanted;
        redrawn_ = true;
    }
    return pictureHolds_;
}

void StillBack::PutBack(Image& target, const std::vector<PixelBox>* stale) const {
    if (!stale) {
        target.CopyFrom(picture_);
        return;
    }
    std::vector<PixelBox> boxes;
    AddJoinedNeighbours(*stale, boxes);
    for (const PixelBox& box : boxes) CopyBox(picture_, target, box);
}

void StillBack::PutBack(Image& target, const PixelBox& box) const {
    CopyBox(picture_, target, box);
}

}  // namespace engine

#include "engine/render/StillBack.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

int Area(const PixelBox& b) {
    return b.empty() ? 0 : (b.x1 - b.x0) * (b.y1 - b.y0);
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The parts of a figure come one after another and overlap; one box round neighbours that
// costs no more than both copies is copied once.
std::vector<PixelBox> Merged(const std::vector<PixelBox>& boxes) {
    std::vector<PixelBox> merged;
    for (const PixelBox& box : boxes) {
        if (box.empty()) continue;
        if (!merged.empty()) {
            PixelBox joined = Union(merged.back(), box);
            if (Area(joined) <= Area(merged.back()) + Area(box)) {
                merged.back() = joined;
                continue;
            }
        }
        merged.push_back(box);
    }
    return merged;
}

void CopyBox(const Image& from, Image& to, const PixelBox& box) {
    const PixelBox inside = box.Intersect(
        {0, 0, std::min(from.width(), to.width()), std::min(from.height(), to.height())});
    if (inside.empty()) return;
    for (int y = inside.y0; y < inside.y1; ++y) {
        std::copy(from.row(y) + inside.x0, from.row(y) + inside.x1, to.row(y) + inside.x0);
    }
}

}  // namespace

std::size_t StillBack::Draw(Image& target, const std::vector<PixelBox>* stale,
                            const std::function<void(Image&, std::size_t)>& draw) {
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
        stale = nullptr;  // the target holds an older picture
    }
    if (!stale) {
        target.CopyFrom(picture_);
        return pictureHolds_;
    }
    for (const PixelBox& box : Merged(*stale)) CopyBox(picture_, target, box);
    return pictureHolds_;
}

}  // namespace engine

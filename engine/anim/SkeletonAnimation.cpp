/*
 * Ties a skeleton to a scene object: the frame tick moves its time, and reads and drawing carry
 * the rig-space pose through the object's world matrix. The pose itself is rebuilt inside
 * skeleton_ when first read after a change.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/DrawnShape.h"

namespace engine {

void SkeletonAnimation::OnCreate() {
    Initialize();
}

void SkeletonAnimation::OnFrame() {
    Advance(Time::deltaTime());
}

std::optional<Affine2> SkeletonAnimation::BoneWorldTransform(const std::string& bone) const {
    int index = skeleton_.FindBone(bone);
    // BoneTransform does not check its index, so an unknown name must stop here.
    if (index < 0) return std::nullopt;
    return transform().WorldMatrix() * skeleton_.BoneTransform(index);
}

std::optional<Vec2> SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
    auto m = BoneWorldTransform(bone);
    if (!m) return std::nullopt;
    return Vec2{m->tx, m->ty};
}

std::vector<SlotDrawable> SkeletonAnimation::Drawables() const {
    std::vector<SlotDrawable> out;
    skeleton_.CollectDrawables(transform().WorldMatrix(), out);
    return out;
}

void SkeletonAnimation::Draw(Painter& painter) {
    // CollectDrawables appends, so last draw's slots must go first; clearing the member keeps its
    // storage.
    drawables_.clear();
    skeleton_.CollectDrawables(transform().WorldMatrix(), drawables_);
    for (const SlotDrawable& d : drawables_) {
        DrawShapes(painter, d.attachment->shapes, d.transform, d.color);
    }
}

}  // namespace engine

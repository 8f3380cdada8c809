#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RigPlayer.h"
#include "engine/render/Renderable.h"

namespace engine {

// A skeletal figure in the scene. Its time moves in its own frame tick (game time times
// timeScale), so completion and event handlers run inside the frame tick, and the pose follows
// the entries on the next read. The rig's space is the object's local space: a parent with a
// negated scale mirrors the figure and its bones. It draws itself in its sortingLayer and
// orderInLayer (from Renderable). The rig is loaded by itself on creation.
class SkeletonAnimation : public Renderable, public RigPlayer {
public:
    std::optional<Vec2> BoneWorldPosition(const std::string& bone) const;
    std::optional<Affine2> BoneWorldTransform(const std::string& bone) const;
    // Visible slots in draw order, in world space.
    std::vector<SlotDrawable> Drawables() const;

    void OnCreate() override;
    void OnFrame() override;
    void Draw(Painter& painter) override;
    // The pose moves only in the frame tick, never while drawing.
    bool DescribeStillLook(LookPainter& look) override { return DescribeByDrawing(look); }

private:
    std::vector<SlotDrawable> drawables_;  // kept for the next draw
};

}  // namespace engine

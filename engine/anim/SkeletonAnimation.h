#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/render/Renderable.h"

namespace engine {

// A skeletal figure in the scene. Its time moves in its own frame tick (game time times
// timeScale), so completion and event handlers run inside the frame tick, and the pose follows
// the entries on the next read. The rig's space is the object's local space: a parent with a
// negated scale mirrors the figure and its bones. It draws itself in its sortingLayer and
// orderInLayer (from Renderable).
class SkeletonAnimation : public Renderable {
public:
    std::string rigName;      // e.g. "rigs/fighter"
    std::string initialSkin;  // empty: the rig's default skin
    float timeScale = 1.0f;

    // Loads the rig and puts on initialSkin; again only when rigName changed. Gives whether a
    // rig is loaded. Runs by itself on creation.
    bool Initialize();
    bool valid() const { return skeleton_.rig() != nullptr; }

    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skeleton_.skinName(); }
    bool HasSkin(const std::string& name) const { return skeleton_.HasSkin(name); }
    bool HasAnimation(const std::string& name) const { return skeleton_.HasAnimation(name); }

    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const { return skeleton_.GetCurrent(track); }
    void ClearTrack(int track) { skeleton_.ClearTrack(track); }

    std::optional<Vec2> BoneWorldPosition(const std::string& bone) const;
    std::optional<Affine2> BoneWorldTransform(const std::string& bone) const;
    // Visible slots in draw order, in world space.
    std::vector<SlotDrawable> Drawables() const;

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }

    void OnCreate() override;
    void OnFrame() override;
    void Draw(Painter& painter) override;

private:
    Skeleton skeleton_;
};

}  // namespace engine

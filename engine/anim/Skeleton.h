#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Math.h"

namespace engine {

// What the renderer draws for one visible slot, in draw order: the attachment's shapes (colours
// already resolved for the skin), the slot's colour to multiply them by, and the slot bone's
// transform.
struct SlotDrawable {
    int slot = 0;
    const RigAttachment* attachment = nullptr;
    Color color = Color::White();
    Affine2 transform;

    // A shape colour as this slot shows it.
    Color Tint(Color shape) const {
        return {shape.r * color.r, shape.g * color.g, shape.b * color.b, shape.a * color.a};
    }
};

// The playing state of one figure: its rig, skin, tracks and pose. Shared by the scene figure
// and the interface figure. Bone transforms are in the rig's own space; callers carry them
// into the world.
class Skeleton {
public:
    static constexpr int kMaxTracks = 8;

    // Starts over on this rig in its setup pose with the default skin; none empties it.
    void SetRig(std::shared_ptr<const RigData> rig);
    // Loads the rig by name and puts on the skin (empty: the default one); again only when the
    // name changed since the last call. Gives whether a rig is loaded.
    bool LoadRig(const std::string& rigName, const std::string& skin);
    const std::shared_ptr<const RigData>& rig() const { return rig_; }

    bool SetSkin(const std::string& name);
    const std::string& skinName() const;
    bool HasSkin(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;

    // Replaces what the track plays; an unknown name logs an error, changes nothing and gives
    // none.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);

    // Moves every track on by dt seconds, raising callbacks as it goes.
    void Update(float dt);
    // The pose is taken at the nearest multiple of `seconds` of each animation's time (0: at
    // the time itself), so a loop comes through the very same poses every time round. Events
    // and completions still follow the time itself.
    void SetPoseStep(float seconds) {
        poseDirty_ = poseDirty_ || seconds != poseStep_;
        poseStep_ = seconds;
    }

    int FindBone(const std::string& name) const;
    // The bone's transform in rig space; the bone index must be valid.
    const Affine2& BoneTransform(int bone) const;
    // Visible slots in draw order, each carried by toWorld.
    void CollectDrawables(const Affine2& toWorld, std::vector<SlotDrawable>& out) const;

private:
    struct SlotState {
        const std::string* attachment = nullptr;
        Color color = Color::White();
    };

    bool ValidTrack(int track) const;
    void ReportOnce(const std::string& what) const;
    void Pose() const;

    std::shared_ptr<const RigData> rig_;
    std::optional<std::string> loadedName_;
    const SkinData* skin_ = nullptr;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    bool updating_ = false;
    // The pose is worked out when first read after a change.
    mutable bool poseDirty_ = true;
    float poseStep_ = 0;
    struct Local {
        Vec2 position, scale;
        float rotation;
    };
    mutable std::vector<Local> locals_;
    mutable std::vector<Affine2> bones_;
    mutable std::vector<SlotState> slots_;
    mutable std::vector<SlotDrawable> shown_;  // in rig space
    mutable std::set<std::string> reported_;
};

}  // namespace engine

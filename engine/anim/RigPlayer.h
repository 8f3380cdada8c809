#pragma once

#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"

namespace engine {

// A rig being played, shared by the figure in the scene and the figure in the interface: the
// rig is loaded on first use, and skins and animation tracks go to its skeleton.
class RigPlayer {
public:
    std::string rigName;      // e.g. "rigs/fighter"
    std::string initialSkin;  // empty: the rig's default skin
    float timeScale = 1.0f;

    // Loads the rig and puts on initialSkin; again only when rigName changed. Gives whether a
    // rig is loaded.
    bool Initialize() { return skeleton_.LoadRig(rigName, initialSkin); }
    bool valid() const { return skeleton_.rig() != nullptr; }

    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skeleton_.skinName(); }
    bool HasSkin(const std::string& name) const { return skeleton_.HasSkin(name); }
    bool HasAnimation(const std::string& name) const { return skeleton_.HasAnimation(name); }

    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const { return skeleton_.GetCurrent(track); }
    void ClearTrack(int track) { skeleton_.ClearTrack(track); }

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }

protected:
    // Moves the tracks on by a frame of game time, scaled by timeScale.
    void Advance(float deltaTime) { skeleton_.Update(deltaTime * timeScale); }

    Skeleton skeleton_;
};

}  // namespace engine

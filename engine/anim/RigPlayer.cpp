/*
 * Loads the rig before a skin or animation is set, so either call may come first.
 */
#include "engine/anim/RigPlayer.h"

namespace engine {

bool RigPlayer::SetSkin(const std::string& name) {
    Initialize();
    return skeleton_.SetSkin(name);
}

std::shared_ptr<TrackEntry> RigPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    Initialize();
    return skeleton_.SetAnimation(track, name, loop);
}

}  // namespace engine

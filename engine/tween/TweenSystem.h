#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Moves every tween on by the frame's game time, right after the timed routines resume, so a
// time scale of 0 holds them. Register one per engine: engine.AddSystem<TweenSystem>().
class TweenSystem : public System {
public:
    TweenHandle Add(std::shared_ptr<TweenState> tween);
    std::size_t activeCount() const;

    void OnAfterRoutines(float deltaTime) override;
    // A tween bound to no object most likely writes into the scene going away: it ends there,
    // silently. Bound ones end with their objects, unless those survive the change.
    void OnSceneUnloading() override;

private:
    static bool TargetGone(const TweenState& tween);

    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine

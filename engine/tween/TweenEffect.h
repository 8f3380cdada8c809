#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TweenEffectKind {
    Pulse,  // the object's scale swells by `amount` (0.1 = 10 %) and back, once a period
    Spin,   // the object turns `amount` full turns a period (negative: clockwise)
    Glow,   // an alpha from 1 down by `amount` and back, handed to onGlow, once a period
};

// A looping flourish for the interface, set up in scene data. It runs on game time in its own
// frame tick and starts from the object's look when it first plays (its rest look).
class TweenEffect : public Component {
public:
    TweenEffectKind kind = TweenEffectKind::Pulse;
    float period = 1.0f;
    float amount = 0.1f;
    bool loop = true;         // otherwise one period, then rest
    bool playOnStart = true;  // unless Play, Pause or Restart came first
    std::function<void(float alpha)> onGlow;

    // Goes on from where it was.
    void Play();
    // Holds the current look.
    void Pause();
    // Back to the rest look, then plays from the start.
    void Restart();
    bool isPlaying() const { return playing_; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Apply();
    void CaptureRest();

    float time_ = 0;
    bool playing_ = false;
    bool controlled_ = false;
    bool hasRest_ = false;
    Vec2 restScale_{1, 1};
    float restRotation_ = 0;
};

}  // namespace engine

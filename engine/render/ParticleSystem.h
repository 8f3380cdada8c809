#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace engine {

// A burst of round particles (the hit effect): Play() throws `count` of them out of the
// object's position in random directions; they fall with gravity, fade from startColor to
// endColor and die after their lifetime. Runs on game time.
class ParticleSystem : public Renderable {
public:
    ParticleSystem();

    int count = 12;
    float speedMin = 2.0f, speedMax = 5.0f;    // world units a second
    float lifetime = 0.5f;                     // seconds
    float gravity = 9.8f;                      // world units a second, squared, downwards
    float sizeStart = 0.12f, sizeEnd = 0.02f;  // radius in world units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    bool playOnStart = false;

    void Play();
    void Stop();  // removes every particle at once
    bool IsStopped() const { return particles_.empty(); }
    int aliveCount() const { return static_cast<int>(particles_.size()); }

    void OnStart() override;
    void OnFrame() override;
    void Draw(Painter& painter) override;
    // Particles move only in the frame tick, never while drawing.
    bool DescribeStillLook(LookPainter& look) override { return DescribeByDrawing(look); }

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };
    std::vector<Particle> particles_;
};

}  // namespace engine

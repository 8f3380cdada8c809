/*
 * Throws bursts of circles out in random directions, then moves, ages and drops them in OnFrame
 * and draws them blending from start to end look.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    sortingLayer = "Characters";
}

// Adds to the particles still flying, so repeated calls overlap their bursts.
void ParticleSystem::Play() {
    Vec2 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        float angle = Random::Range(0.0f, 6.2831853f);
        float speed = Random::Range(speedMin, speedMax);
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0.0f});
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::OnFrame() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so this frame's gravity already counts in this frame's move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::Draw(Painter& painter) {
    for (const Particle& p : particles_) {
        // A lifetime of 0 or less skips the division and shows the end look; age 0.5 of 2 gives t
        // = 0.25.
        float t = lifetime > 0 ? Clamp(p.age / lifetime, 0, 1) : 1;
        Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        painter.FillCircle(p.position, Lerp(sizeStart, sizeEnd, t), c);
    }
}

}  // namespace engine

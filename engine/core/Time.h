#pragma once

namespace engine {

// Frame timing of the running engine. Game time is real time times the global time scale;
// physics steps at a fixed game-time step, so a time scale of 0 stops them.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static long frameCount();
    // The longest real time one frame may account for; a longer stall is cut to this.
    static float maximumDeltaTime();
};

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.1f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double physicsAccumulator = 0.0;
    long frameCount = 0;
};

}  // namespace engine

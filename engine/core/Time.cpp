/*
 * Reads frame timing out of the running engine's TimeState, or out of a default one when no engine
 * exists.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Without an engine, callers see no time passed, a scale of 1 and a fixed step of 0.02.
const TimeState& State() {
    static const TimeState idle;
    return Engine::Exists() ? Engine::Get().time() : idle;
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::timeAsDouble() {
    return State().time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
long Time::frameCount() {
    return State().frameCount;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}

// A negative scale is stored as 0; without an engine the call does nothing.
void Time::SetTimeScale(float scale) {
    if (Engine::Exists()) Engine::Get().time().timeScale = std::max(0.0f, scale);
}

}  // namespace engine

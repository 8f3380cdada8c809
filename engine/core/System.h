#pragma once

namespace engine {

// A platform service driven by the frame loop (physics world, tweens, animation, drawing,
// input, sound). The Engine owns systems and calls them at their place in the frame.
class System {
public:
    virtual ~System() = default;

    virtual void OnInput() {}
    // After the components' physics-step hooks: step the world and deliver its contacts.
    virtual void OnPhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // Right after the timed routines resume (tweens run here).
    virtual void OnAfterRoutines(float deltaTime) { (void)deltaTime; }
    // After the late-frame hooks (animation figures that have not updated yet).
    virtual void OnAnimate(float deltaTime) { (void)deltaTime; }
    virtual void OnDraw() {}
    // Before the objects of the old scene are destroyed, and after the new one is built.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
    // The app lost the focus or went to the background (true), or came back (false).
    virtual void OnAppPause(bool paused) { (void)paused; }
};

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Reports on a scene load started in the background.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Called once, on the frame the new scene is in place (at once when it already is).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Finish();

    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void()>> callbacks_;
};

// Scenes are builders registered by name. A load happens at the end of the frame: every object
// not marked to survive scene changes is destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.contains(name); }
    std::vector<std::string> Names() const;

    // False, with an error in the log, for a name that was never registered. Asked for during
    // a frame, the switch happens at its end; between frames, at once.
    bool LoadScene(const std::string& name);
    // The switch happens at the end of the next frame; none for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const std::string& activeScene() const { return active_; }
    // Subscribers run after every scene build.
    void OnSceneLoaded(std::function<void(const std::string&)> callback);

private:
    friend class Engine;
    // Logs the error for an unregistered name.
    bool IsKnown(const std::string& name) const;
    // Called by the frame loop at the end of the frame.
    void ApplyPendingLoad();

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingOperation_;
    long pendingNotBefore_ = 0;  // frame count the async switch waits for
    std::vector<std::function<void(const std::string&)>> loadedCallbacks_;
};

}  // namespace engine

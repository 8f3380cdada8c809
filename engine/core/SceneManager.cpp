/*
 * Keeps scene builders by name and switches scenes through a single pending request. Both load
 * methods record a name, replacing an earlier one, and ApplyPendingLoad then tears down the old
 * scene, builds the new one and reports it. Outside a frame, LoadScene applies the request itself.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_) {
        callback();
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void AsyncOperation::Finish() {
    // Set before the callbacks run, so one added from inside them is called at once instead of
    // joining the list.
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) cb();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

bool SceneManager::IsKnown(const std::string& name) const {
    if (Has(name)) return true;
    Log::Error("Cannot load the scene \"" + name + "\": no scene of that name is registered");
    return false;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsKnown(name)) return false;
    pending_ = name;
    pendingNotBefore_ = 0;
    // Between frames (at start-up, say) there is no frame to wait for.
    if (!engine_.inFrame()) ApplyPendingLoad();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsKnown(name)) return nullptr;
    pending_ = name;
    pendingOperation_ = std::make_shared<AsyncOperation>();
    pendingOperation_->progress_ = 0.5f;
    // Give the caller one more whole frame with the old scene, as a background load would.
    pendingNotBefore_ = engine_.time().frameCount + 1;
    return pendingOperation_;
}

void SceneManager::OnSceneLoaded(std::function<void(const std::string&)> callback) {
    loadedCallbacks_.push_back(std::move(callback));
}

void SceneManager::ApplyPendingLoad() {
    if (pending_.empty() || engine_.time().frameCount < pendingNotBefore_) return;
    // The request is taken and cleared before any hook or builder runs, so a load asked for by one
    // of them is a new request and is not wiped here.
    std::string name = std::move(pending_);
    pending_.clear();
    auto operation = std::move(pendingOperation_);
    pendingOperation_.reset();

    for (auto& s : engine_.systems_) s->OnSceneUnloading();
    engine_.DestroySceneObjects();
    engine_.DestroyPending();
    active_ = name;
    {
        Engine::BuildScope scope(engine_);
        // The name is present: both load methods refuse unregistered ones, and builders are never
        // removed.
        builders_.at(name)(engine_);
    }
    for (auto& s : engine_.systems_) s->OnSceneLoaded();
    for (auto& cb : loadedCallbacks_) cb(name);
    // Finished last, so its callbacks run after the systems and the scene subscribers have been
    // told.
    if (operation) operation->Finish();
}

}  // namespace engine

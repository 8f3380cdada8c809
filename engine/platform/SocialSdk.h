#pragma once

#include <functional>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

// The local social sign-in service: it starts with the app id, reports its start on the next
// frame, and records every request. Nobody is ever signed in on a desktop.
class SocialSdk {
public:
    SocialSdk(std::string appId, ServiceJournal& journal, MainThreadQueue& mainThread)
        : appId_(std::move(appId)), journal_(journal), mainThread_(mainThread) {}

    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return false; }
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();

private:
    std::string appId_;
    ServiceJournal& journal_;
    MainThreadQueue& mainThread_;
    bool initialized_ = false;
};

}  // namespace engine

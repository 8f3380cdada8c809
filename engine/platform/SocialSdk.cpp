/*
 * Journals each request; Init's flag and callback wait until the queue is delivered, so neither
 * takes effect inside the call.
 */
#include "engine/platform/SocialSdk.h"

namespace engine {

void SocialSdk::Init(std::function<void()> onInitComplete) {
    journal_.Record("social", "init", {{"appId", appId_}});
    mainThread_.Post([this, done = std::move(onInitComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    journal_.Record("social", "activateApp", {{"appId", appId_}});
}

}  // namespace engine

/*
 * Builds a small scene for looking at adverts: a camera, a backdrop that moves with it, the
 * service objects and a director. Once started, the director asks the shared AdsManager for the
 * banner and starts a routine that shows the rewarded advert later.
 */
#include "game/scenes/AdPreviewScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Config.h"
#include "game/scenes/ServiceObjects.h"
#include "game/services/AdsManager.h"

namespace velkarn {

namespace {

constexpr float kRewardedAfterSeconds = 2.0f;
constexpr float kBackdropHeight = 12.2f;  // world units, a little over the camera's view

// Asks for the banner at once and for the rewarded advert once it is ready.
class AdPreviewDirector : public engine::Component {
public:
    void OnStart() override {
        Config::BannerPlace = "Menu";
        if (AdsManager::instance) AdsManager::instance->RequestBanner();
        StartRoutine(ShowRewarded());
    }

private:
    static bool RewardedReady() {
        // Also false while there is no manager, which is why the routine can use the instance
        // without a test of its own after the wait.
        return AdsManager::instance && AdsManager::instance->IsLoadedVideo();
    }

    engine::Routine ShowRewarded() {
        // The two seconds are a minimum: the routine then waits, with no time limit, until the
        // advert is loaded.
        co_await engine::WaitSeconds{kRewardedAfterSeconds};
        engine::WaitUntil ready(RewardedReady);
        co_await ready;
        AdsManager::instance->ShowRewardedAd(nullptr, "AdPreview");
    }
};

}  // namespace

void BuildAdPreviewScene(engine::Engine& engine) {
    engine::GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.tag = "MainCamera";
    cameraGo.AddComponent<engine::Camera>().orthographicSize = 6.0f;
    engine::GameObject& sky = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& backdrop = sky.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = engine::Sprites::Load("backdrops/day");
    backdrop.sortingLayer = "Background";
    if (backdrop.sprite) {
        // One factor for both axes keeps the picture's proportions: a sprite 6.1 units high is
        // scaled by 2 to reach 12.2.
        float scale = kBackdropHeight / backdrop.sprite->WorldSize().y;
        sky.transform().SetLocalScale({scale, scale});
    }
    AddServiceObjects(engine);
    engine.CreateObject("AdPreview").AddComponent<AdPreviewDirector>();
}

}  // namespace velkarn

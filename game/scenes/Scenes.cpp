/*
 * Ties scene names to the functions that build them and, for some, to functions that begin loading
 * their assets early. Both tables are keyed by the same strings, so a name spelled differently in
 * the two would lose its early loading without any error.
 */
#include "game/scenes/Scenes.h"

#include <utility>

#include "engine/core/SceneManager.h"
#include "game/scenes/AdPreviewScene.h"
#include "game/scenes/ControlsScene.h"
#include "game/scenes/FighterLabScene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LuckySpinPreviewScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PickupRangeScene.h"
#include "game/scenes/RewardPreviewScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/WardrobePreviewScene.h"
#include "game/scenes/WidgetGalleryScene.h"

namespace velkarn {

void PreloadScene(std::string_view scene, std::optional<engine::PictureSize> view) {
    using Preload = void (*)(std::optional<engine::PictureSize>);
    static constexpr std::pair<std::string_view, Preload> kPreloads[] = {
        {"FighterLab", PreloadFighterLabScene},
        {"Game", GameScene::Preload},
        {"Menu", PreloadMenuScene},
        {"Splash", PreloadSplashScene},
    };
    for (const auto& [name, preload] : kPreloads) {
        // The comparison is exact and case-sensitive. A registered name with no entry above, such
        // as "Sandbox", matches nothing and the call returns without doing anything.
        if (name == scene) preload(view);
    }
}

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("AdPreview", BuildAdPreviewScene);
    scenes.Register("Controls", BuildControlsScene);
    scenes.Register("FighterLab", BuildFighterLabScene);
    scenes.Register("Gallery", BuildGalleryScene);
    scenes.Register("Game", GameScene::Build);
    scenes.Register("LuckySpinPreview", BuildLuckySpinPreviewScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("PickupRange", BuildPickupRangeScene);
    scenes.Register("RewardPreview", BuildRewardPreviewScene);
    scenes.Register("OnlineGiftPreview", BuildOnlineGiftPreviewScene);
    // Build takes nothing but the engine, so the arena choice travels in SandboxScene's static
    // members and has to be set before the scene is built.
    scenes.Register("Sandbox", SandboxScene::Build);
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("WardrobePreview", BuildWardrobePreviewScene);
    scenes.Register("WidgetGallery", BuildWidgetGalleryScene);
}

}  // namespace velkarn

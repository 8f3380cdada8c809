#include "game/scenes/BackToMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/BackNavigation.h"
#include "game/foundation/ObjectPool.h"

namespace velkarn {

namespace {
const char* const kMenuScene = "Menu";
}  // namespace

void BackToMenu::Add(engine::Engine& engine) {
    auto& back = engine.CreateObject("BackToMenu").AddComponent<engine::BackNavigation>();
    back.stepBack = [&engine] { Go(engine); };
}

void BackToMenu::Go(engine::Engine& engine) {
    // The match sets its own time scale every frame; the menu runs at normal speed.
    engine::Time::SetTimeScale(1);
    if (ObjectPool::Instance) ObjectPool::Instance->ReleaseAll();
    engine.scenes().LoadScene(kMenuScene);
}

}  // namespace velkarn

#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/FighterLabScene.h"

namespace velkarn {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("FighterLab", BuildFighterLabScene);
}

}  // namespace velkarn

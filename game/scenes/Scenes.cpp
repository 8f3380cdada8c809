#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"

namespace velkarn {

void RegisterScenes(engine::SceneManager& scenes) {
    (void)scenes;
}

}  // namespace velkarn

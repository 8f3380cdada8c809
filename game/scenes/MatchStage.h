#pragma once

#include <optional>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace velkarn {

// The skies a match may hang behind its camera.
inline constexpr const char* kSkyFolder = "backdrops";

// The match camera, tagged "MainCamera", showing the match view and gliding after the player,
// then after an enemy.
engine::GameObject& BuildMatchCamera(engine::Engine& engine);

// The stage of a match: the sky hung behind the camera, filling the whole view, and the arena.
// A chosen arena number is loaded as it is; when none is chosen, or the chosen one does not
// load, the MapManager draws one as a match draws it (never the previous match's).
void BuildSkyAndArena(engine::Engine& engine, engine::GameObject& cameraGo,
                      std::optional<int> chosenArena);

}  // namespace velkarn

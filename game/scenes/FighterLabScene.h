#pragma once

#include <optional>

#include "engine/render/Sprite.h"
#include "game/foundation/Enums.h"

namespace engine {
class Engine;
}

namespace velkarn {

class LabFighter;

// The lab's stage: the camera over the lab map's long flat floor (top at y = 0), under a day sky.
void BuildLabStage(engine::Engine& engine);
// A scripted fighter in `colour`, named and flagged for the lab, dropped at `x`; on the
// player's template when `player`.
LabFighter& SpawnLabFighter(engine::Engine& engine, SkinColor colour, float x, bool player);

// A flat arena where four fighters in the four colours show every move on each other.
void BuildFighterLabScene(engine::Engine& engine);
// Starts reading what the lab reads on the workers, its sky drawn at the size of the view.
void PreloadFighterLabScene(std::optional<engine::PictureSize> view);

}  // namespace velkarn

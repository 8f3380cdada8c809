#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace velkarn {

// Picks the match's backdrop and arena, each different from the previous match's, and creates
// the arena from its template "Mapnew/Map{N}".
class MapManager : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bgImg;
    std::vector<engine::SpritePtr> skySps;
    bool realMap = true;
    // Arena numbers are drawn from 1 to maxMap - 1.
    std::int32_t maxMap = 20;

    void OnCreate() override;

private:
    // The numbers the next match may load: every arena but the unplayed one and, when another
    // is left, the previous match's.
    std::vector<std::int32_t> ArenaChoices() const;
    void ShowBackdrop();
    void DeactivateOldArenas();
    void LoadArena();
};

}  // namespace velkarn

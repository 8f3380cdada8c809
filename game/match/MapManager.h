#pragma once

#include <cstdint>
#include <string>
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
    static constexpr std::int32_t kDefaultMaxMap = 20;
    std::int32_t maxMap = kDefaultMaxMap;

    void OnCreate() override;

    // Every arena number a match may play with this maxMap (1 to maxMap - 1, without the one
    // that is never played).
    static std::vector<std::int32_t> ArenaNumbers(std::int32_t maxMap);
    // The asset name of an arena's template: "Mapnew/Map{N}".
    static std::string ArenaName(std::int32_t number);

private:
    // The numbers the next match may load: every arena but the unplayed one and, when another
    // is left, the previous match's.
    std::vector<std::int32_t> ArenaChoices() const;
    void ShowBackdrop();
    void DeactivateOldArenas();
    void LoadArena();
};

}  // namespace velkarn

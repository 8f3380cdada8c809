#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Tilemap;
}

namespace velkarn {

// The root of an arena. On creation it reads the arena's tile maps once: where fighters may be
// dropped (one spawn column per ground column that is not a neighbour of another), where the
// first weapon lies, and the markers that tell the AI where to jump, drop or turn back.
class Map : public engine::Component {
public:
    static inline engine::Ref<Map> instance;

    engine::TemplatePtr holePf;
    engine::Ref<engine::Tilemap> collider;
    engine::Ref<engine::GameObject> minTf;
    engine::Ref<engine::GameObject> maxTf;
    engine::Ref<engine::Tilemap> dmgOverTime;

    // Spawn column number -> world position of that column's highest ground cell.
    std::map<std::int32_t, engine::Vec2> maxPos;
    engine::Ref<engine::GameObject> CharGenPoint;
    engine::Ref<engine::GameObject> adRewardTf;

    // What the scan found besides the spawn columns, for tools and the asset check.
    const std::vector<int>& damageColumns() const { return damageColumns_; }
    engine::GameObject* holes() const { return holes_.get(); }

    void OnCreate() override;

private:
    struct GroundCell {
        int column;
        engine::Vec2 world;
    };

    void FindSpawnRange();
    void CollectDamageColumns();
    std::vector<GroundCell> CollectGroundCells() const;
    void PickSpawnColumns(const std::vector<GroundCell>& cells);
    void DropOutermostColumns(const std::vector<GroundCell>& cells);
    void PlaceMarkers();

    float lowBound_ = 0.0f;
    float highBound_ = 0.0f;
    std::vector<int> damageColumns_;
    engine::Ref<engine::GameObject> holes_;
};

}  // namespace velkarn

/*
 * Reads an arena's tile maps and marker objects once, on creation, and turns them into what the
 * match needs: spawn columns with their ground points, the reward point, and tagged marker objects
 * for the AI. Ground cells are filtered by hazard, spacing, range and distance from the edge, and
 * what survives is left in maxPos, from which the spawn then takes columns.
 */
#include "game/match/Map.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/tilemap/Tilemap.h"

namespace velkarn {

namespace {

// The spawn range of an arena that does not mark its own.
constexpr float kDefaultLowBound = -100.0f;
constexpr float kDefaultHighBound = 100.0f;
// A marker stands at the middle of its cell's bottom edge.
constexpr engine::Vec2 kMarkerOffset{0.5f, 0.0f};

// Marker tile name -> the tag the AI's probes look for.
constexpr std::pair<std::string_view, std::string_view> kMarkerTags[] = {
    {"jump", "Jump"}, {"jump_fall", "JumpFall"}, {"back", "Back"}};

engine::GameObject* Child(const engine::GameObject& parent, std::string_view name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// The steps build on each other. The range and the hazard columns must be known before ground
// cells are gathered and picked, and the outermost columns can be dropped only after the pick has
// filled maxPos.
void Map::OnCreate() {
    instance = this;
    FindSpawnRange();
    if (auto* reward = Child(gameObject(), "AdReward")) adRewardTf = reward;
    CollectDamageColumns();
    std::vector<GroundCell> ground = CollectGroundCells();
    PickSpawnColumns(ground);
    DropOutermostColumns(ground);
    PlaceMarkers();
}

void Map::FindSpawnRange() {
    lowBound_ = kDefaultLowBound;
    highBound_ = kDefaultHighBound;
    engine::GameObject* point = Child(gameObject(), "CharGenPoint");
    if (!point) return;
    CharGenPoint = point;
    // A range needs both ends; a lone child would leave one end undefined.
    if (point->transform().childCount() < 2) return;
    float first = point->transform().GetChild(0)->position().x;
    float second = point->transform().GetChild(1)->position().x;
    // The two children may stand in either order: at 12 and -8 they give the range -8 to 12.
    lowBound_ = std::min(first, second);
    highBound_ = std::max(first, second);
}

// One hazard cell at any height rules out its whole column.
void Map::CollectDamageColumns() {
    damageColumns_.clear();
    if (!dmgOverTime) return;
    for (const auto& [cell, tile] : dmgOverTime->cells()) {
        if (std::find(damageColumns_.begin(), damageColumns_.end(), cell.x) ==
            damageColumns_.end()) {
            damageColumns_.push_back(cell.x);
        }
    }
}

std::vector<Map::GroundCell> Map::CollectGroundCells() const {
    std::vector<GroundCell> out;
    if (!collider) return out;
    // The tile map keeps its cells row by row from the lowest row up, the order the spawn
    // rule depends on.
    for (const auto& [cell, tile] : collider->cells()) {
        bool damaged =
            std::find(damageColumns_.begin(), damageColumns_.end(), cell.x) != damageColumns_.end();
        if (!damaged) out.push_back({cell.x, collider->CellToWorld(cell)});
    }
    return out;
}

// Keeps spawn columns at least two apart, first come first served from the lowest row. A bottom
// row over columns 0 to 4 accepts 0, 2 and 4; higher cells in 1 and 3 are then skipped too, while
// a higher cell in 2 raises that column's spawn point to its top.
void Map::PickSpawnColumns(const std::vector<GroundCell>& cells) {
    maxPos.clear();
    std::vector<int> accepted;
    for (const GroundCell& cell : cells) {
        int c = cell.column;
        bool besideAccepted = std::any_of(accepted.begin(), accepted.end(),
                                          [c](int a) { return a != c && std::abs(c - a) < 2; });
        if (besideAccepted) continue;
        // Acceptance comes before the range check, so a column outside the range still blocks its
        // neighbours. With a range of 0 to 10, column 0 is accepted but gets no spawn point, and
        // column 1 is skipped because of it.
        if (std::find(accepted.begin(), accepted.end(), c) == accepted.end()) accepted.push_back(c);
        float column = static_cast<float>(c);
        if (!(lowBound_ < column && column < highBound_)) continue;
        auto it = maxPos.find(c);
        if (it == maxPos.end()) {
            maxPos.emplace(c, cell.world);
        } else if (cell.world.y > it->second.y) {
            it->second = cell.world;
        }
    }
}

void Map::DropOutermostColumns(const std::vector<GroundCell>& cells) {
    if (cells.empty()) return;
    // The edges are those of the ground cells, not of maxPos. For ground over 0 to 5 with picks 0,
    // 2 and 4, column 0 goes, while erasing 5 changes nothing.
    auto [lowest, highest] = std::minmax_element(
        cells.begin(), cells.end(),
        [](const GroundCell& a, const GroundCell& b) { return a.column < b.column; });
    maxPos.erase(lowest->column);
    maxPos.erase(highest->column);
}

void Map::PlaceMarkers() {
    engine::GameObject& holes = engine().CreateObject("Holes", &transform());
    holes_ = &holes;
    engine::GameObject* layer = Child(gameObject(), "Jump");
    if (!layer) layer = Child(gameObject(), "jump");
    auto* markers = layer ? layer->GetComponent<engine::Tilemap>() : nullptr;
    if (!markers) return;
    if (holePf) {
        for (const auto& [cell, tile] : markers->cells()) {
            engine::Vec2 at = markers->CellToWorld(cell) + kMarkerOffset;
            engine::GameObject& marker =
                engine().Instantiate(*holePf, at, 0.0f, &holes.transform());
            for (const auto& [tileName, tag] : kMarkerTags) {
                if (tile->name == tileName) marker.tag = tag;
            }
        }
    }
    // The drawn marker tiles are hidden once read, even when there is no template to place.
    layer->SetActive(false);
}

}  // namespace velkarn

#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tilemap.h"
#include "game/match/Map.h"
#include "game/scenes/ArenaTemplate.h"

namespace velkarn::test {

// A tiny arena drawn as text, the top line being the highest row: '#' ground, 'x' a damage
// tile, and the marker tiles 'j' (jump), 'f' (jump_fall), 'b' (back) and '?' (some other tile).
// The first character of every line is column `left`, the last line is row `bottom`.
struct ArenaSketch {
    explicit ArenaSketch(std::vector<std::string> rows_, int left_ = 0, int bottom_ = 0)
        : rows(std::move(rows_)), left(left_), bottom(bottom_) {}

    std::vector<std::string> rows;
    int left = 0;
    int bottom = 0;
    // Children of "CharGenPoint" by world x, in order; none: no such point at all.
    std::vector<float> spawnRange;
    bool hasCharGenPoint = false;
    std::string markerLayer = "Jump";
    // Plain objects under the root ("AdReward").
    std::vector<std::string> points;
    // Whether the Map is told which layer is its ground.
    bool groundKnown = true;

    engine::TemplatePtr Template() const {
        ArenaSketch sketch = *this;
        return engine::MakeTemplate("Sketch", [sketch](engine::GameObject& root) {
            root.AddComponent<engine::Grid>();
            auto* ground = sketch.Layer(root, "Ground", "#");
            auto* damage = sketch.Layer(root, "DamageOverTime", "x");
            if (!sketch.markerLayer.empty()) sketch.Layer(root, sketch.markerLayer.c_str(), "jfb?");
            if (sketch.hasCharGenPoint) {
                auto& point = root.engine().CreateObject("CharGenPoint", &root.transform());
                for (float x : sketch.spawnRange) {
                    root.engine()
                        .CreateObject("End", &point.transform())
                        .transform()
                        .SetPosition({x, 0.0f});
                }
            }
            for (const auto& name : sketch.points)
                root.engine().CreateObject(name, &root.transform());
            auto& arena = root.AddComponent<Map>();
            arena.holePf = ArenaTemplate::Hole();
            if (sketch.groundKnown) arena.collider = ground;
            if (damage->tileCount() > 0) arena.dmgOverTime = damage;
        });
    }

    engine::Tilemap* Layer(engine::GameObject& root, const char* name, std::string marks) const {
        auto& tilemap =
            root.engine().CreateObject(name, &root.transform()).AddComponent<engine::Tilemap>();
        for (std::size_t line = 0; line < rows.size(); ++line) {
            int y = bottom + static_cast<int>(rows.size() - 1 - line);
            for (std::size_t i = 0; i < rows[line].size(); ++i) {
                char c = rows[line][i];
                if (marks.find(c) == std::string::npos) continue;
                tilemap.SetTile({left + static_cast<int>(i), y},
                                std::make_shared<engine::Tile>(TileNamed(c)));
            }
        }
        return &tilemap;
    }

    static engine::Tile TileNamed(char c) {
        switch (c) {
            case '#':
                return {"ground", {}};
            case 'x':
                return {"lava", {}};
            case 'j':
                return {"jump", {}};
            case 'f':
                return {"jump_fall", {}};
            case 'b':
                return {"back", {}};
            default:
                return {"ground_top", {}};
        }
    }
};

// "column:y" for every spawn column, in column order.
inline std::string SpawnColumns(const Map& map) {
    std::ostringstream out;
    for (const auto& [column, at] : map.maxPos) {
        if (out.tellp() > 0) out << " ";
        out << column << ":" << at.y;
    }
    return out.str();
}

}  // namespace velkarn::test

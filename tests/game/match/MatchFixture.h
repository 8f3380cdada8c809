#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/match/Item.h"
#include "game/scenes/ItemTemplate.h"
#include "tests/game/match/ArenaSketch.h"
#include "tests/support/ArenaFixture.h"

namespace velkarn::test {

// A match the manager runs itself, from the drop of the four fighters on: the fixture's flat
// ground with a sketched arena over it whose row-0 spawn columns stand on that ground, the
// fighter and pickup templates and a roster of the four colours.
class MatchFixture : public ArenaFixture {
protected:
    MatchFixture() {
        Config::Reset();
        engine::Random::Seed(3);
        gm->fullCharacter = true;
        gm->gameState = GameState::None;
        gm->playerPf = FighterTemplates::Player(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Player>(); });
        gm->enemyPf = FighterTemplates::Enemy(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Enemy>(); });
        gm->itemPf = ItemTemplate::Pickup();
        gm->characterInfoes = {{SkinColor::Blue, "Azure"},
                               {SkinColor::Purple, "Violet"},
                               {SkinColor::Red, "Crimson"},
                               {SkinColor::Yellow, "Amber"}};
    }
    ~MatchFixture() override { Config::Reset(); }

    // Twenty-one ground cells from column -10 to 10: spawn columns every other column, the
    // outermost two dropped.
    Map& Arena(ArenaSketch sketch = ArenaSketch{{std::string(21, '#')}, -10}) {
        return *engine.Instantiate(*sketch.Template()).GetComponent<Map>();
    }

    std::vector<Character*> Fighters() const {
        std::vector<Character*> out;
        for (const auto& c : gm->characters()) out.push_back(c.get());
        return out;
    }
    Enemy* EnemyAt(std::size_t i) const {
        return dynamic_cast<Enemy*>(gm->characters().at(i).get());
    }
    static void Kill(Character& fighter) { fighter.Die(true, false); }
};

}  // namespace velkarn::test

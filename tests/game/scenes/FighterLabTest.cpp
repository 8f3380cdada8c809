#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/TrackEntry.h"
#include "game/scenes/LabFighter.h"
#include "tests/game/scenes/SceneEngine.h"

namespace velkarn {
namespace {

// The lab is the one place where whole fights play out; watching it run catches a broken link
// anywhere in the chain from the script through physics and animation to damage and death.
TEST(FighterLabTest, TheScriptShowsEveryMoveAndEndsInAKnockOut) {
    engine::Engine engine;
    test::PrepareSceneEngine(engine);
    ASSERT_TRUE(engine.scenes().LoadScene("FighterLab"));

    std::set<std::string> seen;
    std::size_t fewest = 4;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        engine.Tick(1.0f / 60.0f);
        auto fighters = engine.FindObjectsOfType<LabFighter>();
        fewest = std::min(fewest, fighters.size());
        for (LabFighter* f : fighters) {
            if (f->track0()) seen.insert(f->track0()->animationName());
        }
    }
    for (const char* move :
         {"run", "jump_1", "high_kick_2", "attack_1", "attack_2", "attack_3", "attack_4", "power_1",
          "power_2", "air_kick_2", "get_hit_1", "fall_1", "fall_5", "die"}) {
        EXPECT_TRUE(seen.contains(move)) << move;
    }
    EXPECT_TRUE(seen.contains("power_4") || seen.contains("power_5"));
    EXPECT_LT(fewest, 4u) << "a knocked-out fighter flies off and leaves the lab";
}

}  // namespace
}  // namespace velkarn

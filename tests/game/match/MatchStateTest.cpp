/*
 * Checks that a GameManager component publishes itself through the static instance and that
 * MatchPhase::Current follows its gameState. The phase falls back to None once the engine that
 * owned the manager is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/MatchPhase.h"
#include "game/match/GameManager.h"

namespace velkarn {
namespace {

TEST(GameManagerTest, RecordStartsEmptyAndImposesItsTimeScale) {
    engine::Engine engine;
    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance.get(), &gm);
    EXPECT_TRUE(gm.characters().empty());
    EXPECT_TRUE(gm.items().empty());
    EXPECT_EQ(gm.gameState, GameState::None);
    EXPECT_EQ(gm.gameCoin, 0);

    for (auto [state, playing] :
         {std::pair{GameState::None, false}, std::pair{GameState::Playing, true},
          std::pair{GameState::End, true}}) {
        gm.gameState = state;
        EXPECT_EQ(gm.IsPlaying(), playing) << ToString(state);
        EXPECT_EQ(MatchPhase::Current(), state) << "the phase foundation code sees";
    }

    gm.timeScale = 0.8f;
    // Zeroed after gm.timeScale is set, so 0.8 can come back only if the Tick below writes the
    // manager's scale over the engine's.
    engine::Time::SetTimeScale(0.0f);  // an advert or anything else
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
}

TEST(GameManagerTest, NoMatchLeftReadsAsNoPhase) {
    {
        // The inner scope ends the engine's life, and the manager's with it, before the last check
        // reads the phase.
        engine::Engine engine;
        engine.CreateObject("GameManager").AddComponent<GameManager>().gameState =
            GameState::Playing;
        EXPECT_EQ(MatchPhase::Current(), GameState::Playing);
    }
    EXPECT_EQ(MatchPhase::Current(), GameState::None);
}

}  // namespace
}  // namespace velkarn

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/match/Map.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MatchSimulator.h"
#include "game/ui/GameUI.h"
#include "tests/game/scenes/SceneEngine.h"

namespace velkarn {
namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        Config::Reset();
        test::PrepareSceneEngine(engine);
        ArenaTemplate::RegisterLoader();
    }
    ~GameSceneTest() override {
        GameScene::arena.reset();
        Config::Reset();
    }
    void Load() {
        if (ObjectPool::Instance) ObjectPool::Instance->ReleaseAll();
        ASSERT_TRUE(engine.scenes().LoadScene("Game"));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::Engine engine;
};

TEST_F(GameSceneTest, FourFightersWaitOutTheCountdownThenTheClockEndsTheMatch) {
    GameScene::arena = 2;
    Load();
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    EXPECT_EQ(Config::lastMap, 2);
    EXPECT_EQ(gm->characters().size(), 4u);
    ASSERT_TRUE(Player::instance);
    EXPECT_FLOAT_EQ(gm->timeScale, 1.0f);
    EXPECT_FALSE(gm->fakeDamage) << "fights hurt";

    // Nobody fights here: the AI is switched off and the player's buttons are not touched.
    for (const auto& fighter : gm->characters()) {
        if (auto* enemy = dynamic_cast<Enemy*>(fighter.get())) enemy->offAI = true;
    }
    Seconds(4.1f);
    EXPECT_EQ(gm->gameState, GameState::None) << "still counting down";
    Seconds(0.2f);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    // The first match's clock, 450 ticks of a tenth of a second, ends it.
    Seconds(44.0f);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    Seconds(8.0f);
    EXPECT_EQ(gm->gameState, GameState::End);
    EXPECT_TRUE(gm->fakeDamage);
}

TEST_F(GameSceneTest, TheNextMatchDrawsAnotherArenaAndKeepsTheNamesOfTheRun) {
    Load();
    int firstArena = Config::lastMap;
    auto names = Config::CharNames;
    ASSERT_EQ(names.size(), 4u);
    Load();
    EXPECT_NE(Config::lastMap, firstArena);
    EXPECT_NE(Config::lastMap, 6);
    EXPECT_EQ(Config::CharNames, names);
    EXPECT_EQ(GameManager::instance->characters().size(), 4u);
    EXPECT_EQ(engine::Prefs::GetInt(StringDefine::LastPlayTurn, 0), 2);
}

// Two runs from the same seed in fresh engines: the same matches, line for line.
TEST(MatchSimulatorTest, TheSameSeedPlaysTheSameMatches) {
    std::vector<std::string> runs[2];
    for (auto& lines : runs) {
        Config::Reset();
        engine::Engine engine;
        test::PrepareSceneEngine(engine);
        ArenaTemplate::RegisterLoader();
        MatchSimulator simulator(engine);
        for (int i = 0; i < 3; ++i) {
            MatchResult result = simulator.PlayMatch();
            EXPECT_TRUE(result.endedInTime);
            EXPECT_EQ(result.match, i + 1);
            EXPECT_LE(result.seconds, 45.0 * 1.2) << "within its clock";
            lines.push_back(JsonLine(result));
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
    Config::Reset();
}

// The back key in the middle of a match, and the end card's home button after one, both lead
// to the menu, which opens at normal speed with the trial over.
TEST_F(GameSceneTest, TheBackKeyAndTheEndCardLeadHome) {
    for (bool fromEndCard : {false, true}) {
        SCOPED_TRACE(fromEndCard ? "end card" : "back key");
        engine::Prefs::SetString(StringDefine::TrialSkinName, "Jinx");
        GameScene::arena = 2;
        Load();
        Seconds(5.0f);
        ASSERT_EQ(GameManager::instance->gameState, GameState::Playing);
        if (fromEndCard) {
            Seconds(55.0f);  // the clock ends the match and the card comes up
            engine::GameObject* card = GameUI::instance->endGamePanel.get();
            ASSERT_TRUE(card && card->activeInHierarchy());
            auto* back = engine.FindObjectOfType<engine::BackNavigation>();
            ASSERT_TRUE(back);
            EXPECT_EQ(engine::BackNavigation::TopPopup(engine),
                      card->GetComponent<engine::Popup>());
            EXPECT_TRUE(back->Back());  // presses the card's home button
        } else {
            engine::Time::SetTimeScale(0.2f);
            ASSERT_TRUE(engine.FindObjectOfType<engine::BackNavigation>()->Back());
        }
        Frames(1);
        EXPECT_EQ(engine.scenes().activeScene(), "Menu");
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(engine::Prefs::GetString(StringDefine::TrialSkinName, "?"), "");
    }
}

}  // namespace
}  // namespace velkarn

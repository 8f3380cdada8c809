/*
 * Ends matches between the player and one enemy by a death and checks the winner's name, the coins
 * paid, the win counters, the analytics event and the doubling offer. Services start first, since
 * the event list is read from their file, then the fighters are spawned and the HUD is built over
 * them. Once the countdown has started the match, a test marks one fighter dead, sets the clock,
 * posts EndGameByWin and waits for the next-match button.
 */
#include <ostream>
#include <string>

#include "engine/ui/UiImage.h"
#include "game/fighters/Player.h"
#include "game/foundation/StringDefine.h"
#include "game/scenes/FighterTemplates.h"
#include "game/ui/CoinView.h"
#include "tests/game/fighters/FighterFixture.h"
#include "tests/game/ui/HudFixture.h"

namespace velkarn::test {
namespace {

using engine::Prefs;

// The match's two fighters: the player's, dressed in `wears`, and a yellow
// enemy.
class WinnerTest : public HudFixture {
protected:
    Player& SpawnPlayer(const std::string& wears) {
        auto tpl = FighterTemplates::Player(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Player>(); });
        auto& p = *engine.Instantiate(*tpl, {-3.0f, 0.0f}).GetComponent<Player>();
        p.InitInfo(wears, "Me", true);
        return p;
    }
    // The name reaches the winner label when this fighter survives, so a test can pass any text,
    // markup included.
    TestFighter& SpawnEnemy(const std::string& name) {
        auto tpl = FighterTemplates::Enemy([](engine::GameObject& root) -> Character& {
            return root.AddComponent<TestFighter>();
        });
        auto& f = *engine.Instantiate(*tpl, {3.0f, 0.0f}).GetComponent<TestFighter>();
        f.InitInfo("Yellow", name, true);
        f.playerName = name;
        return f;
    }
    // Both fighters are in the match; `loser` falls with `ticks` left on the
    // clock.
    void EndWith(GameUI& ui, Character& loser, int ticks) {
        // The HUD sets its own clock on its first frame and runs it down once the match starts, so
        // the ticks are written only after the opening. No frame passes between that and the
        // event, so the payout is worked out from exactly this number.
        OpenMatch();
        ASSERT_EQ(gm->characters().size(), 2u);
        // The state is set directly, without a hit, and before the event goes out, so that one
        // fighter is left standing when the winner is looked for.
        loser.characterState = CharacterState::Die;
        ui.gameTime = ticks;
        dispatcher->PostEvent(EventID::EndGameByWin, gm);
        EndOfMatch();
    }
};

struct PlayerWin {
    const char* savedLook;  // "CurrentSkin"
    const char* trialSkin;  // "TrialSkinName"
    const char* wears;
    // The clock runs ten ticks a second, so 37 is 3.7 seconds.
    int ticksLeft;
    int payout;
};

class PlayerWinTest : public WinnerTest, public ::testing::WithParamInterface<PlayerWin> {};

// The player's own fighter wins whatever it wears: its colour, a set, or a skin
// tried for this match; the payout is the ticks left rounded up to tens.
TEST_P(PlayerWinTest, ThePlayersOwnFighterWinsAndIsPaidTheTimeLeft) {
    const PlayerWin& c = GetParam();
    StartServices(false);
    // Both looks are saved before the fighter and the HUD exist, as they would be on entering a
    // match.
    Prefs::SetString(StringDefine::CurrentSkin, c.savedLook);
    Prefs::SetString(StringDefine::TrialSkinName, c.trialSkin);
    Player& me = SpawnPlayer(c.wears);
    TestFighter& enemy = SpawnEnemy("Bot");
    GameUI& ui = BuildHud();
    EndWith(ui, enemy, c.ticksLeft);
    EXPECT_EQ(engine::RichText::PlainText(ui.winnerNameTxt->text), "Me");
    EXPECT_EQ(Events(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(gm->gameCoin, c.payout);
    EXPECT_EQ(CoinView::Balance(), c.payout);
    // The key comes from the fighter, not from `wears`, because a look can be a set and not a
    // colour. A missing key would read as 0 and fail the check.
    EXPECT_EQ(CharacterData::CharacterWin[me.skinColor], 1);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlayerWin. Failures then describe the row in words, not as raw bytes.
void PrintTo(const PlayerWin& c, std::ostream* os) {
    *os << c.wears << " (saved " << c.savedLook << ", trial '" << c.trialSkin << "') with "
        << c.ticksLeft << " ticks left";
}

// 37 rounds up to 40, while 40 is already a whole ten and stays. 0 pays nothing, and a single tick
// still pays 10.
INSTANTIATE_TEST_SUITE_P(Looks, PlayerWinTest,
                         ::testing::Values(PlayerWin{"Red", "", "Red", 37, 40},
                                           PlayerWin{"Red", "", "Red", 40, 40},
                                           PlayerWin{"Red", "", "Red", 0, 0},
                                           PlayerWin{"Red", "Blaze", "Blaze", 12, 20},
                                           PlayerWin{"Mariner", "", "Mariner", 1, 10}),
                         [](const ::testing::TestParamInfo<PlayerWin>& info) {
                             // Gives names such as RedWith37TicksLeft. They must be unique and
                             // free of spaces, so two rows with the same look need different
                             // ticks.
                             return std::string(info.param.wears) + "With" +
                                    std::to_string(info.param.ticksLeft) + "TicksLeft";
                         });

// The pay for losing is a flat 50: the 120 ticks left would have been worth 120 to a winning
// player. The name holds rich-text tags, which must come out as plain characters and must not
// change the label's colour.
TEST_F(WinnerTest, AnEnemyWinnerPaysThePlayerFiftyAndShowsItsNameAsTyped) {
    StartServices(false);
    Player& me = SpawnPlayer("Red");
    SpawnEnemy("<b>Bot</b> <color=#ff0000>");
    GameUI& ui = BuildHud();
    EndWith(ui, me, 120);
    EXPECT_EQ(engine::RichText::PlainText(ui.winnerNameTxt->text), "<b>Bot</b> <color=#ff0000>");
    const engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    EXPECT_EQ(ui.winnerNameTxt->color, yellow);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Loose"}));
    EXPECT_EQ(CoinView::Balance(), 50);
    EXPECT_EQ(CharacterData::CharacterWin["Yellow"], 1);
    EXPECT_EQ(ui.yellowWinMatchAmountTxt->text, "1");
    // Uses count because operator[] would add the key it is looking for.
    EXPECT_EQ(CharacterData::CharacterWin.count("Red"), 0u);
}

// A win with the clock at zero earns nothing: the doubling offer is shown
// spent, and the way to the next match does not wait for it.
TEST_F(WinnerTest, NothingToDoubleLeavesTheOfferSpent) {
    StartServices(true);
    SpawnPlayer("Red");
    TestFighter& enemy = SpawnEnemy("Bot");
    GameUI& ui = BuildHud();
    // The steps of EndWith are written out here so that the time can be taken between the event
    // and the wait.
    OpenMatch();
    enemy.characterState = CharacterState::Die;
    ui.gameTime = 0;
    dispatcher->PostEvent(EventID::EndGameByWin, gm);
    const double ended = engine::Time::timeAsDouble();
    EndOfMatch();
    // The end takes 4 seconds with adverts when there are coins to double. Without the offer's 2
    // seconds, 1.5 before the interstitial and 0.5 after it remain.
    EXPECT_NEAR(engine::Time::timeAsDouble() - ended, 2.0, 0.1) << "the interstitial's waits only";
    EXPECT_TRUE(Shown(ui.x2Btn));
    EXPECT_FALSE(ui.x2Btn->interactable);
    EXPECT_FLOAT_EQ(ui.x2Btn->GetComponent<engine::UiImage>()->color.a, 0.5f);
    EXPECT_EQ(CoinView::Balance(), 0);
}

}  // namespace
}  // namespace velkarn::test

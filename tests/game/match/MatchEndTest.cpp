/*
 * Kills fighters in a running match and checks when it ends, who is sent after the player and what
 * is posted. The constructor brings the match to Playing: an arena, one frame that drops three
 * enemies and then the player, and the start event. The list of fighters shrinks with each death,
 * so an index names whoever stands there now. The match ends when a single fighter is left,
 * whichever it is.
 */
#include <gtest/gtest.h>

#include "tests/game/match/MatchFixture.h"

namespace velkarn::test {
namespace {

class MatchEnd : public MatchFixture {
protected:
    MatchEnd() {
        // Counts the win posts, so a second one for the same match shows up as 2.
        dispatcher->RegisterListener(
            EventID::EndGameByWin,
            EventCallback::Bind(nullptr, [this](auto*, const auto&) { ++wins; }));
        Arena();
        Frames(1);
        dispatcher->PostEvent(EventID::StartGame, nullptr);
    }
    Character& Fighter(std::size_t i) const { return *Fighters().at(i); }
    Character& PlayerFighter() const { return *Player::instance; }

    int wins = 0;
};

TEST_F(MatchEnd, TheLastEnemyDownEndsTheMatchOnceAndLaterDeathsPostNothing) {
    ASSERT_EQ(gm->gameState, GameState::Playing);
    // All four are taken before the first death, because each death moves the later fighters down
    // the list.
    Character& player = PlayerFighter();
    Character& a = Fighter(0);
    Character& b = Fighter(1);
    Character& c = Fighter(2);
    Kill(a);
    Kill(b);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    Kill(c);  // the chase pick finds no enemy left, and nothing breaks
    EXPECT_EQ(gm->characters().size(), 1u);
    EXPECT_EQ(gm->characters().front().get(), &player);
    EXPECT_EQ(gm->gameState, GameState::End);
    EXPECT_TRUE(gm->fakeDamage) << "nobody is hurt once the match is over";
    EXPECT_EQ(wins, 1);

    // The player falling after the end: off the list, its handle cleared, no second end.
    Kill(player);
    EXPECT_TRUE(gm->characters().empty());
    EXPECT_FALSE(Player::instance);
    EXPECT_EQ(wins, 1);
}

TEST_F(MatchEnd, ThePlayerDownWithTwoEnemiesLeftClearsItsHandleAndTheMatchGoesOn) {
    Kill(Fighter(0));
    // The death just before made its own chase pick, so the marks are wiped; a mark found later
    // can come only from the player's death.
    for (int i = 0; i < 2; ++i) EnemyAt(i)->followPlayer = false;
    Kill(PlayerFighter());
    EXPECT_FALSE(Player::instance);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_EQ(gm->characters().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(EnemyAt(i)->followPlayer) << "no chase pick for the player's death";
    }
    // One enemy is left after this, and that ends the match with a win post even though the player
    // is already gone.
    Kill(Fighter(0));
    EXPECT_EQ(gm->gameState, GameState::End);
    EXPECT_EQ(wins, 1);
}

TEST_F(MatchEnd, OnATieTheEnemyDroppedFirstIsSentAfterThePlayer) {
    float x = PlayerFighter().transform().position().x;
    // Both remaining enemies are 3 away from the player, so distance cannot decide and the order
    // in the list does. The third, 20 away, is there to die and set off the pick.
    Fighter(0).transform().SetPosition({x + 3.0f, 5.0f});
    Fighter(1).transform().SetPosition({x - 3.0f, 5.0f});
    Fighter(2).transform().SetPosition({x + 20.0f, 5.0f});
    Enemy& first = *EnemyAt(0);
    Enemy& second = *EnemyAt(1);
    first.followPlayer = second.followPlayer = false;
    Kill(Fighter(2));
    EXPECT_TRUE(first.followPlayer);
    EXPECT_FALSE(second.followPlayer);
}

TEST_F(MatchEnd, TimeUpEndsTheMatchWithoutAWinPost) {
    dispatcher->PostEvent(EventID::EndGameByEndTime, nullptr);
    EXPECT_EQ(gm->gameState, GameState::End);
    EXPECT_TRUE(gm->fakeDamage);
    // Index 0 is the next enemy each time; the player, last in the list, remains. Being the last
    // one left posts no win, as the match had already ended.
    for (int i = 0; i < 3; ++i) Kill(Fighter(0));
    EXPECT_EQ(gm->characters().size(), 1u);
    EXPECT_EQ(wins, 0);
}

TEST_F(MatchEnd, AFighterGoneOffTheScreenIsDestroyed) {
    Character& a = Fighter(0);
    // The handle goes empty when the object is destroyed, which a plain reference could not show.
    engine::Ref<engine::GameObject> body = &a.gameObject();
    Kill(a);
    dispatcher->PostEvent(EventID::CharacterOutScreen, &a, &a);
    // The frame gives the destruction time to take effect.
    Frames(1);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace velkarn::test

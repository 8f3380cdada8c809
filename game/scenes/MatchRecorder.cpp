/*
 * Turns the events a match dispatches into a record that can be read once the match is over.
 * OnCreate subscribes the handlers; the start event stamps the start time, a death event adds to
 * the counters, and both kinds of end event lead to EndNow, which settles the times and the
 * winner. The started and ended flags let the first start and the first end count, and later ones
 * change nothing.
 */
#include "game/scenes/MatchRecorder.h"

#include "engine/core/Time.h"
#include "game/fighters/Character.h"
#include "game/foundation/EventDispatcher.h"
#include "game/match/GameManager.h"

namespace velkarn {

namespace {

constexpr const char* kNoOne = "NO ONE";

}  // namespace

void MatchRecorder::OnCreate() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::StartGame, EventCallback::Of(this, &MatchRecorder::StartGameEvent));
    EventDispatcherExtension::RegisterListener(
        this, EventID::CharacterDied, EventCallback::Of(this, &MatchRecorder::CharacterDieEvent));
    for (EventID end : {EventID::EndGameByWin, EventID::EndGameByEndTime}) {
        EventDispatcherExtension::RegisterListener(
            this, end, EventCallback::Of(this, &MatchRecorder::EndGameEvent));
    }
}

void MatchRecorder::StartGameEvent(engine::Component*, const std::any&) {
    if (started) return;
    started = true;
    startTime = engine::Time::timeAsDouble();
}

void MatchRecorder::CharacterDieEvent(engine::Component*, const std::any& param) {
    // Casting the address makes a payload of another type come back as null instead of throwing;
    // the second test below drops a null fighter.
    auto* dead = std::any_cast<Character*>(&param);
    if (!dead || !*dead) return;
    ++deaths;
    if ((*dead)->dieByDieLayer) ++zoneDeaths;
}

void MatchRecorder::EndGameEvent(engine::Component*, const std::any&) {
    EndNow();
}

// The winner as the end of a match names it: the one fighter still alive, or nobody when none
// or several are.
void MatchRecorder::EndNow() {
    if (ended) return;
    ended = true;
    endTime = engine::Time::timeAsDouble();
    // Without a start event both times are equal, so the length comes out as 0.
    if (!started) startTime = endTime;
    winner = kNoOne;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const Character* alive = nullptr;
    int living = 0;
    for (const auto& fighter : gm->characters()) {
        if (fighter && fighter->IsLive()) {
            alive = fighter.get();
            ++living;
        }
    }
    // With 0 or 2 alive, for example, the winner stays "NO ONE" and playerWon stays false; past
    // this line alive cannot be null.
    if (living != 1) return;
    winner = alive->skinColor;
    playerWon = alive->entityType() == EntityType::Player;
}

}  // namespace velkarn

/*
 * Drives an engine frame by frame to play matches and reports each as a result. PlayMatch loads a
 * match, adds an autopilot and a recorder beside it, ticks until the recorder has ended or the
 * time limit passes, lets the end card come up and then copies the record out. Each frame moves
 * the wall clock and the engine by the same fixed step. Results can be added to a
 * SimulationSummary, and JsonLine turns either into text.
 */
#include "game/scenes/MatchSimulator.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "game/foundation/Config.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/MatchAutopilot.h"
#include "game/scenes/MatchRecorder.h"
#include "game/ui/GameUI.h"

namespace velkarn {

namespace {

// Longer than any match can last: the opening and the longest clock, with every tick's wait
// ending a frame late.
constexpr double kLongestMatchSeconds = 120.0;
// The end card shows its next-match button within this time (its waits and a possible advert).
constexpr double kLongestEndSeconds = 10.0;
// The wall clock a simulated run starts at.
constexpr int kStartYear = 2026;

// Gives the JSON words; std::to_string would print a bool as 1 or 0.
const char* Said(bool value) {
    return value ? "true" : "false";
}

// Keeps trailing zeros, so 12.5 with 2 decimals gives "12.50"; text beyond 63 characters would be
// cut off.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

SimulationSummary::SimulationSummary() {
    // These zero entries are also the list Add checks against: a winner that is not a key here,
    // such as "NO ONE" or an empty name, counts towards noOne.
    for (SkinColor colour : SkinUtils::kColors) wins[std::string(ToString(colour))] = 0;
}

void SimulationSummary::Add(const MatchResult& result) {
    ++matches;
    gameSeconds += result.seconds;
    auto it = wins.find(result.winner);
    if (it != wins.end()) {
        ++it->second;
    } else {
        ++noOne;
    }
}

MatchSimulator::MatchSimulator(engine::Engine& engine) : engine_(engine) {
    // A fixed noon start gives code that reads the clock the same date and time in each run.
    engine::Clock::Set(engine::DateTime::FromCivil(kStartYear, 1, 1, 12));
}

void MatchSimulator::Frame() {
    // The clock moves first, so code run by the tick already reads the new time.
    engine::Clock::Advance(kFrameSeconds);
    engine_.Tick(kFrameSeconds);
}

// The first match comes from the scene load the play button asks for, every later one from the
// end card's next-match button, once it shows.
void MatchSimulator::LoadMatch() {
    GameUI* hud = GameUI::instance.get();
    // PlayMatch raises played_ only after this call, so it is still 0 for the first match. A later
    // match without a HUD falls through to the plain scene load.
    if (played_ > 0 && hud) {
        hud->NextMatch();
        return;
    }
    if (ObjectPool::Instance) ObjectPool::Instance->ReleaseAll();
    engine_.scenes().LoadScene("Game");
}

void MatchSimulator::WaitForNextMatchButton() {
    GameUI* hud = GameUI::instance.get();
    if (!hud || !hud->nextMatchBtn) return;
    // The limit is in game time, not real time: at normal speed 10 seconds are about 600 frames.
    const double giveUpAt = engine::Time::timeAsDouble() + kLongestEndSeconds;
    while (!hud->nextMatchBtn->gameObject().activeInHierarchy() &&
           engine::Time::timeAsDouble() < giveUpAt) {
        Frame();
    }
}

MatchResult MatchSimulator::PlayMatch() {
    LoadMatch();
    engine::GameObject& side = engine_.CreateObject("Simulation");
    side.AddComponent<MatchAutopilot>();
    // Held as a Ref and tested again after the frames have run, because a tick may destroy the
    // object it points to.
    engine::Ref<MatchRecorder> recorder = &side.AddComponent<MatchRecorder>();

    MatchResult result;
    result.match = ++played_;
    result.arena = Config::lastMap;
    const double giveUpAt = engine::Time::timeAsDouble() + kLongestMatchSeconds;
    while (recorder && !recorder->ended && engine::Time::timeAsDouble() < giveUpAt) Frame();
    if (recorder && !recorder->ended) {
        recorder->EndNow();
        result.endedInTime = false;
    }
    // The next LoadMatch presses this button, so the card gets its time now. The recorder's end
    // time is already fixed, and these frames do not lengthen the match.
    WaitForNextMatchButton();

    if (recorder) {
        result.winner = recorder->winner;
        result.playerWon = recorder->playerWon;
        result.seconds = recorder->endTime - recorder->startTime;
        result.deaths = recorder->deaths;
        result.zoneDeaths = recorder->zoneDeaths;
    }
    // Read before another match is loaded, while the manager still holds this match's figures.
    if (GameManager* gm = GameManager::instance.get()) {
        result.playerCoins = gm->gameCoin;
        result.pickupsDropped = gm->pickupsDropped();
    }
    return result;
}

// The winner is written without escaping, so it must hold no quotes or backslashes; colour names
// and "NO ONE" meet that.
std::string JsonLine(const MatchResult& r) {
    return "{\"match\":" + std::to_string(r.match) + ",\"arena\":" + std::to_string(r.arena) +
           ",\"winner\":\"" + r.winner + "\",\"playerWon\":" + Said(r.playerWon) +
           ",\"seconds\":" + Fixed(r.seconds, 2) + ",\"deaths\":" + std::to_string(r.deaths) +
           ",\"zoneDeaths\":" + std::to_string(r.zoneDeaths) +
           ",\"playerCoins\":" + std::to_string(r.playerCoins) +
           ",\"pickupsDropped\":" + std::to_string(r.pickupsDropped) + "}";
}

std::string JsonLine(const SimulationSummary& s, double wallSeconds) {
    std::string wins;
    // A std::map iterates in key order, which keeps the colours in the same order on each line.
    for (const auto& [colour, count] : s.wins) {
        if (!wins.empty()) wins += ",";
        wins += "\"" + colour + "\":" + std::to_string(count);
    }
    return "{\"matches\":" + std::to_string(s.matches) + ",\"wins\":{" + wins +
           "},\"noOne\":" + std::to_string(s.noOne) +
           ",\"gameSeconds\":" + Fixed(s.gameSeconds, 2) +
           ",\"wallSeconds\":" + Fixed(wallSeconds, 3) + "}";
}

}  // namespace velkarn

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace velkarn {

// What one simulated match came to.
struct MatchResult {
    int match = 0;  // counted from 1
    int arena = 0;
    std::string winner;  // a colour name, or "NO ONE"
    bool playerWon = false;
    double seconds = 0.0;  // game time from the start to the end
    int deaths = 0;
    int zoneDeaths = 0;
    std::int32_t playerCoins = 0;
    std::int32_t pickupsDropped = 0;
    bool endedInTime = true;  // false: stopped from outside after the longest a match may take
};

// The whole run: wins by colour, matches nobody won, game time played.
struct SimulationSummary {
    // Every team colour is listed, a colour that never won with none.
    SimulationSummary();

    int matches = 0;
    std::map<std::string, int> wins;
    int noOne = 0;
    double gameSeconds = 0.0;

    void Add(const MatchResult& result);
};

// Plays whole matches one after the other in one engine, without a window, each from a freshly
// loaded "Game" scene: the first as the menu's play button loads it, every later one through
// the end card's next-match button. The player's fighter is on the autopilot. Every frame is a
// sixtieth of a second and the wall clock moves with the game, so a seeded run repeats exactly.
class MatchSimulator {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The engine must have its game systems and the scenes registered.
    explicit MatchSimulator(engine::Engine& engine);

    MatchResult PlayMatch();

private:
    void Frame();
    void LoadMatch();
    void WaitForNextMatchButton();

    engine::Engine& engine_;
    int played_ = 0;
};

// One JSON object on one line, keys in a fixed order.
std::string JsonLine(const MatchResult& result);
std::string JsonLine(const SimulationSummary& summary, double wallSeconds);

}  // namespace velkarn

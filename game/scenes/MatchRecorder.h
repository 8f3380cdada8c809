#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"

namespace velkarn {

// Watches one match from the side and keeps what a report on it needs: when it started and
// ended, who died and how, and who was left standing. Added after the match scene is built, so
// the match has taken each event in before it looks.
class MatchRecorder : public engine::Component {
public:
    bool started = false;
    bool ended = false;
    double startTime = 0.0;
    double endTime = 0.0;
    int deaths = 0;
    int zoneDeaths = 0;
    // The colour of the one fighter alive at the end, or "NO ONE".
    std::string winner;
    bool playerWon = false;

    void OnCreate() override;

    // Called by the simulation when the match did not end by itself in time.
    void EndNow();

private:
    void StartGameEvent(engine::Component* sender, const std::any& param);
    void CharacterDieEvent(engine::Component* sender, const std::any& param);
    void EndGameEvent(engine::Component* sender, const std::any& param);
};

}  // namespace velkarn

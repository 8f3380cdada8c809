#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkarn {

class Player;

// Plays the player's side of a match the way a person on the HUD's on-screen buttons would, and
// through nothing else: it holds a move button towards the nearest opponent (or a pickup lying
// nearer on the way), jumps up to it, over gaps and when it walks into something, and taps the
// attack button when the opponent stands within reach in front. For matches played headless.
class MatchAutopilot : public engine::Component {
public:
    void OnFrame() override;

private:
    // The place to head for: an opponent to fight (true) or a pickup to walk into (false).
    struct Goal {
        engine::Vec2 at;
        bool opponent = false;
    };

    bool FindGoal(const Player& me, Goal& goal) const;
    // The HUD's buttons, pressed and let go as a finger would.
    void Hold(int direction);
    void Jump();
    void Attack();
    bool GapAhead(const Player& me, int direction) const;
    bool Stuck(const Player& me);

    int held_ = 0;  // the move button held down: -1 left, 1 right, 0 none
    bool attackDown_ = false;
    float attackTimer_ = 0.0f;
    float jumpTimer_ = 0.0f;
    float stuckFor_ = 0.0f;
    float lastX_ = 0.0f;
};

}  // namespace velkarn

#pragma once

#include <any>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/ui/Text.h"

namespace velkarn {

// The coin wallet and the on-screen coin counter. The wallet is the saved "Coin" balance and
// AddCoin is the only thing that changes it; every counter redraws from the stored value when
// CoinChange arrives, so several counters on one screen never disagree.
class CoinView : public engine::Component {
public:
    engine::Ref<engine::Text> amountTxt;

    // Pays in (positive) or charges (negative) coins. A charge larger than the balance is
    // refused with false and changes nothing; otherwise the new balance is stored, CoinChange is
    // posted and the answer is true.
    static bool AddCoin(std::int32_t coin);
    // The same, with other saved changes that belong to it (the item bought, the gift claimed):
    // the balance and those changes are committed together or not at all.
    static bool AddCoin(std::int32_t coin, const engine::PrefChanges& together);
    // The stored balance; a damaged value (not a number, or negative) reads as 0.
    static std::int32_t Balance();

    void OnCreate() override;
    void CoinChangeEvent(engine::Component* sender, const std::any& param);

private:
    void Redraw();
    engine::Routine Pulse();
    engine::Routine PulsePhase(float from, float to);
    void SetScale(float scale);

    engine::RoutineHandle pulse_;
};

}  // namespace velkarn

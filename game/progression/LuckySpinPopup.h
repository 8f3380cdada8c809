#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/ui/Button.h"
#include "game/progression/LuckySpinItemView.h"

namespace velkarn {

// The prize wheel offered after every fifth match. Its slots are drawn from the "LuckySpin"
// prizes by rarity when it is first shown; one spin a calendar day is free ("LastSpin"), every
// further one costs a rewarded advert. A spin decides and pays the prize at once, then runs the
// highlight round the wheel to land on it and shows the prize in the reward popup, so leaving
// during the run never loses a prize already paid for.
class LuckySpinPopup : public engine::Component {
public:
    static constexpr const char* kTimeFormat = "yyyy/MM/dd HH:mm:ss";
    // Which rarity each wheel position holds: the first five Common, the next two Rare, the
    // rest Super Rare.
    static constexpr int kCommonSlots = 5;
    static constexpr int kRareSlotsUpTo = 7;

    // Its children are the wheel's slots, in wheel order.
    engine::Ref<engine::GameObject> container;
    // Its first child is the advert marker, its second the free marker.
    engine::Ref<engine::Button> spin;
    engine::Ref<engine::GameObject> round;
    // Its parent is the result panel, whose first child carries the win effect.
    engine::Ref<LuckySpinItemView> resultSpinItemview;

    bool needAd = false;
    int currentIndex = 0;

    // What the match HUD calls: shows the wheel (drawing its slots the first time).
    void Open();

    void OnCreate() override;
    void OnEnable() override;

    void State();
    void SpinClicked();
    bool isSpinning() const { return run_.IsRunning(); }
    // The winning slot's position: every slot whose prize can still be won, weighted by its
    // rarity; none when no slot can be won.
    std::optional<int> Draw() const;

private:
    void Create();
    void FillSlots();
    std::vector<LuckySpinItemView*> Slots() const;
    static bool CanBeWon(const LuckySpinData& prize);
    void Spin(bool free);
    static void Grant(const LuckySpinData& prize, engine::PrefChanges spent);
    engine::Routine RunIE(int result, int nRun);
    void Highlight(LuckySpinItemView& slot);
    engine::GameObject* WinEffect() const;

    engine::RoutineHandle run_;
};

}  // namespace velkarn

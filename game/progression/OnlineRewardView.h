#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ItemRewardData.h"

namespace velkarn {

// One timed gift: due `time` seconds after the wait began.
struct OnlineRewardData {
    int id = 0;  // 1 the coins, 2 the set
    int time = 0;
    engine::Ref<engine::GameObject> rect;  // the gift's picture on the panel
};

// The panel of the two timed gifts: 1000 coins, then the set "Jinx", each due a while after the
// wait began on the wall clock ("LastLogOut"), so the wait also runs while the game is closed.
// It shows a countdown while a gift is on its way and a claim button when it is due, and hides
// for good once both are claimed. Nothing else refers to it: placed in a scene, it works alone.
class OnlineRewardView : public engine::Component {
public:
    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr int kCoinGift = 1000;
    static constexpr const char* kSetGift = "Jinx";

    std::vector<OnlineRewardData> onlineRewardDatas;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Text> timeTxt;  // its parent is the countdown box
    engine::Ref<engine::GameObject> canRevEffect;
    engine::Ref<engine::FigureWidget> skinGraphic;

    // The gift now on offer, or none.
    const OnlineRewardData* currentOnlineReward() const;
    // Whether the gift on offer can be claimed now.
    bool claimable() const { return claimable_; }

    void OnCreate() override;
    // Works the offer out afresh whenever the panel is shown, the first time included.
    void OnEnable() override;

    void Check();
    void ClaimClicked();
    static std::string GetTime(int second);

private:
    engine::Routine RunTime(int second);
    void SkinAction();
    engine::Routine PlayPresentedSet(std::vector<std::string> names);

    // When the current wait began; a missing, damaged or future moment starts the wait now.
    engine::DateTime WaitStart();
    void ShowDue(bool due);
    engine::GameObject* CountdownBox() const;
    std::optional<ItemRewardData> ClaimCoins();
    std::optional<ItemRewardData> ClaimSet();

    int current_ = -1;  // index into onlineRewardDatas
    bool claimable_ = false;
    long claimedOnFrame_ = -1;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle presentation_;
};

}  // namespace velkarn

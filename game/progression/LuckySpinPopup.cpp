#include "game/progression/LuckySpinPopup.h"

#include <array>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenEffect.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/services/AdsManager.h"
#include "game/ui/CoinView.h"
#include "game/ui/ItemRewardData.h"

namespace velkarn {

namespace {

constexpr const char* kMoreSpinPlacement = "MoreSpin";

// How often a slot wins, by its rarity, out of the weights of every slot that can be won.
constexpr std::array<int, 3> kWeights = {80, 18, 2};  // Common, Rare, SuperRare

// The highlight's run round the wheel.
struct RunTiming {
    float runOutSeconds = 0.1f;  // from where the last spin stopped to the end of the wheel
    float lapSeconds = 0.05f;
    float slowLapSeconds = 0.1f;  // slots past the middle of the last lap (below slowBefore)
    int slowBefore = 6;
    float runInSeconds = 0.2f;  // from the first slot to the prize
    int minLaps = 3;
    int maxLapsExcluded = 7;
};
constexpr RunTiming kRun;

engine::GameObject* Child(engine::GameObject* parent, int index) {
    if (!parent || parent->transform().childCount() <= index) return nullptr;
    return &parent->transform().children()[index]->gameObject();
}

}  // namespace

void LuckySpinPopup::Open() {
    gameObject().SetActive(true);
}

void LuckySpinPopup::OnCreate() {
    Create();
}

void LuckySpinPopup::Create() {
    FillSlots();
    State();
    if (auto* button = spin.get()) {
        engine::Ref<LuckySpinPopup> self = this;
        button->onClick.push_back([self] {
            if (self) self->SpinClicked();
        });
    }
}

// Every shown wheel starts ready: a run cut short by closing it has already paid its prize.
void LuckySpinPopup::OnEnable() {
    if (auto* button = spin.get()) button->interactable = true;
    State();
}

// Five different Common prizes, two different Rare ones and Super Rare ones for the rest, put
// on the slots in random order. A rarity that runs out lends from the next lower one; a slot
// left with nothing at all is hidden.
void LuckySpinPopup::FillSlots() {
    std::array<std::vector<LuckySpinData>, 3> byRarity;
    for (LuckySpinData& prize : LuckySpinData::LoadAll()) {
        byRarity[static_cast<int>(prize.luckySpinType)].push_back(std::move(prize));
    }
    const std::vector<LuckySpinItemView*> slots = Slots();
    std::vector<LuckySpinData> wheel;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        int rarity = i < kCommonSlots ? 0 : (i < kRareSlotsUpTo ? 1 : 2);
        while (rarity > 0 && byRarity[rarity].empty()) --rarity;
        std::vector<LuckySpinData>& list = byRarity[rarity];
        if (list.empty()) continue;
        const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
        wheel.push_back(std::move(list[pick]));
        list.erase(list.begin() + pick);
    }
    if (wheel.size() < slots.size()) {
        engine::Log::Warning("LuckySpin: the catalogue fills " + std::to_string(wheel.size()) +
                             " of the wheel's " + std::to_string(slots.size()) + " slots");
    }
    for (LuckySpinItemView* slot : slots) {
        if (wheel.empty()) {
            slot->gameObject().SetActive(false);
            continue;
        }
        const int pick = engine::Random::Range(0, static_cast<int>(wheel.size()));
        slot->Setup(wheel[pick]);
        wheel.erase(wheel.begin() + pick);
    }
}

std::vector<LuckySpinItemView*> LuckySpinPopup::Slots() const {
    std::vector<LuckySpinItemView*> slots;
    if (auto* wheel = container.get()) {
        for (engine::Transform* child : wheel->transform().children()) {
            if (auto* view = child->gameObject().GetComponent<LuckySpinItemView>()) {
                slots.push_back(view);
            }
        }
    }
    return slots;
}

// Free when never spun, or when today is a later calendar day than the last free spin. A clock
// set back before that day gives no free spin until the day has come again.
void LuckySpinPopup::State() {
    const std::string saved = engine::Prefs::GetString(StringDefine::LastSpin, "");
    bool free = saved.empty();
    if (!free) {
        std::optional<engine::DateTime> last = engine::DateTime::Parse(saved, kTimeFormat);
        if (!last) {
            engine::Log::Warning("LuckySpin: the last free spin \"" + saved +
                                 "\" cannot be read; the next spin is free");
        }
        free = !last || engine::Clock::Now().Date() > last->Date();
    }
    needAd = !free;
    engine::GameObject* button = spin ? &spin->gameObject() : nullptr;
    if (auto* advertMarker = Child(button, 0)) advertMarker->SetActive(needAd);
    if (auto* freeMarker = Child(button, 1)) freeMarker->SetActive(!needAd);
}

// A spin is only spent, and an advert only shown for it, when the wheel has a prize left to win.
void LuckySpinPopup::SpinClicked() {
    if (isSpinning() || !Draw()) return;
    if (!needAd) {
        Spin(true);
        return;
    }
    auto* ads = AdsManager::instance.get();
    if (!ads) return;
    engine::Ref<LuckySpinPopup> self = this;
    ads->ShowRewardedAd(
        [self] {
            if (!self) return;
            self->State();
            self->Spin(false);
        },
        kMoreSpinPlacement);
}

// An owned set or hat keeps its slot but cannot be won again; nor can a slot whose prize the
// catalogue does not have.
bool LuckySpinPopup::CanBeWon(const LuckySpinData& prize) {
    switch (prize.itemRewardType) {
        case ItemRewardType::Coin:
            return prize.amount > 0;
        case ItemRewardType::Hat: {
            const std::optional<int> id = prize.HatId();
            HatData* hat = id ? HatData::GetHatByName(*id) : nullptr;
            return hat && !hat->Unlocked();
        }
        case ItemRewardType::Skin: {
            SkinData* set = SkinData::GetSkinByName(prize.skinName);
            return set && !set->Unlocked();
        }
        case ItemRewardType::None:
            break;
    }
    return false;
}

std::optional<int> LuckySpinPopup::Draw() const {
    const std::vector<LuckySpinItemView*> slots = Slots();
    std::vector<int> weights(slots.size(), 0);
    int total = 0;
    for (std::size_t p = 0; p < slots.size(); ++p) {
        const LuckySpinData& prize = slots[p]->luckySpinData;
        if (!slots[p]->gameObject().activeSelf() || !CanBeWon(prize)) continue;
        weights[p] = kWeights[static_cast<int>(prize.luckySpinType)];
        total += weights[p];
    }
    if (total == 0) return std::nullopt;
    int ticket = engine::Random::Range(0, total);
    for (std::size_t p = 0; p < slots.size(); ++p) {
        if (ticket < weights[p]) return static_cast<int>(p);
        ticket -= weights[p];
    }
    return std::nullopt;
}

void LuckySpinPopup::Spin(bool free) {
    const std::optional<int> result = Draw();
    if (!result) return;
    const std::vector<LuckySpinItemView*> slots = Slots();
    for (int p = 0; p < static_cast<int>(slots.size()); ++p) slots[p]->index = p;

    engine::PrefChanges spent;
    if (free) spent.SetString(StringDefine::LastSpin, engine::Clock::Now().Format(kTimeFormat));
    Grant(slots[*result]->luckySpinData, spent);
    State();

    if (auto* panel = resultSpinItemview ? resultSpinItemview->transform().parent() : nullptr) {
        panel->gameObject().SetActive(true);
    }
    if (auto* ring = round.get()) ring->SetActive(true);
    if (auto* effect = WinEffect()) {
        if (auto* tween = effect->GetComponent<engine::TweenEffect>()) tween->Pause();
    }
    const int nRun = engine::Random::Range(kRun.minLaps, kRun.maxLapsExcluded);
    if (auto* button = spin.get()) button->interactable = false;
    run_ = StartRoutine(RunIE(*result, nRun));
}

// The prize and the spent free spin are saved as one.
void LuckySpinPopup::Grant(const LuckySpinData& prize, engine::PrefChanges spent) {
    switch (prize.itemRewardType) {
        case ItemRewardType::Coin:
            CoinView::AddCoin(prize.amount, spent);
            return;
        case ItemRewardType::Hat:
            if (HatData* hat = HatData::GetHatByName(prize.HatId().value_or(-1))) {
                spent.SetInt(hat->UnlockedKey(), 1);
            }
            break;
        case ItemRewardType::Skin:
            if (SkinData* set = SkinData::GetSkinByName(prize.skinName)) {
                spent.SetInt(set->UnlockedKey(), 1);
            }
            break;
        case ItemRewardType::None:
            break;
    }
    engine::Prefs::Commit(spent);
}

engine::Routine LuckySpinPopup::RunIE(int result, int nRun) {
    const std::vector<LuckySpinItemView*> slots = Slots();
    const int count = static_cast<int>(slots.size());
    // From where the last spin stopped on round to the end of the wheel.
    if (currentIndex > 0) {
        for (int k = currentIndex; k < count; ++k) {
            Highlight(*slots[k]);
            co_await engine::WaitSeconds{kRun.runOutSeconds};
        }
    }
    for (int lap = 0; lap < nRun; ++lap) {
        for (int k = 0; k < count; ++k) {
            Highlight(*slots[k]);
            const bool slowing = lap == nRun - 1 && k > count / 2 && k < kRun.slowBefore;
            co_await engine::WaitSeconds{slowing ? kRun.slowLapSeconds : kRun.lapSeconds};
        }
    }
    for (int k = 0; k <= result; ++k) {
        Highlight(*slots[k]);
        co_await engine::WaitSeconds{kRun.runInSeconds};
    }
    currentIndex = result;
    if (auto* effect = WinEffect()) {
        if (auto* tween = effect->GetComponent<engine::TweenEffect>()) tween->Restart();
    }
    if (auto* button = spin.get()) button->interactable = true;
    const LuckySpinData& prize = slots[result]->luckySpinData;
    EventDispatcherExtension::PostEvent(this, EventID::ShowRewardPopup,
                                        ItemRewardData{prize.itemRewardType, prize.amount,
                                                       prize.skinName, prize.HatId().value_or(0)});
}

void LuckySpinPopup::Highlight(LuckySpinItemView& slot) {
    if (auto* ring = round.get()) ring->transform().SetPosition(slot.transform().position());
    if (auto* result = resultSpinItemview.get()) result->Setup(slot.luckySpinData);
}

engine::GameObject* LuckySpinPopup::WinEffect() const {
    auto* result = resultSpinItemview.get();
    auto* panel = result ? result->transform().parent() : nullptr;
    return panel ? Child(&panel->gameObject(), 0) : nullptr;
}

}  // namespace velkarn

#include "game/progression/OnlineRewardView.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/SkinData.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

// The set on offer cycles through these moves, each with and without the three weapons.
constexpr const char* kPresentedMoves[] = {"attack_1", "attack_2", "idle", "run", "walk"};
constexpr const char* kPresentedWeapons[] = {"", "_gun", "_sword", "_punch"};
constexpr float kPresentedMoveSeconds = 2.0f;

}  // namespace

const OnlineRewardData* OnlineRewardView::currentOnlineReward() const {
    return current_ >= 0 ? &onlineRewardDatas[current_] : nullptr;
}

void OnlineRewardView::OnCreate() {
    if (auto* button = claimBtn.get()) {
        engine::Ref<OnlineRewardView> self = this;
        button->onClick.push_back([self] {
            if (self) self->ClaimClicked();
        });
    }
}

void OnlineRewardView::OnEnable() {
    Check();
}

void OnlineRewardView::Check() {
    current_ = -1;
    claimable_ = false;
    const int last = engine::Prefs::GetInt(StringDefine::LastReceivedOnlineReward, 0);
    for (int i = 0; i < static_cast<int>(onlineRewardDatas.size()); ++i) {
        const OnlineRewardData& gift = onlineRewardDatas[i];
        bool shown = gift.id == last + 1;
        if (shown) {
            current_ = i;
        } else {
            // Once all is claimed the last gift stays in the picture.
            shown = i + 1 == static_cast<int>(onlineRewardDatas.size()) && gift.id == last;
        }
        if (auto* rect = gift.rect.get()) rect->SetActive(shown);
    }
    const engine::DateTime start = WaitStart();

    countdown_.Stop();
    if (const OnlineRewardData* gift = currentOnlineReward()) {
        // Clamped both ways: a clock moved far ahead pays no more than due, and one moved back
        // never shows a wait longer than the gift's own.
        double wait = std::max(gift->time, 0);
        double elapsed = std::clamp(engine::Clock::Now().SecondsSince(start), 0.0, wait);
        if (elapsed >= wait) {
            ShowDue(true);
        } else {
            ShowDue(false);
            countdown_ = StartRoutine(RunTime(static_cast<int>(wait - elapsed)));
        }
    } else {
        gameObject().SetActive(false);
        if (auto* button = claimBtn.get()) button->gameObject().SetActive(false);
        if (auto* box = CountdownBox()) box->SetActive(false);
        if (auto* effect = canRevEffect.get()) effect->SetActive(false);
    }

    if (skinGraphic && skinGraphic->gameObject().activeSelf() && gameObject().activeSelf()) {
        SkinAction();
    }
}

engine::DateTime OnlineRewardView::WaitStart() {
    const std::string key(StringDefine::LastLogOut);
    const std::string saved = engine::Prefs::GetString(key, "");
    const engine::DateTime now = engine::Clock::Now();
    if (!saved.empty()) {
        std::optional<engine::DateTime> start = engine::DateTime::Parse(saved, kTimeFormat);
        if (start && *start <= now) return *start;
        engine::Log::Warning(start ? "The online gift's wait began after now (the clock was set "
                                     "back); it starts again now"
                                   : "The online gift's wait has no readable start; it starts "
                                     "again now");
    }
    const std::string text = now.Format(kTimeFormat);
    engine::Prefs::SetString(key, text);
    return engine::DateTime::Parse(text, kTimeFormat).value_or(now);
}

void OnlineRewardView::ShowDue(bool due) {
    claimable_ = due;
    if (auto* effect = canRevEffect.get()) effect->SetActive(due);
    if (auto* button = claimBtn.get()) button->gameObject().SetActive(due);
    if (auto* box = CountdownBox()) box->SetActive(!due);
}

engine::GameObject* OnlineRewardView::CountdownBox() const {
    auto* label = timeTxt.get();
    if (!label) return nullptr;
    auto* parent = label->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

engine::Routine OnlineRewardView::RunTime(int second) {
    for (int sec = second;; --sec) {
        if (auto* label = timeTxt.get()) label->text = GetTime(sec);
        if (sec <= 0) break;
        co_await engine::WaitSeconds{1.0f};
    }
    ShowDue(true);
}

std::string OnlineRewardView::GetTime(int second) {
    const int hours = second / 3600;
    const int minutes = second % 3600 / 60;
    const int seconds = second % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%02d:%02d", second <= 35999 ? "0" : "", hours, minutes,
                  seconds);
    return text;
}

void OnlineRewardView::ClaimClicked() {
    // Two taps landing in one frame (a finger and the keyboard, a double tap) claim once.
    const long frame = engine::Time::frameCount();
    if (claimedOnFrame_ == frame || !claimable_ || !currentOnlineReward()) return;
    std::optional<ItemRewardData> prize =
        currentOnlineReward()->id == 1 ? ClaimCoins() : ClaimSet();
    if (!prize) return;
    claimedOnFrame_ = frame;
    EventDispatcherExtension::PostEvent(this, EventID::ShowRewardPopup, *prize);
    Check();
}

// The claim, the new start of the wait for the set and the coins are saved as one, so a killed
// process never pays the gift twice or loses it.
std::optional<ItemRewardData> OnlineRewardView::ClaimCoins() {
    engine::PrefChanges claim;
    claim.SetString(StringDefine::LastLogOut, engine::Clock::Now().Format(kTimeFormat));
    claim.SetInt(StringDefine::LastReceivedOnlineReward, 1);
    CoinView::AddCoin(kCoinGift, claim);
    return ItemRewardData{ItemRewardType::Coin, kCoinGift, "", 0};
}

// The set must be in the catalogue before the gift counts as claimed: a claim saved for a set
// that cannot be unlocked would take the gift away for nothing.
std::optional<ItemRewardData> OnlineRewardView::ClaimSet() {
    SkinData* set = SkinData::GetSkinByName(kSetGift);
    if (!set) {
        engine::Log::Error(std::string("The online gift set \"") + kSetGift +
                           "\" is not in the catalogue; the gift stays unclaimed");
        return std::nullopt;
    }
    engine::PrefChanges claim;
    claim.SetInt(set->UnlockedKey(), 1);
    claim.SetInt(StringDefine::LastReceivedOnlineReward, 2);
    engine::Prefs::Commit(claim);
    set->unlock = true;
    return ItemRewardData{ItemRewardType::Skin, 1, kSetGift, 0};
}

void OnlineRewardView::SkinAction() {
    // Check runs again after every claim; one presentation at a time is enough.
    if (presentation_.IsRunning()) return;
    std::vector<std::string> names;
    for (const char* move : kPresentedMoves) {
        for (const char* weapon : kPresentedWeapons) names.push_back(std::string(move) + weapon);
    }
    presentation_ = StartRoutine(PlayPresentedSet(std::move(names)));
}

// Every move once per round, in a new random order each round.
engine::Routine OnlineRewardView::PlayPresentedSet(std::vector<std::string> names) {
    std::vector<std::string> cache = names;
    for (;;) {
        co_await engine::WaitSeconds{kPresentedMoveSeconds};
        const int pick = engine::Random::Range(0, static_cast<int>(cache.size()));
        if (auto* figure = skinGraphic.get()) figure->SetAnimation(0, cache[pick], true);
        cache.erase(cache.begin() + pick);
        if (cache.empty()) cache = names;
    }
}

}  // namespace velkarn

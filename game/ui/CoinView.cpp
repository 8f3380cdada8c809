#include "game/ui/CoinView.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MyUtil.h"
#include "game/foundation/StringDefine.h"

namespace velkarn {

namespace {

// The counter's pulse: it swells to `peak` and back, `beats` times, each half in `halfSeconds`.
struct PulseTuning {
    float peak = 1.5f;
    float halfSeconds = 0.25f;
    int beats = 2;
};
constexpr PulseTuning kPulse;

constexpr std::int32_t kLargestBalance = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::int32_t CoinView::Balance() {
    // -1 cannot be stored by the wallet, so it tells a damaged or foreign value from a real one.
    const std::string key(StringDefine::Coin);
    std::int32_t stored = engine::Prefs::GetInt(key, -1);
    if (stored >= 0) return stored;
    if (engine::Prefs::HasKey(key)) {
        // Left as it is until the wallet next changes, so nothing is lost by merely looking.
        engine::Log::Warning(
            "The saved coin balance is damaged (not a number, or negative); "
            "it counts as 0 until the next payment");
    }
    return 0;
}

bool CoinView::AddCoin(std::int32_t coin) {
    return AddCoin(coin, {});
}

bool CoinView::AddCoin(std::int32_t coin, const engine::PrefChanges& together) {
    std::int32_t balance = Balance();
    // The smallest 32-bit value has no positive counterpart, and it is beyond any balance anyway.
    if (coin == std::numeric_limits<std::int32_t>::min()) return false;
    if (coin < 0 && balance < -coin) return false;
    // A payment that would carry the balance past the 32-bit range stops at its top instead of
    // wrapping round to a debt.
    std::int64_t next = static_cast<std::int64_t>(balance) + coin;
    if (next > kLargestBalance) next = kLargestBalance;
    engine::PrefChanges changes = together;
    changes.SetInt(StringDefine::Coin, static_cast<int>(next));
    // A write the disk could not take yet stays in this run's values and goes out with the next
    // one that gets through, so the payment stands either way.
    engine::Prefs::Commit(changes);
    if (auto* bus = EventDispatcher::Instance.get()) bus->PostEvent(EventID::CoinChange, bus);
    return true;
}

void CoinView::OnCreate() {
    Redraw();
    EventDispatcherExtension::RegisterListener(this, EventID::CoinChange,
                                               EventCallback::Of(this, &CoinView::CoinChangeEvent));
}

void CoinView::CoinChangeEvent(engine::Component*, const std::any&) {
    Redraw();
    pulse_.Stop();
    // A counter on a hidden screen redraws, but only a shown one can pulse.
    if (isActiveAndEnabled()) pulse_ = StartRoutine(Pulse());
}

void CoinView::Redraw() {
    if (auto* label = amountTxt.get()) label->text = MyUtil::FormatMoney(Balance());
}

engine::Routine CoinView::Pulse() {
    for (int beat = 0; beat < kPulse.beats; ++beat) {
        co_await PulsePhase(1.0f, kPulse.peak);
        co_await PulsePhase(kPulse.peak, 1.0f);
    }
}

// From `from` to `to` over one half-beat of game time, one step a frame; the frame that
// reaches the end lands exactly on `to`.
engine::Routine CoinView::PulsePhase(float from, float to) {
    SetScale(from);
    float clock = 0.0f;
    while (clock < kPulse.halfSeconds) {
        co_await engine::NextFrame{};
        clock += engine::Time::deltaTime();
        SetScale(clock >= kPulse.halfSeconds ? to
                                             : from + (to - from) * clock / kPulse.halfSeconds);
    }
}

void CoinView::SetScale(float scale) {
    if (auto* label = amountTxt.get()) label->transform().SetLocalScale({scale, scale});
}

}  // namespace velkarn

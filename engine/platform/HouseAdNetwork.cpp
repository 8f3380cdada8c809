/*
 * Simulates an advert network with timers and random draws, driven by Tick. Banner, interstitial
 * and rewarded adverts each have a slot that counts down to ready, while app-open loads wait in a
 * list and answer through their own callback. Full-screen formats share the single onScreen_
 * state, so one shows at a time; EndShowing clears it and restarts the slot's load. Results are
 * posted to the main-thread queue rather than called directly, and tasks that touch the network or
 * report a showing first check a weak pointer to alive_, since the queue may run them after the
 * network is gone.
 */
#include "engine/platform/HouseAdNetwork.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

const char* const kNotReady = "No advert is ready";
const char* const kShowFailed = "The advert could not be shown";
const char* const kBusy = "Another advert is on screen";
const char* const kNoFill = "No fill";
const char* const kOffline = "The network is not reachable";

// House adverts earn nothing; the paid event still reports, as a vendor's would.
const char* const kPaidCurrency = "USD";
constexpr long kPaidValueMicros = 0;

const HouseAd kPlainAd{"Velkarn", "Four fighters, one arena. Back to the fight!", {}, {}};

}  // namespace

// The network pointer is raw, so it may be followed only while the liveness token exists; after
// that Show does nothing and calls no handler. Passing shared_from_this lets the network share
// ownership while the advert is up.
void AppOpenAd::Show() {
    if (networkAlive_.expired()) return;
    network_->ShowAppOpen(shared_from_this());
}

HouseAdNetwork::HouseAdNetwork(Engine& engine, AdSettings settings,
                               const NetworkReachability& network, MainThreadQueue& mainThread)
    : engine_(engine), settings_(std::move(settings)), network_(network), mainThread_(mainThread) {
    // In instant mode the slots are ready from here on, before the first Tick.
    StartLoad(bannerSlot_);
    StartLoad(interstitial_);
    StartLoad(rewarded_);
}

HouseAdNetwork::~HouseAdNetwork() = default;

int HouseAdNetwork::Subscribe(AdEvents events) {
    listeners_.emplace(nextToken_, std::move(events));
    return nextToken_++;
}

void HouseAdNetwork::Unsubscribe(int token) {
    listeners_.erase(token);
}

// Queues one call of send for the listeners subscribed at delivery time, not at the time of the
// event. They are served in token order, which is the order they subscribed in.
void HouseAdNetwork::Emit(std::function<void(const AdEvents&)> send) {
    mainThread_.Post([this, alive = std::weak_ptr<bool>(alive_), send = std::move(send)] {
        if (alive.expired()) return;
        // Iterating the copy keeps the loop valid when a handler changes listeners_. A listener
        // removed by an earlier handler in the same round is still called this once.
        auto listeners = listeners_;  // a handler may unsubscribe
        for (const auto& [token, events] : listeners) send(events);
    });
}

void HouseAdNetwork::StartLoad(Slot& slot) {
    slot.ready = settings_.instant;
    slot.loadLeft = settings_.loadDelaySeconds;
}

bool HouseAdNetwork::LoadFills() {
    if (settings_.instant) return true;
    // A rate of 0.3 fills on a draw of 0.2 but not on 0.5. The second test makes a rate of 1
    // certain even if rounding yields a draw of exactly 1.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate ||
           settings_.fillRate >= 1.0f;
}

bool HouseAdNetwork::ShowFails() {
    return settings_.showFailureRate > 0.0f &&
           std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.showFailureRate;
}

void HouseAdNetwork::TickLoad(Slot& slot, float seconds) {
    if (slot.ready) return;
    slot.loadLeft -= seconds;
    if (slot.loadLeft > 0.0f) return;
    // An empty answer is asked again after another delay, as a vendor's network retries.
    slot.ready = network_.Reachable() && LoadFills();
    // The wait restarts at the full delay whether the network was unreachable or the draw failed,
    // and goes on until a load fills.
    if (!slot.ready) slot.loadLeft = settings_.loadDelaySeconds;
}

const HouseAd& HouseAdNetwork::NextCreative() {
    if (creatives_.empty()) return kPlainAd;
    // Banners and cards share one counter, so they take turns through the same list: three
    // creatives give indexes 0, 1, 2, 0. The reference points into creatives_, so it must not be
    // kept across SetCreatives.
    return creatives_[nextCreative_++ % creatives_.size()];
}

void HouseAdNetwork::ShowBanner(BannerPosition) {
    bannerWanted_ = true;
    // When the slot is still loading, only the wish is kept, and Tick puts the banner up once the
    // load fills.
    if (bannerSlot_.ready && !banner_) PutBannerUp();
}

void HouseAdNetwork::PutBannerUp() {
    banner_.emplace(engine_, NextCreative(), [this] { ClickBanner(); });
}

void HouseAdNetwork::HideBanner() {
    // Clearing the wish matters as much as removing the widget: the slot stays ready, so the next
    // Tick would otherwise put the banner back.
    bannerWanted_ = false;
    if (banner_) banner_->Remove();
    banner_.reset();
}

void HouseAdNetwork::ClickBanner() {
    if (!banner_) return;
    Emit([](const AdEvents& e) {
        if (e.bannerClicked) e.bannerClicked();
    });
}

void HouseAdNetwork::ShowRewarded() {
    ShowFullScreen(rewarded_, AdFormat::Rewarded, settings_.rewardedSeconds,
                   &AdEvents::rewardedFailed);
}

void HouseAdNetwork::ShowInterstitial() {
    ShowFullScreen(interstitial_, AdFormat::Interstitial, settings_.interstitialSeconds,
                   &AdEvents::interstitialFailed);
}

// Shared path of the two slot formats; failed is a member pointer that picks which failure handler
// of AdEvents hears about a refusal.
void HouseAdNetwork::ShowFullScreen(Slot& slot, AdFormat format, float seconds,
                                    FailedHandler AdEvents::*failed) {
    // The tests stop at the first match, so the random failure is drawn only for a ready advert
    // with the screen free. A busy screen leaves the loaded advert in place, and an unready slot
    // keeps its running countdown.
    const char* error = onScreen_     ? kBusy
                        : !slot.ready ? kNotReady
                        : ShowFails() ? kShowFailed
                                      : nullptr;
    if (!error) {
        PutOnScreen(format, seconds, nullptr);
        return;
    }
    Emit([error, failed](const AdEvents& e) {
        if (e.*failed) (e.*failed)(error);
    });
    // A failed show uses the advert up, as a vendor's does.
    if (!onScreen_ && slot.ready) StartLoad(slot);
}

// The unit id, orientation and request have no effect here. In instant mode the wait is zero, yet
// the answer still comes through a later Tick.
void HouseAdNetwork::LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&,
                                   AppOpenLoaded done) {
    appOpenLoads_.push_back(
        {settings_.instant ? 0.0f : settings_.loadDelaySeconds, std::move(done)});
}

void HouseAdNetwork::ShowAppOpen(const std::shared_ptr<AppOpenAd>& ad) {
    if (onScreen_ || ShowFails()) {
        const char* error = onScreen_ ? kBusy : kShowFailed;
        // The advert is held until its handler has run: the handler may let go of it.
        mainThread_.Post([target = ad, error, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired() && target->onFailedToPresent) target->onFailedToPresent(error);
        });
        return;
    }
    PutOnScreen(AdFormat::AppOpen, settings_.appOpenSeconds, ad);
    // The three handlers run in this order from one queued task, so Show returns before the first
    // of them is called.
    mainThread_.Post([target = ad, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        if (target->onPresented) target->onPresented();
        if (target->onImpressionRecorded) target->onImpressionRecorded();
        if (target->onPaid) target->onPaid(kPaidCurrency, kPaidValueMicros);
    });
}

void HouseAdNetwork::PutOnScreen(AdFormat format, float seconds,
                                 std::shared_ptr<AppOpenAd> appOpen) {
    OnScreen shown{format, settings_.instant ? 0.0f : seconds, 0, std::move(appOpen), nullptr};
    if (!settings_.instant) {
        shown.card = std::make_unique<HouseAdCard>(
            engine_, NextCreative(), format, [this] { PressSkip(); }, [this] { PressClose(); });
        // The card is built with an empty countdown and Close hidden, so this first update sets
        // its text and buttons without waiting for a Tick.
        shown.card->ShowSecondsLeft(shown.secondsLeft);
    }
    onScreen_ = std::move(shown);
}

void HouseAdNetwork::TickShowing(float seconds) {
    if (!onScreen_) return;
    ++onScreen_->frames;
    // An instant showing has no card and ends as watched on the first Tick after it began, even
    // while paused.
    if (settings_.instant) {
        EndShowing(true);
        return;
    }
    if (paused_) return;
    // Clamped at zero: 0.3 seconds left and a Tick of 0.5 give 0, which is what lets PressClose
    // through.
    onScreen_->secondsLeft = std::max(0.0f, onScreen_->secondsLeft - seconds);
    onScreen_->card->ShowSecondsLeft(onScreen_->secondsLeft);
}

void HouseAdNetwork::PressSkip() {
    // Skipping counts only before the countdown ends; from then on the reward is earned and
    // PressClose is the way out.
    if (onScreen_ && onScreen_->format == AdFormat::Rewarded && onScreen_->secondsLeft > 0.0f)
        EndShowing(false);
}

void HouseAdNetwork::PressClose() {
    if (onScreen_ && onScreen_->secondsLeft <= 0.0f) EndShowing(true);
}

// Must be called only with an advert on screen, as the callers check. For a rewarded advert,
// watched decides between the completed and skipped events; the other formats ignore it.
void HouseAdNetwork::EndShowing(bool watched) {
    OnScreen ended = std::move(*onScreen_);
    // Cleared before the rest, so showing() is already empty and the screen is free when the
    // queued handlers run.
    onScreen_.reset();
    if (ended.card) ended.card->Remove();
    switch (ended.format) {
        case AdFormat::Rewarded:
            StartLoad(rewarded_);
            Emit([watched](const AdEvents& e) {
                auto& handler = watched ? e.rewardedCompleted : e.rewardedSkipped;
                if (handler) handler();
            });
            break;
        case AdFormat::Interstitial:
            StartLoad(interstitial_);
            Emit([](const AdEvents& e) {
                if (e.interstitialCompleted) e.interstitialCompleted();
            });
            break;
        case AdFormat::AppOpen: {
            mainThread_.Post([target = ended.appOpen, alive = std::weak_ptr<bool>(alive_)] {
                if (!alive.expired() && target->onDismissed) target->onDismissed();
            });
            break;
        }
        case AdFormat::Banner:
            break;
    }
}

void HouseAdNetwork::Tick(float realSeconds) {
    TickLoad(bannerSlot_, realSeconds);
    TickLoad(interstitial_, realSeconds);
    TickLoad(rewarded_, realSeconds);
    if (bannerWanted_ && bannerSlot_.ready && !banner_) PutBannerUp();

    for (auto it = appOpenLoads_.begin(); it != appOpenLoads_.end();) {
        it->left -= realSeconds;
        if (it->left > 0.0f) {
            ++it;
            continue;
        }
        AppOpenLoaded done = std::move(it->done);
        // The callback is moved out first because erase destroys the element; erase returns the
        // next one, so the loop does not advance here.
        it = appOpenLoads_.erase(it);
        // Unlike a slot, a failed app-open load is not retried: the caller gets a null advert with
        // the error and must ask again.
        const char* error = !network_.Reachable() ? kOffline : !LoadFills() ? kNoFill : nullptr;
        std::shared_ptr<AppOpenAd> ad;
        // The constructor is private to this friend, so make_shared could not call it.
        if (!error) ad.reset(new AppOpenAd(*this, alive_));
        // No liveness check is needed, since the task does not touch the network, and an advert
        // delivered after its end has an expired token that makes Show do nothing.
        mainThread_.Post([done = std::move(done), ad, error] {
            if (done) done(ad, error ? error : "");
        });
    }
    TickShowing(realSeconds);
}

std::optional<AdFormat> HouseAdNetwork::showing() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->format;
}

}  // namespace engine

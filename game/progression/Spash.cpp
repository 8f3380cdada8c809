/*
 * Runs the loading screen as a routine that moves a bar and a line of dots frame by frame and then
 * opens the menu. Advert callbacks can cut in: one that shows stops the routine, and the menu then
 * waits for the closed or failed callback. The callbacks are set on start and cleared when the
 * screen is disabled.
 */
#include "game/progression/Spash.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/AppOpenAdManager.h"

namespace velkarn {

namespace {

struct SplashTiming {
    float loadSeconds = 3.0f;
    float firstBar = 0.05f;  // the bar never shows emptier than this
    float dotSeconds = 0.2f;
    int dotsBeforeRestart = 4;  // the fourth dot starts the line again at one
    float fullBarSeconds = 0.2f;
};
constexpr SplashTiming kTiming;

const char* const kMenuScene = "Menu";

}  // namespace

void Spash::OnStart() {
    ToMenuCo = StartRoutine(ToMenu());
    // The callbacks are stored outside this object, so each one tests the reference before calling
    // into the screen.
    engine::Ref<Spash> self = this;
    AppOpenAdManager::ShowedAd = [self] {
        if (self) self->ShowedAd();
    };
    AppOpenAdManager::ClosedAd = [self] {
        if (self) self->ClosedAd();
    };
    AppOpenAdManager::FailedShowAd = [self] {
        if (self) self->FailedShowAd();
    };
}

void Spash::OnDisable() {
    // Adverts shown later, on resume, belong to whatever screen is up then.
    AppOpenAdManager::ShowedAd = nullptr;
    AppOpenAdManager::ClosedAd = nullptr;
    AppOpenAdManager::FailedShowAd = nullptr;
}

engine::Routine Spash::ToMenu() {
    float elapsed = 0;
    int dots = 0;
    float dotClock = 0;
    std::string line;
    if (slider) slider->SetRange(0, 1);
    SetBar(kTiming.firstBar);
    do {
        co_await engine::NextFrame{};
        const float frame = engine::Time::deltaTime();
        // A long frame adds one dot and drops the rest of the dot clock.
        dotClock += frame;
        if (dotClock >= kTiming.dotSeconds) {
            ++dots;
            dotClock = 0;
        }
        // The count runs 0, 1, 2, 3, 1, 2, 3, so the line is blank only until the first dot is
        // due.
        if (dots == kTiming.dotsBeforeRestart) dots = 1;
        line.assign(static_cast<std::size_t>(dots), '.');
        if (loadingTxt) loadingTxt->text = line;
        elapsed += frame;
        // The bar rests at 0.05 until 0.15 of the 3 seconds have passed; at 1.5 seconds it stands
        // at 0.5.
        if (elapsed / kTiming.loadSeconds > kTiming.firstBar) SetBar(elapsed / kTiming.loadSeconds);
    } while (elapsed < kTiming.loadSeconds);
    SetBar(1);
    co_await engine::WaitSeconds{kTiming.fullBarSeconds};
    LoadMenu();
}

void Spash::ShowedAd() {
    StopLoading();
}

void Spash::ClosedAd() {
    MenuNow();
}

void Spash::FailedShowAd() {
    MenuNow();
}

void Spash::MenuNow() {
    // A failure can arrive with no advert shown before it, while the routine still runs; left
    // running, it would load the menu a second time.
    StopLoading();
    SetBar(1);
    LoadMenu();
}

void Spash::StopLoading() {
    if (ToMenuCo) ToMenuCo->Stop();
    // Emptying the handle makes a second call do nothing, as when an advert shows and then closes.
    ToMenuCo.reset();
}

void Spash::SetBar(float value) {
    if (slider) slider->SetValue(value);
}

void Spash::LoadMenu() {
    engine().scenes().LoadScene(kMenuScene);
}

}  // namespace velkarn

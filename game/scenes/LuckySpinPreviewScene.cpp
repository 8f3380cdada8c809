/*
 * Shows the real wheel and reward popup on one canvas and lets a small director component play
 * them. The build function gives the director a Ref to each, and its coroutine opens the wheel,
 * presses spin, waits for the wheel to stop and then hides the prize.
 */
#include "game/scenes/LuckySpinPreviewScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/scenes/LuckySpinWheel.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

namespace {

// When the preview presses spin, and how long it leaves the won prize's popup up.
struct PreviewTiming {
    float spinAfterSeconds = 1.5f;
    float prizeSeconds = 2.5f;
};
constexpr PreviewTiming kTiming;

// Opens the wheel, spins it once and closes the prize popup, as a player would.
class LuckySpinPreviewDirector : public engine::Component {
public:
    engine::Ref<LuckySpinPopup> wheel;
    engine::Ref<RewardPopup> prize;

    void OnStart() override { StartRoutine(SpinOnce()); }

private:
    engine::Routine SpinOnce() {
        if (!wheel) co_return;
        wheel->Open();
        co_await engine::WaitSeconds{kTiming.spinAfterSeconds};
        wheel->SpinClicked();
        // The condition holds its own Ref and treats a destroyed wheel as still, so the wait ends
        // even if the wheel disappears in mid-spin.
        engine::WaitUntil landed(IsStill());
        co_await landed;
        co_await engine::WaitSeconds{kTiming.prizeSeconds};
        if (prize) prize->gameObject().SetActive(false);
    }

    std::function<bool()> IsStill() {
        engine::Ref<LuckySpinPopup> watched = wheel;
        return [watched] { return !watched || !watched->isSpinning(); };
    }
};

}  // namespace

void BuildLuckySpinPreviewScene(engine::Engine& engine) {
    BuildMatchServices(engine);
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Lucky Spin Canvas");
    auto& background = engine::CreateWidget("Background", canvas).AddComponent<engine::UiImage>();
    engine::RectOf(background.gameObject()).Stretch();
    background.color = UiPalette::well;
    auto& director = canvas.AddComponent<LuckySpinPreviewDirector>();
    // Both Refs have to be filled before the director's OnStart: with no wheel its routine ends at
    // once.
    director.wheel = &LuckySpinWheel::Build(canvas);
    director.prize = &WalletWidgets::Popup(canvas);
}

}  // namespace velkarn

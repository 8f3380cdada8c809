/*
 * Builds the timed-gifts panel and hands back the OnlineRewardView that runs it. Build creates the
 * title, the glow, the two gifts, the countdown and the claim button, and stores each part the
 * view needs in its fields. The gifts share one spot, as do the countdown and the button, and
 * nothing here chooses between them. The glow animates itself through its own component.
 */
#include "game/scenes/OnlineRewardPanel.h"

#include <cmath>
#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/OnlineRewardView.h"
#include "game/scenes/UiParts.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

// How long each gift takes, counted from the first start (coins) and from claiming the coins
// (the set).
constexpr int kCoinGiftSeconds = 10 * 60;
constexpr int kSetGiftSeconds = 60 * 60;

// Reference-screen units; sized for a thumb and for reading at arm's length on a phone.
struct PanelLayout {
    Vec2 margin{36, 0};
    Vec2 size{300, 400};
    float titleSize = 30;
    float giftTop = 64;
    Vec2 gift{236, 212};
    float nameSize = 28;
    Vec2 bottomWidget{236, 76};
    float bottom = 22;
    float countdownSize = 38;
    float figurePixelsPerUnit = 72;
};
constexpr PanelLayout kLayout;

// The attention glow behind a gift that is due: it breathes so the eye finds it.
class GlowBreath : public engine::Component {
public:
    float period = 1.2f;
    float lowAlpha = 0.25f;
    float highAlpha = 0.85f;

    // Without an image on the same object there is nothing to fade, and the clock stands still
    // too.
    void OnFrame() override {
        auto* image = GetComponent<engine::UiImage>();
        if (!image) return;
        clock_ += engine::Time::deltaTime();
        // Shifts the sine from -1..1 to 0..1. With a period of 1.2, the alpha starts at 0.55,
        // peaks at 0.85 after 0.3 seconds and is lowest, 0.25, after 0.9.
        float wave = 0.5f + 0.5f * std::sin(clock_ * 6.2831853f / period);
        image->SetAlpha(lowAlpha + (highAlpha - lowAlpha) * wave);
    }

private:
    float clock_ = 0;
};

// A gift's picture: a frame, what it holds and its name underneath.
GameObject& GiftFrame(const std::string& name, GameObject& panel, const std::string& caption,
                      engine::Color captionColor) {
    GameObject& frame = UiParts::Box(name, panel, UiPalette::frame, 18);
    UiParts::FromTop(frame, kLayout.giftTop, kLayout.gift);
    engine::Text& label = UiParts::Caption("Name", frame, caption, kLayout.nameSize, captionColor);
    UiParts::FromBottom(label.gameObject(), 6, {kLayout.gift.x, 40});
    return frame;
}

OnlineRewardData CoinGift(GameObject& panel) {
    GameObject& frame = GiftFrame("Gift 1", panel, "1.000", UiPalette::coin);
    engine::UiImage& coin = UiParts::CoinPicture("Coin", frame);
    UiParts::FromTop(coin.gameObject(), 18, {140, 140});
    // Number, waiting time in seconds and the frame that shows the gift, in the order
    // OnlineRewardData expects.
    return {1, kCoinGiftSeconds, &frame};
}

// Besides returning the gift's data, stores the dressed figure in figureOut, so the view can reach
// it later.
OnlineRewardData SetGift(GameObject& panel, engine::Ref<engine::FigureWidget>& figureOut) {
    GameObject& frame = GiftFrame("Gift 2", panel, OnlineRewardView::kSetGift, UiPalette::ink);
    engine::FigureWidget& figure =
        UiParts::Figure("Figure", frame, "rigs/fighter", "idle", kLayout.figurePixelsPerUnit,
                        OnlineRewardView::kSetGift);
    // Standing 48 units up keeps the figure above the caption, which fills 6 to 46.
    engine::RectOf(figure.gameObject()).Place({0.5f, 0}, {0.5f, 0}, {0, 48}, {200, 160});
    figureOut = &figure;
    return {2, kSetGiftSeconds, &frame};
}

}  // namespace

OnlineRewardView& OnlineRewardPanel::Build(GameObject& parent) {
    engine::Engine::BuildScope building(parent.engine());
    GameObject& panel = UiParts::Box("OnlineReward", parent, UiPalette::panelSeeThrough, 24);
    engine::RectOf(panel).Place({0, 0.5f}, {0, 0.5f}, kLayout.margin, kLayout.size);
    engine::Text& title =
        UiParts::Caption("Title", panel, "ONLINE GIFT", kLayout.titleSize, UiPalette::ink);
    UiParts::FromTop(title.gameObject(), 16, {kLayout.size.x, 40});

    auto& view = panel.AddComponent<OnlineRewardView>();
    GameObject& glow = UiParts::Box("CanRevEffect", panel, UiPalette::gold, 26);
    // Starts 10 units higher and is 20 larger each way, so a rim of 10 shows all round the gift.
    UiParts::FromTop(glow, kLayout.giftTop - 10, kLayout.gift + Vec2{20, 20});
    glow.AddComponent<GlowBreath>();
    view.canRevEffect = &glow;
    // A braced list is evaluated left to right, so the coin frame is created before the set's, and
    // both after the glow.
    view.onlineRewardDatas = {CoinGift(panel), SetGift(panel, view.skinGraphic)};

    GameObject& box = UiParts::Box("Countdown", panel, UiPalette::well, 16);
    UiParts::FromBottom(box, kLayout.bottom, kLayout.bottomWidget);
    engine::Text& time =
        UiParts::Caption("Time", box, "00:00:00", kLayout.countdownSize, UiPalette::ink);
    engine::RectOf(time.gameObject()).Stretch();
    view.timeTxt = &time;

    engine::Button& claim = UiParts::BigButton("Claim", panel, "CLAIM", UiPalette::go);
    // Exactly the countdown's place and size, so one can stand in for the other without shifting
    // the panel.
    UiParts::FromBottom(claim.gameObject(), kLayout.bottom, kLayout.bottomWidget);
    view.claimBtn = &claim;
    return view;
}

}  // namespace velkarn

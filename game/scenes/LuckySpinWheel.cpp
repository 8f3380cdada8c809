/*
 * Builds the lucky-spin popup: the wheel with its ring of prizes on the left, and the title, spin
 * button, notes and coin counter on the right. The LuckySpinPopup component is added first, and
 * the builders then fill its fields with the slots' container, the highlight ring, the result view
 * and the spin button. The slots and the result come from the same PrizeView, scaled by size. The
 * finished popup is returned hidden.
 */
#include "game/scenes/LuckySpinWheel.h"

#include <cmath>
#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Reference-screen units (1280x720), sized for thumbs and for reading at arm's length.
struct WheelLayout {
    Vec2 panel{1080, 620};  // as tall as fits below the banner
    float edge = 5;
    float wheelSize = 580;
    float wheelLeft = 24;
    // Keeps the slots between hub and rim: a 130 slot reaches from 208 - 65 = 143 to 273 along the
    // radius, while the hub ends at 117 and the face at 282. Change these sizes together.
    float slotRadius = 208;
    float slotSize = 130;
    float hubSize = 234;
    float resultSize = 198;
    float ringThickness = 8;
    float amountSize = 26;
    float resultAmountSize = 34;
    float titleSize = 48;
    Vec2 close{76, 76};
    Vec2 spin{330, 120};
    float spinTextSize = 48;
    float noteSize = 24;
    // A 130 slot draws its figure at 52 pixels per unit, the 198 result at about 79.
    float slotFigureShare = 0.40f;  // rig pixels per unit, as a share of the slot's size
    float slotHatShare = 0.8f;
};
constexpr WheelLayout kLayout;

const Color kRing = Color::FromBytes(255, 255, 255);
const Color kRim = Color::FromBytes(255, 179, 0);
const Color kFreeBadge = Color::FromBytes(224, 36, 94);

// One slot or the result: the coin, the set's figure and the hat pictures, one shown at a time
// by the view, over a box tinted by rarity, with the "x" amount along the bottom.
LuckySpinItemView& PrizeView(const std::string& name, GameObject& parent, float size,
                             float amountSize) {
    // Measures are shares of `size`, apart from the amount's font and its small bottom gap, so one
    // layout serves the slots and the larger result.
    GameObject& box = UiParts::Box(name, parent, UiPalette::frame, size * 0.18f);
    engine::RectOf(box).sizeDelta = {size, size};
    auto& view = box.AddComponent<LuckySpinItemView>();
    view.rarityImg = box.GetComponent<engine::UiImage>();
    // The box, its coin and its figure all ignore the pointer: a prize is only looked at.
    view.rarityImg->raycastTarget = false;

    engine::UiImage& coin = UiParts::CoinPicture("Coin", box);
    // The insets add up to 0.4 of the size both ways, which leaves a square of 78 in a 130 slot.
    // The deeper one is at the bottom, to make room for the amount.
    coin.raycastTarget = false;
    engine::RectOf(coin.gameObject())
        .Stretch({size * 0.2f, size * 0.3f}, {size * 0.2f, size * 0.1f});
    engine::FigureWidget& figure =
        UiParts::Figure("Skin", box, "rigs/fighter", "idle", size * kLayout.slotFigureShare);
    figure.raycastTarget = false;
    // Starts 24% up and is 76% tall, so the figure ends exactly at the box's top edge: 31.2 + 98.8
    // = 130.
    engine::RectOf(figure.gameObject())
        .Place({0.5f, 0}, {0.5f, 0}, {0, size * 0.24f}, {size, size * 0.76f});
    GameObject& hats = engine::CreateWidget("Hat", box);
    engine::RectOf(hats).Stretch();
    UiParts::HatPictures(hats, size * kLayout.slotHatShare, {0, size * 0.08f}, {size, size});
    // One entry for each reward type, with the rectangle to show for it. Only the skin entry has a
    // figure to dress; the others leave that field empty.
    view.itemRewards = {{ItemRewardType::Coin, &engine::RectOf(coin.gameObject()), {}},
                        {ItemRewardType::Skin, &engine::RectOf(figure.gameObject()), &figure},
                        {ItemRewardType::Hat, &engine::RectOf(hats), {}}};

    engine::Text& amount = UiParts::Caption("Amount", box, "x0", amountSize, UiPalette::ink);
    UiParts::FromBottom(amount.gameObject(), 2, {size, amountSize * 1.3f});
    view.amount = &amount;
    return view;
}

// A circle, since the corner radius is half the size, centred in its parent and ignoring the
// pointer.
GameObject& Disc(const std::string& name, GameObject& parent, Color color, float size) {
    GameObject& disc = UiParts::Box(name, parent, color, size / 2);
    engine::RectOf(disc).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size, size});
    disc.GetComponent<engine::UiImage>()->raycastTarget = false;
    return disc;
}

// Round the wheel clockwise from the top.
Vec2 SlotPlace(int k) {
    // Starts at a quarter turn, the top, and subtracts because angles grow anticlockwise with y
    // up. Slot 0 lands at (0, 208), and a slot a quarter of the way round would land at (208, 0),
    // on the right.
    const float angle = 3.14159265f / 2 - k * 2 * 3.14159265f / LuckySpinWheel::kSlots;
    return {kLayout.slotRadius * std::cos(angle), kLayout.slotRadius * std::sin(angle)};
}

void BuildWheel(GameObject& panel, LuckySpinPopup& popup) {
    GameObject& wheel = engine::CreateWidget("Wheel", panel);
    engine::RectOf(wheel).Place({0, 0.5f}, {0, 0.5f}, {kLayout.wheelLeft, 0},
                                {kLayout.wheelSize, kLayout.wheelSize});
    Disc("Rim", wheel, kRim, kLayout.wheelSize);
    // 16 less across leaves a rim 8 units wide.
    Disc("Face", wheel, UiPalette::well, kLayout.wheelSize - 16);

    // Holds nothing but the slots, added in order, so a child's index is its slot number. Rim, hub
    // and ring belong to the wheel itself for that reason; anything else put in here would upset
    // the count.
    GameObject& slots = engine::CreateWidget("Container", wheel);
    engine::RectOf(slots).Stretch();
    for (int k = 0; k < LuckySpinWheel::kSlots; ++k) {
        LuckySpinItemView& slot =
            PrizeView("Slot " + std::to_string(k), slots, kLayout.slotSize, kLayout.amountSize);
        engine::RectOf(slot.gameObject()).anchoredPosition = SlotPlace(k);
    }
    popup.container = &slots;

    // The highlight starts on slot 0 and is 142 square, 6 units beyond the slot on each side. It
    // shares the wheel's centre as its anchor with the slots, so a slot's position can be used for
    // it unchanged.
    GameObject& ring = engine::CreateWidget("Round", wheel);
    engine::RectOf(ring).Place({0.5f, 0.5f}, {0.5f, 0.5f}, SlotPlace(0),
                               Vec2{kLayout.slotSize, kLayout.slotSize} + Vec2{12, 12});
    UiParts::Frame("Frame", ring, kRing, kLayout.ringThickness);
    ring.SetActive(false);
    popup.round = &ring;

    GameObject& hub = Disc("Hub", wheel, UiPalette::panel, kLayout.hubSize);
    engine::Text& ask = UiParts::Caption("Ask", hub, "?", 120, UiPalette::gold);
    engine::RectOf(ask.gameObject()).Stretch();

    // Centred on the hub, so the prize takes the place of the question mark when it is shown.
    GameObject& result = engine::CreateWidget("Result", wheel);
    engine::RectOf(result).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                 {kLayout.resultSize, kLayout.resultSize});
    // The win effect: rays turning behind the prize once it is won.
    auto& rays = engine::CreateWidget("WinEffect", result).AddComponent<engine::UiImage>();
    rays.sprite = engine::Sprites::Load("ui/sunburst");
    rays.raycastTarget = false;
    // Negative insets let the rays reach 60 units past the result on each side, 318 across in all.
    engine::RectOf(rays.gameObject()).Stretch({-60, -60}, {-60, -60});
    auto& turning = rays.gameObject().AddComponent<engine::TweenEffect>();
    turning.kind = engine::TweenEffectKind::Spin;
    turning.period = 6.0f;
    turning.amount = -1.0f;
    popup.resultSpinItemview =
        &PrizeView("ResultItem", result, kLayout.resultSize, kLayout.resultAmountSize);
    // The rays are a child of the result, so they appear and vanish with it.
    result.SetActive(false);
}

// The spin button: its first child marks a spin that costs an advert, its second a free one.
engine::Button& SpinButton(GameObject& side) {
    GameObject& go = UiParts::Box("Spin", side, UiPalette::go, 28);
    UiParts::FromTop(go, 200, kLayout.spin);
    // The two markers have to stay the first two children, in this order, so any new child belongs
    // after them. CoinPicture is used for its ready-made image, and the sprite is replaced
    // straight away.
    engine::UiImage& advert = UiParts::CoinPicture("AdvertMarker", go);
    advert.sprite = engine::Sprites::Load("ui/advert");
    advert.raycastTarget = false;
    engine::RectOf(advert.gameObject()).Place({0, 0.5f}, {0, 0.5f}, {18, 0}, {70, 70});
    GameObject& badge = UiParts::Box("FreeMarker", go, kFreeBadge, 20);
    // The badge is placed by its centre near the button's top right corner, so it overhangs on
    // purpose: 40 units past the right edge and 19 above the top.
    engine::RectOf(badge).Place({1, 1}, {0.5f, 0.5f}, {-20, -4}, {120, 46});
    engine::Text& free = UiParts::Caption("Free", badge, "FREE", 28, UiPalette::ink);
    engine::RectOf(free.gameObject()).Stretch();
    engine::Text& label =
        UiParts::Caption("Label", go, "SPIN", kLayout.spinTextSize, UiPalette::ink);
    // The inset on the left moves the word 20 units to the right of the middle, away from the
    // advert marker.
    engine::RectOf(label.gameObject()).Stretch({40, 0}, {0, 0});
    return go.AddComponent<engine::Button>();
}

}  // namespace

LuckySpinPopup& LuckySpinWheel::Build(GameObject& parent) {
    // Named so that it covers the whole build, including when the popup is built from inside
    // another builder's scope.
    engine::Engine::BuildScope building(parent.engine());
    UiParts::PopupFrame frame =
        UiParts::Popup("LuckySpinPopup", parent, kLayout.panel, kLayout.edge);
    UiParts::BelowBanner(frame);
    auto [root, panel] = frame;
    auto& popup = root.AddComponent<LuckySpinPopup>();
    BuildWheel(panel, popup);

    // The side column starts where the wheel ends, at 24 + 580 = 604, and has the remaining 476 of
    // the panel's 1080 units. The texts below use that width to stay centred in it.
    const float sideLeft = kLayout.wheelLeft + kLayout.wheelSize;
    GameObject& side = engine::CreateWidget("Side", panel);
    engine::RectOf(side).Stretch({sideLeft, 0}, {0, 0});
    engine::Text& title =
        UiParts::Caption("Title", side, "LUCKY SPIN", kLayout.titleSize, UiPalette::gold);
    UiParts::FromTop(title.gameObject(), 96, {kLayout.panel.x - sideLeft, 64});
    popup.spin = &SpinButton(side);
    engine::Text& note =
        UiParts::Caption("Note", side, "One free spin every day", kLayout.noteSize, UiPalette::ink);
    UiParts::FromTop(note.gameObject(), 340, {kLayout.panel.x - sideLeft, 36});
    engine::Text& more = UiParts::Caption("More", side, "Watch an advert to spin again",
                                          kLayout.noteSize, UiPalette::ink);
    UiParts::FromTop(more.gameObject(), 380, {kLayout.panel.x - sideLeft, 36});
    CoinView& coins = WalletWidgets::CoinCounter(side);
    coins.GetComponent<engine::UiImage>()->color = UiPalette::well;
    // Moves the counter to the bottom of the column but passes its own size back in, so only its
    // place changes.
    UiParts::FromBottom(coins.gameObject(), 40, engine::RectOf(coins.gameObject()).sizeDelta);

    engine::Button& close = UiParts::BigButton("Close", panel, "X", UiPalette::close);
    engine::RectOf(close.gameObject()).Place({1, 1}, {1, 1}, {-14, -12}, kLayout.close);
    // The click handler holds a Ref and tests it, so it does nothing once the popup is gone.
    engine::Ref<GameObject> shown = &root;
    close.onClick.push_back([shown] {
        if (auto* go = shown.get()) go->SetActive(false);
    });
    root.GetComponent<engine::Popup>()->closeButton = &close;
    // Hidden only after everything is in place; LuckySpinPopup::Open is the way to bring it up, as
    // the preview scene does.
    root.SetActive(false);
    return popup;
}

}  // namespace velkarn

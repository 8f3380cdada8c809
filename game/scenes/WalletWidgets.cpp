#include "game/scenes/WalletWidgets.h"

#include <algorithm>
#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/HatData.h"
#include "game/ui/CoinView.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kPill = Color::FromBytes(30, 27, 46, 235);
const Color kPanel = Color::FromBytes(30, 27, 46);
const Color kPanelEdge = Color::FromBytes(255, 210, 63);
const Color kCoin = Color::FromBytes(255, 207, 51);
const Color kInk = Color::White();
const Color kOk = Color::FromBytes(63, 185, 80);
const Color kGlow = Color::FromBytes(74, 64, 120);

// Sizes in reference-screen units (1280x720); large enough to read on a phone at arm's length.
struct CounterLayout {
    Vec2 margin{24, 20};
    Vec2 size{260, 68};
    float coinSize = 52;
    float fontSize = 36;
};
constexpr CounterLayout kCounter;

struct PopupLayout {
    Vec2 panel{600, 520};
    float edge = 5;
    float titleSize = 46;
    float prizeTop = 96;  // from the panel's top
    Vec2 prize{250, 230};
    float amountSize = 52;
    Vec2 button{230, 78};
    float buttonBottom = 24;
    float figurePixelsPerUnit = 85;  // the fighter rig stands about two units tall
    float hatPixelsPerUnit = 260;
};
constexpr PopupLayout kPopup;

GameObject& Box(const std::string& name, GameObject& parent, Color color, float radius) {
    GameObject& go = engine::CreateWidget(name, parent);
    auto& image = go.AddComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = radius;
    return go;
}

engine::UiImage& CoinPicture(const std::string& name, GameObject& parent) {
    auto& image = engine::CreateWidget(name, parent).AddComponent<engine::UiImage>();
    image.sprite = engine::Sprites::Load("items/Coin_1");
    image.preserveAspect = true;
    return image;
}

// Hangs a widget from the top middle of its parent, `top` units down.
void FromTop(GameObject& go, float top, Vec2 size) {
    engine::RectOf(go).Place({0.5f, 1}, {0.5f, 1}, {0, -top}, size);
}

GameObject& PrizeArea(const std::string& name, GameObject& panel) {
    GameObject& go = engine::CreateWidget(name, panel);
    FromTop(go, kPopup.prizeTop, kPopup.prize);
    return go;
}

ItemReward CoinEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Coin", panel);
    engine::RectOf(CoinPicture("Picture", area).gameObject()).Stretch({30, 30}, {30, 30});
    return {ItemRewardType::Coin, area.GetComponent<engine::RectTransform>(), {}};
}

// The set's own entry is the glow the figure stands in; the figure itself hangs on the panel so
// that it obeys the prize kind alone.
ItemReward SkinEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Skin", panel);
    GameObject& glow = Box("Glow", area, kGlow, kPopup.prize.x / 2);
    engine::RectOf(glow).Stretch({0, 10}, {0, 10});
    return {ItemRewardType::Skin, area.GetComponent<engine::RectTransform>(), {}};
}

engine::FigureWidget& Figure(const std::string& name, GameObject& parent, const char* rig,
                             const std::string& animation, float pixelsPerUnit) {
    auto& figure = engine::CreateWidget(name, parent).AddComponent<engine::FigureWidget>();
    figure.rigName = rig;
    figure.pixelsPerUnit = pixelsPerUnit;
    figure.Initialize();
    figure.SetAnimation(0, animation, true);
    return figure;
}

// One picture per hat id, in id order; an id the catalogue skips keeps its place empty.
ItemReward HatEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Hat", panel);
    int lastId = -1;
    for (const HatData& hat : HatData::hatDatas()) lastId = std::max(lastId, hat.id);
    for (int id = 0; id <= lastId; ++id) {
        GameObject* picture = &engine::CreateWidget("Hat " + std::to_string(id), area);
        if (HatData::GetHatByName(id)) {
            picture = &Figure("Hat " + std::to_string(id), *picture, "rigs/hat",
                              HatData::AnimationName(id), kPopup.hatPixelsPerUnit)
                           .gameObject();
        }
        engine::RectOf(*picture).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, kPopup.prize);
    }
    return {ItemRewardType::Hat, area.GetComponent<engine::RectTransform>(), {}};
}

}  // namespace

CoinView& WalletWidgets::CoinCounter(GameObject& parent) {
    // The view reads its label when it is created, so it must be wired first.
    engine::Engine::BuildScope building(parent.engine());
    GameObject& pill = Box("CoinCounter", parent, kPill, kCounter.size.y / 2);
    engine::RectOf(pill).Place({1, 1}, {1, 1}, {-kCounter.margin.x, -kCounter.margin.y},
                               kCounter.size);
    engine::UiImage& coin = CoinPicture("Coin", pill);
    engine::RectOf(coin.gameObject())
        .Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {kCounter.coinSize, kCounter.coinSize});
    engine::Text& label = engine::CreateLabel("Amount", pill, "0", kCounter.fontSize, kCoin);
    label.bold = true;
    label.alignment = engine::HAlign::Center;
    // Centred on its own box, so the pulse swells it in place.
    engine::RectOf(label.gameObject()).Stretch({kCounter.coinSize + 12, 0}, {12, 0});
    auto& view = pill.AddComponent<CoinView>();
    view.amountTxt = &label;
    return view;
}

RewardPopup& WalletWidgets::Popup(GameObject& parent) {
    engine::Engine::BuildScope building(parent.engine());
    GameObject& root = engine::CreateWidget("RewardPopup", parent);
    engine::RectOf(root).Stretch();
    root.AddComponent<engine::Popup>();
    GameObject& edge = Box("Edge", root, kPanelEdge, 26);
    engine::RectOf(edge).Place(
        {0.5f, 0.5f}, {0.5f, 0.5f}, {},
        {kPopup.panel.x + 2 * kPopup.edge, kPopup.panel.y + 2 * kPopup.edge});
    GameObject& panel = Box("Panel", root, kPanel, 22);
    engine::RectOf(panel).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPopup.panel);

    engine::Text& title = engine::CreateLabel("Title", panel, "REWARD", kPopup.titleSize, kInk);
    title.bold = true;
    title.alignment = engine::HAlign::Center;
    FromTop(title.gameObject(), 22, {kPopup.panel.x, 60});

    auto& popup = root.AddComponent<RewardPopup>();
    popup.itemRewards = {CoinEntry(panel), SkinEntry(panel), HatEntry(panel)};
    engine::FigureWidget& figure =
        Figure("Figure", panel, "rigs/fighter", "idle", kPopup.figurePixelsPerUnit);
    engine::RectOf(figure.gameObject())
        .Place({0.5f, 1}, {0.5f, 0}, {0, -kPopup.prizeTop - kPopup.prize.y + 6}, kPopup.prize);
    popup.skeletonGraphic = &figure;

    engine::Text& amount = engine::CreateLabel("Amount", panel, "x0", kPopup.amountSize, kCoin);
    amount.bold = true;
    amount.alignment = engine::HAlign::Center;
    FromTop(amount.gameObject(), kPopup.prizeTop + kPopup.prize.y + 4, {kPopup.panel.x, 64});
    popup.amount = &amount;

    engine::Button& ok = engine::CreateButton("OK", panel, "OK", kOk);
    engine::RectOf(ok.gameObject())
        .Place({0.5f, 0}, {0.5f, 0}, {0, kPopup.buttonBottom}, kPopup.button);
    if (auto* label = ok.gameObject().GetComponentInChildren<engine::Text>()) {
        label->fontSize = 34;
        label->bold = true;
    }
    engine::Ref<GameObject> shown = &root;
    ok.onClick.push_back([shown] {
        if (auto* go = shown.get()) go->SetActive(false);
    });
    root.SetActive(false);
    return popup;
}

}  // namespace velkarn

#include "game/scenes/WalletWidgets.h"

#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/UiParts.h"
#include "game/ui/CoinView.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/RewardPopupHost.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

// Sizes in reference-screen units (1280x720); large enough to read on a phone at arm's length.
// The right margin keeps the pill clear of the banner strip, whose right end is at 1004.
struct CounterLayout {
    Vec2 margin{12, 20};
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

GameObject& PrizeArea(const std::string& name, GameObject& panel) {
    GameObject& go = engine::CreateWidget(name, panel);
    UiParts::FromTop(go, kPopup.prizeTop, kPopup.prize);
    return go;
}

ItemReward CoinEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Coin", panel);
    engine::RectOf(UiParts::CoinPicture("Picture", area).gameObject()).Stretch({30, 30}, {30, 30});
    return {ItemRewardType::Coin, area.GetComponent<engine::RectTransform>(), {}};
}

// The set's own entry is the glow the figure stands in; the figure itself hangs on the panel so
// that it obeys the prize kind alone.
ItemReward SkinEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Skin", panel);
    GameObject& glow = UiParts::Box("Glow", area, UiPalette::frame, kPopup.prize.x / 2);
    engine::RectOf(glow).Stretch({0, 10}, {0, 10});
    return {ItemRewardType::Skin, area.GetComponent<engine::RectTransform>(), {}};
}

// One picture per hat id, in id order.
ItemReward HatEntry(GameObject& panel) {
    GameObject& area = PrizeArea("Hat", panel);
    UiParts::HatPictures(area, kPopup.hatPixelsPerUnit, {0, -40}, kPopup.prize);
    return {ItemRewardType::Hat, area.GetComponent<engine::RectTransform>(), {}};
}

}  // namespace

CoinView& WalletWidgets::CoinCounter(GameObject& parent) {
    // The view reads its label when it is created, so it must be wired first.
    engine::Engine::BuildScope building(parent.engine());
    GameObject& pill =
        UiParts::Box("CoinCounter", parent, UiPalette::panelSeeThrough, kCounter.size.y / 2);
    engine::RectOf(pill).Place({1, 1}, {1, 1}, {-kCounter.margin.x, -kCounter.margin.y},
                               kCounter.size);
    engine::UiImage& coin = UiParts::CoinPicture("Coin", pill);
    engine::RectOf(coin.gameObject())
        .Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {kCounter.coinSize, kCounter.coinSize});
    engine::Text& label = UiParts::Caption("Amount", pill, "0", kCounter.fontSize, UiPalette::coin);
    // The largest balance has thirteen characters; it is drawn smaller rather than past the pill.
    label.shrinkToFit = true;
    // Centred on its own box, so the pulse swells it in place.
    engine::RectOf(label.gameObject()).Stretch({kCounter.coinSize + 12, 0}, {12, 0});
    auto& view = pill.AddComponent<CoinView>();
    view.amountTxt = &label;
    return view;
}

RewardPopup& WalletWidgets::Popup(GameObject& parent) {
    engine::Engine::BuildScope building(parent.engine());
    auto [root, panel] = UiParts::Popup("RewardPopup", parent, kPopup.panel, kPopup.edge);

    engine::Text& title =
        UiParts::Caption("Title", panel, "REWARD", kPopup.titleSize, UiPalette::ink);
    UiParts::FromTop(title.gameObject(), 22, {kPopup.panel.x, 60});

    auto& popup = root.AddComponent<RewardPopup>();
    popup.itemRewards = {CoinEntry(panel), SkinEntry(panel), HatEntry(panel)};
    engine::FigureWidget& figure =
        UiParts::Figure("Figure", panel, "rigs/fighter", "idle", kPopup.figurePixelsPerUnit);
    engine::RectOf(figure.gameObject())
        .Place({0.5f, 1}, {0.5f, 0}, {0, -kPopup.prizeTop - kPopup.prize.y + 6}, kPopup.prize);
    popup.skeletonGraphic = &figure;

    engine::Text& amount =
        UiParts::Caption("Amount", panel, "x0", kPopup.amountSize, UiPalette::coin);
    UiParts::FromTop(amount.gameObject(), kPopup.prizeTop + kPopup.prize.y + 4,
                     {kPopup.panel.x, 64});
    popup.amount = &amount;

    engine::Button& ok = UiParts::BigButton("OK", panel, "OK", UiPalette::go);
    UiParts::FromBottom(ok.gameObject(), kPopup.buttonBottom, kPopup.button);
    root.GetComponent<engine::Popup>()->closeButton = &ok;
    engine::Ref<GameObject> shown = &root;
    ok.onClick.push_back([shown] {
        if (auto* go = shown.get()) go->SetActive(false);
    });
    // Whoever wins something posts ShowRewardPopup; the popup of the screen opens for it.
    engine::CreateWidget("RewardPopupHost", parent).AddComponent<RewardPopupHost>().popup = &popup;
    root.SetActive(false);
    return popup;
}

}  // namespace velkarn

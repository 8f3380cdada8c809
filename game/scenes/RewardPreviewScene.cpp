#include "game/scenes/RewardPreviewScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/EventDispatcher.h"
#include "game/scenes/OnlineRewardPanel.h"
#include "game/scenes/WalletWidgets.h"
#include "game/ui/CoinView.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;

const Color kBackdrop = Color::FromBytes(24, 28, 40);

// The prizes the preview wins in turn; a won prize is shown for a while, then the popup closes
// so the counter can be seen taking the next payment.
struct PreviewTiming {
    float popupSeconds = 2.5f;
    float closedSeconds = 1.5f;
};
constexpr PreviewTiming kTiming;
const std::vector<ItemRewardData> kPrizes = {
    {ItemRewardType::Coin, 1000, "", 0},
    {ItemRewardType::Skin, 1, "Jinx", 0},
    {ItemRewardType::Hat, 1, "", 3},
};

// Wins the preview's prizes one after another.
class RewardPreviewDirector : public engine::Component {
public:
    engine::Ref<RewardPopup> popup;

    void OnStart() override { StartRoutine(WinPrizes()); }

private:
    engine::Routine WinPrizes() {
        for (std::size_t turn = 0;; ++turn) {
            const ItemRewardData& prize = kPrizes[turn % kPrizes.size()];
            if (prize.ItemRewardType == ItemRewardType::Coin) CoinView::AddCoin(prize.amount);
            co_await engine::WaitSeconds{kTiming.closedSeconds};
            EventDispatcherExtension::PostEvent(this, EventID::ShowRewardPopup, prize);
            co_await engine::WaitSeconds{kTiming.popupSeconds};
            if (popup) popup->gameObject().SetActive(false);
        }
    }
};

// A dark board with a title, on which a preview lays out its widgets, and the event bus the
// widgets talk through.
GameObject& PreviewCanvas(engine::Engine& engine, const std::string& heading) {
    if (!EventDispatcher::Instance) {
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    }
    GameObject& canvas = engine::CreateCanvas(engine, "Preview Canvas");
    auto& background = engine::CreateWidget("Background", canvas).AddComponent<engine::UiImage>();
    engine::RectOf(background.gameObject()).Stretch();
    background.color = kBackdrop;
    engine::Text& title = engine::CreateLabel("Title", canvas, heading, 38, Color::White());
    title.bold = true;
    engine::RectOf(title.gameObject()).Place({0, 1}, {0, 1}, {40, -22}, {600, 50});
    return canvas;
}

}  // namespace

void BuildRewardPreviewScene(engine::Engine& engine) {
    GameObject& canvas = PreviewCanvas(engine, "Rewards");
    WalletWidgets::CoinCounter(canvas);
    auto& director = canvas.AddComponent<RewardPreviewDirector>();
    director.popup = &WalletWidgets::Popup(canvas);
}

void BuildOnlineGiftPreviewScene(engine::Engine& engine) {
    GameObject& canvas = PreviewCanvas(engine, "Online gifts");
    WalletWidgets::CoinCounter(canvas);
    OnlineRewardPanel::Build(canvas);
    WalletWidgets::Popup(canvas);
}

}  // namespace velkarn

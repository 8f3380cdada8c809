#include "game/scenes/WardrobePreviewScene.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/scenes/WardrobePopup.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

using engine::GameObject;

// How long the preview stays on each tab, and when it focuses an item for sale there.
struct PreviewTiming {
    float tabSeconds = 3.0f;
    float focusAfterSeconds = 1.5f;
};
constexpr PreviewTiming kTiming;
// The preview tops the wallet up to this, so buying can be tried.
constexpr std::int32_t kPreviewCoins = 3000;
// Items for sale on the hat and set tabs: the Crown, and the Blaze set.
constexpr int kHatForSale = 3;
constexpr const char* kSetForSale = "Blaze";

void Press(const engine::Ref<engine::Button>& button) {
    if (auto* b = button.get()) {
        for (const auto& click : b->onClick) click();
    }
}

// Opens the wardrobe and goes through its tabs as a player would.
class WardrobePreviewDirector : public engine::Component {
public:
    engine::Ref<ChangeSkinPopup> popup;

    void OnStart() override { StartRoutine(Browse()); }

private:
    engine::Routine Browse() {
        if (!popup) co_return;
        if (CoinView::Balance() < kPreviewCoins)
            CoinView::AddCoin(kPreviewCoins - CoinView::Balance());
        popup->Open(SkinColor::Red);
        for (;;) {
            for (std::size_t tab = 0; tab < popup->tabBtns.size(); ++tab) {
                Press(popup->tabBtns[tab].btn);
                co_await engine::WaitSeconds{kTiming.focusAfterSeconds};
                FocusItemForSale();
                co_await engine::WaitSeconds{kTiming.tabSeconds - kTiming.focusAfterSeconds};
            }
        }
    }

    void FocusItemForSale() {
        for (auto& item : popup->hatItemViews) {
            if (item && item->hatData.id == kHatForSale) Press(item->btn);
        }
        for (auto& item : popup->skinItemViews) {
            if (item && item->skinData.name == kSetForSale) Press(item->btn);
        }
    }
};

}  // namespace

void BuildWardrobePreviewScene(engine::Engine& engine) {
    BuildMatchServices(engine);
    GameObject& canvas = engine::CreateCanvas(engine, "Wardrobe Canvas");
    auto& background = engine::CreateWidget("Background", canvas).AddComponent<engine::UiImage>();
    engine::RectOf(background.gameObject()).Stretch();
    background.color = UiPalette::well;
    WalletWidgets::CoinCounter(canvas);
    auto& director = canvas.AddComponent<WardrobePreviewDirector>();
    director.popup = &WardrobePopup::Build(canvas);
}

}  // namespace velkarn

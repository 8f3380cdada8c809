#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Enums.h"
#include "game/progression/WardrobeItemViews.h"

namespace velkarn {

// One tab of the wardrobe: its button (may be missing) and the page holding its list.
struct TabBtn {
    TabType tabType = TabType::Color;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> panel;
};

// The wardrobe: colours, hats and sets on three tabs, a dressed figure previewing the focused
// item, and the ways to get one — choose it, buy it with coins, watch adverts towards it, or
// watch one to try it for a match. Everything lasting is saved the moment it happens, so closing
// the popup loses nothing; item views come from the object pool and go back to it.
class ChangeSkinPopup : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> closeBtns;
    engine::Ref<engine::GameObject> colorContainer;
    engine::TemplatePtr colorItemViewPf;
    std::vector<TabBtn> tabBtns;  // the first is the tab Show opens
    engine::Ref<engine::GameObject> hatContainer;
    engine::TemplatePtr hatItemViewPf;
    engine::Ref<engine::GameObject> selectRect;
    engine::Ref<engine::Button> selectedBtn;
    engine::Ref<engine::Button> selectBtn;
    // The price and progress buttons hold their text in their second child.
    engine::Ref<engine::Button> priceBtn;
    engine::Ref<engine::Button> adsBtn;
    engine::Ref<engine::Button> adsBtn2;
    engine::Ref<engine::Button> trialBtn;
    engine::Ref<engine::Button> trialBtn2;
    engine::Ref<engine::RectTransform> charAnimRect;
    engine::Ref<engine::FigureWidget> charAnim;
    engine::Ref<engine::FigureWidget> hatAnim;
    engine::Ref<engine::GameObject> skinContainer;
    engine::TemplatePtr skinItemViewPf;
    // The focused item's name over the preview (scene data; may be missing).
    engine::Ref<engine::Text> itemNameTxt;
    // Stops (true) and restarts the match camera: the match stands still behind the wardrobe.
    // Scene data; it finds no camera outside a match.
    std::function<void(bool paused)> pauseMatchCamera;

    std::optional<TabBtn> currentTabBtn;
    std::vector<engine::Ref<ColorItemView>> colorItemViews;
    std::vector<engine::Ref<HatItemView>> hatItemViews;
    std::vector<engine::Ref<SkinItemView>> skinItemViews;
    engine::Ref<ColorItemView> currentColorItemView;
    engine::Ref<HatItemView> currentHatItemView;
    engine::Ref<SkinItemView> currentSkinItemView;

    // What the menu and the match HUD call: stops the match camera, shows the popup and opens
    // its first tab.
    void Open(SkinColor skinColor);
    // Opens the first tab; the popup must be active already. The colour does not narrow the
    // lists.
    void Show(SkinColor skinColor);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Create();
    void WireButtons();

    void LoadSkeleton(const std::string& skinName);
    void LoadHat(int hatId);
    void PutFigureAtItsSpot();
    void FollowHatTip();

    void TabSelect(const TabBtn& tab);
    void ColorTabSelect();
    void HatTabSelect();
    void SkinTabSelect();
    template <class View, class Record>
    engine::Ref<View> FillList(engine::GameObject* container, const engine::TemplatePtr& pf,
                               std::vector<engine::Ref<View>>& views,
                               const std::vector<Record>& records, const std::vector<int>& order,
                               void (ChangeSkinPopup::*focus)(View&));
    template <class View>
    void EmptyList(engine::GameObject* container, std::vector<engine::Ref<View>>& views);
    engine::GameObject* TakeItem(const engine::TemplatePtr& pf, engine::GameObject& container);
    void GiveBack(engine::GameObject& item);
    void TakeSelectRectBack();

    void ColorItemViewClicked(ColorItemView& item);
    void HatItemViewClicked(HatItemView& item);
    void SkinItemViewClicked(SkinItemView& item);
    struct Offer;
    void MarkFocus(engine::GameObject& item, const std::string& name, bool currentChoice,
                   bool choosable, const Offer& offer);
    void ShowOffer(const Offer& offer);
    void HideActions();

    void SelectClicked();
    void PriceClicked();
    void AdsBtnClicked();
    void TrialClicked();
    void SetTrialClicked();
    void CloseClicked();
    void LoadYourAsyncScene();

    bool OnTab(TabType tab) const;
    CatalogueItem* FocusedRecord();
    void RefreshFocusedItem();
};

}  // namespace velkarn

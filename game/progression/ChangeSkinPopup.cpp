/*
 * Runs a wardrobe with tabs for colours, hats and sets beside a preview figure. Opening a tab
 * refills its list from pooled views and focuses the worn item if it is listed; a click on a view
 * goes through the same focus methods, which dress the preview and let MarkFocus choose the
 * buttons. The select, buy and advert handlers act on the focused view of the open tab, write the
 * preference store and then focus the item again so that the buttons match. A single selection
 * frame moves between the items and has to be taken back before they return to the pool.
 */
#include "game/progression/ChangeSkinPopup.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MyUtil.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/FigureDressing.h"
#include "game/progression/SkinUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/PlatformAccess.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

// The advert placements of the wardrobe's offers, and the scene a trial is played in.
constexpr const char* kAdvertProgressPlacement = "ViewAdHat";
constexpr const char* kHatTrialPlacement = "TrialHat";
constexpr const char* kSetTrialPlacement = "TrialSkin";
constexpr const char* kTrialScene = "Game";
// The hat chosen with every set: the set covers the head.
constexpr int kHatWithASet = 0;

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}

// The text is looked for below the button's second child, so the order of its children matters. A
// button with fewer than two is left as it is.
void SetSecondChildText(const engine::Ref<engine::Button>& button, const std::string& text) {
    auto* b = button.get();
    if (!b || b->transform().childCount() < 2) return;
    if (auto* label =
            b->transform().children()[1]->gameObject().GetComponentInChildren<engine::Text>()) {
        label->text = text;
    }
}

// One advert watched of three reads "Ads (1/3)".
std::string Progress(const CatalogueItem& item) {
    return "Ads (" + std::to_string(item.CurrentAd()) + "/" + std::to_string(item.ads) + ")";
}

// Display order of a list: the worn item first, then (hats and sets) owned before locked;
// ties keep catalogue order.
template <class Record>
std::vector<int> WornFirst(std::vector<Record>& records, bool ownedBeforeLocked) {
    // The lower rank is shown first. For a locked, an owned and a worn item in catalogue order the
    // ranks are 2, 1, 0, and the resulting order is 2, 1, 0.
    std::vector<int> rank(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        if constexpr (std::is_same_v<Record, ColorData>) {
            rank[i] = r.Selected() ? 0 : 1;
        } else {
            rank[i] = r.Picked() ? 0 : (ownedBeforeLocked && r.Unlocked() ? 1 : 2);
        }
    }
    // The result holds indices into `records`, which itself stays in catalogue order.
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[a] < rank[b]; });
    return order;
}

}  // namespace

// Which of the purchase buttons a focused item offers, with their texts.
struct ChangeSkinPopup::Offer {
    // With everything false there is nothing to buy, watch or try: the state for owned items, for
    // colours and for HideActions.
    bool price = false, ads = false, ads2 = false, trial = false, trial2 = false;
    std::string priceText;
    std::string progressText;

    static Offer ForHat(HatData& hat) {
        Offer o;
        if (hat.Unlocked()) return o;
        o.progressText = Progress(hat);
        // A locked hat at 500 offers the price and the adverts side by side; one at 0 offers the
        // second advert button and a trial, and needs no price text.
        if (hat.price != 0) {
            o.price = o.ads = true;
            o.priceText = MyUtil::FormatNumber(hat.price);
        } else {
            o.ads2 = o.trial = true;
        }
        return o;
    }
    static Offer ForSet(SkinData& set) {
        Offer o;
        if (set.Unlocked()) return o;
        o.progressText = Progress(set);
        // Filled for a price of 0 as well; ShowOffer writes it only when `price` is on.
        o.priceText = MyUtil::FormatMoney(set.price);
        if (set.price == 0) {
            o.trial2 = true;
        } else {
            // The price always comes with one other way: a set at 300 with ads 5 adds the advert
            // button, the same set with ads 0 adds the trial.
            o.price = true;
            (set.ads >= 1 ? o.ads : o.trial) = true;
        }
        return o;
    }
};

void ChangeSkinPopup::Open(SkinColor skinColor) {
    // CloseClicked makes the matching call with false, so an opened popup has to be left through
    // it for the camera to run again. An unset callback is skipped.
    if (pauseMatchCamera) pauseMatchCamera(true);
    gameObject().SetActive(true);
    Show(skinColor);
}

// The first tab opens whatever colour is passed; without tabs nothing is focused.
void ChangeSkinPopup::Show(SkinColor) {
    if (!tabBtns.empty()) TabSelect(tabBtns.front());
}

void ChangeSkinPopup::OnCreate() {
    // A popup that cannot be put together is reported and stays as far as it got; the screen
    // behind it goes on.
    RunReported([this] { Create(); });
}

void ChangeSkinPopup::Create() {
    colorItemViews.clear();
    hatItemViews.clear();
    skinItemViews.clear();
    for (auto* figure : {charAnim.get(), hatAnim.get()}) {
        if (!figure) continue;
        figure->Initialize();
        // Both figures stay hidden until TabSelect shows them.
        figure->gameObject().SetActive(false);
    }
    PutFigureAtItsSpot();
    // The spot only marks a place. TabSelect still positions the figure by it while it is hidden.
    if (auto* spot = charAnimRect.get()) spot->gameObject().SetActive(false);
    WireButtons();
    // It tells that the focused item is worn and has no handler. Later it is shown and hidden
    // through its game object, which leaves this setting in force.
    if (auto* label = selectedBtn.get()) label->SetEnabled(false);
    LoadSkeleton(SkinUtils::GetCurrentPlayerSkinName());
}

void ChangeSkinPopup::WireButtons() {
    for (auto& close : closeBtns) engine::OnClick(close, *this, &ChangeSkinPopup::CloseClicked);
    for (const TabBtn& tab : tabBtns) {
        auto* button = tab.btn.get();
        if (!button) continue;
        // The handler keeps its own reference and its own copy of the tab, because it runs long
        // after this loop and `tab` refers into tabBtns.
        engine::Ref<ChangeSkinPopup> self = this;
        TabBtn opened = tab;
        button->onClick.push_back([self, opened] {
            if (self) self->TabSelect(opened);
        });
    }
    engine::OnClick(selectBtn, *this, &ChangeSkinPopup::SelectClicked);
    engine::OnClick(priceBtn, *this, &ChangeSkinPopup::PriceClicked);
    engine::OnClick(adsBtn, *this, &ChangeSkinPopup::AdsBtnClicked);
    // Both advert buttons share a handler; the offer decides which of them is visible.
    engine::OnClick(adsBtn2, *this, &ChangeSkinPopup::AdsBtnClicked);
    // This trial button serves hats and sets and asks the open tab which it is; trialBtn2 serves
    // sets only.
    engine::OnClick(trialBtn, *this, &ChangeSkinPopup::TrialClicked);
    engine::OnClick(trialBtn2, *this, &ChangeSkinPopup::SetTrialClicked);
}

// --- Preview ----------------------------------------------------------------------------------

void ChangeSkinPopup::LoadSkeleton(const std::string& skinName) {
    if (auto* figure = charAnim.get()) FigureDressing::Wear(*figure, skinName);
}

// Changes the preview only. What is worn changes in SelectClicked.
void ChangeSkinPopup::LoadHat(int hatId) {
    auto* hat = hatAnim.get();
    if (!hat) return;
    hat->SetAnimation(0, HatData::AnimationName(hatId), true);
    engine::Log::Info("ChangeSkinPopup: hat " + HatData::AnimationName(hatId));
}

void ChangeSkinPopup::PutFigureAtItsSpot() {
    if (charAnimRect && charAnim) FigureDressing::PlaceAtSpot(*charAnimRect, *charAnim);
}

void ChangeSkinPopup::OnLateFrame() {
    FollowHatTip();
    auto* hat = hatAnim.get();
    if (!hat) return;
    const bool setFocused = OnTab(TabType::Set) && currentSkinItemView;
    // Decided afresh each frame, so it overrules the activation in TabSelect. A focused set hides
    // the hat even while the worn skin is a colour, because the figure then shows the set.
    hat->gameObject().SetActive(isActiveAndEnabled() && SkinUtils::SkinIsColor() && !setFocused);
}

// After the figure's pose of this frame, so the hat rides the head as it breathes.
void ChangeSkinPopup::FollowHatTip() {
    if (charAnim && hatAnim) FigureDressing::HatOnTip(*charAnim, *hatAnim);
}

// --- Tabs and lists ---------------------------------------------------------------------------

void ChangeSkinPopup::TabSelect(const TabBtn& tab) {
    for (auto* figure : {charAnim.get(), hatAnim.get()}) {
        if (figure) figure->gameObject().SetActive(true);
    }
    PutFigureAtItsSpot();
    // Has to be stored before anything is focused: OnTab, and through it the button handlers and
    // the late frame, compare against it.
    currentTabBtn = tab;
    for (const TabBtn& entry : tabBtns) {
        auto* button = entry.btn.get();
        if (!button) continue;
        // The open tab's button is disabled and its image turned off, so a click cannot rebuild
        // the list that is already showing; the other tabs get both back and lose their page.
        const bool other = entry.tabType != tab.tabType;
        if (auto* image = button->GetComponent<engine::UiImage>()) image->SetEnabled(other);
        button->SetEnabled(other);
        if (auto* page = entry.panel.get()) page->SetActive(!other);
    }
    // A tab may open with nothing focused; the buttons of the last tab's item must not stay
    // behind to act on it.
    HideActions();
    // A hat looked at on the hat tab is not kept on the figure elsewhere.
    LoadHat(HatData::CurrentPickedHatId().value_or(kHatWithASet));
    // Each case drops the focus of the other two tabs before its list is built. The open tab's own
    // reference is set by the focus method when a worn item is found.
    switch (tab.tabType) {
        case TabType::Set:
            currentColorItemView = nullptr;
            currentHatItemView = nullptr;
            SkinTabSelect();
            break;
        case TabType::Hat:
            currentColorItemView = nullptr;
            currentSkinItemView = nullptr;
            HatTabSelect();
            break;
        case TabType::Color:
            currentHatItemView = nullptr;
            currentSkinItemView = nullptr;
            ColorTabSelect();
            break;
    }
    // Focusing may have dressed the figure already. This also covers a tab that opens with nothing
    // focused, so the preview starts from the player's current skin.
    LoadSkeleton(SkinUtils::GetCurrentPlayerSkinName());
}

void ChangeSkinPopup::ColorTabSelect() {
    std::vector<ColorData> records = ColorData::LoadAll();
    // Colours are ranked by Selected() alone, so the flag makes no difference for them.
    const std::vector<int> order = WornFirst(records, false);
    engine::Ref<ColorItemView> worn =
        FillList(colorContainer.get(), colorItemViewPf, colorItemViews, records, order,
                 &ChangeSkinPopup::ColorItemViewClicked);
    if (auto* frame = selectRect.get()) frame->SetActive(false);
    if (worn) ColorItemViewClicked(*worn);
    LoadHat(HatData::CurrentPickedHatId().value_or(kHatWithASet));
}

void ChangeSkinPopup::HatTabSelect() {
    // A local, modifiable list, because WornFirst calls Unlocked(), which is not const and may
    // save an ownership.
    std::vector<HatData> records = HatData::hatDatas();
    const std::vector<int> order = WornFirst(records, true);
    engine::Ref<HatItemView> worn = FillList(hatContainer.get(), hatItemViewPf, hatItemViews,
                                             records, order, &ChangeSkinPopup::HatItemViewClicked);
    // With no worn hat in the list nothing is focused, and the buttons stay as HideActions left
    // them.
    if (worn) HatItemViewClicked(*worn);
}

void ChangeSkinPopup::SkinTabSelect() {
    std::vector<SkinData> records = SkinData::skinDatas();
    const std::vector<int> order = WornFirst(records, true);
    engine::Ref<SkinItemView> worn =
        FillList(skinContainer.get(), skinItemViewPf, skinItemViews, records, order,
                 &ChangeSkinPopup::SkinItemViewClicked);
    if (worn) SkinItemViewClicked(*worn);
}

// Fills a tab's container afresh from the pool, one view per record in `order`, each wired to
// focus itself; answers the view of the current choice, if it is listed.
template <class View, class Record>
engine::Ref<View> ChangeSkinPopup::FillList(engine::GameObject* container,
                                            const engine::TemplatePtr& pf,
                                            std::vector<engine::Ref<View>>& views,
                                            const std::vector<Record>& records,
                                            const std::vector<int>& order,
                                            void (ChangeSkinPopup::*focus)(View&)) {
    // Done before the check below, so that `views` holds nothing from an earlier fill even when
    // the container or template is missing.
    EmptyList(container, views);
    engine::Ref<View> current;
    if (!container || !pf) return current;
    // The first build of a tab stocks the pool with one view per record.
    if (auto* pool = ObjectPool::Instance.get(); pool && pool->ListSize(pf) == 0) {
        pool->CreateObjects(pf, static_cast<std::int32_t>(order.size()));
    }
    for (int index : order) {
        engine::GameObject* go = TakeItem(pf, *container);
        View* view = go ? go->GetComponent<View>() : nullptr;
        if (!view) {
            // An object without the expected view cannot be set up or clicked, so it goes back
            // instead of standing in the list.
            if (go) GiveBack(*go);
            continue;
        }
        view->Setup(records[index]);
        if (auto* button = view->btn.get()) {
            // A pooled view still carries the handler of its last use. Without this, a view used
            // for the third time would run the focus method three times per click.
            button->onClick.clear();
            engine::Ref<ChangeSkinPopup> self = this;
            // The handler holds the view and not the record, so a click acts on whatever record
            // the view shows at that moment.
            engine::Ref<View> item = view;
            button->onClick.push_back([self, item, focus] {
                if (self && item) (self.get()->*focus)(*item.get());
            });
        }
        views.push_back(view);
        bool worn;
        if constexpr (std::is_same_v<View, ColorItemView>) {
            worn = view->mColorData.Selected();
        } else if constexpr (std::is_same_v<View, HatItemView>) {
            worn = view->hatData.Picked();
        } else {
            worn = view->skinData.Picked();
        }
        // If several records answer as worn, the last one in `order` is returned.
        if (worn) current = view;
    }
    return current;
}

// Hands every item of the list back. The children are read once first: an item the pool does
// not take away (no pool in the scene) must not be met again and again.
template <class View>
void ChangeSkinPopup::EmptyList(engine::GameObject* container,
                                std::vector<engine::Ref<View>>& views) {
    TakeSelectRectBack();
    if (container) {
        std::vector<engine::Transform*> items = container->transform().children();
        for (engine::Transform* item : items) GiveBack(item->gameObject());
    }
    views.clear();
}

engine::GameObject* ChangeSkinPopup::TakeItem(const engine::TemplatePtr& pf,
                                              engine::GameObject& container) {
    engine::GameObject* go = nullptr;
    if (auto* pool = ObjectPool::Instance.get()) {
        go = pool->GetObject(pf, {});
        if (go) go->transform().SetParent(&container.transform(), false);
    } else {
        // Without a pool the item is created directly under the container, and GiveBack destroys
        // it instead of releasing it.
        go = &engine().Instantiate(*pf, {}, 0.0f, &container.transform());
    }
    // List items are shown at scale 1, whatever scale the template or an earlier use left on them.
    if (go) go->transform().SetLocalScale({1, 1});
    return go;
}

void ChangeSkinPopup::GiveBack(engine::GameObject& item) {
    if (auto* pool = ObjectPool::Instance.get()) {
        pool->ReleaseObject(item);
        return;
    }
    // Detached and hidden first, so the item is out of the list at once, whenever the engine
    // carries out the destruction.
    item.transform().SetParent(nullptr);
    item.SetActive(false);
    engine().Destroy(item);
}

// The frame lives with the popup between focuses, never inside an item on its way to the pool.
void ChangeSkinPopup::TakeSelectRectBack() {
    auto* frame = selectRect.get();
    if (!frame) return;
    frame->SetActive(false);
    frame->transform().SetParent(&transform(), false);
}

// --- Focus ------------------------------------------------------------------------------------

void ChangeSkinPopup::ColorItemViewClicked(ColorItemView& item) {
    currentColorItemView = &item;
    const std::string name(ToString(item.mColorData.skinColor));
    LoadSkeleton(name);
    const bool worn = item.mColorData.Selected();
    // Colours have no lock here: one that is not worn can be chosen straight away, and the empty
    // offer hides the buying buttons.
    MarkFocus(item.gameObject(), name, worn, !worn, {});
}

void ChangeSkinPopup::HatItemViewClicked(HatItemView& item) {
    currentHatItemView = &item;
    // A locked hat is previewed too; nothing is saved by looking.
    LoadHat(item.hatData.id);
    const bool worn = item.hatData.Picked();
    // An owned hat that is worn shows only the selected label, an owned one that is not worn only
    // the select button, and a locked one that is not worn only its offer.
    MarkFocus(item.gameObject(), item.hatData.name, worn, item.hatData.Unlocked() && !worn,
              Offer::ForHat(item.hatData));
}

void ChangeSkinPopup::SkinItemViewClicked(SkinItemView& item) {
    currentSkinItemView = &item;
    // A set is dressed, and later found again, by its name, while a hat goes by its id. That is
    // why a set cannot do without a name.
    LoadSkeleton(item.skinData.name);
    const bool worn = item.skinData.Picked();
    MarkFocus(item.gameObject(), item.skinData.name, worn, item.skinData.Unlocked() && !worn,
              Offer::ForSet(item.skinData));
}

// The frame goes round a focused item that is not worn; the buttons say what can be done.
void ChangeSkinPopup::MarkFocus(engine::GameObject& item, const std::string& name,
                                bool currentChoice, bool choosable, const Offer& offer) {
    if (auto* label = itemNameTxt.get()) label->text = name;
    if (auto* frame = selectRect.get()) {
        frame->SetActive(!currentChoice);
        // The frame moves along even when it stays hidden. Stretching comes after the new parent
        // is set, so that it fits this item and not the last one.
        frame->transform().SetParent(&item.transform(), false);
        if (auto* rect = frame->GetComponent<engine::RectTransform>()) rect->Stretch();
    }
    ShowButton(selectedBtn, currentChoice);
    ShowButton(selectBtn, choosable);
    ShowOffer(offer);
}

void ChangeSkinPopup::ShowOffer(const Offer& offer) {
    ShowButton(priceBtn, offer.price);
    ShowButton(adsBtn, offer.ads);
    ShowButton(adsBtn2, offer.ads2);
    ShowButton(trialBtn, offer.trial);
    ShowButton(trialBtn2, offer.trial2);
    // Only visible buttons get a text; a hidden one may keep that of an earlier item until it is
    // offered again.
    if (offer.price) SetSecondChildText(priceBtn, offer.priceText);
    if (offer.ads) SetSecondChildText(adsBtn, offer.progressText);
    if (offer.ads2) SetSecondChildText(adsBtn2, offer.progressText);
}

void ChangeSkinPopup::HideActions() {
    if (auto* label = itemNameTxt.get()) label->text.clear();
    if (auto* frame = selectRect.get()) frame->SetActive(false);
    ShowButton(selectedBtn, false);
    ShowButton(selectBtn, false);
    ShowOffer({});
}

// --- Actions ----------------------------------------------------------------------------------

bool ChangeSkinPopup::OnTab(TabType tab) const {
    // False for every tab until the first TabSelect.
    return currentTabBtn && currentTabBtn->tabType == tab;
}

// The focused hat or set of the open tab; none on the colour tab or with nothing focused.
CatalogueItem* ChangeSkinPopup::FocusedRecord() {
    // The pointer leads into the view's own record. It must not be kept across frames, since the
    // view can go back to the pool and be set up for another item.
    if (OnTab(TabType::Hat) && currentHatItemView) return &currentHatItemView->hatData;
    if (OnTab(TabType::Set) && currentSkinItemView) return &currentSkinItemView->skinData;
    return nullptr;
}

// The view is set up again from its own record, then focused as if clicked. The focus method asks
// Unlocked() anew, so an item just bought changes from its offer to the select button. Colours are
// left out, as they are not sold.
void ChangeSkinPopup::RefreshFocusedItem() {
    if (OnTab(TabType::Hat) && currentHatItemView) {
        currentHatItemView->Setup(currentHatItemView->hatData);
        HatItemViewClicked(*currentHatItemView);
    } else if (OnTab(TabType::Set) && currentSkinItemView) {
        currentSkinItemView->Setup(currentSkinItemView->skinData);
        SkinItemViewClicked(*currentSkinItemView);
    }
}

void ChangeSkinPopup::SelectClicked() {
    if (OnTab(TabType::Set) && currentSkinItemView) {
        SkinData& set = currentSkinItemView->skinData;
        // Ownership is asked again at the click and not taken from the button being visible.
        if (!set.Unlocked()) return;
        // Resets the name that SetTrialClicked stores, so a trial does not outlast a real choice.
        engine::Prefs::SetString(StringDefine::TrialSkinName, "");
        if (auto* frame = selectRect.get()) frame->SetActive(false);
        set.SetPicked(true);
        // Every view is set up again, because the choice also changes the answer of the item worn
        // before.
        for (auto& view : skinItemViews) {
            if (view) view->Setup(view->skinData);
        }
        // The hat is looked up by number despite the method's name. If the catalogue has no such
        // hat the step is skipped, but the event below still goes out.
        if (HatData* bareHead = HatData::GetHatByName(kHatWithASet)) bareHead->SetPicked(true);
        // Set and hat have both been marked by now, so a listener that reads either one finds the
        // new choice.
        EventDispatcherExtension::PostEvent(this, EventID::HatPicked, std::int32_t{kHatWithASet});
        // Focusing again replaces the select button with the selected label.
        SkinItemViewClicked(*currentSkinItemView);
        EventDispatcherExtension::PostEvent(this, EventID::SkinPicked, set.name);
    } else if (OnTab(TabType::Hat) && currentHatItemView) {
        HatData& hat = currentHatItemView->hatData;
        if (!hat.Unlocked()) return;
        // Resets the id that TrialClicked stores, as the set branch does for its name.
        engine::Prefs::SetInt(StringDefine::TrialHatId, -1);
        if (auto* frame = selectRect.get()) frame->SetActive(false);
        hat.SetPicked(true);
        for (auto& view : hatItemViews) {
            if (view) view->Setup(view->hatData);
        }
        HatItemViewClicked(*currentHatItemView);
        // A hat is worn over a colour, so choosing one takes off a set.
        if (auto red = ColorData::GetSkinColor(SkinUtils::kDefaultColor)) red->SetSelected(true);
        // The preview may still show the set just taken off.
        LoadSkeleton(std::string(ToString(SkinUtils::kDefaultColor)));
        // Choosing a hat changes the skin as well, so both events are posted. Only a chosen set
        // sends its name with SkinPicked.
        EventDispatcherExtension::PostEvent(this, EventID::SkinPicked);
        EventDispatcherExtension::PostEvent(this, EventID::HatPicked, std::int32_t{hat.id});
    } else if (OnTab(TabType::Color) && currentColorItemView) {
        if (auto* frame = selectRect.get()) frame->SetActive(false);
        currentColorItemView->mColorData.SetSelected(true);
        for (auto& view : colorItemViews) {
            if (view) view->Setup(view->mColorData);
        }
        ColorItemViewClicked(*currentColorItemView);
        // The hat stays as it is under a new colour, so no hat event is needed.
        EventDispatcherExtension::PostEvent(this, EventID::SkinPicked);
    }
}

// The coins and the item are saved in one commit: never charged without the item, never the
// item without the charge. Only a locked item with a price can be bought; a stale button for
// anything else does nothing.
void ChangeSkinPopup::PriceClicked() {
    CatalogueItem* item = FocusedRecord();
    // Prices of -1 and 0 are both refused, so the charge below is always negative.
    if (!item || item->price <= 0 || item->Unlocked()) return;
    engine::PrefChanges bought;
    bought.SetInt(item->UnlockedKey(), 1);
    // The ownership key is only collected in `bought`, which travels with the charge: a price of
    // 500 is passed as -500. When AddCoin answers false nothing is committed here, and the item
    // keeps its offer on screen.
    if (!CoinView::AddCoin(-item->price, bought)) return;
    RefreshFocusedItem();
}

void ChangeSkinPopup::AdsBtnClicked() {
    CatalogueItem* focused = FocusedRecord();
    auto* ads = AdsManager::instance.get();
    if (!focused || !ads || focused->Unlocked()) return;
    // The advert runs over several frames; what it pays for is the item focused now.
    const bool hat = OnTab(TabType::Hat);
    // Copied now, because by the end of the advert the view may be back in the pool or show
    // another record.
    const int id = focused->id;
    const std::string name = focused->name;
    engine::Ref<ChangeSkinPopup> self = this;
    ads->ShowRewardedAd(
        [self, hat, id, name] {
            // The record is looked up again in the catalogue; if it is not found, nothing is
            // counted.
            CatalogueItem* item = hat ? static_cast<CatalogueItem*>(HatData::GetHatByName(id))
                                      : SkinData::GetSkinByName(name);
            if (!item) return;
            // The count is read when the reward arrives, not at the click. With ads 3 and 2
            // already saved, this gives 3, and the count and the ownership go into the same
            // commit. With ads 0 the first advert is enough.
            const int watched = item->CurrentAd() + 1;
            engine::PrefChanges progress;
            progress.SetInt(item->CurrentAdKey(), watched);
            if (watched >= item->ads) progress.SetInt(item->UnlockedKey(), 1);
            engine::Prefs::Commit(progress);
            // The progress is saved even if the popup has been closed; only the redraw needs it
            // open. The redraw takes whatever is focused by then, which may be another item.
            if (self && self->isActiveAndEnabled()) self->RefreshFocusedItem();
        },
        kAdvertProgressPlacement);
}

void ChangeSkinPopup::TrialClicked() {
    auto* ads = AdsManager::instance.get();
    if (!ads) return;
    engine::Ref<ChangeSkinPopup> self = this;
    if (OnTab(TabType::Hat) && currentHatItemView) {
        const int id = currentHatItemView->hatData.id;
        ads->ShowRewardedAd(
            [self, id] {
                // Stored only once the advert's callback runs, and before the scene is requested,
                // so the id is in place when the match starts.
                engine::Prefs::SetInt(StringDefine::TrialHatId, id);
                if (self) self->LoadYourAsyncScene();
            },
            kHatTrialPlacement);
    } else if (OnTab(TabType::Set) && currentSkinItemView) {
        // This button is also offered for a priced set without adverts.
        SetTrialClicked();
    }
}

void ChangeSkinPopup::SetTrialClicked() {
    auto* ads = AdsManager::instance.get();
    // Checked here in full, since trialBtn2 calls this method directly.
    if (!ads || !OnTab(TabType::Set) || !currentSkinItemView) return;
    engine::Ref<ChangeSkinPopup> self = this;
    // Copied for the callback, like the hat's id, because the focus may move while the advert
    // runs.
    const std::string name = currentSkinItemView->skinData.name;
    ads->ShowRewardedAd(
        [self, name] {
            engine::Prefs::SetString(StringDefine::TrialSkinName, name);
            if (self) self->LoadYourAsyncScene();
        },
        kSetTrialPlacement);
}

void ChangeSkinPopup::CloseClicked() {
    // The figures are switched off on their own, and the next TabSelect switches them on again.
    for (auto* figure : {charAnim.get(), hatAnim.get()}) {
        if (figure) figure->gameObject().SetActive(false);
    }
    if (pauseMatchCamera) pauseMatchCamera(false);
    gameObject().SetActive(false);
    // The list items stay in their containers until the next fill or release, so the frame must
    // not be left inside one of them.
    TakeSelectRectBack();
}

// The trial is played in a fresh match. The popup is closed first, so nothing of it waits for
// the load; the switch comes at the end of the next frame.
void ChangeSkinPopup::LoadYourAsyncScene() {
    // Closing before the release takes the frame out of the list items and lets the match camera
    // run again.
    CloseClicked();
    if (auto* pool = ObjectPool::Instance.get()) pool->ReleaseAll();
    engine().scenes().LoadSceneAsync(kTrialScene);
}

}  // namespace velkarn

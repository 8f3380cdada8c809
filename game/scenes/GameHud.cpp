/*
 * Assembles the match HUD on one canvas that carries both a GameUI and a ButtonKeys component.
 * Each builder creates one group of widgets and stores pointers to its parts in the GameUI's
 * fields, which is how the match code reaches them later. Buttons of the end card and the two
 * small popups are also listed in the ButtonKeys entries, with a highlight ring where they have
 * one, while the wardrobe and the wheel are listed as whole panels. Both components have to exist
 * before the builders run, and the order of the builders fixes the order of the key entries.
 */
#include "game/scenes/GameHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/scenes/BackToMenu.h"
#include "game/scenes/LuckySpinWheel.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/scenes/WardrobePopup.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/CoinView.h"
#include "game/ui/GameUI.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Reference-screen units (1280x720, y up). A phone shows the reference screen at its full
// height, so 150 units are about 15 mm on a 6.5-inch phone: a thumb's width.
struct ControlsLayout {
    float margin = 36;
    float moveSize = 150;
    float jumpSize = 150;
    float attackSize = 176;
    float gap = 30;
    float iconInset = 32;
    Color back{0.06f, 0.05f, 0.1f, 0.42f};
};
constexpr ControlsLayout kControls;

// The banner strip hangs from the top middle (728 wide, 82 deep); the top row keeps to the
// corners beside it and the clock sits under it.
struct TopRowLayout {
    // On the reference screen the banner starts at (1280 - 728) / 2 = 276. Four counters of 58
    // with gaps of 6 and a margin of 16 end at 266, so 10 units stay free; a wider counter or a
    // fifth one would run under the banner.
    float margin = 16;
    float counterSize = 58;
    float counterGap = 6;
    float counterText = 30;
    // Measured from the top edge: 10 units below the 82-deep banner.
    float clockTop = 92;
    Vec2 clock{170, 58};
    float clockText = 38;
};
constexpr TopRowLayout kTop;

// Each team's win counter, in the order of the top row, in the team's tint.
struct TeamTint {
    SkinColor team;
    Color color;
};
// The order has to match the `labels` array in BuildTopRow, which pairs the two by index.
constexpr TeamTint kTeams[] = {
    {SkinColor::Blue, Color::FromBytes(47, 123, 255)},
    {SkinColor::Purple, Color::FromBytes(155, 70, 230)},
    {SkinColor::Red, Color::FromBytes(234, 58, 63)},
    {SkinColor::Yellow, Color::FromBytes(255, 194, 26)},
};

struct OpeningLayout {
    // More than the 720 units of the reference height, so a full-screen fader ends entirely above
    // the view.
    float slide = 760;  // the fader slides up this far, off the screen
    float readyText = 64;
    float digitText = 220;
};
constexpr OpeningLayout kOpening;

// The row has its buttons centred at -236, 0 and 236. With a width of 214 that leaves 22 between
// neighbours, or 8 between two focus rings of 7, and the outer buttons end at 343, inside the
// card's half width of 380.
struct EndCardLayout {
    Vec2 card{760, 380};
    float cardDrop = 40;  // below the middle, away from the banner
    float edge = 5;
    float titleText = 40;
    float nameTop = 78;
    float nameText = 66;
    Vec2 button{214, 88};
    float buttonsBottom = 34;
    float buttonSpacing = 236;
    float focusRing = 7;
    float buttonRadius = 12;  // the rounding of the game's buttons
    float x2Icon = 58;
    float x2Text = 36;
    float hintText = 22;
    float longLabelText = 28;
    float backdropAlpha = 0.35f;
    Vec2 home{76, 76};  // back to the menu, in the card's corner
    float homeInset = 14;
};
constexpr EndCardLayout kEndCard;

// The same row with tighter numbers: 206 - 190 leaves 16 between buttons, just enough for two
// focus rings of 7.
struct RateLayout {
    Vec2 card{660, 340};
    float titleText = 40;
    float bodyText = 26;
    Vec2 button{190, 84};
    float buttonsBottom = 34;
    float buttonSpacing = 206;
};
constexpr RateLayout kRate;

using Handler = void (GameUI::*)();

// Makes a round button: the corner radius is half the size. `anchor` serves as the pivot too, so
// `position` is the distance from a screen corner to the same corner of the button, and is
// negative when measured from the right edge.
engine::Button& Control(const std::string& name, GameObject& parent, const std::string& icon,
                        Vec2 anchor, Vec2 position, float size) {
    GameObject& go = UiParts::Box(name, parent, kControls.back, size / 2);
    engine::RectOf(go).Place(anchor, anchor, position, {size, size});
    auto& image = engine::CreateWidget("Icon", go).AddComponent<engine::UiImage>();
    image.sprite = engine::Sprites::Load(icon);
    image.preserveAspect = true;
    // The icon ignores the pointer, so that presses reach the button on its parent.
    image.raycastTarget = false;
    // The inset is the same for every size, so a 150 button shows an 86-unit icon and the 176 one
    // a 112-unit icon.
    engine::RectOf(image.gameObject())
        .Stretch({kControls.iconInset, kControls.iconInset},
                 {kControls.iconInset, kControls.iconInset});
    return go.AddComponent<engine::Button>();
}

// Press and release are bound separately, so the GameUI learns how long a control is held.
// Handlers are appended, not replaced: binding a button twice would call them twice.
void Bind(engine::Button& button, GameUI& ui, Handler down, Handler up) {
    button.onPointerDown.push_back(engine::WhileAlive(ui, down));
    button.onPointerUp.push_back(engine::WhileAlive(ui, up));
}

void BuildControls(GameObject& canvas, GameUI& ui) {
    // The group fills the canvas, which makes the corner anchors of its children the corners of
    // the screen. The GameUI gets it as `controlRect` and so can treat all four controls as one.
    GameObject& controls = engine::CreateWidget("Controls", canvas);
    engine::RectOf(controls).Stretch();
    const float m = kControls.margin;
    ui.leftBtn = &Control("Left", controls, "ui/hud_left", {0, 0}, {m, m}, kControls.moveSize);
    // One button and one gap further in: 36 + 150 + 30 = 216 from the left edge. Jump is placed
    // the same way from the right, at 36 + 176 + 30 = 242.
    ui.rightBtn = &Control("Right", controls, "ui/hud_right", {0, 0},
                           {m + kControls.moveSize + kControls.gap, m}, kControls.moveSize);
    ui.lightAttackBtn =
        &Control("Attack", controls, "items/Sword_1", {1, 0}, {-m, m}, kControls.attackSize);
    ui.jumpBtn = &Control("Jump", controls, "ui/hud_jump", {1, 0},
                          {-m - kControls.attackSize - kControls.gap, m}, kControls.jumpSize);
    // The two pictures for the attack button, which starts out with the sword.
    ui.swordSp = engine::Sprites::Load("items/Sword_1");
    ui.gunSp = engine::Sprites::Load("items/Gun_1");
    ui.controlRect = &controls;

    Bind(*ui.leftBtn, ui, &GameUI::LeftBtnDown, &GameUI::LeftBtnUp);
    Bind(*ui.rightBtn, ui, &GameUI::RightBtnDown, &GameUI::RightBtnUp);
    Bind(*ui.jumpBtn, ui, &GameUI::JumpBtnDown, &GameUI::JumpBtnUp);
    Bind(*ui.lightAttackBtn, ui, &GameUI::LightAttackBtnDown, &GameUI::LightAttackBtnUp);
}

// Places counter `index` from the left: 0 to 3 give x = 16, 80, 144 and 208. The caller stores the
// returned label, not the box.
engine::RichText& WinCounter(GameObject& parent, const TeamTint& team, int index) {
    GameObject& box =
        UiParts::Box(std::string(ToString(team.team)) + "Wins", parent, team.color, 14);
    const float x = kTop.margin + index * (kTop.counterSize + kTop.counterGap);
    engine::RectOf(box).Place({0, 1}, {0, 1}, {x, -kTop.margin},
                              {kTop.counterSize, kTop.counterSize});
    auto& label = engine::CreateWidget("Amount", box).AddComponent<engine::RichText>();
    label.fontSize = kTop.counterText;
    label.bold = true;
    label.alignment = engine::HAlign::Center;
    engine::RectOf(label.gameObject()).Stretch();
    return label;
}

void BuildTopRow(GameObject& canvas, GameUI& ui) {
    GameObject& top = engine::CreateWidget("Top", canvas);
    engine::RectOf(top).Stretch();
    // Pointers to the GameUI's own Refs, so the loop below fills those fields directly. Blue,
    // purple, red, yellow, as in kTeams; swapping two entries in just one of the lists would show
    // a team's wins on another team's colour.
    engine::Ref<engine::RichText>* labels[] = {
        &ui.blueWinMatchAmountTxt, &ui.purpleWinMatchAmountTxt, &ui.redWinMatchAmountTxt,
        &ui.yellowWinMatchAmountTxt};
    // The bound of 4 is the length of both arrays, so a new team needs a change here as well as in
    // each list.
    for (int i = 0; i < 4; ++i) *labels[i] = &WinCounter(top, kTeams[i], i);

    // Half the height as the radius gives the clock box fully round ends.
    GameObject& clock = UiParts::Box("Clock", top, UiPalette::panelSeeThrough, kTop.clock.y / 2);
    UiParts::FromTop(clock, kTop.clockTop, kTop.clock);
    ui.countDownToEndGameTxt =
        &UiParts::Caption("Time", clock, "0", kTop.clockText, UiPalette::ink);

    WalletWidgets::CoinCounter(top);
}

void BuildOpening(GameObject& canvas, GameUI& ui) {
    GameObject& countDown = engine::CreateWidget("CountDown", canvas);
    engine::RectOf(countDown).Stretch();
    auto& digit = engine::CreateWidget("Digit", countDown).AddComponent<engine::RichText>();
    digit.fontSize = kOpening.digitText;
    digit.bold = true;
    digit.color = UiPalette::gold;
    digit.alignment = engine::HAlign::Center;
    engine::RectOf(digit.gameObject()).Stretch();
    // The GameUI gets the panel and the digit separately, to show or hide the one and write into
    // the other.
    ui.countDownPanel = &countDown;
    ui.countDownToStartGameTxt = &digit;

    GameObject& fader = UiParts::Box("Fader", canvas, UiPalette::panel, 0);
    engine::RectOf(fader).Stretch();
    UiParts::Caption("Ready", fader, "GET READY!", kOpening.readyText, UiPalette::gold);
    // An empty widget that only marks where the fader's slide ends. It is stretched like the fader
    // and then raised by `slide`, so the two differ in position alone. Keep their stretching the
    // same, or the fader's goal is no longer a plain move upwards.
    GameObject& target = engine::CreateWidget("FaderTarget", canvas);
    engine::RectOf(target).Stretch();
    engine::RectOf(target).anchoredPosition.y = kOpening.slide;
    ui.faderRect = &fader;
    ui.faderRectTarget = &target;
}

// A white ring behind a button placed by `anchor` (its pivot too) at `at`, shown while the
// keys' highlight is on it.
GameObject& FocusRing(GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    const float ring = kEndCard.focusRing;
    GameObject& mark = UiParts::Box("Focus", parent, UiPalette::ink, kEndCard.buttonRadius + ring);
    // The ring shares the button's anchor and pivot, so growing it by 14 needs a shift to keep it
    // centred. An axis with anchor 0 moves by -7, with 1 by +7 and with 0.5 not at all: {0.5, 0}
    // gives (0, -7) and {0, 1} gives (-7, 7).
    const Vec2 outwards{ring * (2 * anchor.x - 1), ring * (2 * anchor.y - 1)};
    engine::RectOf(mark).Place(anchor, anchor, at + outwards,
                               {size.x + 2 * ring, size.y + 2 * ring});
    mark.SetActive(false);
    return mark;
}
// For the buttons of a card's bottom row, which hang from its bottom middle.
GameObject& FocusRing(GameObject& parent, Vec2 at, Vec2 size) {
    return FocusRing(parent, {0.5f, 0}, at, size);
}

// Makes ring and button at the same place and adds them to the keys as one entry, so the order of
// the calls is the order of the entries. Returns the button for the caller to attach its click
// handler.
engine::Button& RowButton(const std::string& name, GameObject& card, const std::string& text,
                          Color color, float x, float bottom, Vec2 size, ButtonKeys& keys,
                          bool preferred) {
    GameObject& mark = FocusRing(card, {x, bottom}, size);
    engine::Button& button = UiParts::BigButton(name, card, text, color);
    engine::RectOf(button.gameObject()).Place({0.5f, 0}, {0.5f, 0}, {x, bottom}, size);
    // The last value marks the preferred button: NEXT on the end card, five stars on the rating
    // popup.
    keys.entries.push_back({&button, &mark, preferred});
    return button;
}

// The doubled-coins offer: the advert mark first, the coins it doubles second, and what it
// offers above it.
engine::Button& X2Button(GameObject& card, float x, ButtonKeys& keys) {
    const Vec2 size = kEndCard.button;
    GameObject& mark = FocusRing(card, {x, kEndCard.buttonsBottom}, size);
    GameObject& go = UiParts::Box("X2", card, UiPalette::advert, kEndCard.buttonRadius);
    engine::RectOf(go).Place({0.5f, 0}, {0.5f, 0}, {x, kEndCard.buttonsBottom}, size);
    auto& icon = engine::CreateWidget("Advert", go).AddComponent<engine::UiImage>();
    icon.sprite = engine::Sprites::Load("ui/hud_video");
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    engine::RectOf(icon.gameObject())
        .Place({0, 0.5f}, {0, 0.5f}, {14, 0}, {kEndCard.x2Icon, kEndCard.x2Icon});
    engine::Text& amount =
        UiParts::Caption("Amount", go, "+0", kEndCard.x2Text, UiPalette::darkInk);
    // The number begins where the icon ends, at 14 + 58 = 72, and stops 10 short of the right
    // edge, which leaves it 132 of the button's 214 units.
    engine::RectOf(amount.gameObject()).Stretch({kEndCard.x2Icon + 14, 0}, {10, 0});
    engine::Text& hint =
        UiParts::Caption("Hint", go, "WATCH TO DOUBLE", kEndCard.hintText, UiPalette::coin);
    // Anchored to the button's top edge with its pivot at the bottom, so it stands 11 units above
    // the button: 7 for the focus ring and 4 of air.
    engine::RectOf(hint.gameObject())
        .Place({0.5f, 1}, {0.5f, 0}, {0, kEndCard.focusRing + 4}, {size.x + 60, 30});
    auto& button = go.AddComponent<engine::Button>();
    keys.entries.push_back({&button, &mark, false});
    return button;
}

// The game's popup frame, a little below the middle, away from the banner.
UiParts::PopupFrame DroppedPopup(const std::string& name, GameObject& canvas, Vec2 size) {
    UiParts::PopupFrame frame = UiParts::Popup(name, canvas, size, kEndCard.edge);
    // y points up, so the drop is negative.
    engine::RectOf(frame.root).anchoredPosition.y = -kEndCard.cardDrop;
    return frame;
}

// Builds the card hidden. NEXT and the home button get their click handlers here; the wardrobe and
// doubling buttons are handed to the GameUI through its fields.
void BuildEndCard(GameObject& canvas, GameUI& ui, ButtonKeys& keys) {
    auto [root, card] = DroppedPopup("EndGame", canvas, kEndCard.card);
    root.GetComponent<engine::Popup>()->backdrop = {0, 0, 0, kEndCard.backdropAlpha};

    UiParts::FromTop(
        UiParts::Caption("Title", card, "WINNER", kEndCard.titleText, UiPalette::gold).gameObject(),
        22, {kEndCard.card.x, 50});
    // The winner's name is a RichText with no text yet; the GameUI reaches it through
    // `winnerNameTxt`.
    auto& name = engine::CreateWidget("Winner", card).AddComponent<engine::RichText>();
    name.fontSize = kEndCard.nameText;
    name.bold = true;
    name.alignment = engine::HAlign::Center;
    UiParts::FromTop(name.gameObject(), kEndCard.nameTop, {kEndCard.card.x - 40, 100});
    ui.winnerNameTxt = &name;

    const float s = kEndCard.buttonSpacing, b = kEndCard.buttonsBottom;
    ui.changeSkinBtn = &RowButton("Wardrobe", card, "WARDROBE", UiPalette::action, -s, b,
                                  kEndCard.button, keys, false);
    // The longest word of the row, a size down to stay inside its button.
    ui.changeSkinBtn->gameObject().GetComponentInChildren<engine::Text>()->fontSize =
        kEndCard.longLabelText;
    ui.x2Btn = &X2Button(card, 0, keys);
    ui.nextMatchBtn =
        &RowButton("NextMatch", card, "NEXT", UiPalette::go, s, b, kEndCard.button, keys, true);
    ui.nextMatchBtn->onClick.push_back(engine::WhileAlive(ui, &GameUI::NextMatch));
    const Vec2 homeAt{kEndCard.homeInset, -kEndCard.homeInset};
    // The corner button can't use RowButton, which anchors to the bottom middle, so its ring,
    // placing and key entry are done by hand with the anchor {0, 1}.
    GameObject& homeMark = FocusRing(card, {0, 1}, homeAt, kEndCard.home);
    engine::Button& home = UiParts::BigButton("Home", card, "\u2302", UiPalette::cancel);
    engine::RectOf(home.gameObject()).Place({0, 1}, {0, 1}, homeAt, kEndCard.home);
    home.onClick.push_back([&engine = canvas.engine()] { BackToMenu::Go(engine); });
    // The home button also serves as the popup's close button. Its key entry goes in front of the
    // three just added, giving home, wardrobe, doubling, next; that relies on this card being the
    // first to add entries.
    root.GetComponent<engine::Popup>()->closeButton = &home;
    // First of the keys' order: the corner sits left of the row.
    keys.entries.insert(keys.entries.begin(), {&home, &homeMark, false});
    ui.endGamePanel = &root;
    root.SetActive(false);
}

void BuildRatePopup(GameObject& canvas, GameUI& ui, ButtonKeys& keys) {
    auto [root, card] = DroppedPopup("RatePopup", canvas, kRate.card);
    UiParts::FromTop(
        UiParts::Caption("Title", card, "ENJOYING VELKARN?", kRate.titleText, UiPalette::gold)
            .gameObject(),
        30, {kRate.card.x, 56});
    UiParts::FromTop(UiParts::Caption("Ask", card, "Tell us how many stars it deserves.",
                                      kRate.bodyText, UiPalette::ink)
                         .gameObject(),
                     110, {kRate.card.x, 40});

    const float s = kRate.buttonSpacing, b = kRate.buttonsBottom;
    engine::Button& later =
        RowButton("Later", card, "LATER", UiPalette::cancel, -s, b, kRate.button, keys, false);
    // The handler keeps a Ref and tests it on each click, so it does nothing if the popup is gone
    // by then.
    engine::Ref<GameObject> shown = &root;
    later.onClick.push_back([shown] {
        if (GameObject* go = shown.get()) go->SetActive(false);
    });
    root.GetComponent<engine::Popup>()->closeButton = &later;
    RowButton("FourStars", card, "\u2605\u2605\u2605\u2605", UiPalette::action, 0, b, kRate.button,
              keys, false)
        .onClick.push_back(engine::WhileAlive(ui, &GameUI::Rate4Star));
    RowButton("FiveStars", card, "\u2605\u2605\u2605\u2605\u2605", UiPalette::go, s, b,
              kRate.button, keys, true)
        .onClick.push_back(engine::WhileAlive(ui, &GameUI::Rate5Star));
    // Handed over hidden, like the end card; the GameUI shows it through this field.
    ui.ratePopup = &root;
    root.SetActive(false);
}

// The reward popup's own OK button is reached by the keys too.
void AddRewardPopupKeys(RewardPopup& popup, ButtonKeys& keys) {
    // These entries carry no ring, and each one counts as preferred.
    for (engine::Button* button : popup.gameObject().GetComponentsInChildren<engine::Button>(true))
        keys.entries.push_back({button, {}, true});
}

}  // namespace

GameUI& GameHud::Build(engine::Engine& engine) {
    // Held in a named variable so that the scope lasts for the whole build.
    engine::Engine::BuildScope building(engine);
    GameObject& canvas = engine::CreateCanvas(engine, "GameUI");
    auto& keys = canvas.AddComponent<ButtonKeys>();
    auto& ui = canvas.AddComponent<GameUI>();
    BuildControls(canvas, ui);
    BuildTopRow(canvas, ui);
    BuildOpening(canvas, ui);
    // Built ahead of the other popups, because it inserts its home button at the front of the key
    // entries.
    BuildEndCard(canvas, ui, keys);
    BuildRatePopup(canvas, ui, keys);
    ui.changeSkinPopup = &WardrobePopup::Build(canvas);
    // Registered as a panel instead of button by button: the wardrobe and the wheel add no entries
    // of their own here.
    keys.panels.push_back(&ui.changeSkinPopup->gameObject());
    ui.luckySpinPopup = &LuckySpinWheel::Build(canvas);
    keys.panels.push_back(&ui.luckySpinPopup->gameObject());
    ui.rewardPopup = &WalletWidgets::Popup(canvas);
    AddRewardPopupKeys(*ui.rewardPopup, keys);
    // The GameUI is a component of the canvas, so the caller gets a reference to it and not
    // ownership.
    return ui;
}

}  // namespace velkarn

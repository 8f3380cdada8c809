/*
 * Builds the menu screen on one canvas and wires it to a MenuUI component, whose fields the helper
 * functions fill with the buttons, images and texts they create. BuildMenuScene sets up the match
 * services, opens a build scope, then adds the sky, the MenuUI with its data, and the widgets in
 * turn, with the popups after the main controls. RenamePopup nests the flag picker inside itself
 * and splits its wiring between MenuUI and ChangeNamePopup. PreloadMenuScene asks ahead for the
 * services, sky and flags that the build goes on to use.
 */
#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/EnumNames.h"
#include "game/progression/ChangeNamePopup.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/FlagItemView.h"
#include "game/progression/FlagTable.h"
#include "game/progression/MenuUI.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/MatchRoster.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/OnlineRewardPanel.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/scenes/WardrobePopup.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

// Reference-screen units (1280x720). Every control is at least a thumb wide; the middle of
// the top edge stays clear for the banner.
struct MenuLayout {
    Vec2 soundButton{96, 96};
    Vec2 cornerMargin{24, 20};
    float iconInset = 14;
    Vec2 figure{360, 380};
    float figureBottom = 120;
    float figurePixelsPerUnit = 130;
    // Kept equal to the figure's scale, so that a unit of hat covers as much screen as a unit of
    // fighter. Change the two together.
    float hatPixelsPerUnit = 130;
    Vec2 floor{380, 56};
    // Height of the floor's centre, not its lower edge: 56 tall around 96 spans 68 to 124, so the
    // feet at 120 stand just inside it.
    float floorBottom = 96;
    Vec2 namePlate{440, 80};
    float namePlateTop = 110;
    Vec2 plateFlag{72, 48};
    float nameSize = 36;
    Vec2 editButton{80, 80};
    float rightMargin = 48;
    Vec2 playButton{320, 116};
    float playBottom = 70;
    float playTextSize = 52;
    Vec2 wardrobeButton{320, 92};
    // The three right-hand buttons stack upwards with gaps of 20: play ends at 70 + 116 = 186,
    // wardrobe runs from 206 to 298, and controls start at 318. A new height for one means moving
    // those above it.
    float wardrobeBottom = 206;
    Vec2 controlsButton{320, 72};
    float controlsBottom = 318;
    float controlsTextSize = 28;
};
constexpr MenuLayout kMenu;

// Measured from the panel's top, the field takes 96 to 180 and the flag row 200 to 310. The
// answers are measured from the bottom, so in a panel 470 tall they begin at 470 - 26 - 84 = 360.
struct RenameLayout {
    Vec2 panel{660, 470};
    float edge = 5;
    float titleSize = 42;
    Vec2 field{560, 84};
    float fieldTop = 96;
    float fieldTextSize = 34;
    Vec2 flagRow{560, 110};
    float flagRowTop = 200;
    Vec2 flag{120, 80};
    float countrySize = 32;
    Vec2 answer{240, 84};
    float answerBottom = 26;
};
constexpr RenameLayout kRename;

// Less the inset on both sides, the list is 1060 - 40 = 1020 wide. Five cells with their gaps need
// 5 * 190 + 4 * 14 = 1006 and fit; a sixth would not.
struct PickerLayout {
    Vec2 panel{1060, 570};
    float edge = 5;
    float titleSize = 36;
    float listTop = 80;
    float closeButton = 64;
    float inset = 20;
    Vec2 cell{190, 150};
    Vec2 spacing{14, 14};
    Vec2 flag{126, 84};
    float countrySize = 22;
};
constexpr PickerLayout kPicker;

// A round button holding only its pictures, so its children are the icons themselves.
engine::Button& IconButton(const std::string& name, GameObject& parent, Vec2 size) {
    // Half the width as corner radius gives a circle only when the size is square, as both
    // callers' sizes are.
    GameObject& go = UiParts::Box(name, parent, UiPalette::panelSeeThrough, size.x / 2);
    engine::RectOf(go).sizeDelta = size;
    return go.AddComponent<engine::Button>();
}

void SoundSwitch(GameObject& canvas, MenuUI& menu) {
    engine::Button& button = IconButton("Sound", canvas, kMenu.soundButton);
    engine::RectOf(button.gameObject())
        .Place({0, 1}, {0, 1}, {kMenu.cornerMargin.x, -kMenu.cornerMargin.y}, kMenu.soundButton);
    // Both pictures fill the same square, 96 - 2 * 14 = 68 units across, so switching between them
    // moves nothing. Neither is hidden here.
    const Vec2 inset{kMenu.iconInset, kMenu.iconInset};
    engine::RectOf(UiParts::Picture("On", button.gameObject(), "ui/sound_on").gameObject())
        .Stretch(inset, inset);
    engine::RectOf(UiParts::Picture("Off", button.gameObject(), "ui/sound_off").gameObject())
        .Stretch(inset, inset);
    menu.soundBtn = &button;
}

void Fighter(GameObject& canvas, MenuUI& menu) {
    GameObject& floor = UiParts::Box("Floor", canvas, UiPalette::frame, kMenu.floor.y / 2);
    engine::RectOf(floor).Place({0.5f, 0}, {0.5f, 0.5f}, {0, kMenu.floorBottom}, kMenu.floor);
    // An empty widget that only marks out the fighter's area. The two figures are its siblings on
    // the canvas, not its children, and get no place here; the menu receives the area and both
    // figures.
    GameObject& spot = engine::CreateWidget("CharAnimRect", canvas);
    engine::RectOf(spot).Place({0.5f, 0}, {0.5f, 0}, {0, kMenu.figureBottom}, kMenu.figure);
    menu.charAnimRect = &engine::RectOf(spot);
    menu.charAnim =
        &UiParts::Figure("CharAnim", canvas, "rigs/fighter", "idle", kMenu.figurePixelsPerUnit,
                         std::string(ToString(SkinUtils::kDefaultColor)));
    menu.hatAnim = &UiParts::Figure("HatAnim", canvas, "rigs/hat", "00", kMenu.hatPixelsPerUnit);
}

void NamePlate(GameObject& canvas, MenuUI& menu) {
    GameObject& plate =
        UiParts::Box("NamePlate", canvas, UiPalette::panelSeeThrough, kMenu.namePlate.y / 2);
    UiParts::FromTop(plate, kMenu.namePlateTop, kMenu.namePlate);
    auto& flag = engine::CreateWidget("Flag", plate).AddComponent<engine::UiImage>();
    flag.preserveAspect = true;
    engine::RectOf(flag.gameObject()).Place({0, 0.5f}, {0, 0.5f}, {18, 0}, kMenu.plateFlag);
    menu.flagImg = &flag;
    engine::Text& name = UiParts::Caption("Name", plate, "", kMenu.nameSize, UiPalette::ink);
    name.shrinkToFit = true;  // a name may be any sixteen letters, wide ones too
    // The flag ends at 18 + 72 = 90 and the name starts at 100, which leaves it 440 - 100 - 20 =
    // 320 units to shrink into.
    engine::RectOf(name.gameObject()).Stretch({kMenu.plateFlag.x + 28, 0}, {20, 0});
    menu.nameTxt = &name;

    engine::Button& edit = IconButton("EditName", canvas, kMenu.editButton);
    // Anchored to the middle of the top edge like the plate, with its own left edge as pivot: half
    // the plate's width plus 14 puts it just right of the plate, and it follows if the plate is
    // resized.
    engine::RectOf(edit.gameObject())
        .Place({0.5f, 1}, {0, 1}, {kMenu.namePlate.x / 2 + 14, -kMenu.namePlateTop},
               kMenu.editButton);
    const Vec2 inset{kMenu.iconInset, kMenu.iconInset};
    engine::RectOf(UiParts::Picture("Pencil", edit.gameObject(), "ui/edit").gameObject())
        .Stretch(inset, inset);
    menu.editNameBtn = &edit;
}

void MainButtons(GameObject& canvas, MenuUI& menu) {
    engine::Button& play = UiParts::BigButton("Play", canvas, "PLAY", UiPalette::go);
    engine::RectOf(play.gameObject())
        .Place({1, 0}, {1, 0}, {-kMenu.rightMargin, kMenu.playBottom}, kMenu.playButton);
    // The button makes its own label, so the size is changed by looking that label up; without one
    // the step is skipped. Wardrobe keeps the size it was given.
    if (auto* label = play.gameObject().GetComponentInChildren<engine::Text>()) {
        label->fontSize = kMenu.playTextSize;
    }
    menu.playBtn = &play;
    engine::Button& wardrobe =
        UiParts::BigButton("Wardrobe", canvas, "WARDROBE", UiPalette::action);
    engine::RectOf(wardrobe.gameObject())
        .Place({1, 0}, {1, 0}, {-kMenu.rightMargin, kMenu.wardrobeBottom}, kMenu.wardrobeButton);
    menu.changeSkinBtn = &wardrobe;
    engine::Button& controls = UiParts::BigButton("Controls", canvas, "CONTROLS", UiPalette::frame);
    engine::RectOf(controls.gameObject())
        .Place({1, 0}, {1, 0}, {-kMenu.rightMargin, kMenu.controlsBottom}, kMenu.controlsButton);
    if (auto* label = controls.gameObject().GetComponentInChildren<engine::Text>()) {
        label->fontSize = kMenu.controlsTextSize;
    }
    menu.controlsBtn = &controls;
}

// The mould for one country in the picker. Picture and name are left empty here, but their widgets
// are tied to the FlagItemView, so each copy can be filled through that component.
engine::TemplatePtr FlagItemTemplate() {
    return engine::MakeTemplate("FlagItemView", [](GameObject& root) {
        engine::RectOf(root).sizeDelta = kPicker.cell;
        auto& box = root.AddComponent<engine::UiImage>();
        box.color = UiPalette::frame;
        box.cornerRadius = 16;
        root.AddComponent<engine::Button>();
        auto& view = root.AddComponent<FlagItemView>();
        auto& flag = engine::CreateWidget("Flag", root).AddComponent<engine::UiImage>();
        flag.preserveAspect = true;
        UiParts::FromTop(flag.gameObject(), 14, kPicker.flag);
        view.countryImg = &flag;
        engine::Text& country =
            UiParts::Caption("Country", root, "", kPicker.countrySize, UiPalette::ink);
        // Takes the lowest 44 units of the 150-unit cell, clear of the flag, which ends 14 + 84 =
        // 98 from the top.
        UiParts::FromBottom(country.gameObject(), 8, {kPicker.cell.x - 8, 36});
        view.countryTxt = &country;
    });
}

// Over the rename panel: every country, a tap picks one. The list's grandparent is the picker
// popup itself, so hiding it hides everything.
void FlagPicker(GameObject& renameRoot, MenuUI& menu) {
    auto [picker, panel] = UiParts::Popup("FlagPicker", renameRoot, kPicker.panel, kPicker.edge);
    // Below the banner strip.
    engine::RectOf(picker).Stretch({}, {0, UiParts::bannerDepth});
    engine::Text& title =
        UiParts::Caption("Title", panel, "PICK YOUR FLAG", kPicker.titleSize, UiPalette::ink);
    UiParts::FromTop(title.gameObject(), 14, {kPicker.panel.x, 48});
    engine::Button& close = UiParts::BigButton("Close", panel, "X", UiPalette::cancel);
    engine::RectOf(close.gameObject())
        .Place({1, 1}, {1, 1}, {-10, -8}, {kPicker.closeButton, kPicker.closeButton});
    // The handler holds a Ref and looks the picker up at the moment of the tap, so a tap does
    // nothing if the object can no longer be reached.
    engine::Ref<GameObject> shown = &picker;
    close.onClick.push_back([shown] {
        if (auto* go = shown.get()) go->SetActive(false);
    });
    picker.GetComponent<engine::Popup>()->closeButton = &close;

    // Hung on the picker rather than on the panel, because the list's grandparent has to be the
    // picker. Under the panel, hiding the grandparent would leave the rest of the popup up.
    GameObject& view = engine::CreateWidget("Viewport", picker);
    engine::RectOf(view).Place(
        {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kPicker.listTop / 2},
        kPicker.panel - Vec2{2 * kPicker.inset, kPicker.listTop + kPicker.inset});
    GameObject& container = engine::CreateWidget("FlagContainer", view);
    engine::RectOf(container).Stretch();
    auto& grid = container.AddComponent<engine::GridLayout>();
    grid.cellSize = kPicker.cell;
    grid.spacing = kPicker.spacing;
    menu.flagContainer = &container;
    menu.flagItemViewPf = FlagItemTemplate();
    // Hidden on its own account, so that showing the rename popup does not bring the picker up
    // with it.
    picker.SetActive(false);
}

void RenamePopup(GameObject& canvas, MenuUI& menu) {
    auto [root, panel] = UiParts::Popup("ChangeNamePopup", canvas, kRename.panel, kRename.edge);
    auto& popup = root.AddComponent<ChangeNamePopup>();
    engine::Text& title =
        UiParts::Caption("Title", panel, "YOUR NAME", kRename.titleSize, UiPalette::ink);
    UiParts::FromTop(title.gameObject(), 20, {kRename.panel.x, 56});

    engine::InputField& field =
        engine::CreateInputField("InputField", panel, "Type a name", ChangeNamePopup::kNameLimit);
    UiParts::FromTop(field.gameObject(), kRename.fieldTop, kRename.field);
    // Typed text and hint get the same size, so the line does not jump when the first letter
    // replaces the hint. Either may be absent.
    for (auto* label : {field.textComponent.get(), field.placeholder.get()}) {
        if (label) label->fontSize = kRename.fieldTextSize;
    }
    popup.inputField = &field;

    // The flag row opens the picker.
    GameObject& row = UiParts::Box("FlagEdit", panel, UiPalette::frame, 18);
    UiParts::FromTop(row, kRename.flagRowTop, kRename.flagRow);
    // The flag row's widgets go to MenuUI, while the name field and the answers go to
    // ChangeNamePopup. Renaming or moving any of them touches a different owner.
    menu.flagEditBtn = &row.AddComponent<engine::Button>();
    auto& flag = engine::CreateWidget("NewFlag", row).AddComponent<engine::UiImage>();
    flag.preserveAspect = true;
    engine::RectOf(flag.gameObject()).Place({0, 0.5f}, {0, 0.5f}, {20, 0}, kRename.flag);
    menu.newFlagImg = &flag;
    engine::Text& country =
        UiParts::Caption("NewFlagCountryName", row, "", kRename.countrySize, UiPalette::ink);
    engine::RectOf(country.gameObject()).Stretch({kRename.flag.x + 40, 0}, {20, 0});
    menu.newFlagCountryName = &country;

    engine::Button& yes = UiParts::BigButton("Yes", panel, "OK", UiPalette::go);
    // The answers hang from the bottom middle, this one by its right edge and the other by its
    // left, 14 units to each side, which leaves a gap of 28.
    engine::RectOf(yes.gameObject())
        .Place({0.5f, 0}, {1, 0}, {-14, kRename.answerBottom}, kRename.answer);
    engine::Button& no = UiParts::BigButton("No", panel, "CANCEL", UiPalette::cancel);
    engine::RectOf(no.gameObject())
        .Place({0.5f, 0}, {0, 0}, {14, kRename.answerBottom}, kRename.answer);
    popup.yesBtn = &yes;
    popup.noBtn = &no;
    // Cancel serves twice, as the popup's close button and as the "no" answer.
    root.GetComponent<engine::Popup>()->closeButton = &no;
    FlagPicker(root, menu);
    menu.changeNamePopup = &popup;
    root.SetActive(false);
}

// Each colour's own flag, as every screen shows it.
std::vector<ColorFlag> TeamFlags() {
    const auto flags = FlagTable::Load();
    std::vector<ColorFlag> colours;
    for (const auto& [name, colour] : SkinUtils::colors()) {
        auto it = flags.find(name);
        if (it != flags.end()) colours.push_back({colour, it->second});
    }
    return colours;
}

}  // namespace

// Keep this in step with BuildMenuScene: each call here prepares something the build asks for. The
// picture size matters to the sky alone.
void PreloadMenuScene(std::optional<engine::PictureSize> view) {
    PreloadMatchServices();
    UiParts::PreloadVeiledSky(view);
    FlagTable::Preload();
}

void BuildMenuScene(engine::Engine& engine) {
    BuildMatchServices(engine);
    // Stays open until the function returns, so the menu component and the filling of its fields
    // all fall inside it.
    engine::Engine::BuildScope building(engine);
    GameObject& canvas = engine::CreateCanvas(engine, "Menu Canvas");
    UiParts::VeiledSky(canvas);
    // Added before the widgets because the helpers below write straight into its fields.
    auto& menu = canvas.AddComponent<MenuUI>();
    menu.characterInfoes = MatchRoster::Default();
    menu.colorFlags = TeamFlags();
    Fighter(canvas, menu);
    NamePlate(canvas, menu);
    SoundSwitch(canvas, menu);
    MainButtons(canvas, menu);
    WalletWidgets::CoinCounter(canvas);
    OnlineRewardPanel::Build(canvas);
    RenamePopup(canvas, menu);
    menu.changeSkinPopup = &WardrobePopup::Build(canvas);
    WalletWidgets::Popup(canvas);
    canvas.AddComponent<engine::BackNavigation>();
}

}  // namespace velkarn

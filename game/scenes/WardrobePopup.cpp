/*
 * Builds the widget tree of the wardrobe popup in code and wires its parts into the fields of a
 * ChangeSkinPopup. Build is the entry point: it makes the frame, title, close button and coin
 * counter, then the preview, the three tabs, the item templates and the focus frame, and returns
 * the popup hidden. The helpers before it take their sizes from one layout table, so columns, tabs
 * and pages follow from each other. Creation order matters too, because later children are drawn
 * over earlier siblings.
 */
#include "game/scenes/WardrobePopup.h"

#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/match/CameraController.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/WalletWidgets.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Reference-screen units (1280x720). Thumb-sized cells and buttons, text readable at arm's
// length on a phone.
struct WardrobeLayout {
    // The sizes depend on each other. Down the panel, top 90 + preview 506 + margin 24 make
    // exactly 620, so a change to one of them needs a change to another.
    Vec2 panel{1188, 620};  // as tall as fits below the banner
    float edge = 4;
    float titleSize = 44;
    float itemNameSize = 34;
    Vec2 close{76, 76};
    float titleTop = 12;
    float top = 90;  // below the title row
    float margin = 24;
    Vec2 preview{420, 506};
    float figureFeet = 120;  // from the preview's bottom edge
    Vec2 figureBox{360, 340};
    // At 150 pixels per unit a figure of 2.2 units is 330 pixels tall, which just fits the 340 of
    // figureBox.
    float figurePixelsPerUnit = 150;  // the fighter rig stands about 2.2 units with a hat
    Vec2 wideButton{360, 84};
    // Two halves of 198 with the 8 pixel gap between them take 404 of the preview's 420.
    Vec2 halfButton{198, 84};
    float buttonBottom = 20;
    float buttonTextSize = 26;
    float iconSize = 42;
    float tabHeight = 72;
    float tabGap = 8;
    float tabTextSize = 32;
    // Four cells, three gaps and two paddings make 4 * 156 + 3 * 12 + 2 * 16 = 692, which fits the
    // right column's 696. A larger cell or gap would cost a column.
    Vec2 cell{156, 156};
    float cellGap = 12;
    float listPadding = 16;
    float cellRadius = 18;
    float border = 6;
    float itemFigurePixelsPerUnit = 62;
    float itemHatPixelsPerUnit = 165;
    float tickSize = 46;
    float lockSize = 54;
    float focusFrame = 6;
};
constexpr WardrobeLayout kLayout;

const Color kFocus = Color::FromBytes(120, 230, 255);
// The fourth byte is the alpha: 150 of 255, about 59 percent, so the locked item still shows
// through.
const Color kLockShade = Color::FromBytes(10, 8, 18, 150);

// One margin left of the preview and one after it: 24 * 2 + 420 = 468.
float RightColumnLeft() {
    return kLayout.margin * 2 + kLayout.preview.x;
}
// What is left after the preview and the right margin: 1188 - 468 - 24 = 696.
float RightColumnWidth() {
    return kLayout.panel.x - RightColumnLeft() - kLayout.margin;
}

// Places a widget by its upper-left corner inside its parent (y measured down from the top).
void At(GameObject& go, float x, float y, Vec2 size) {
    engine::RectOf(go).Place({0, 1}, {0, 1}, {x, -y}, size);
}

// A gold ring inside an item, marking what is worn.
GameObject& WornRing(const std::string& name, GameObject& item) {
    // The ring is two boxes, not an outline: a gold one over the whole item and a cell-coloured
    // one inset by the border width. The inner box hides whatever was drawn before it, so the ring
    // has to be created before the item's own picture. Switching the returned box on or off takes
    // the inner one with it.
    GameObject& ring = UiParts::Box(name, item, UiPalette::gold, kLayout.cellRadius);
    engine::RectOf(ring).Stretch();
    GameObject& inner = UiParts::Box("Inner", ring, UiPalette::frame, kLayout.cellRadius - 4);
    engine::RectOf(inner).Stretch({kLayout.border, kLayout.border},
                                  {kLayout.border, kLayout.border});
    // Neither box may take the pointer, so that a press on a worn item still lands on the cell.
    for (GameObject* part : {&ring, &inner})
        part->GetComponent<engine::UiImage>()->raycastTarget = false;
    return ring;
}

GameObject& Tick(GameObject& item) {
    GameObject& tick = UiParts::Picture("Checked", item, "ui/tick").gameObject();
    // Anchor and pivot are both the upper-right corner, so the tick sits 6 pixels inside it
    // whatever the cell size.
    engine::RectOf(tick).Place({1, 1}, {1, 1}, {-6, -6}, {kLayout.tickSize, kLayout.tickSize});
    return tick;
}

// A shade over a locked item with a padlock in its corner.
GameObject& Lock(GameObject& item) {
    GameObject& shade = UiParts::Box("Lock", item, kLockShade, kLayout.cellRadius);
    engine::RectOf(shade).Stretch();
    // The shade covers the whole cell. As a pointer target it would come between the press and the
    // cell, and a locked item could not be focused.
    shade.GetComponent<engine::UiImage>()->raycastTarget = false;
    GameObject& padlock = UiParts::Picture("Padlock", shade, "ui/lock").gameObject();
    engine::RectOf(padlock).Place({1, 0}, {1, 0}, {-8, 8}, {kLayout.lockSize, kLayout.lockSize});
    return shade;
}

// The cell every item stands in: a rounded box that is its own button.
GameObject& Cell(GameObject& root) {
    // Needs the RectTransform to be on the root already, which is why each template adds it before
    // calling Cell. Only the box is made here; the templates add the Button themselves.
    engine::RectOf(root).sizeDelta = kLayout.cell;
    auto& image = root.AddComponent<engine::UiImage>();
    image.color = UiPalette::frame;
    image.cornerRadius = kLayout.cellRadius;
    return root;
}

engine::TemplatePtr ColorItemTemplate() {
    return engine::MakeTemplate("ColorItemView", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        Cell(root);
        auto& view = root.AddComponent<ColorItemView>();
        // Ring, swatch and tick are created from back to front: the swatch covers the ring's inner
        // box, and the tick lies over the swatch.
        view.selected = &WornRing("Selected", root);
        engine::UiImage& swatch = UiParts::Picture("Swatch", root, "ui/swatch_red");
        // An inset of 26 on each side leaves a swatch of 156 - 52 = 104 pixels square, clear of
        // the 6 pixel ring.
        engine::RectOf(swatch.gameObject()).Stretch({26, 26}, {26, 26});
        view.img = &swatch;
        view.checkedImg = &Tick(root);
        view.btn = &root.AddComponent<engine::Button>();
    });
}

engine::TemplatePtr HatItemTemplate() {
    return engine::MakeTemplate("HatItemView", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        Cell(root);
        auto& view = root.AddComponent<HatItemView>();
        view.selectedRect = &WornRing("Selected", root);
        GameObject& hats = engine::CreateWidget("Hats", root);
        engine::RectOf(hats).Stretch();
        view.hats = &hats;
        UiParts::HatPictures(hats, kLayout.itemHatPixelsPerUnit, {0, -20}, kLayout.cell);
        // Comes after the hat pictures so that the shade darkens them and the padlock stays on
        // top.
        view.lockRect = &Lock(root);
        root.AddComponent<engine::Button>();
    });
}

engine::TemplatePtr SkinItemTemplate() {
    return engine::MakeTemplate("SkinItemView", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        Cell(root);
        auto& view = root.AddComponent<SkinItemView>();
        view.pickedRect = &WornRing("Picked", root);
        engine::FigureWidget& figure = UiParts::Figure("Figure", root, "rigs/fighter", "idle",
                                                       kLayout.itemFigurePixelsPerUnit);
        figure.raycastTarget = false;
        // The box is 146 by 136 and stands 14 pixels above the cell's lower edge. A fighter of
        // about 2.2 units at 62 pixels per unit is some 136 pixels tall, so it just fills the
        // height.
        engine::RectOf(figure.gameObject())
            .Place({0.5f, 0}, {0.5f, 0}, {0, 14}, kLayout.cell - Vec2{10, 20});
        view.skeletonGraphic = &figure;
        // Created after the figure, so the shade falls over the fighter as well as over the cell.
        view.lockRect = &Lock(root);
        root.AddComponent<engine::Button>();
    });
}

// A button with a picture (first child) and its text (second child).
engine::Button& IconButton(const std::string& name, GameObject& parent, Color color,
                           const std::string& sprite, const std::string& text, Color ink) {
    GameObject& go = UiParts::Box(name, parent, color, 18);
    UiParts::Picture("Icon", go, sprite).gameObject();
    // Fetches the icon as the first child, so it has to be created before the caption. The icon
    // then covers x from 8 to 50.
    engine::RectOf(go.transform().children()[0]->gameObject())
        .Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {kLayout.iconSize, kLayout.iconSize});
    engine::Text& label = UiParts::Caption("Text", go, text, kLayout.buttonTextSize, ink);
    // The text starts at 42 + 10 = 52, just right of the icon, and ends 6 before the right edge.
    // On a half button that leaves 198 - 52 - 6 = 140 pixels for it.
    engine::RectOf(label.gameObject()).Stretch({kLayout.iconSize + 10, 0}, {6, 0});
    return go.AddComponent<engine::Button>();
}

engine::Button& TextButton(const std::string& name, GameObject& parent, const std::string& text,
                           Color color, Color ink = UiPalette::ink) {
    engine::Button& button = UiParts::BigButton(name, parent, text, color);
    // BigButton is given no text colour, so the ink is set on its label afterwards, if it has one.
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>()) {
        label->color = ink;
    }
    return button;
}

// The buttons under the preview figure: one wide in the middle, or two side by side.
void Wide(engine::Button& button) {
    UiParts::FromBottom(button.gameObject(), kLayout.buttonBottom, kLayout.wideButton);
}
void LeftHalf(engine::Button& button) {
    // Anchored to the middle of the lower edge with the pivot on the button's right corner, so it
    // ends 4 pixels left of the centre. In the 420 wide preview it covers 8 to 206.
    engine::RectOf(button.gameObject())
        .Place({0.5f, 0}, {1, 0}, {-4, kLayout.buttonBottom}, kLayout.halfButton);
}
void RightHalf(engine::Button& button) {
    // Mirror image of LeftHalf: the pivot is the left corner, so the button covers 214 to 412 and
    // 8 pixels stay free between the two.
    engine::RectOf(button.gameObject())
        .Place({0.5f, 0}, {0, 0}, {4, kLayout.buttonBottom}, kLayout.halfButton);
}

// Fills the left column and stores each widget in the popup field that refers to it. The name
// starts empty and the price as "0"; both are placeholders until the popup sets them.
void BuildPreview(GameObject& panel, ChangeSkinPopup& popup) {
    GameObject& well = UiParts::Box("Preview", panel, UiPalette::well, 22);
    At(well, kLayout.margin, kLayout.top, kLayout.preview);
    GameObject& floor = UiParts::Box("Floor", well, UiPalette::frame, 60);
    // The pivot is the floor's centre, so its middle lies at the height of the feet and the figure
    // stands on it instead of behind its edge.
    engine::RectOf(floor).Place({0.5f, 0}, {0.5f, 0.5f}, {0, kLayout.figureFeet}, {250, 34});

    engine::Text& name =
        UiParts::Caption("ItemName", well, "", kLayout.itemNameSize, UiPalette::ink);
    UiParts::FromTop(name.gameObject(), 14, {kLayout.preview.x, kLayout.itemNameSize * 1.4f});
    popup.itemNameTxt = &name;

    // An empty widget that only marks where the figure stands; the popup gets its rectangle, with
    // the lower middle at the feet.
    GameObject& spot = engine::CreateWidget("CharAnimRect", well);
    engine::RectOf(spot).Place({0.5f, 0}, {0.5f, 0}, {0, kLayout.figureFeet}, kLayout.figureBox);
    popup.charAnimRect = &engine::RectOf(spot);
    engine::FigureWidget& figure =
        UiParts::Figure("CharAnim", well, "rigs/fighter", "idle", kLayout.figurePixelsPerUnit);
    figure.raycastTarget = false;
    popup.charAnim = &figure;
    // Uses the same scale as the fighter, so that the hat fits the head, and is created after it,
    // so that it is drawn in front.
    engine::FigureWidget& hat =
        UiParts::Figure("HatAnim", well, "rigs/hat", "00", kLayout.figurePixelsPerUnit);
    hat.raycastTarget = false;
    engine::RectOf(hat.gameObject()).sizeDelta = kLayout.figureBox;
    popup.hatAnim = &hat;

    // Seven buttons share three places: SelectedBtn, SelectBtn and TrialBtn2 are wide, PriceBtn
    // and AdsBtn2 lie on the left, AdsBtn and TrialBtn on the right. Only one wide button, or one
    // from each half, can show without overlap, for example price with ads, or AdsBtn2 with trial.
    // All are left active here, so the choice falls to the popup.
    engine::Button& selected = TextButton("SelectedBtn", well, "SELECTED", UiPalette::frame);
    Wide(selected);
    popup.selectedBtn = &selected;
    engine::Button& select = TextButton("SelectBtn", well, "SELECT", UiPalette::go);
    Wide(select);
    popup.selectBtn = &select;
    engine::Button& price =
        IconButton("PriceBtn", well, UiPalette::gold, "items/Coin_1", "0", UiPalette::darkInk);
    LeftHalf(price);
    popup.priceBtn = &price;
    engine::Button& ads =
        IconButton("AdsBtn", well, UiPalette::advert, "ui/advert", "Ads", UiPalette::darkInk);
    RightHalf(ads);
    popup.adsBtn = &ads;
    engine::Button& ads2 =
        IconButton("AdsBtn2", well, UiPalette::advert, "ui/advert", "Ads", UiPalette::darkInk);
    LeftHalf(ads2);
    popup.adsBtn2 = &ads2;
    engine::Button& trial =
        IconButton("TrialBtn", well, UiPalette::action, "ui/advert", "TRY", UiPalette::ink);
    RightHalf(trial);
    popup.trialBtn = &trial;
    engine::Button& trial2 = IconButton("TrialBtn2", well, UiPalette::action, "ui/advert",
                                        "TRY 1 MATCH", UiPalette::ink);
    Wide(trial2);
    popup.trialBtn2 = &trial2;
}

// One tab: its button over a bright box that shows while the tab is open (the button's own
// picture is switched off then), and its page with the scrolling grid of items.
TabBtn BuildTab(GameObject& panel, TabType type, const std::string& title, int index,
                engine::Ref<GameObject>& container) {
    // Three tabs and two gaps fill the column: (696 - 16) / 3 is about 226.7. The tabs start near
    // 468, 702.7 and 937.3, and the last ends at 1164, one margin before the panel's edge. The 3
    // has to match the number of tabs Build creates.
    const float width = (RightColumnWidth() - 2 * kLayout.tabGap) / 3;
    GameObject& slot = UiParts::Box(title, panel, UiPalette::gold, 16);
    At(slot, RightColumnLeft() + index * (width + kLayout.tabGap), kLayout.top,
       {width, kLayout.tabHeight});
    engine::Button& button = TextButton("Tab", slot, title, UiPalette::frame);
    engine::RectOf(button.gameObject()).Stretch();
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>()) {
        label->fontSize = kLayout.tabTextSize;
    }

    // The page starts at 90 + 72 + 10 = 172 and is 620 - 172 - 24 = 424 tall, so it ends level
    // with the preview. All three pages take this same rectangle, so just one may show at a time.
    const float pageTop = kLayout.top + kLayout.tabHeight + 10;
    GameObject& page = UiParts::Box(title + " Page", panel, UiPalette::well, 22);
    At(page, RightColumnLeft(), pageTop,
       {RightColumnWidth(), kLayout.panel.y - pageTop - kLayout.margin});
    GameObject& list = engine::CreateWidget("Container", page);
    engine::RectOf(list).Stretch();
    auto& grid = list.AddComponent<engine::GridLayout>();
    grid.cellSize = kLayout.cell;
    grid.spacing = {kLayout.cellGap, kLayout.cellGap};
    grid.padding = kLayout.listPadding;
    // Hands the empty grid back through the caller's reference, which is the popup's container
    // field for this tab. The returned TabBtn carries only the type, button and page.
    container = &list;
    return {type, &button, &page};
}

}  // namespace

ChangeSkinPopup& WardrobePopup::Build(GameObject& parent) {
    // The scope object lives until Build returns, so the whole tree is put together inside it.
    engine::Engine::BuildScope building(parent.engine());
    UiParts::PopupFrame frame =
        UiParts::Popup("ChangeSkinPopup", parent, kLayout.panel, kLayout.edge);
    UiParts::BelowBanner(frame);
    auto [root, panel] = frame;

    auto& popup = root.AddComponent<ChangeSkinPopup>();
    // Looks the camera up at each call instead of keeping a pointer, so the same popup works in
    // the menu, where there may be no match camera, and after a camera has gone.
    popup.pauseMatchCamera = [](bool paused) {
        if (auto* camera = CameraController::instance.get()) camera->mPause = paused;
    };
    engine::Text& title =
        UiParts::Caption("Title", panel, "WARDROBE", kLayout.titleSize, UiPalette::gold);
    title.alignment = engine::HAlign::Left;
    At(title.gameObject(), kLayout.margin + 8, kLayout.titleTop, {500, 60});
    engine::Button& close = TextButton("Close", panel, "X", UiPalette::close);
    engine::RectOf(close.gameObject()).Place({1, 1}, {1, 1}, {-14, -10}, kLayout.close);
    // The same button is registered twice, with the wardrobe logic here and with the engine's
    // Popup component on the next line.
    popup.closeBtns = {&close};
    root.GetComponent<engine::Popup>()->closeButton = &close;
    // The balance stays in sight while buying.
    CoinView& coins = WalletWidgets::CoinCounter(panel);
    coins.GetComponent<engine::UiImage>()->color = UiPalette::well;
    // The close button's left edge is 76 + 14 = 90 pixels from the panel's right side and the
    // counter ends at 76 + 34 = 110, which leaves 20 between them. The counter's own size is read
    // back and kept.
    engine::RectOf(coins.gameObject())
        .Place({1, 1}, {1, 1}, {-kLayout.close.x - 34, -14},
               engine::RectOf(coins.gameObject()).sizeDelta);

    BuildPreview(panel, popup);
    // A braced list is evaluated from left to right, so the tabs are created in this order. The
    // index passed to each call gives its column and has to be different for each.
    popup.tabBtns = {BuildTab(panel, TabType::Color, "COLOURS", 0, popup.colorContainer),
                     BuildTab(panel, TabType::Hat, "HATS", 1, popup.hatContainer),
                     BuildTab(panel, TabType::Set, "SETS", 2, popup.skinContainer)};
    popup.colorItemViewPf = ColorItemTemplate();
    popup.hatItemViewPf = HatItemTemplate();
    popup.skinItemViewPf = SkinItemTemplate();
    // Made after the preview and the tabs, so it is drawn over them, and kept hidden until there
    // is an item to frame.
    GameObject& focusFrame = UiParts::Frame("SelectRect", panel, kFocus, kLayout.focusFrame);
    focusFrame.SetActive(false);
    popup.selectRect = &focusFrame;
    // Hidden as the last step, once everything is wired; callers get a closed popup.
    root.SetActive(false);
    return popup;
}

}  // namespace velkarn

/*
 * Lays out a fixed board of interface widgets, each group built by its own function at hand-set
 * coordinates on the reference screen. The scene function makes the canvas and background, adds a
 * GalleryShowcase component, and runs the builders, some of which store a widget in the showcase.
 * States that need a running interface, such as a held button, a focused field and an open popup,
 * are set later, when the showcase starts. The popup is built last so that it lies over the rest.
 */
#include "game/scenes/WidgetGalleryScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Enums.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;

const Color kBackdrop = Color::FromBytes(24, 28, 40);
const Color kPanel = Color::FromBytes(38, 44, 62);
const Color kHeading = Color::FromBytes(150, 170, 210);
const Color kAccent = Color::FromBytes(64, 132, 245);
const Color kGood = Color::FromBytes(72, 196, 110);
const Color kInk = Color::White();

// The pointer id the gallery holds its pressed button with; real pointers count from 0.
constexpr int kShowcasePointer = 1000;

// Places a widget by its upper-left corner on the reference screen (pixels, y down), the way
// a layout sketch reads.
GameObject& At(GameObject& go, float x, float y, float w, float h) {
    // Anchor and pivot are the parent's and the widget's upper-left corners, where y grows
    // upwards, so the sign of y is turned. Inside a panel or popup the coordinates count from that
    // parent's corner, not from the screen's.
    engine::RectOf(go).Place({0, 1}, {0, 1}, {x, -y}, {w, h});
    return go;
}

GameObject& Panel(const std::string& name, GameObject& parent, float x, float y, float w, float h,
                  Color color = kPanel) {
    GameObject& go = At(engine::CreateWidget(name, parent), x, y, w, h);
    auto& image = go.AddComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = 10;
    return go;
}

// Gives the caption style unless told otherwise, and returns the text so that callers can still
// change alignment, wrapping or weight.
engine::Text& Label(GameObject& parent, const std::string& text, float x, float y, float w, float h,
                    float size = 22, Color color = kHeading) {
    engine::Text& label = engine::CreateLabel("Label", parent, text, size, color);
    At(label.gameObject(), x, y, w, h);
    return label;
}

// The size is fixed at 170 by 58, so columns at x 40 and 230 leave 20 pixels between buttons. The
// text also serves as the object's name. Because this function takes the bare name Button, the
// widget type has to be written engine::Button.
engine::Button& Button(GameObject& parent, const std::string& text, float x, float y,
                       Color color = kAccent) {
    engine::Button& button = engine::CreateButton(text, parent, text, color);
    At(button.gameObject(), x, y, 170, 58);
    return button;
}

// Holds the "Pressed" button down and edits the input field once the screen is laid out, so
// that both show their live look, then opens the popup (which would take the press otherwise;
// the button stays held under it, as a finger's would).
class GalleryShowcase : public engine::Component {
public:
    // Filled by the builders before OnStart runs. Each one is checked there, so a board without
    // one of these widgets still works.
    engine::Ref<engine::Button> held;
    engine::Ref<engine::InputField> edited;
    engine::Ref<engine::Popup> popup;

    void OnStart() override {
        auto* ui = engine().GetSystem<engine::UiSystem>();
        if (!ui) return;
        // The press below is aimed at a screen position, so the layout has to be worked out first;
        // before that the rectangle would not yet hold the button's real place.
        ui->UpdateLayout();
        if (auto* button = held.get()) {
            // Presses the middle of the button, which is (230 + 85, 118 + 29) = (315, 147) in
            // reference units. No release follows, so the button stays down.
            ui->PointerDown(kShowcasePointer,
                            button->GetComponent<engine::RectTransform>()->ScreenRect().center());
        }
        if (auto* field = edited.get()) field->ActivateInputField();
        if (auto* shown = popup.get()) shown->gameObject().SetActive(true);
    }
};

void BuildButtons(GameObject& canvas, GalleryShowcase& showcase) {
    Label(canvas, "Buttons", 40, 84, 360, 30);
    Button(canvas, "Play", 40, 118);
    // Kept in the showcase, which presses it on start; at this point it is still an ordinary
    // button at rest.
    showcase.held = &Button(canvas, "Pressed", 230, 118);
    Button(canvas, "Disabled", 40, 188).interactable = false;
    Button(canvas, "Buy", 230, 188, kGood);
}

void BuildAlpha(GameObject& canvas) {
    Label(canvas, "Image alpha 0.5 over another", 40, 262, 360, 30);
    Panel("Under", canvas, 40, 296, 200, 100, Color::FromBytes(230, 70, 70));
    // Created after "Under", so it is drawn over it. The two share x 150 to 240 and y 326 to 396,
    // a patch of 90 by 70 where the blend can be seen; the rest of the yellow box blends with the
    // backdrop.
    auto* over = Panel("Over", canvas, 150, 326, 200, 100, Color::FromBytes(250, 220, 60))
                     .GetComponent<engine::UiImage>();
    over->SetAlpha(0.5f);
}

void BuildSliders(GameObject& canvas) {
    Label(canvas, "Slider and health bar", 40, 440, 360, 30);
    engine::Slider& volume =
        engine::CreateSlider("Volume", canvas, Color::FromBytes(60, 68, 92), kAccent, true);
    At(volume.gameObject(), 40, 480, 360, 26);
    volume.SetValue(0.65f);
    engine::Slider& hp =
        engine::CreateSlider("HP", canvas, Color::FromBytes(90, 30, 36), kGood, false);
    At(hp.gameObject(), 40, 522, 260, 22);
    // The range comes before the value, so that 40 is taken as 40 of 0 to 100 and fills two fifths
    // of the bar, 104 of its 260 pixels. The caption beside it is fixed text and has to be changed
    // along with the value.
    hp.SetRange(0, 100);
    hp.SetValue(40);
    Label(canvas, "40 / 100", 312, 518, 90, 30, 22, kInk);
}

void BuildInputField(GameObject& canvas, GalleryShowcase& showcase) {
    Label(canvas, "Input field (limit 12)", 40, 570, 360, 30);
    engine::InputField& field = engine::CreateInputField("Name", canvas, "Your name", 12);
    At(field.gameObject(), 40, 606, 360, 60);
    // The sample has 11 characters but takes 14 bytes in UTF-8, because three of its letters need
    // two bytes each. It fits the limit of 12 only if characters are counted, so a limit that
    // counts bytes would show up here as cut text.
    field.SetText("Łódź Player");
    field.caretBlinkPeriod = 0;  // a still caret for the review screenshot
    showcase.edited = &field;
}

void BuildRichText(GameObject& canvas) {
    Label(canvas, "Rich text", 440, 84, 400, 30);
    GameObject& box = Panel("RichBox", canvas, 440, 118, 400, 184);
    auto& rich = engine::CreateWidget("Rich", box).AddComponent<engine::RichText>();
    // Insets of 16 and 10 leave 368 by 164 for the text, which wraps inside that width.
    engine::RectOf(rich.gameObject()).Stretch({16, 10}, {16, 10});
    rich.fontSize = 25;
    rich.wrap = true;
    rich.verticalAlignment = engine::VAlign::Top;
    // Only the name goes through Escape, while the colour tags around it stay live. The name
    // should therefore appear in yellow with its own tags readable as text; unescaped, they would
    // be taken as markup and change the look of the line.
    rich.text =
        "<b>Bold</b>, <color=#FF6B6B>red</color>, <color=#6BCBFF>blue</color> and "
        "<size=40>big</size> text.\nEscaped name: <color=#FFD45C>" +
        engine::RichText::Escape("<b>Bob</b> a<color=#ff0000>") + "</color>";
}

void BuildGrid(GameObject& canvas) {
    Label(canvas, "Grid", 440, 312, 400, 30);
    GameObject& go = Panel("Grid", canvas, 440, 346, 400, 272);
    auto& grid = go.AddComponent<engine::GridLayout>();
    // Sized to fill the panel exactly with three columns and two rows: 3 * 120 + 2 * 10 + 2 * 10 =
    // 400 across and 2 * 120 + 12 + 2 * 10 = 272 down. A seventh cell would not fit.
    grid.cellSize = {120, 120};
    grid.spacing = {10, 12};
    grid.padding = 10;
    const std::pair<SkinColor, Color> teams[] = {
        {SkinColor::Blue, Color::FromBytes(60, 100, 235)},
        {SkinColor::Purple, Color::FromBytes(157, 2, 255)},
        {SkinColor::Red, Color::FromBytes(225, 50, 50)},
        {SkinColor::Yellow, Color::FromBytes(240, 205, 20)},
    };
    // The team colours, then two sets.
    std::vector<std::pair<std::string, Color>> cells;
    // The names come from the enum's own ToString, so the labels follow the game's colour names.
    for (const auto& [team, color] : teams) cells.emplace_back(ToString(team), color);
    cells.emplace_back("Ninja", Color::FromBytes(70, 70, 80));
    cells.emplace_back("Robot", Color::FromBytes(120, 140, 160));
    for (const auto& [name, color] : cells) {
        GameObject& cell = engine::CreateWidget(name, go);
        auto& image = cell.AddComponent<engine::UiImage>();
        image.color = color;
        image.cornerRadius = 12;
        engine::Text& label = engine::CreateLabel("Name", cell, name, 22, kInk);
        label.alignment = engine::HAlign::Center;
        label.verticalAlignment = engine::VAlign::Bottom;
        label.bold = true;
        // Raises the lower edge by 8 pixels, so that the bottom-aligned name does not touch the
        // cell's border.
        engine::RectOf(label.gameObject()).Stretch({0, 8}, {0, 0});
    }
}

void BuildList(GameObject& canvas) {
    Label(canvas, "Scroll list (20 entries, scrolled)", 880, 84, 360, 30);
    GameObject& go = Panel("List", canvas, 880, 118, 360, 420);
    auto& list = go.AddComponent<engine::ScrollList>();
    list.padding = 8;
    list.spacing = 8;
    for (int i = 1; i <= 20; ++i) {
        GameObject& entry = engine::CreateWidget("Entry " + std::to_string(i), go);
        // Only the height is set here; the width is left to the list.
        engine::RectOf(entry).sizeDelta = {0, 56};
        auto& image = entry.AddComponent<engine::UiImage>();
        image.color = i % 2 ? Color::FromBytes(56, 64, 88) : Color::FromBytes(48, 55, 77);
        image.cornerRadius = 8;
        entry.AddComponent<engine::Button>();
        engine::Text& label =
            engine::CreateLabel("Name", entry, "Entry " + std::to_string(i), 24, kInk);
        engine::RectOf(label.gameObject()).Stretch({16, 0}, {16, 0});
    }
    // Set after the entries exist, as they give the list its length: 20 * 56 + 19 * 8 + 2 * 8 =
    // 1288 pixels in a window of 420. Entries start 64 pixels apart from 8, so an offset of 150
    // hides the first two and cuts 14 pixels off the third, which shows the clipping at the edge.
    list.SetScrollOffset(150);
}

void BuildPopup(GameObject& canvas, GalleryShowcase& showcase) {
    GameObject& popup = Panel("Popup", canvas, 700, 470, 460, 200, Color::FromBytes(250, 250, 252));
    auto& modal = popup.AddComponent<engine::Popup>();
    modal.backdrop = {0, 0, 0, 0.18f};  // light, so the board under it stays readable
    showcase.popup = &modal;
    // Stays closed while the board is built; the showcase opens it after the press, for which it
    // must not be in the way.
    popup.SetActive(false);
    engine::Text& title = Label(popup, "Reward", 0, 18, 460, 40, 32, Color::FromBytes(30, 34, 48));
    title.alignment = engine::HAlign::Center;
    title.bold = true;
    engine::Text& body = Label(popup, "Drawn over the rest, it takes every pointer while open.", 30,
                               62, 400, 56, 21, Color::FromBytes(70, 76, 96));
    body.alignment = engine::HAlign::Center;
    body.wrap = true;
    // Centred by hand: 145 + 170 + 145 = 460, the popup's width.
    Button(popup, "Claim", 145, 124, kGood);
}

}  // namespace

void BuildWidgetGalleryScene(engine::Engine& engine) {
    GameObject& canvas = engine::CreateCanvas(engine, "Gallery Canvas");
    auto& background = engine::CreateWidget("Background", canvas).AddComponent<engine::UiImage>();
    engine::RectOf(background.gameObject()).Stretch();
    background.color = kBackdrop;
    Label(canvas, "Widget gallery", 40, 22, 600, 50, 38, kInk).bold = true;

    // Has to exist before the builders run, since three of them store their widgets in it.
    auto& showcase = canvas.AddComponent<GalleryShowcase>();
    BuildButtons(canvas, showcase);
    BuildAlpha(canvas);
    BuildSliders(canvas);
    BuildInputField(canvas, showcase);
    BuildRichText(canvas);
    BuildGrid(canvas);
    BuildList(canvas);
    BuildPopup(canvas, showcase);
}

}  // namespace velkarn

/*
 * Builds the controls screen: a background and title, one row per input action under its group's
 * heading, and a status line with two buttons along the bottom. Every row is handed to the
 * ControlsScreen component, and each button also gets an entry in ButtonKeys. Rows are stacked
 * from the top by a running y, so the layout numbers and the set of actions together decide how
 * far down they reach.
 */
#include "game/scenes/ControlsScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputActions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/UiParts.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/ControlsScreen.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Where the rows sit on the 1280x720 reference screen, top down.
struct ControlsScreenLayout {
    float left = 80;
    float top = 100;  // first group heading
    float headingHeight = 38;
    float rowHeight = 56;
    float rowGap = 6;
    float groupGap = 12;
    float labelWidth = 240;
    float inputsWidth = 640;
    float buttonWidth = 170;
    float inputsSize = 24;
    float clashSize = 18;
    Color rowColor = Color::FromBytes(44, 39, 68);
    Color buttonColor = Color::FromBytes(74, 64, 120);
    Color backColor = Color::FromBytes(63, 185, 80);
};
constexpr ControlsScreenLayout kLayout;

struct GroupHeading {
    const char* group;
    const char* heading;
};
// The order here is the order on the screen, and each group name must match the one its actions
// carry.
constexpr GroupHeading kGroups[] = {{"match", "In a match"}, {"menus", "On every screen"}};

// Hangs a widget from the board's upper-left corner.
void FromTopLeft(GameObject& widget, Vec2 at, Vec2 size) {
    // The layout counts y downwards while the anchored position counts it upwards, hence the sign:
    // (80, 100) is placed at (80, -100) from the corner.
    engine::RectOf(widget).Place({0, 1}, {0, 1}, {at.x, -at.y}, size);
}

ControlsScreen::Row BuildRow(GameObject& board, const engine::InputAction& action, float y) {
    const ControlsScreenLayout& l = kLayout;
    // The three columns and 40 units of spacing: 240 + 640 + 170 + 40 = 1090, so a row that starts
    // at 80 ends at 1170 of the 1280.
    const float rowWidth = l.labelWidth + l.inputsWidth + l.buttonWidth + 40;
    GameObject& row = UiParts::Box("Row " + action.name, board, l.rowColor, 12);
    FromTopLeft(row, {l.left, y}, {rowWidth, l.rowHeight});

    engine::Text& label = engine::CreateLabel("Label", row, action.label, 26);
    label.bold = true;
    engine::RectOf(label.gameObject()).Place({0, 0.5f}, {0, 0.5f}, {18, 0}, {l.labelWidth, 40});

    // The row carries the action's name as its identity; the pointers are filled in below as the
    // widgets are made.
    ControlsScreen::Row out{action.name, {}, {}, {}};
    // This text starts empty and sits 7 units above the row's middle, leaving the strip along the
    // bottom edge to the clash text.
    out.inputsTxt = &engine::CreateLabel("Inputs", row, "", l.inputsSize);
    engine::RectOf(out.inputsTxt->gameObject())
        .Place({0, 0.5f}, {0, 0.5f}, {l.labelWidth + 20, 7}, {l.inputsWidth, 30});
    out.clashTxt = &engine::CreateLabel("Clash", row, "", l.clashSize);
    engine::RectOf(out.clashTxt->gameObject())
        .Place({0, 0}, {0, 0}, {l.labelWidth + 20, 2}, {l.inputsWidth, 22});

    out.changeBtn = &engine::CreateButton("Change", row, "Change", l.buttonColor);
    engine::RectOf(out.changeBtn->gameObject())
        .Place({1, 0.5f}, {1, 0.5f}, {-8, 0}, {l.buttonWidth, l.rowHeight - 12});
    return out;
}

}  // namespace

void BuildControlsScene(engine::Engine& engine) {
    const ControlsScreenLayout& l = kLayout;
    GameObject& canvas = engine::CreateCanvas(engine, "Controls Canvas");
    auto& background = engine::CreateWidget("Background", canvas).AddComponent<engine::UiImage>();
    engine::RectOf(background.gameObject()).Stretch();
    background.color = UiPalette::panel;
    engine::Text& title = UiParts::Caption("Title", canvas, "Controls", 44, UiPalette::gold);
    title.alignment = engine::HAlign::Left;
    FromTopLeft(title.gameObject(), {l.left, 28}, {600, 60});

    // The keys press a Change before the screen looks for the next key in the same frame: the
    // screen must tell the key that chose Change from the key chosen.
    auto& keys = canvas.AddComponent<ButtonKeys>();
    auto& screen = canvas.AddComponent<ControlsScreen>();
    // With these numbers the first heading is at 100, the first row at 138 and the second at 200.
    float y = l.top;
    for (const GroupHeading& group : kGroups) {
        engine::Text& heading = engine::CreateLabel(group.heading, canvas, group.heading, 24,
                                                    Color::FromBytes(190, 184, 220));
        FromTopLeft(heading.gameObject(), {l.left, y}, {600, l.headingHeight});
        y += l.headingHeight;
        for (const engine::InputAction& action : engine::InputActions::All()) {
            // An action whose group is not in kGroups gets no row on this screen.
            if (action.group != group.group) continue;
            screen.rows.push_back(BuildRow(canvas, action, y));
            // The flag is true for the first row of the whole screen, not of each group, because
            // the rows of both groups share one list. The entry takes the button's pointer and not
            // the row's address, which later additions to the list could change.
            keys.entries.push_back({screen.rows.back().changeBtn, {}, screen.rows.size() == 1});
            y += l.rowHeight + l.rowGap;
        }
        // Added to the gap already left by the last row, so 18 units separate it from the next
        // heading.
        y += l.groupGap;
    }

    screen.statusTxt = &engine::CreateLabel("Status", canvas, "", 20);
    screen.statusTxt->wrap = true;
    engine::RectOf(screen.statusTxt->gameObject()).Place({0, 0}, {0, 0}, {l.left, 30}, {760, 56});
    screen.defaultsBtn = &UiParts::BigButton("Defaults", canvas, "Defaults", l.buttonColor);
    // Measured from the lower-right corner: Back covers 60 to 280 units from the right edge and
    // Defaults begins at 300, which leaves 20 between them.
    engine::RectOf(screen.defaultsBtn->gameObject()).Place({1, 0}, {1, 0}, {-300, 28}, {220, 72});
    screen.backBtn = &UiParts::BigButton("Back", canvas, "Back", l.backColor);
    engine::RectOf(screen.backBtn->gameObject()).Place({1, 0}, {1, 0}, {-60, 28}, {220, 72});
    // These two come after the rows, so the entries follow the screen from top to bottom.
    keys.entries.push_back({screen.defaultsBtn, {}, false});
    keys.entries.push_back({screen.backBtn, {}, false});
}

}  // namespace velkarn

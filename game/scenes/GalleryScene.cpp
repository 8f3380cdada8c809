/*
 * Lays out a showroom under a fixed camera: a row of skins, a row of hats, and strips of items,
 * tiles and flags. BuildGalleryScene creates the objects and gives the GalleryBoard references to
 * the figures, title and backdrop. From then on the board drives the show, with a timer that picks
 * a move and passes it to every body at once. Late in each frame the hats are moved to the heads
 * and the label shadows copy their text.
 */
#include "game/scenes/GalleryScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/progression/FlagTable.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

using engine::GameObject;

constexpr float kStepSeconds = 1.6f;  // how long each move is shown
constexpr const char* kBackdrops[] = {"backdrops/day", "backdrops/dusk", "backdrops/night"};
// The weapon variants shown side by side along the row of looks.
constexpr const char* kVariants[] = {"", "_punch", "_punch2", "_sword", "_sword2", "_gun", "_gun2"};
// Shown in this order, one step each: 30 moves at 1.6 seconds make a round of 48 seconds.
const std::vector<std::string> kMoves = {
    "idle",       "run",         "walk",        "jump_1",      "jump_2",    "jump_3",
    "jump_4",     "attack_1",    "attack_2",    "attack_3",    "attack_4",  "air_kick_1",
    "air_kick_2", "air_kick_3",  "power_1",     "power_2",     "power_3",   "power_4",
    "power_5",    "high_kick_1", "high_kick_2", "high_kick_3", "get_hit_1", "get_hit_2",
    "get_hit_3",  "fall_1",      "fall_2",      "fall_3",      "fall_5",    "die"};

// What the board needs to drive one figure. `variant` is an index into kVariants; looks in the hat
// row keep it at 0 and have no move label.
struct Look {
    engine::Ref<engine::SkeletonAnimation> body;
    engine::Ref<engine::SkeletonAnimation> hat;  // none for a set, which hides the hat
    engine::Ref<engine::TextRenderer> moveLabel;
    int variant = 0;
};

// Steps every figure to the next move on a timer and keeps each hat on its head.
class GalleryBoard : public engine::Component {
public:
    std::vector<Look> looks;
    engine::Ref<engine::TextRenderer> title;
    engine::Ref<engine::SpriteRenderer> backdrop;

    void OnStart() override { Show(0); }

    void OnFrame() override {
        elapsed_ += engine::Time::deltaTime();
        if (elapsed_ >= kStepSeconds) {
            // Subtracting the step instead of clearing the timer carries the remainder over: 1.65
            // leaves 0.05. A very long frame still advances one move only, and the next frames
            // catch up.
            elapsed_ -= kStepSeconds;
            Show((move_ + 1) % static_cast<int>(kMoves.size()));
        }
    }

    // The hat is a sibling of the body, not a child of its head bone, so it has to be placed in
    // world space every frame. If the body has no such bone, the hat stays where it was.
    void OnLateFrame() override {
        for (auto& look : looks) {
            if (!look.body || !look.hat) continue;
            if (auto top = look.body->BoneWorldPosition("hat_tip")) {
                look.hat->transform().SetPosition(*top);
            }
        }
    }

private:
    // The fists weapon has no third and fourth attack of its own; power moves take no gun.
    static std::string NameFor(const std::string& move, const std::string& variant) {
        // The prefix tests cover both numbered forms of a weapon. "attack_3" with "_punch2"
        // becomes "attack_1_punch2", "power_2" with "_gun" stays "power_2", and "power_2" with
        // "_sword" becomes "power_2_sword".
        std::string base = move;
        if (variant.starts_with("_punch") && base == "attack_3") base = "attack_1";
        if (variant.starts_with("_punch") && base == "attack_4") base = "attack_2";
        if (base.starts_with("power_") && variant.starts_with("_gun")) return base;
        return base + variant;
    }

    // `move` must be a valid index into kMoves, as it is not checked here; OnStart passes 0 and
    // OnFrame wraps with a modulo.
    void Show(int move) {
        move_ = move;
        const std::string& base = kMoves[move];
        if (title)
            title->text = base + "   (" + std::to_string(move + 1) + "/" +
                          std::to_string(kMoves.size()) + ")";
        // The 3 is the length of kBackdrops. Since 30 moves divide evenly by 3, the cycle of skies
        // also runs on unbroken when the moves start over.
        if (backdrop) backdrop->sprite = engine::Sprites::Load(kBackdrops[move % 3]);
        for (auto& look : looks) {
            if (!look.body) continue;
            std::string name = NameFor(base, kVariants[look.variant]);
            look.body->SetAnimation(0, name, true);
            // The label shows the name after substitution, so it tells which animation is really
            // playing.
            if (look.moveLabel) look.moveLabel->text = name;
        }
    }

    float elapsed_ = 0;
    int move_ = 0;
};

// A label with a dark drop shadow, so it reads over the bright sky and the night alike; the
// shadow follows the label's text through its own copy.
class ShadowedLabel : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> label, shadow;
    void OnLateFrame() override {
        if (label && shadow) shadow->text = label->text;
    }
};

// Returns the front text only. Callers may change its text later, and the ShadowedLabel on the
// same object brings the shadow into line.
engine::TextRenderer& Label(engine::Engine& engine, const std::string& text, engine::Vec2 at,
                            float size, engine::Color color = engine::Color::White()) {
    GameObject& go = engine.CreateObject("Label " + text);
    go.transform().SetPosition(at);
    auto make = [&](engine::Color c, engine::Vec2 offset, int order) -> engine::TextRenderer& {
        auto& r = go.AddComponent<engine::TextRenderer>();
        r.text = text;
        r.offset = offset;
        r.style.size = size;
        r.style.bold = true;
        r.style.color = c;
        r.style.align = engine::HAlign::Center;
        r.sortingLayer = "UI";
        r.orderInLayer = order;
        return r;
    };
    // The shadow is shifted right and down by 7% of the text size, 0.0385 for a size of 0.55, and
    // its order 0 keeps it behind the label's 1.
    auto& shadow =
        make(engine::Color::FromBytes(22, 19, 32, 220), {size * 0.07f, -size * 0.07f}, 0);
    auto& label = make(color, {}, 1);
    auto& link = go.AddComponent<ShadowedLabel>();
    link.label = &label;
    link.shadow = &shadow;
    return label;
}

engine::SkeletonAnimation& Figure(engine::Engine& engine, GameObject& parent, const char* rig,
                                  int order) {
    GameObject& go = engine.CreateObject(rig, &parent.transform());
    auto& figure = go.AddComponent<engine::SkeletonAnimation>();
    figure.rigName = rig;
    figure.orderInLayer = order;
    figure.sortingLayer = "Characters";
    // Initialised once the rig name is set, because callers choose a skin or an animation as soon
    // as they get the figure.
    figure.Initialize();
    return figure;
}

// One fighter with its feet at `feet`; `facingRight` mirrors it as the game does.
Look MakeLook(engine::Engine& engine, const std::string& skin, const std::string& hatName,
              engine::Vec2 feet, float scale, bool facingRight, int order) {
    GameObject& root = engine.CreateObject("Look " + skin);
    root.transform().SetPosition(feet);
    GameObject& childs = engine.CreateObject("Childs", &root.transform());
    // The figure art faces left, so a negative x scale turns it right: 0.78 gives {-0.78, 0.78}.
    // The scale sits on this child, which mirrors body and hat together.
    childs.transform().SetLocalScale({facingRight ? -scale : scale, scale});
    Look look;
    // Each look takes two sorting numbers, so its hat lies over its own body and under the next
    // look: order 3 gives body 6 and hat 7.
    auto& body = Figure(engine, childs, "rigs/fighter", order * 2);
    body.SetSkin(skin);
    look.body = &body;
    if (!hatName.empty()) {
        auto& hat = Figure(engine, childs, "rigs/hat", order * 2 + 1);
        hat.SetAnimation(0, hatName, true);
        look.hat = &hat;
    }
    return look;
}

void SpriteAt(engine::Engine& engine, const engine::SpritePtr& sprite, engine::Vec2 at,
              float width) {
    // A sprite that failed to load leaves a gap, since callers work out positions from the index.
    if (!sprite) return;
    GameObject& go = engine.CreateObject("Sprite " + sprite->name);
    go.transform().SetPosition(at);
    // One factor for both axes keeps the proportions: a sprite 2 units wide shown at 0.85 is
    // scaled by 0.425.
    float s = width / sprite->WorldSize().x;
    go.transform().SetLocalScale({s, s});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayer = "Characters";
}

void BuildStrip(engine::Engine& engine) {
    std::vector<engine::SpritePtr> things;
    for (const char* item : {"Sword_1", "Gun_1", "Punch_1", "Apple_1", "GoldendApple_1", "Coin_1",
                             "Sword_2", "Gun_2", "Punch_2"}) {
        things.push_back(engine::Sprites::Load(std::string("items/") + item));
    }
    for (const char* tile :
         {"ground_top", "ground", "dirt", "spikes", "lava", "jump", "jump_fall", "back"}) {
        things.push_back(engine::Sprites::Load(std::string("tiles/") + tile));
    }
    for (std::size_t i = 0; i < things.size(); ++i) {
        // The 17 sprites run from x = -9.6 to 9.6 in steps of 1.2. Indices 6 to 8 are the second
        // sword, gun and punch, drawn wider; adding or removing an item before them means moving
        // this range.
        SpriteAt(engine, things[i], {-9.6f + 1.2f * i, -3.75f}, i >= 6 && i < 9 ? 1.1f : 0.85f);
    }
    auto flags = engine::Sprites::LoadFolder("Flag");
    for (SkinColor colour : SkinUtils::kColors) flags.push_back(FlagTable::TeamFlag(colour));
    // The flags share a width of 20.6, so more flags means smaller ones: 20 flags give a step of
    // 1.03, each drawn about 0.91 wide. The minimum of 1 avoids dividing by zero.
    const float step = 20.6f / static_cast<float>(std::max<std::size_t>(flags.size(), 1));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        SpriteAt(engine, flags[i], {-10.3f + step * (i + 0.5f), -5.35f}, step * 0.88f);
    }
}

}  // namespace

void BuildGalleryScene(engine::Engine& engine) {
    GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.tag = "MainCamera";
    cameraGo.AddComponent<engine::Camera>().orthographicSize = 6.0f;

    GameObject& boardGo = engine.CreateObject("Gallery");
    auto& board = boardGo.AddComponent<GalleryBoard>();

    GameObject& sky = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& backdrop = sky.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = engine::Sprites::Load(kBackdrops[0]);
    backdrop.sortingLayer = "Background";
    if (backdrop.sprite) {
        // The view is 12 units high, so 12.2 spills slightly past its edges. The scale is worked
        // out once, from the first backdrop, and kept when Show swaps the sprite, so the backdrops
        // need the same world height.
        float scale = 12.2f / backdrop.sprite->WorldSize().y;
        sky.transform().SetLocalScale({scale, scale});
    }
    board.backdrop = &backdrop;
    board.title = &Label(engine, "", {0.0f, 5.75f}, 0.55f);

    // Every look the game dresses a fighter in: the colours, then every set on the rig.
    std::vector<std::string> skins;
    for (SkinColor colour : SkinUtils::kColors) skins.emplace_back(ToString(colour));
    if (auto rig = engine::RigData::Load("rigs/fighter")) {
        for (const auto& skin : rig->skins) {
            // The team colours are already in the list, so they are skipped here to keep them from
            // appearing twice.
            if (skin.name != "default" && !SkinUtils::colors().contains(skin.name)) {
                skins.push_back(skin.name);
            }
        }
    }
    // No guard against zero is needed, as the colours are in the list even when the rig fails to
    // load.
    const float spacing = 20.4f / static_cast<float>(skins.size());
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // The half step centres each figure in its slot: 10 skins give a spacing of 2.04 and run
        // from -9.18 to 9.18.
        engine::Vec2 feet{-10.2f + spacing * (i + 0.5f), 1.9f};
        Look look = MakeLook(engine, skins[i], "", feet, 1.0f, false, static_cast<int>(i));
        look.variant = static_cast<int>(i % std::size(kVariants));
        Label(engine, skins[i], {feet.x, feet.y - 0.12f}, 0.28f);
        look.moveLabel = &Label(engine, "", {feet.x, feet.y - 0.42f}, 0.16f,
                                engine::Color::FromBytes(255, 226, 120));
        // The board gets a copy, so the variant and the move label have to be set before this.
        board.looks.push_back(look);
    }

    // Every hat, over the four colours in turn, facing right as half the fighters do.
    constexpr SkinColor kHatRowColours[] = {SkinColor::Red, SkinColor::Blue, SkinColor::Yellow,
                                            SkinColor::Purple};
    auto hats = engine::RigData::Load("rigs/hat");
    // Each animation on the hat rig is one hat. If the rig does not load, the row stays empty and
    // the strips below are still built.
    const std::size_t hatCount = hats ? hats->animations.size() : 0;
    const float hatSpacing = 20.4f / static_cast<float>(std::max<std::size_t>(hatCount, 1));
    for (std::size_t i = 0; i < hatCount; ++i) {
        const std::string& id = hats->animations[i].name;
        engine::Vec2 feet{-10.2f + hatSpacing * (i + 0.5f), -2.25f};
        const SkinColor colour = kHatRowColours[i % std::size(kHatRowColours)];
        // Starting at 20 gives this row sorting numbers from 40 up, clear of the first row as long
        // as that has no more than 20 skins.
        Look look = MakeLook(engine, std::string(ToString(colour)), id, feet, 0.78f, true,
                             static_cast<int>(20 + i));
        board.looks.push_back(look);
        Label(engine, id, {feet.x, feet.y - 0.1f}, 0.24f);
    }
    BuildStrip(engine);
}

}  // namespace velkarn

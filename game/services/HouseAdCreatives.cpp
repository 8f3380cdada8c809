#include "game/services/HouseAdCreatives.h"

#include <string>

#include "engine/anim/FigureWidget.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace velkarn {

namespace {

// How much of the art frame's height the fighter stands in, and its feet's lift from the
// bottom edge (a fighter is about 2.2 rig units tall with its hat).
constexpr float kFigureShareOfFrame = 0.78f;
constexpr float kFeetLiftShare = 0.12f;
constexpr float kFigureUnitsTall = 2.2f;
// One pose a frame at the game's 60 frames a second: the figure comes through the same poses
// on every loop of its breathing, and their pictures are laid instead of the rig drawn again.
constexpr float kPoseStep = 1.0f / 60.0f;

struct Promotion {
    const char* headline;
    const char* tagline;
    const char* skin;
    const char* hatAnimation;  // empty: no hat
    engine::Color accent;
};

const Promotion kPromotions[] = {
    {"New hat: the Crown", "Rule the arena in gold. Find it in the wardrobe.", "Red", "03",
     engine::Color::FromBytes(255, 196, 48)},
    {"The Ronin set", "A swordsman's armour. Unlock it in the wardrobe.", "Ronin", "",
     engine::Color::FromBytes(236, 84, 84)},
    {"Viking Helm + Frost", "Brave the cold arenas in ice-blue armour.", "Frost", "11",
     engine::Color::FromBytes(96, 186, 255)},
};

// Keeps the hat on the fighter's head as the idle pose breathes, as a fighter in a match does.
class HatOnHead : public engine::Component {
public:
    engine::Ref<engine::FigureWidget> body;
    engine::Ref<engine::FigureWidget> hat;
    engine::Vec2 feet;

    void OnLateFrame() override {
        if (!body || !hat) return;
        int tip = body->skeleton().FindBone("hat_tip");
        if (tip < 0) return;
        const auto& bone = body->skeleton().BoneTransform(tip);
        engine::RectOf(hat->gameObject()).anchoredPosition =
            feet + engine::Vec2{bone.tx, bone.ty} * body->pixelsPerUnit;
    }
};

engine::FigureWidget& Figure(engine::GameObject& frame, const char* rig, float pixelsPerUnit) {
    engine::GameObject& go = engine::CreateWidget(rig, frame);
    const engine::Vec2 size = engine::RectOf(frame).sizeDelta;
    // Feet on the middle of the frame, a little above its bottom edge.
    engine::RectOf(go).Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, size.y * kFeetLiftShare}, size);
    auto& figure = go.AddComponent<engine::FigureWidget>();
    figure.rigName = rig;
    figure.pixelsPerUnit = pixelsPerUnit;
    figure.poseStep = kPoseStep;
    figure.raycastTarget = false;
    figure.Initialize();
    return figure;
}

void DrawLook(engine::GameObject& frame, const std::string& skin, const std::string& hat) {
    const float frameHeight = engine::RectOf(frame).sizeDelta.y;
    const float pixelsPerUnit = frameHeight * kFigureShareOfFrame / kFigureUnitsTall;
    auto& body = Figure(frame, "rigs/fighter", pixelsPerUnit);
    body.SetSkin(skin);
    if (body.HasAnimation("idle")) body.SetAnimation(0, "idle", true);
    if (hat.empty()) return;
    auto& hatFigure = Figure(frame, "rigs/hat", pixelsPerUnit);
    hatFigure.SetAnimation(0, hat, true);
    auto& follow = frame.AddComponent<HatOnHead>();
    follow.body = &body;
    follow.hat = &hatFigure;
    follow.feet = engine::RectOf(body.gameObject()).anchoredPosition;
}

}  // namespace

std::vector<engine::HouseAd> HouseAdCreatives() {
    std::vector<engine::HouseAd> ads;
    for (const Promotion& p : kPromotions) {
        std::string skin = p.skin, hat = p.hatAnimation;
        ads.push_back({p.headline, p.tagline, p.accent,
                       [skin, hat](engine::GameObject& frame) { DrawLook(frame, skin, hat); }});
    }
    return ads;
}

}  // namespace velkarn

#include "game/scenes/FighterTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/AttackCheck.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/Character.h"
#include "game/fighters/ColliderCheck.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/GroundCheck.h"
#include "game/foundation/GameLayers.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The figure art faces left, so "in front" is towards -x.
// The fist box, attackRange wide, reaches as far ahead as the AI's close-target search, so a
// fighter the AI strikes from where it stands is one its blows can touch.
constexpr Vec2 kHitPoint{-1.15f, 1.05f};
constexpr Vec2 kSwordPoint{-1.15f, 1.05f};
constexpr Vec2 kBeforePoint{-0.55f, 1.0f};
// Where the AI looks for markers, steps and walls: at the front of the body, knee high, so that
// a step one tile high is seen and the floor underfoot is not, and a marker is seen as the
// fighter steps onto its cell (one seen further ahead starts a jump too early to clear a gap).
constexpr Vec2 kObstacleCheckPoint{-0.3f, 0.5f};
// The floating display is laid out in hundredths of a world unit.
constexpr float kDisplayScale = 0.01f;

GameObject& Child(GameObject& parent, const char* name, Vec2 at = {}) {
    GameObject& go = parent.engine().CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    return go;
}

engine::RectTransform& Rect(GameObject& go, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.Place(anchor, pivot, position, size);
    return rect;
}

void BuildDisplay(GameObject& root, Character& c, Color barColor) {
    GameObject& canvasGo = Child(root, "HpCanvas");
    canvasGo.transform().SetLocalScale({kDisplayScale, kDisplayScale});
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.space = engine::Space::World;
    canvas.sortingLayer = "Characters";
    canvas.orderInLayer = 10;
    Rect(canvasGo, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {140, 70});

    GameObject& name = Child(canvasGo, "Name");
    Rect(name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {240, 30});
    auto& label = name.AddComponent<engine::RichText>();
    label.fontSize = 22;
    label.bold = true;
    label.color = Color::White();

    GameObject& bar = Child(canvasGo, "HpBar");
    Rect(bar, {0.5f, 0.0f}, {0.5f, 0.0f}, {12, 8}, {104, 14});
    auto& back = bar.AddComponent<engine::UiImage>();
    back.color = Color::FromBytes(20, 20, 28, 220);
    back.cornerRadius = 4;
    GameObject& fill = Child(bar, "Fill");
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch({2, 2}, {2, 2});
    auto& fillImg = fill.AddComponent<engine::UiImage>();
    fillImg.color = barColor;
    fillImg.cornerRadius = 3;
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.draggable = false;  // a world canvas takes no pointers anyway
    slider.fillRect = &fillRect;

    GameObject& flag = Child(canvasGo, "Flag");
    Rect(flag, {0.5f, 0.0f}, {1.0f, 0.0f}, {-42, 4}, {33, 22});
    auto& flagImg = flag.AddComponent<engine::UiImage>();
    flagImg.preserveAspect = true;

    c.hpCanvas = &canvasGo;
    c.hpSlider = &slider;
    c.text = &label;
    c.flagImg = &flagImg;
}

engine::TemplatePtr Fighter(const char* name, FighterTemplates::AddController addController,
                            bool frontProbe, Color barColor) {
    return engine::MakeTemplate(name, [addController, frontProbe, barColor](GameObject& root) {
        root.tag = "Player";
        root.layer = GameLayers::Player;
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetFreezeRotation(true);
        body.SetGravityScale(5.0f);
        auto& shape = root.AddComponent<engine::CapsuleCollider2D>();
        shape.SetSize({0.8f, 1.8f});
        shape.SetOffset({0.0f, 0.9f});
        shape.SetFriction(0.0f);
        Character& c = addController(root);
        c.bodyCollider = &shape;
        c.characterLm = engine::LayerMask::Of(GameLayers::Player);
        c.groundLm = engine::LayerMask::Of(GameLayers::Ground);
        c.bulletPf = FighterTemplates::Bullet();

        GameObject& childs = Child(root, "Childs");
        GameObject& figure = Child(childs, "Figure");
        auto& anim = figure.AddComponent<engine::SkeletonAnimation>();
        anim.rigName = "rigs/fighter";
        anim.initialSkin = ToString(SkinUtils::kDefaultColor);
        anim.sortingLayer = "Characters";
        GameObject& hat = Child(childs, "Hat");
        auto& hatAnim = hat.AddComponent<engine::SkeletonAnimation>();
        hatAnim.rigName = "rigs/hat";
        hatAnim.sortingLayer = "Characters";
        hatAnim.orderInLayer = 1;
        c.anim = &anim;
        c.hatAnim = &hatAnim;
        c.childs = &childs;
        c.hitPointTf = &Child(childs, "HitPoint", kHitPoint);
        c.attackPointSwordTf = &Child(childs, "AttackPointSword", kSwordPoint);
        c.beforePointTf = &Child(childs, "BeforePoint", kBeforePoint);
        c.attackRangeRoot = &Child(childs, "AttackRangeRoot", {0.0f, 1.0f});
        if (frontProbe) c.attackRangeRoot->AddComponent<AttackCheck>().entity = &c;

        GameObject& feet = Child(root, "Feet");
        feet.layer = GameLayers::Probe;
        auto& feetShape = feet.AddComponent<engine::BoxCollider2D>();
        feetShape.SetSize({0.5f, 0.2f});
        feetShape.SetOffset({0.0f, 0.05f});
        feetShape.SetIsTrigger(true);
        feet.AddComponent<GroundCheck>().entity = &c;
        if (frontProbe) {
            GameObject& front = Child(childs, "Front", {-0.7f, 0.6f});
            front.layer = GameLayers::Probe;
            auto& frontShape = front.AddComponent<engine::BoxCollider2D>();
            frontShape.SetSize({0.3f, 0.8f});
            frontShape.SetIsTrigger(true);
            front.AddComponent<ColliderCheck>().entity = &c;
            GameObject& ahead = Child(childs, "ObstacleCheck", kObstacleCheckPoint);
            if (auto* enemy = dynamic_cast<Enemy*>(&c)) enemy->obtacleBeforeCheckTf = &ahead;
        }
        BuildDisplay(root, c, barColor);
    });
}

// The bolt is small and quick to read as a dot of light; the trigger is a little larger than
// the art so that a grazing shot still counts.
constexpr float kBulletRadius = 0.15f;

}  // namespace

engine::TemplatePtr FighterTemplates::Player(AddController addController) {
    return Fighter("Player", std::move(addController), false, Color::FromBytes(88, 214, 92));
}

engine::TemplatePtr FighterTemplates::Enemy(AddController addController) {
    return Fighter("Enemy", std::move(addController), true, Color::FromBytes(236, 72, 72));
}

engine::TemplatePtr FighterTemplates::HitEffect() {
    return engine::MakeTemplate("HitEffect", [](GameObject& root) {
        auto& burst = root.AddComponent<engine::ParticleSystem>();
        burst.sortingLayer = "UI";
        burst.count = 14;
        burst.speedMin = 2.5f;
        burst.speedMax = 6.0f;
        burst.lifetime = 0.35f;
        burst.startColor = Color::FromBytes(255, 240, 170);
        burst.endColor = Color::FromBytes(255, 120, 40, 0);
    });
}

engine::TemplatePtr FighterTemplates::Bullet() {
    static const engine::TemplatePtr bullet = engine::MakeTemplate("Bullet", [](GameObject& root) {
        root.tag = "Bullet";
        root.layer = GameLayers::Bullet;
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);  // a shot flies straight
        body.SetFreezeRotation(true);
        auto& shape = root.AddComponent<engine::CircleCollider2D>();
        shape.SetRadius(kBulletRadius);
        shape.SetIsTrigger(true);
        auto& figure = root.AddComponent<engine::SkeletonAnimation>();
        figure.rigName = "rigs/bullet";
        figure.sortingLayer = "UI";
        auto& b = root.AddComponent<velkarn::Bullet>();
        b.anim = &figure;
    });
    return bullet;
}

}  // namespace velkarn

/*
 * Describes how a pickup object is put together and keeps that description as one shared template.
 * The template's builder adds the body, the trigger box, the picture and the Item component, then
 * gives the Item a list of looks, each holding a type, its sprite, an id for the kind of drop and
 * a coin worth. The notice above the pickup is a small world-space canvas, stored in the Item as
 * `adText`.
 */
#include "game/scenes/ItemTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/Enums.h"
#include "game/foundation/GameLayers.h"
#include "game/match/Item.h"

namespace velkarn {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// What each type is worth to the player who takes it; only coins pay.
struct ItemWorth {
    ItemType type;
    std::int32_t coin;
};
// Also the list that Pickup walks for the sky drops, so a type left out here would get no sky-drop
// look at all.
constexpr ItemWorth kWorth[] = {
    {ItemType::Sword, 0},        {ItemType::Gun, 0},   {ItemType::Apple, 0},
    {ItemType::GoldendApple, 0}, {ItemType::Coin, 10}, {ItemType::Punch, 0},
};
// Only the weapons come as reward-point weapons; every type drops from the sky.
constexpr ItemType kRewardWeapons[] = {ItemType::Sword, ItemType::Gun, ItemType::Punch};

// The notice over a reward-point weapon when no advert is ready, in hundredths of a unit.
constexpr float kNoticeScale = 0.01f;
constexpr Vec2 kNoticeAt{0.0f, 1.0f};
constexpr Vec2 kNoticeSize{260, 52};
constexpr float kNoticeFont = 28;
constexpr const char* kNoticeText = "No video yet";

std::int32_t WorthOf(ItemType type) {
    for (const ItemWorth& w : kWorth) {
        if (w.type == type) return w.coin;
    }
    // A type that isn't in the table pays nothing.
    return 0;
}

constexpr const char* kItemFolder = "items";

ItemSprite Look(ItemType type, std::int32_t itemId) {
    // The file name is the type's name and the id, as in "items/Sword_1", so the pictures have to
    // follow the enum's text.
    std::string name =
        std::string(kItemFolder) + "/" + std::string(ToString(type)) + "_" + std::to_string(itemId);
    return {type, engine::Sprites::Load(name), itemId, WorthOf(type)};
}

GameObject& BuildNotice(GameObject& root) {
    GameObject& canvasGo = root.engine().CreateObject("AdText", &root.transform());
    canvasGo.transform().SetLocalPosition(kNoticeAt);
    // The canvas is laid out in text-sized units and shrunk: 260 x 52 becomes 2.6 x 0.52 world
    // units. Its pivot is at the bottom middle, so the box grows upwards from one unit above the
    // pickup.
    canvasGo.transform().SetLocalScale({kNoticeScale, kNoticeScale});
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.space = engine::Space::World;
    canvas.sortingLayer = "UI";
    canvasGo.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.0f}, {},
                                                         kNoticeSize);
    auto& back = canvasGo.AddComponent<engine::UiImage>();
    back.color = Color::FromBytes(20, 20, 28, 220);
    back.cornerRadius = 12;

    GameObject& label = root.engine().CreateObject("Text", &canvasGo.transform());
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.text = kNoticeText;
    text.fontSize = kNoticeFont;
    text.bold = true;
    text.alignment = engine::HAlign::Center;
    text.color = Color::White();
    return canvasGo;
}

}  // namespace

void ItemTemplate::Preload() {
    engine::Sprites::PreloadFolder(kItemFolder);
}

engine::TemplatePtr ItemTemplate::Pickup() {
    // A function-local static: made on the first call and shared by all later ones.
    // GameScene::Build configures the layers before it asks for this template.
    static const engine::TemplatePtr pickup = engine::MakeTemplate("Item", [](GameObject& root) {
        root.tag = "Item";
        root.layer = GameLayers::Item;
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetFreezeRotation(true);
        auto& shape = root.AddComponent<engine::BoxCollider2D>();
        shape.SetIsTrigger(true);
        auto& picture = root.AddComponent<engine::SpriteRenderer>();
        picture.sortingLayer = "Characters";
        auto& item = root.AddComponent<Item>();
        item.picture = &picture;
        item.adText = &BuildNotice(root);
        // Six sky drops, then three reward weapons, nine looks in all. The weapons appear twice,
        // so a look is identified by its type and id together.
        for (const ItemWorth& w : kWorth) item.itemSprites.push_back(Look(w.type, Item::kSkyDrop));
        for (ItemType weapon : kRewardWeapons) {
            item.itemSprites.push_back(Look(weapon, Item::kRewardWeapon));
        }
    });
    return pickup;
}

}  // namespace velkarn

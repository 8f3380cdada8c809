#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Enums.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace velkarn {

// One look of the pickup template: the picture of a type for one kind, and what the type is
// worth in coins.
struct ItemSprite {
    ItemType itemType = ItemType::None;
    engine::SpritePtr sp;
    std::int32_t itemId = 1;
    std::int32_t coin = 0;
};

// A pickup lying in or falling into the arena. Every pickup is the one template handed out by
// the object pool and set up by `Init`: a sky drop (item id 1) floats down and comes to rest on
// what it touches; the reward-point weapon (item id 2) hangs where it was put and is larger to
// touch. What a fighter does with it is the fighter's business; the pickup only goes.
class Item : public engine::Component {
public:
    static constexpr std::int32_t kSkyDrop = 1;
    static constexpr std::int32_t kRewardWeapon = 2;

    ItemType itemType = ItemType::None;
    std::int32_t itemId = 0;
    // From Init until DestroyItem; fighters ignore a pickup that is not live.
    bool isLive = false;
    std::int32_t CoinValue = 0;

    // Template data.
    std::vector<ItemSprite> itemSprites;
    engine::Ref<engine::SpriteRenderer> picture;
    // A notice shown on the pickup for a second; its text is template data.
    engine::Ref<engine::GameObject> adText;

    // Puts a pickup into the arena: one from the object pool at `at`, set up as `type` of kind
    // `id` and listed in the match manager's items. None without a pool or a pickup template.
    static Item* Put(const engine::TemplatePtr& itemPf, engine::Vec2 at, ItemType type,
                     std::int32_t id);

    void OnCreate() override;
    void Init(ItemType _itemType, std::int32_t _itemId);
    // Out of play and back to the pool; nothing for a pickup already out of play.
    void DestroyItem();
    // Shows the notice for one second from this call, whatever earlier calls still wait for.
    void ShowText();
    // Counts the Inits: tells one life of this pooled pickup from the next, for a promise made
    // to the pickup that must not be kept to whatever it has become since.
    std::uint32_t life() const { return life_; }

    void OnTriggerBegin(const engine::Contact& contact) override;

private:
    engine::Routine ShowTextRoutine();
    void Rest();
    const ItemSprite* Find(const std::function<bool(const ItemSprite&)>& match) const;

    engine::BoxCollider2D* shape_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    std::uint32_t life_ = 0;
};

}  // namespace velkarn

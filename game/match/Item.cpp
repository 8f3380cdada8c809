#include "game/match/Item.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"

namespace velkarn {

namespace {

// A sky drop drifts down slowly enough to be seen coming and caught.
struct ItemTuning {
    float fallGravity = 0.1f;
    float boxWidth = 0.2f;
    float skyDropHeight = 0.64f;
    float rewardWeaponHeight = 1.4f;
    // Sky drops are drawn large enough to read on a phone; a coin and the fists read smaller.
    float coinScale = 1.0f;
    float punchScale = 1.1f;
    float otherScale = 1.7f;
    float rewardWeaponScale = 1.0f;
    float noticeSeconds = 1.0f;
};
constexpr ItemTuning kItem;

float SkyDropScale(ItemType type) {
    switch (type) {
        case ItemType::Coin:
            return kItem.coinScale;
        case ItemType::Punch:
            return kItem.punchScale;
        default:
            return kItem.otherScale;
    }
}

}  // namespace

Item* Item::Put(const engine::TemplatePtr& itemPf, engine::Vec2 at, ItemType type,
                std::int32_t id) {
    if (!ObjectPool::Instance || !itemPf) return nullptr;
    engine::GameObject* go = ObjectPool::Instance->GetObject(itemPf, at);
    auto* item = go ? go->GetComponent<Item>() : nullptr;
    if (!item) return nullptr;
    item->Init(type, id);
    if (GameManager::instance) GameManager::instance->AddItem(*item);
    return item;
}

void Item::OnCreate() {
    shape_ = GetComponent<engine::BoxCollider2D>();
    body_ = GetComponent<engine::Rigidbody2D>();
    if (adText) adText->SetActive(false);
}

void Item::Init(ItemType _itemType, std::int32_t _itemId) {
    itemId = _itemId;
    // A pickup handed out again starts still, whatever it was doing when it was taken.
    if (body_) {
        body_->SetGravityScale(kItem.fallGravity);
        body_->SetVelocity({});
    }
    if (shape_) shape_->SetIsTrigger(true);
    isLive = true;
    ++life_;
    itemType = _itemType;

    // The picture is the kind's own; the worth is the type's, whichever kind lists it first.
    const ItemSprite* look =
        Find([this](const ItemSprite& e) { return e.itemType == itemType && e.itemId == itemId; });
    if (picture) picture->sprite = look ? look->sp : nullptr;
    const ItemSprite* worth = Find([this](const ItemSprite& e) { return e.itemType == itemType; });
    CoinValue = worth ? worth->coin : 0;

    bool skyDrop = itemId < kRewardWeapon;
    if (shape_) {
        shape_->SetSize({kItem.boxWidth, skyDrop ? kItem.skyDropHeight : kItem.rewardWeaponHeight});
    }
    float scale = skyDrop ? SkyDropScale(itemType) : kItem.rewardWeaponScale;
    transform().SetLocalScale({scale, scale});
    if (!skyDrop) Rest();
}

const ItemSprite* Item::Find(const std::function<bool(const ItemSprite&)>& match) const {
    auto found = std::find_if(itemSprites.begin(), itemSprites.end(), match);
    return found == itemSprites.end() ? nullptr : &*found;
}

void Item::Rest() {
    if (!body_) return;
    body_->SetGravityScale(0.0f);
    body_->SetVelocity({});
}

void Item::OnTriggerBegin(const engine::Contact& contact) {
    if (contact.other->CompareTag("Ground") || contact.other->CompareTag("DamageOverTime")) {
        Rest();
    } else if (contact.other->CompareTag("Die")) {
        DestroyItem();
    }
}

void Item::DestroyItem() {
    // Once per life: a pickup out of play belongs to the pool, or already to someone else.
    if (!isLive) return;
    isLive = false;
    if (adText) adText->SetActive(false);
    if (GameManager::instance) GameManager::instance->RemoveItem(*this);
    ObjectPool::Release(gameObject());
}

void Item::ShowText() {
    StartRoutine(ShowTextRoutine());
}

engine::Routine Item::ShowTextRoutine() {
    if (adText) adText->SetActive(true);
    co_await engine::WaitSeconds{kItem.noticeSeconds};
    if (adText) adText->SetActive(false);
}

}  // namespace velkarn

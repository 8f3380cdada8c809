#include <string>

#include "game/fighters/Character.h"
#include "game/fighters/FighterTuning.h"
#include "game/fighters/Player.h"
#include "game/foundation/AudioManager.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/services/AdsManager.h"
#include "game/ui/CoinView.h"

namespace velkarn {

void Character::OnTriggerBegin(const engine::Contact& contact) {
    if (!IsLive() || !contact.other->CompareTag("Item")) return;
    auto* item = contact.other->GetComponent<Item>();
    if (item && item->isLive) TakePickup(*item);
}

void Character::TakePickup(Item& item) {
    switch (item.itemType) {
        case ItemType::Sword:
        case ItemType::Gun:
        case ItemType::Punch:
            if (item.itemId > 1) {
                OfferAdvertWeapon(item);
            } else if (itemId_ <= 1) {
                // An advert weapon is kept over any ordinary one, which stays where it lies.
                TakeWeaponFrom(item);
            }
            break;
        case ItemType::Apple:
            AddHp(false, kPickups.appleHeal, false);
            AudioManager::PlayInGame(AudioType::PickApple);
            Collect(item);
            break;
        case ItemType::GoldendApple:
            AddHp(false, kPickups.goldenAppleHeal, false);
            AudioManager::PlayInGame(AudioType::PickAppleGold);
            Collect(item);
            break;
        default:
            Collect(item);
            break;
    }
}

void Character::OfferAdvertWeapon(Item& item) {
    if (entityType_ != EntityType::Player) return;
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->IsLoadedVideo()) {
        item.ShowText();
        return;
    }
    // The match goes on under the advert: by its end the fighter may be gone or dead, and the
    // pickup taken by someone else or handed out again as another.
    engine::Ref<Character> self = this;
    engine::Ref<Item> pickup = &item;
    std::uint32_t life = item.life();
    auto reward = [self, pickup, life] {
        Player* player = Player::instance.get();
        if (!self || self.get() != player || !player->IsLive()) return;
        if (!pickup || !pickup->isLive || pickup->life() != life) return;
        player->MoveBtnLeave();
        player->TakeWeaponFrom(*pickup);
    };
    std::string keyEvent =
        "Get" + std::string(ToString(item.itemType)) + std::to_string(item.itemId);
    ads->ShowRewardedAd(reward, keyEvent);
}

void Character::TakeWeaponFrom(Item& item) {
    ItemType weapon = item.itemType;
    std::int32_t id = item.itemId;
    TakeWeapon(weapon, id);
    Collect(item);
}

void Character::Collect(Item& item) {
    GameManager* gm = GameManager::instance.get();
    bool pays = entityType_ == EntityType::Player && gm && gm->gameState == GameState::Playing;
    // Nothing to pay for an apple or a weapon: no balance written, no counter pulsing.
    if (pays && item.CoinValue != 0) {
        CoinView::AddCoin(item.CoinValue);
        gm->gameCoin += item.CoinValue;
    }
    item.DestroyItem();
}

}  // namespace velkarn

/*
 * Dresses a fighter, keeps its health bar, hat and facing in step with the figure, and runs the
 * frame and physics ticks shared by every controller. OnCreate gives provisional health and a
 * standing pose; InitInfo called with `first` set replaces that health with the match value. On
 * each frame tick the bar and hat move first, then a living fighter in a running match goes
 * through BaseFrame, which ends by choosing the animation. On the physics step targetVel_ goes to
 * the body, and its sign decides the facing.
 */
#include "game/fighters/Character.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/FighterTuning.h"
#include "game/foundation/Config.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"

namespace velkarn {

namespace {

// With no GameManager the match counts as not playing, so CanAction and CanStep both answer false.
bool MatchIsPlaying() {
    return GameManager::instance && GameManager::instance->IsPlaying();
}

// Health before the bonus every fighter gets on top, by matches played on this device.
std::int32_t HealthFor(EntityType type, std::int32_t playedMatchAmount) {
    // Both ends of a band are inclusive and the first band that fits decides, so table order
    // matters if bands overlap.
    for (const HealthBand& band : kHealthBands) {
        if (playedMatchAmount < band.firstMatch || playedMatchAmount > band.lastMatch) continue;
        if (type != EntityType::Player) return band.ai;
        // The integer Range leaves out its upper end; the + 1 keeps playerMax reachable.
        return engine::Random::Range(band.playerMin, band.playerMax + 1);
    }
    return kHealth.outsideTheBands;
}

}  // namespace

// doneAttack stays false while an attack runs, so a second one cannot cut in; AttackBookkeeping
// sets it again once the state has left the attacks.
bool Character::CanAction() const {
    return !InStun() && IsLive() && doneAttack && MatchIsPlaying();
}

bool Character::IsOnGround(bool) const {
    if (!bodyCollider || !bodyCollider->IsTouchingLayers(groundLm)) return false;
    engine::Vec2 p = transform().position();
    bool probeHit = false;
    // Centre first, then either side, so a fighter standing half over a ledge still finds ground;
    // one hit is enough.
    for (float dx : {0.0f, kMotion.groundProbeOffset, -kMotion.groundProbeOffset}) {
        if (engine::Physics2D::OverlapCircle(p + engine::Vec2{dx, 0.0f}, kMotion.groundProbeRadius,
                                             groundLm)) {
            probeHit = true;
            break;
        }
    }
    // The speed limit rules out a fighter still brushing the ground while it rises or drops.
    // Without a body the speed reads 0 and passes.
    return probeHit && std::fabs(VerticalVelocity()) <= kMotion.groundedSpeed;
}

float Character::VerticalVelocity() const {
    return rb2D_ ? rb2D_->velocity().y : 0.0f;
}

void Character::Flip() {
    facingRight = !facingRight;
    if (!childs) return;
    engine::Vec2 s = childs->transform().localScale();
    childs->transform().SetLocalScale({-s.x, s.y});
}

void Character::ShowHp() {
    if (!hpSlider) return;
    // hp is the full mark and currentHp_ the fill: 30 of 120 shows a quarter of the bar.
    hpSlider->SetRange(0.0f, static_cast<float>(hp));
    hpSlider->SetValue(static_cast<float>(currentHp_));
}

void Character::ShowHpSlider() {
    if (!IsLive() || !hpCanvas || !anim) return;
    if (auto tip = anim->BoneWorldPosition("hp_tip")) hpCanvas->transform().SetPosition(*tip);
}

std::optional<float> Character::HatTipAngle() const {
    // In the hat's parent's space, so that facing either way reads the same.
    auto tip = anim ? anim->BoneWorldTransform("hat_tip") : std::nullopt;
    engine::Transform* parent = hatAnim ? hatAnim->transform().parent() : nullptr;
    if (!tip || !parent) return std::nullopt;
    // The tip's x axis seen from the hat's parent gives the angle: a = 0, b = 1 reads as 90
    // degrees.
    engine::Affine2 local = parent->WorldMatrix().Inverse() * *tip;
    return std::atan2(local.b, local.a) * engine::kRadToDeg;
}

void Character::ShowHat() {
    if (!hatAnim || !anim) return;
    auto tip = anim->BoneWorldPosition("hat_tip");
    if (!tip) return;
    hatAnim->transform().SetPosition(*tip);
    // The hat tilts with the head (a falling fighter keeps it on), relative to the standing pose.
    if (auto angle = HatTipAngle()) hatAnim->transform().SetLocalRotation(*angle - hatRestAngle_);
}

void Character::OnCreate() {
    // Body, bookkeeping, full health, standing.
    rb2D_ = gameObject().GetComponent<engine::Rigidbody2D>();
    particleSystems.clear();
    doneAttack = true;
    currentHp_ = hp;
    characterState = CharacterState::Idle;
    // Either way round; the figure art faces left.
    facingRight = engine::Random::Range(0, 2) == 0;
    // Mirrored by hand, because Flip would also toggle the facingRight just rolled.
    if (facingRight && childs) {
        engine::Vec2 s = childs->transform().localScale();
        childs->transform().SetLocalScale({-s.x, s.y});
    }
    // The body figure idles.
    if (anim) {
        // Idle starts before hatRestAngle_ is read below, since ShowHat measures the head's tilt
        // from the standing pose.
        anim->Initialize();
        Loop(Names().idle());
    }
    // A random hat; the player puts on its own.
    hatRestAngle_ = HatTipAngle().value_or(0.0f);
    if (hatAnim) {
        hatAnim->Initialize();
        hatAnim->SetAnimation(0, HatData::AnimationName(engine::Random::Range(1, 21)), true);
    }
    // Health bar up to date, name hidden until dressed.
    ShowHp();
    if (text) text->gameObject().SetActive(false);
}

void Character::InitInfo(const std::string& _skinName, const std::string& _charName, bool first) {
    if (anim) anim->SetSkin(_skinName);
    skinName = _skinName;
    playerName = _charName;
    // skinColor is the key for both the enemy names and the flags; a skin without data uses its
    // own name as the key.
    if (SkinData* set = SkinData::GetSkinByName(_skinName)) {
        skinColor = std::string(ToString(set->skinColor));
    } else {
        skinColor = _skinName;
    }
    if (entityType_ == EntityType::Enemy) {
        if (auto it = Config::CharNames.find(skinColor); it != Config::CharNames.end()) {
            playerName = it->second;
        }
    }
    if (text) {
        text->text = engine::RichText::Escape(playerName);
        text->gameObject().SetActive(true);
    }
    // Later calls only change the looks: health and hp stay as they are.
    if (first) {
        bool noDamage = GameManager::instance && GameManager::instance->playerNoDamage;
        std::int32_t health =
            noDamage
                ? kHealth.noDamage
                : HealthFor(entityType_, engine::Prefs::GetInt(StringDefine::PlayedMatchAmount, 1));
        hp = currentHp_ = health + kHealth.bonus;
        engine::Log::Info("hp:" + std::to_string(hp));
        ShowHp();
    }
    if (flagImg) {
        auto it = Config::FlagSprites.find(skinColor);
        flagImg->sprite = it == Config::FlagSprites.end() ? nullptr : it->second;
        // A fighter the flags ran out for shows none, rather than a blank plate.
        flagImg->gameObject().SetActive(flagImg->sprite != nullptr);
    }
}

bool Character::CanStep() const {
    return MatchIsPlaying() && IsLive();
}

// The health bar and the hat follow the figure whether or not the fighter may act.
void Character::OnFrame() {
    ShowHpSlider();
    ShowHat();
    if (!CanStep()) return;
    BaseFrame();
}

void Character::BaseFrame() {
    // Hit effects that have finished go back to the pool.
    for (std::size_t i = 0; i < particleSystems.size();) {
        auto& ps = particleSystems[i];
        // An entry whose effect no longer exists is dropped without a release. Erasing moves the
        // next entry into slot i, so i stays put.
        if (!ps || ps->IsStopped()) {
            if (ps && ObjectPool::Instance) ObjectPool::Instance->ReleaseObject(ps->gameObject());
            particleSystems.erase(particleSystems.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Bookkeeping goes first, so a power attack charged up on this tick is animated on the same
    // tick.
    AttackBookkeeping();
    ProcessAnim();
}

void Character::OnPhysicsStep() {
    if (!CanStep()) return;
    BasePhysicsStep();
}

void Character::BasePhysicsStep() {
    if (rb2D_) rb2D_->SetVelocity(targetVel_);
    // A stunned fighter still moves with the velocity but keeps its facing, so a knock-back does
    // not turn it round.
    if (InStun()) return;
    if ((targetVel_.x > 0 && !facingRight) || (targetVel_.x < 0 && facingRight)) Flip();
}

}  // namespace velkarn

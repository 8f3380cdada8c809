/*
 * Turns the fighter's state into animations on track 0, and finished animations back into states.
 * ProcessAnim looks at characterState on the frame tick and starts what the state calls for; the
 * completion handlers then play the next part of a chain or move the state on, and "shoot" events
 * deal damage through MakeDamage. Two flags tie the steps together: doneAttack blocks a new attack
 * while one runs, and hitOnAirDone means an air or high kick still has its strike to give. Every
 * animation here goes through Play, because the name checks read the entry it remembers.
 */
#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterTuning.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/ObjectPool.h"

namespace velkarn {

namespace {
std::string Lower(std::string s) {
    // The unsigned char matters: tolower on a negative char is undefined.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

float RandomIdleTime() {
    return engine::Random::Range(kMotion.idleMin, kMotion.idleMax);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Track 0

void Character::Play(const std::string& name, bool loop, unsigned handlers) {
    if (!anim) return;
    auto entry = anim->SetAnimation(0, name, loop);
    // On failure track0_ keeps the previous entry, so the name checks go on answering for that
    // one.
    if (!entry) return;
    track0_ = entry;
    // The fighter may be gone before its animation ends.
    auto complete = [this](auto handler) { return engine::WhileAlive(*this, handler); };
    // Each bit adds one subscription: kAttack | kEvent is 8 + 128 = 136, which subscribes the
    // attack completion and the event handler and nothing else. The virtual handlers reach a
    // subclass's override.
    if (handlers & kJump) entry->OnComplete(complete(&Character::OnJumpAnimCompleteHandle));
    if (handlers & kFall) entry->OnComplete(complete(&Character::OnAnimFallCompleteHandle));
    if (handlers & kGetHit) entry->OnComplete(complete(&Character::OnGetHitAnimCompleteHandle));
    if (handlers & kAttack) entry->OnComplete(complete(&Character::OnAnimAttackCompleteHandle));
    if (handlers & kAirAttack)
        entry->OnComplete(complete(&Character::OnAnimAirAttackCompleteHandle));
    if (handlers & kPower) entry->OnComplete(complete(&Character::OnAnimPowerAttackCompleteHandle));
    if (handlers & kHighKick) entry->OnComplete(complete(&Character::OnAnimHighKickCompleteHandle));
    if (handlers & kEvent) entry->OnEvent(complete(&Character::OnAnimEventHandle));
}

// Also true for a one-shot that has run out, since track0_ holds its entry until the next Play.
// That keeps ProcessAnim from starting it over while its handler decides what follows.
bool Character::IsPlaying(const std::string& name) const {
    return track0_ && track0_->animationName() == name;
}

// Only the track's name is lowered, so `part` has to be given in lower case.
bool Character::TrackNameContains(std::string_view part) const {
    return track0_ && Lower(track0_->animationName()).find(part) != std::string::npos;
}

void Character::HitEffect(const std::string& bone) {
    if (!anim) return;
    if (auto at = anim->BoneWorldPosition(bone)) HitEffectAt(*at);
}

void Character::HitEffectAt(engine::Vec2 position) {
    if (!ObjectPool::Instance || !ObjectPool::Instance->hitEffectPf) return;
    engine::GameObject* fx =
        ObjectPool::Instance->GetObject(ObjectPool::Instance->hitEffectPf, position);
    if (!fx) return;
    if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) {
        ps->Play();
        // Remembered so that BaseFrame can give the effect back to the pool once it stops.
        particleSystems.emplace_back(ps);
    }
}

// ---------------------------------------------------------------------------------------------
// Frame work

void Character::AttackBookkeeping() {
    // Ground attacks keep doneAttack but re-arm the air strike. The air and high kicks leave both
    // flags alone, as they are using them. Any other state resets both, so a fighter knocked out
    // of an attack is not left locked.
    switch (characterState) {
        case CharacterState::Attack:
        case CharacterState::PowerAttack:
            hitOnAirDone = true;
            break;
        case CharacterState::AirAttack:
        case CharacterState::HighAttack:
            break;
        default:
            doneAttack = true;
            hitOnAirDone = true;
            break;
    }
    if (attackBtnDown && IsOnGround()) {
        powerTimeCnt += engine::Time::deltaTime();
        // The gun never charges a power attack, because holding the button keeps it firing.
        // Zeroing the count makes the next charge start from nothing.
        if (powerTimeCnt >= kAttacks.powerCharge && hasItemType != ItemType::Gun) {
            powerTimeCnt = 0.0f;
            characterState = CharacterState::PowerAttack;
        }
    }
}

void Character::Attack() {
    if (characterState == CharacterState::OnJumping) {
        // Remembering the jump lets a get-hit that ends in the air return to OnJumping instead of
        // Idle.
        prevCharState_ = CharacterState::OnJumping;
        ++totalAttackOnAir;
        characterState = CharacterState::AirAttack;
        return;
    }
    if (prevCharState_ == CharacterState::OnJumping) ++totalAttackOnAir;
    characterState = CharacterState::Attack;
}

void Character::ProcessAnim() {
    // Names depend on the weapon held, so they are fetched afresh: if a pickup changes them, the
    // IsPlaying guards below fail and the new animation starts. Without those guards a loop would
    // restart on every tick and never get past its beginning.
    AnimationNames n = Names();
    switch (characterState) {
        case CharacterState::Idle:
            if (!IsPlaying(n.idle())) Loop(n.idle());
            break;
        case CharacterState::Walk:
            if (!IsPlaying(n.walk())) Loop(n.walk());
            break;
        case CharacterState::Move:
            if (!IsPlaying(n.run())) Loop(n.run());
            if (entityType_ == EntityType::Player) {
                runSoundTimeCnt += engine::Time::deltaTime();
                if (runSoundTimeCnt >= kAttacks.runSoundInterval) {
                    AudioManager::PlayInGame(AudioType::Run);
                    runSoundTimeCnt = 0.0f;
                }
            }
            break;
        case CharacterState::StartJump:
            // The state stays StartJump until this animation completes; OnJumpAnimCompleteHandle
            // then moves it to OnJumping.
            if (!IsPlaying(n.jump(1))) {
                PlayOnce(n.jump(1), kJump);
                if (entityType_ == EntityType::Player) AudioManager::PlayInGame(AudioType::Jump);
            }
            break;
        case CharacterState::OnJumping:
            // jump(2) loops on the way up, jump(3) plays once when the fall begins, and its
            // handler loops jump(4). A fighter already falling gets jump(2) and jump(3) within one
            // call, since the second check sees the loop just started.
            if (!IsPlaying(n.jump(2)) && !IsPlaying(n.jump(3)) && !IsPlaying(n.jump(4))) {
                Loop(n.jump(2));
            }
            if (IsPlaying(n.jump(2)) && VerticalVelocity() < 0 && !IsOnGround()) {
                PlayOnce(n.jump(3), kJump);
            }
            break;
        case CharacterState::Attack:
            // ComboStep clears doneAttack, so one stay in the Attack state plays one combo step.
            if (doneAttack) ComboStep();
            break;
        case CharacterState::AirAttack:
            AirKick();
            break;
        case CharacterState::PowerAttack:
            PowerAttackStep();
            break;
        case CharacterState::HighAttack:
            HighKick();
            break;
        case CharacterState::Attacked:
            if (TrackNameContains("get_hit")) break;
            // Strength 0, which CircleStrike passes, knocks the fighter down: the fall animation
            // starts on the next tick. Strengths 1 to 3 pick a stagger.
            if (attackedTh_ == 0) {
                characterState = CharacterState::Fall;
            } else if (attackedTh_ >= 1 && attackedTh_ <= 3) {
                PlayOnce(n.getHit(attackedTh_), kGetHit);
            }
            break;
        case CharacterState::Fall:
            if (!IsPlaying(n.fall(1)) && !IsPlaying(n.fall(2)) && !IsPlaying(n.fall(3)) &&
                !IsPlaying(n.fall(5))) {
                PlayOnce(n.fall(1), kFall);
            } else if (IsPlaying(n.fall(2)) && IsOnGround()) {
                // fall(2) loops without a handler, so this check is what ends it on landing.
                PlayOnce(n.fall(3), kFall);
            }
            break;
        case CharacterState::Die:
        case CharacterState::None:
        case CharacterState::EndJump:
            break;
    }
}

void Character::ComboStep() {
    // A hit within the window continues the combo; a miss was dated a day back and restarts it.
    double sinceLastHit = engine::Clock::Now().SecondsSince(lastLightAttackDateTime);
    // Hits inside the window count 1, 2, 3; the fourth makes 4, plays step 4 and sets the count to
    // 0, so the next quick hit is 0 + 1 = 1 again.
    lightAttackCnt_ = sinceLastHit > kAttacks.comboWindow ? 1 : lightAttackCnt_ + 1;
    AnimationNames n = Names();
    std::string name;
    int step;
    if (hasItemType == ItemType::Gun) {
        // A gun has no combo: each attack is step 1.
        lightAttackCnt_ = 1;
        step = 1;
    } else {
        step = lightAttackCnt_ >= 1 && lightAttackCnt_ <= 3 ? lightAttackCnt_ : 4;
        if (step == 4) lightAttackCnt_ = 0;
    }
    name = n.attack(step);
    // Sounds: bare hands punch by step, a sword slashes (never Slash_1), fists and gun are quiet.
    if (hasItemType == ItemType::None) {
        static constexpr AudioType kPunches[] = {
            AudioType::AttackNormal_1, AudioType::AttackNormal_2, AudioType::AttackNormal_3,
            AudioType::AttackNormal_4};
        // step is always 1 to 4 here, which keeps step - 1 inside the four-entry tables.
        AudioManager::PlayInGame(kPunches[step - 1]);
    } else if (hasItemType == ItemType::Sword) {
        static constexpr AudioType kSlashes[] = {AudioType::Slash_2, AudioType::Slash_2,
                                                 AudioType::Slash_3, AudioType::Slash_4};
        AudioManager::PlayInGame(kSlashes[step - 1]);
    }
    // Both handlers are needed: the event deals the damage and the completion leaves the Attack
    // state.
    PlayOnce(name, kAttack | kEvent);
    doneAttack = false;
}

void Character::AirKick() {
    AnimationNames n = Names();
    if (doneAttack) {
        PlayOnce(n.airKick(1), kAirAttack | kEvent);
        doneAttack = false;
    }
    // The circle is tried only during airKick(2) and until it finds someone. A hit clears
    // hitOnAirDone and puts airKick(3) on the track, so the kick strikes once.
    if (!IsPlaying(n.airKick(2)) || !hitOnAirDone || hasItemType == ItemType::Punch) return;
    AudioManager::PlayInGame(hasItemType == ItemType::Sword ? AudioType::JumpSlash
                                                            : AudioType::JumpNormalAtack);
    CircleStrike(n.airKick(3));
}

void Character::HighKick() {
    AnimationNames n = Names();
    doneAttack = false;
    // Matching part of the name covers all three phases, so the wind-up is not started again
    // halfway through the kick.
    if (!TrackNameContains("high_kick")) {
        PlayOnce(n.highKick(1), kHighKick);
        return;
    }
    if (!IsPlaying(n.highKick(2))) return;
    if (hitOnAirDone) {
        AudioManager::PlayInGame(hasItemType == ItemType::Sword ? AudioType::DoubleJumpSlash
                                                                : AudioType::DoubleJumpAttack);
        CircleStrike(n.highKick(3));
    }
    // A kick still in its loop when the fighter starts to drop ends here, and this completion
    // hands the state back to OnJumping.
    if (VerticalVelocity() < 0 && !IsOnGround()) PlayOnce(n.highKick(3), kHighKick);
}

void Character::CircleStrike(const std::string& followUp) {
    auto shapes = engine::Physics2D::OverlapCircleAll(PointOf(hitPointTf), kStrike.kickRadius,
                                                      characterLm, kStrike.maxShapes);
    // The flag is not read inside the loop, so everyone in the circle is hit by the same kick.
    // With nobody there nothing changes, and the strike stays armed for the next tick.
    for (Character* victim : FightersIn(shapes)) {
        victim->AttackedByLight(facingRight, 0);
        victim->AddHp(facingRight, kStrike.kickStrike, false);
        PlayOnce(followUp);
        HitEffect("gun_tip2");
        hitOnAirDone = false;
    }
}

void Character::PowerAttackStep() {
    AnimationNames n = Names();
    doneAttack = false;
    if (!TrackNameContains("power")) {
        PlayOnce(n.power(1), kPower);
        return;
    }
    // Until the button is released, the completion handler alone moves the charge on. A release
    // during power(2) gives power(4), one during the longer-held power(3) gives power(5); neither
    // repeats, as the track's name has then changed.
    if (!attackBtnUp) return;
    if (IsPlaying(n.power(2))) {
        PlayOnce(n.power(4), kPower | kEvent);
    } else if (IsPlaying(n.power(3))) {
        PlayOnce(n.power(5), kPower | kEvent);
    }
}

// ---------------------------------------------------------------------------------------------
// Completion and event handlers

void Character::OnJumpAnimCompleteHandle(engine::TrackEntry& entry) {
    if (!IsLive()) return;
    AnimationNames n = Names();
    // Name and state must both match, so an animation that completes after the fighter was hit or
    // began an attack leaves the new state alone.
    if (entry.animationName() == n.jump(1) && characterState == CharacterState::StartJump) {
        characterState = CharacterState::OnJumping;
    } else if (entry.animationName() == n.jump(3) && characterState == CharacterState::OnJumping) {
        Loop(n.jump(4));
    }
}

void Character::OnAnimFallCompleteHandle(engine::TrackEntry& entry) {
    if (characterState != CharacterState::Fall) return;
    AnimationNames n = Names();
    const std::string& done = entry.animationName();
    // The chain is fall(1), then fall(2) only while still in the air, then fall(3) and fall(5),
    // and at last Idle. The fighter counts as stunned throughout.
    if (done == n.fall(1)) {
        if (IsOnGround()) {
            PlayOnce(n.fall(3), kFall);
        } else {
            Loop(n.fall(2));
        }
    } else if (done == n.fall(3)) {
        PlayOnce(n.fall(5), kFall);
    } else if (done == n.fall(5)) {
        characterState = CharacterState::Idle;
        idleTimeMax = RandomIdleTime();
    }
}

void Character::OnGetHitAnimCompleteHandle(engine::TrackEntry& entry) {
    if (!IsLive() || Lower(entry.animationName()).find("get_hit") == std::string::npos) return;
    // A fighter hit during a jump and still in the air goes back to OnJumping; on the ground, or
    // without a jump before the hit, it idles.
    if (prevCharState_ != CharacterState::OnJumping || IsOnGround()) {
        characterState = CharacterState::Idle;
        idleTimeMax = RandomIdleTime();
    } else {
        characterState = prevCharState_;
    }
}

void Character::OnAnimAttackCompleteHandle(engine::TrackEntry&) {
    if (characterState != CharacterState::Attack) return;
    AnimationNames n = Names();
    bool continuousFire =
        entityType_ == EntityType::Player && hasItemType == ItemType::Gun && !attackBtnUp;
    // The first completion swaps attack(1) for the attack(2) loop, and later ones let it run. The
    // button is looked at only when a completion arrives, so firing stops at the first one after
    // the release.
    if (continuousFire) {
        if (IsPlaying(n.attack(1))) Loop(n.attack(2), kAttack | kEvent);
        return;
    }
    characterState = prevCharState_ == CharacterState::OnJumping ? CharacterState::OnJumping
                                                                 : CharacterState::Idle;
    // Cleared so that the next attack from the ground does not count as one made in the air.
    prevCharState_ = CharacterState::None;
}

void Character::OnAnimAirAttackCompleteHandle(engine::TrackEntry& entry) {
    if (characterState != CharacterState::AirAttack) return;
    AnimationNames n = Names();
    if (entityType_ == EntityType::Enemy) {
        // The enemy's loop subscribes to events only, so no completion of it leads back here to
        // end the kick.
        if (entry.animationName() == n.airKick(1)) Loop(n.airKick(2), kEvent);
        return;
    }
    if (IsPlaying(n.airKick(1))) {
        Loop(n.airKick(2), kAirAttack | kEvent);
    } else if (IsPlaying(n.airKick(3)) && hasItemType == ItemType::Punch) {
        characterState = CharacterState::Idle;
        jumpCnt = 0;
    }
}

void Character::OnAnimPowerAttackCompleteHandle(engine::TrackEntry& entry) {
    if (characterState != CharacterState::PowerAttack) return;
    AnimationNames n = Names();
    const std::string& done = entry.animationName();
    if (done == n.power(1)) {
        // Letting go during the wind-up cancels the attack with no strike.
        if (!attackBtnDown) {
            characterState = CharacterState::Idle;
            idleTimeMax = RandomIdleTime();
        } else {
            PlayOnce(n.power(2), kPower);
            ++power2Cnt_;
        }
    } else if (done == n.power(2)) {
        // With power2Cnt_ at 0 before the wind-up, power(2) plays three times: the count reads 1
        // and 2 after the first two, and at 3 the full charge loops power(3) until the release.
        if (power2Cnt_ > 2) {
            Loop(n.power(3));
        } else {
            PlayOnce(n.power(2), kPower);
            ++power2Cnt_;
        }
    } else if (done == n.power(4) || done == n.power(5)) {
        characterState = CharacterState::Idle;
        idleTimeMax = RandomIdleTime();
    }
}

void Character::OnAnimHighKickCompleteHandle(engine::TrackEntry& entry) {
    if (characterState != CharacterState::HighAttack) return;
    AnimationNames n = Names();
    if (entry.animationName() == n.highKick(1)) {
        // This loop has no handler; HighKick ends it from the frame tick, by a hit or by the fall.
        Loop(n.highKick(2));
    } else if (entry.animationName() == n.highKick(3)) {
        characterState = CharacterState::OnJumping;
    }
}

void Character::OnAnimEventHandle(engine::TrackEntry&, const engine::AnimationEvent& e) {
    // The same event name serves fists, swords and guns alike, since ComboStep subscribes to it
    // whatever is held; MakeDamage sorts out the rest.
    if (e.name == "shoot") MakeDamage();
}

}  // namespace velkarn

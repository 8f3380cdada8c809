#pragma once

#include <cstdint>

namespace velkarn {

// The fighters' fixed numbers, one table per concern. The per-template tuning (speeds, jump
// forces, reach) stays on `Character` as fields the templates set; what is here is the same for
// every fighter. Distances are world units, times seconds, health points.

// What a strike costs the fighter it lands on, and the shapes that find that fighter.
struct StrikeTuning {
    std::int32_t lightHit = -2;       // a light-attack step with bare hands or a sword
    std::int32_t fistsHit = -5;       // any step with the fists weapon
    std::int32_t finisherExtra = -3;  // on top, for the third and fourth step (not with fists)
    float advertWeaponFactor = 1.5f;  // the advert weapons hit half again as hard, rounded down
    std::int32_t powerRelease = -10;
    std::int32_t kickStrike = -4;  // the air kick's and the high kick's circle strike
    float kickRadius = 1.0f;
    float hitBoxHeight = 2.0f;
    float airPunchWidth = 4.0f;   // the fists' air kick hits round the fighter itself
    int maxShapes = 5;            // shapes one hit query reports
    float knockBackMin = 180.0f;  // a knock-down throws the victim this fast, for one step
    float knockBackMax = 220.0f;
};
inline constexpr StrikeTuning kStrike{};

// The light-attack combo, the power charge and the gun.
struct AttackTuning {
    double comboWindow = 1.5;   // wall-clock seconds after a hit in which the combo goes on
    float powerCharge = 0.5f;   // the attack button held this long on the ground charges
    float powerDash = 10.0f;    // forward speed while "power_5" plays
    std::int32_t gunShots = 9;  // an ordinary gun is empty at the shot after this many
    std::int32_t bulletDamage = 3;
    std::int32_t advertBulletDamage = 6;
    float bulletAim = 1.0f;  // a shot is aimed this far straight ahead of the gun's tip
    float runSoundInterval = 0.1f;
};
inline constexpr AttackTuning kAttacks{};

// Health at the start of a match, by matches played on this device: each band gives the
// player a random value in [playerMin, playerMax] and an AI fighter a fixed one.
struct HealthBand {
    std::int32_t firstMatch, lastMatch;
    std::int32_t playerMin, playerMax;
    std::int32_t ai;
};
inline constexpr HealthBand kHealthBands[] = {
    {1, 19, 25, 30, 12},
    {20, 39, 20, 25, 15},
    {40, 59, 15, 20, 15},
};
struct HealthTuning {
    std::int32_t outsideTheBands = 15;
    std::int32_t noDamage = 30;  // everyone, when the scene turns the player's damage off
    std::int32_t bonus = 10;     // added on top of the band's value
};
inline constexpr HealthTuning kHealth{};

// The arena's zones.
struct ZoneTuning {
    std::int32_t killZone = -100000;
    std::int32_t feetInKillZone = -10000;  // the feet probe's kill: far below any health
    std::int32_t damageZone = -1;
    double damageZoneInterval = 1.0;  // wall-clock seconds between two damage-zone hurts
};
inline constexpr ZoneTuning kZone{};

// What the pickups give.
struct PickupTuning {
    std::int32_t appleHeal = 5;
    std::int32_t goldenAppleHeal = 10;
};
inline constexpr PickupTuning kPickups{};

// Moving about: the ground test, the air kick's dive, the pause after a stagger or a fall.
struct MotionTuning {
    float groundProbeRadius = 0.2f;
    float groundProbeOffset = 0.5f;  // probes at the feet and this far to either side
    float groundedSpeed = 0.1f;      // vertical speed at most this counts as standing
    float wallProbeRadius = 0.2f;    // round the point before the fighter, in the air
    float airDiveDrop = 5.0f;        // the air kick pushes down this much faster each step
    float idleMin = 0.5f;            // a fighter back on its feet rests this long
    float idleMax = 1.0f;
};
inline constexpr MotionTuning kMotion{};

}  // namespace velkarn

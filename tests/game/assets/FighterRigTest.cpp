/*
 * Holds the fighter, hat and bullet rigs to the names and timings the game relies on. A naming
 * rule turns base names, weapons and the advert flag into animation names, and the tests look
 * those up in the loaded rig, compare its "shoot" events with the strike rule, and check
 * durations, bones and skins. The fixture sets the asset root, clears the rig cache and loads the
 * fighter rig before each test; the small-rigs test stands outside the fixture and does this for
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/anim/Skeleton.h"
#include "engine/resources/Resources.h"

namespace {

using engine::RigData;

enum class Weapon { None, Punch, Sword, Gun };
// The loops below walk this list, so a weapon added to the enum goes untested until it is added
// here too.
constexpr Weapon kWeapons[] = {Weapon::None, Weapon::Punch, Weapon::Sword, Weapon::Gun};

// The fighter builds every body animation name from a base name, the weapon held and whether it
// is the advert weapon; this is that rule, written out again so the art is held to it.
std::string Suffix(Weapon weapon, bool advert) {
    std::string s;
    // Bare hands return at once, before the advert mark can be added, so both advert values give
    // the same name for them.
    switch (weapon) {
        case Weapon::None:
            return "";
        case Weapon::Punch:
            s = "_punch";
            break;
        case Weapon::Sword:
            s = "_sword";
            break;
        case Weapon::Gun:
            s = "_gun";
            break;
    }
    // The advert mark follows the weapon: an advert gun gives "_gun2".
    return advert ? s + "2" : s;
}

std::string Name(std::string base, Weapon weapon, bool advert) {
    // The fists have two combo animations, so steps three and four reuse the first two: "attack_3"
    // with the advert fists becomes "attack_1_punch2".
    if (weapon == Weapon::Punch && base == "attack_3") base = "attack_1";
    if (weapon == Weapon::Punch && base == "attack_4") base = "attack_2";
    // Only fists and sword have their own power animations. With a gun the base name comes back
    // bare, so "power_1" stays "power_1" even for the advert gun.
    bool powerSuffix = weapon == Weapon::Punch || weapon == Weapon::Sword;
    if (base.starts_with("power_") && !powerSuffix) return base;
    return base + Suffix(weapon, advert);
}

const std::vector<std::string> kBases = {
    "idle",       "run",         "walk",        "jump_1",      "jump_2",    "jump_3",
    "jump_4",     "attack_1",    "attack_2",    "attack_3",    "attack_4",  "air_kick_1",
    "air_kick_2", "air_kick_3",  "power_1",     "power_2",     "power_3",   "power_4",
    "power_5",    "high_kick_1", "high_kick_2", "high_kick_3", "get_hit_1", "get_hit_2",
    "get_hit_3",  "fall_1",      "fall_2",      "fall_3",      "fall_5",    "die"};

// Strikes land at "shoot": the combo, the gun's shots (also in the air), the fists' air punch and
// landing slam, and the power release. The bare and sword air kicks strike with their circle.
bool Strikes(const std::string& base, Weapon weapon) {
    static const std::set<std::string> always = {"attack_1", "attack_2", "attack_3",
                                                 "attack_4", "power_4",  "power_5"};
    // In the air these two kicks fire or punch only with a gun or fists; the third kick strikes at
    // "shoot" for the fists alone.
    bool airShot = (base == "air_kick_1" || base == "air_kick_2") &&
                   (weapon == Weapon::Gun || weapon == Weapon::Punch);
    return always.contains(base) || airShot || (base == "air_kick_3" && weapon == Weapon::Punch);
}

// Expands every base, weapon and advert value through Name; the set folds the combinations that
// share a name, such as bare hands with and without the advert flag.
std::set<std::string> NamesWhere(bool strikesOnly) {
    std::set<std::string> names;
    for (const auto& base : kBases) {
        for (Weapon w : kWeapons) {
            for (bool advert : {false, true}) {
                // The strike rule is asked about the base name, before Name maps it: "attack_3"
                // with fists strikes and goes in as "attack_1_punch".
                if (!strikesOnly || Strikes(base, w)) names.insert(Name(base, w, advert));
            }
        }
    }
    return names;
}

bool HasShoot(const engine::AnimationData& a) {
    return std::any_of(a.events.begin(), a.events.end(),
                       [](const auto& e) { return e.name == "shoot"; });
}

class FighterRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root must be set before the load, and the cache emptied so that the rig is read
        // anew. If the load fails, the fatal assertion here keeps the test body from running on a
        // null rig.
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        RigData::ClearCache();
        rig = RigData::Load("rigs/fighter");
        ASSERT_NE(rig, nullptr);
    }
    // A missing animation is recorded as a failure, but the caller still gets a usable empty one,
    // so a loop over many names can report all that are missing.
    const engine::AnimationData& Anim(const std::string& name) {
        const auto* a = rig->FindAnimation(name);
        EXPECT_NE(a, nullptr) << name;
        // Static, because the function returns a reference that must outlive the call.
        static const engine::AnimationData none;
        return a ? *a : none;
    }
    std::shared_ptr<const RigData> rig;
};

TEST_F(FighterRigTest, EveryAnimationTheGameBuildsExists) {
    auto names = NamesWhere(false);
    // The rule gives 196 names: 25 bases with seven names each, less four for the shared fist
    // attacks, plus five power bases with five each. The bound catches a rule that has collapsed.
    EXPECT_GT(names.size(), 150u);
    for (const auto& name : names) EXPECT_NE(rig->FindAnimation(name), nullptr) << name;
    // Spot checks of the rule itself.
    for (const char* name : {"attack_2_sword2", "attack_1_punch2", "power_1_punch", "power_3",
                             "fall_5_gun2", "die_sword"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    EXPECT_FALSE(names.contains("power_1_gun"));
    EXPECT_FALSE(names.contains("attack_3_punch"));
}

TEST_F(FighterRigTest, ShootEventsSitExactlyInTheStrikingAnimations) {
    auto striking = NamesWhere(true);
    for (const auto& a : rig->animations) {
        // The comparison works both ways: a strike without "shoot" fails, and so does a "shoot" in
        // an animation that should not strike or that the rule never names.
        EXPECT_EQ(HasShoot(a), striking.contains(a.name)) << a.name;
        for (const auto& e : a.events) {
            EXPECT_GE(e.time, 0.0f) << a.name;
            EXPECT_LE(e.time, a.duration) << a.name;
        }
    }
    // The gun fires once per loop of its continuous fire.
    for (const char* gun : {"attack_2_gun", "attack_2_gun2"})
        EXPECT_EQ(Anim(gun).events.size(), 1u);
}

TEST_F(FighterRigTest, TimingsKeepTheComboSnappyAndFallsReadable) {
    for (const auto& base : {"attack_1", "attack_2", "attack_3", "attack_4"}) {
        for (Weapon w : kWeapons) {
            for (bool advert : {false, true}) {
                const auto& a = Anim(Name(base, w, advert));
                // The base is a plain character pointer here, so it is made a string to compare
                // text and not addresses.
                if (w == Weapon::Gun && std::string(base) == "attack_2") continue;  // per shot
                EXPECT_GE(a.duration, 0.25f) << a.name;
                EXPECT_LE(a.duration, 0.45f) << a.name;
            }
        }
    }
    struct Expect {
        const char* name;
        float lo, hi;
    };
    // Each row gives the shortest and longest duration allowed, in seconds.
    for (auto [name, lo, hi] : {Expect{"power_1", 0.4f, 0.6f}, Expect{"fall_1", 0.3f, 0.4f},
                                Expect{"fall_3", 0.25f, 0.35f}, Expect{"fall_5", 0.4f, 0.6f}}) {
        EXPECT_GE(Anim(name).duration, lo) << name;
        EXPECT_LE(Anim(name).duration, hi) << name;
    }
}

TEST_F(FighterRigTest, BonesTheGameReadsExistAndTheFigureIsTwoUnitsTallStandingOnItsRoot) {
    for (const char* bone : {"hp_tip", "hat_tip", "gun_tip2", "gun_tip3", "gun_tip4", "gun_tip5"}) {
        EXPECT_GE(rig->FindBone(bone), 0) << bone;
    }
    engine::Skeleton figure;
    figure.SetRig(rig);
    ASSERT_NE(figure.SetAnimation(0, "idle", true), nullptr);
    // A step of zero time poses the bones at the start of "idle" without moving the animation on;
    // the bone heights below are read from that pose.
    figure.Update(0);
    auto y = [&](const char* bone) { return figure.BoneTransform(figure.FindBone(bone)).ty; };
    EXPECT_NEAR(y("hat_tip"), 1.9f, 0.15f);
    EXPECT_GT(y("hp_tip"), y("hat_tip"));
    EXPECT_NEAR(y("gun_tip4"), 0.0f, 0.1f);  // the front foot
}

TEST_F(FighterRigTest, EveryLookNameIsASkinOfTheRig) {
    std::vector<std::string> looks = {"Blue", "Purple", "Red", "Yellow"};
    auto sets = engine::Resources::LoadFolder("Skin");
    for (const auto& record : sets) looks.push_back(record.value.at("name").get<std::string>());
    EXPECT_GE(looks.size(), 12u);  // four colours and at least eight sets
    EXPECT_NE(std::find(looks.begin(), looks.end(), "Jinx"), looks.end());
    for (const auto& look : looks) EXPECT_NE(rig->FindSkin(look), nullptr) << look;
}

TEST(SmallRigsTest, EveryHatIdHasItsAnimationAndTheBulletFliesAndBursts) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    RigData::ClearCache();
    auto hat = RigData::Load("rigs/hat");
    ASSERT_NE(hat, nullptr);
    std::set<int> ids;
    // Ids 0 to 20 are required even when no hat record uses them; the records can only add to
    // them.
    for (int id = 0; id <= 20; ++id) ids.insert(id);
    for (const auto& record : engine::Resources::LoadFolder("Hat")) {
        ids.insert(record.value.at("id").get<int>());
    }
    for (int id : ids) {
        // Animation names have at least two digits: id 7 looks for "07", id 12 for "12".
        std::string name = (id <= 9 ? "0" : "") + std::to_string(id);
        EXPECT_NE(hat->FindAnimation(name), nullptr) << name;
    }
    auto bullet = RigData::Load("rigs/bullet");
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->FindAnimation("gun_shoot_2"), nullptr);
    ASSERT_NE(bullet->FindAnimation("gun_shoot_3"), nullptr);
    EXPECT_NEAR(bullet->FindAnimation("gun_shoot_3")->duration, 0.3f, 0.1f);
}

}  // namespace

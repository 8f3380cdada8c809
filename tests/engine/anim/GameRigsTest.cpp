/*
 * Checks the rigs in assets/ against what the game needs from them. Two parameterised tests run
 * once for each rig listed at the bottom: one loads it by name and looks up the required bones and
 * animations, the other parses its text by both routes and compares the results. A separate test
 * pins exact counts, keys, colours and an event of the fighter rig, so a deliberate change to that
 * art has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/RigData.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

// One rig with the names it must hold. An empty list skips that lookup, as with the hat and bullet
// rigs, which ask for no bones.
struct GameRig {
    const char* name;
    std::vector<const char*> bones;
    std::vector<const char*> animations;
};

class GameRigsTest : public ::testing::TestWithParam<GameRig> {};

// The art in assets/ must load cleanly and carry what the fighters' code reaches for by name.
TEST_P(GameRigsTest, LoadsWithoutErrorsOrWarnings) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    // Without this, Load could hand back a rig kept from an earlier test, and the log would have
    // nothing to catch.
    engine::RigData::ClearCache();
    LogCapture log;
    auto rig = engine::RigData::Load(GetParam().name);
    ASSERT_NE(rig, nullptr);
    // The streamed front() is evaluated only when the check fails, so it never reads an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    for (const char* bone : GetParam().bones) EXPECT_GE(rig->FindBone(bone), 0) << bone;
    for (const char* anim : GetParam().animations) {
        EXPECT_NE(rig->FindAnimation(anim), nullptr) << anim;
    }
}

// The game's rigs are read straight from their text; reading them from the whole document
// (the way a broken file is read) must give the very same animations.
TEST_P(GameRigsTest, ReadFromTheTextAsFromTheDocument) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    const std::string name = std::string(GetParam().name) + ".json";
    const auto text = engine::Resources::ReadFile(engine::Resources::Root() / name);
    ASSERT_TRUE(text);
    // The argument's type picks the route: a string_view is read directly, while ParseJson builds
    // the whole document first.
    auto quick = engine::RigData::Parse(std::string_view(*text), name);
    auto careful = engine::RigData::Parse(engine::ParseJson(*text), name);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(careful, nullptr);
    EXPECT_EQ(quick->bones.size(), careful->bones.size());
    EXPECT_EQ(quick->slots.size(), careful->slots.size());
    EXPECT_EQ(quick->skins.size(), careful->skins.size());
    // Asserted, not merely expected, because the loop below indexes both lists with one counter.
    ASSERT_EQ(quick->animations.size(), careful->animations.size());
    for (std::size_t i = 0; i < quick->animations.size(); ++i) {
        EXPECT_TRUE(quick->animations[i] == careful->animations[i]) << careful->animations[i].name;
    }
}

TEST(FighterRig, HoldsWhatTheFileSays) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    engine::RigData::ClearCache();
    auto rig = engine::RigData::Load("rigs/fighter");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->bones.size(), 19u);
    EXPECT_EQ(rig->slots.size(), 23u);
    EXPECT_EQ(rig->skins.size(), 13u);
    ASSERT_EQ(rig->animations.size(), 196u);
    EXPECT_EQ(rig->animations.front().name, "air_kick_1");  // by name, not as listed

    const engine::AnimationData* idle = rig->FindAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    const int hip = rig->FindBone("hip");
    // Timelines carry a bone index, not a name, so the hip's track is found by comparing indexes.
    auto bone = std::find_if(idle->bones.begin(), idle->bones.end(),
                             [&](const engine::BoneTimelines& t) { return t.bone == hip; });
    ASSERT_NE(bone, idle->bones.end());
    ASSERT_GE(bone->translate.keys.size(), 2u);
    EXPECT_FLOAT_EQ(bone->translate.keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(bone->translate.keys[1].value.y, -0.05f);
    EXPECT_EQ(bone->translate.keys[1].curve, engine::Curve::Smooth);

    const int weapon = rig->FindSlot("weapon");
    auto slot = std::find_if(idle->slots.begin(), idle->slots.end(),
                             [&](const engine::SlotTimelines& t) { return t.slot == weapon; });
    ASSERT_NE(slot, idle->slots.end());
    ASSERT_FALSE(slot->attachment.keys.empty());
    EXPECT_EQ(slot->attachment.keys[0].value, std::nullopt);  // a null name hides the slot

    const engine::AnimationData* glow = rig->FindAnimation("idle_punch2");
    ASSERT_NE(glow, nullptr);
    const int glove = rig->FindSlot("glove_f");
    auto tint = std::find_if(glow->slots.begin(), glow->slots.end(),
                             [&](const engine::SlotTimelines& t) { return t.slot == glove; });
    ASSERT_NE(tint, glow->slots.end());
    ASSERT_GE(tint->color.keys.size(), 2u);
    EXPECT_EQ(tint->color.keys[1].value, *engine::Color::FromHex("#fff6c8ff"));
    EXPECT_EQ(tint->color.keys[1].curve, engine::Curve::Linear);

    const engine::AnimationData* attack = rig->FindAnimation("attack_1");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "shoot");
    EXPECT_FLOAT_EQ(attack->events[0].time, 0.12f);
}

// Each test's suffix is the rig name without its first five characters: "rigs/fighter" becomes
// "fighter". The slash has to go because test names may hold only letters, digits and underscores,
// so a rig outside rigs/ would need another rule.
INSTANTIATE_TEST_SUITE_P(
    Assets, GameRigsTest,
    ::testing::Values(GameRig{"rigs/fighter",
                              {"hp_tip", "hat_tip", "gun_tip2", "gun_tip3", "gun_tip4", "gun_tip5"},
                              {"idle", "run", "jump_1", "attack_1", "attack_2_gun", "power_1",
                               "die"}},
                      GameRig{"rigs/hat", {}, {"01", "20"}},
                      GameRig{"rigs/bullet", {}, {"gun_shoot_2", "gun_shoot_3"}}),
    [](const auto& info) { return std::string(info.param.name).substr(5); });

}  // namespace

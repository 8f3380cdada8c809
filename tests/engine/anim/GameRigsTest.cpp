#include <gtest/gtest.h>

#include "engine/anim/RigData.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

struct GameRig {
    const char* name;
    std::vector<const char*> bones;
    std::vector<const char*> animations;
};

class GameRigsTest : public ::testing::TestWithParam<GameRig> {};

// The art in assets/ must load cleanly and carry what the fighters' code reaches for by name.
TEST_P(GameRigsTest, LoadsWithoutErrorsOrWarnings) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    engine::RigData::ClearCache();
    LogCapture log;
    auto rig = engine::RigData::Load(GetParam().name);
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    for (const char* bone : GetParam().bones) EXPECT_GE(rig->FindBone(bone), 0) << bone;
    for (const char* anim : GetParam().animations) {
        EXPECT_NE(rig->FindAnimation(anim), nullptr) << anim;
    }
}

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

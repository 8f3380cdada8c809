// Every sound the game asks for exists as a recipe and renders into something a player can
// hear without distortion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Sounds.h"
#include "engine/resources/Resources.h"
#include "game/foundation/AudioType.h"

namespace engine {
namespace {

TEST(GameSounds, EveryAudioTypeHasAnAudibleUnclippedClipOfASensibleLength) {
    Resources::SetRoot(std::string(VELKARN_SOURCE_DIR) + "/assets");
    // Clips already in the cache are dropped, so that each one checked here is rendered from its
    // recipe.
    Sounds::ClearCache();
    for (const auto& [type, name] : velkarn::EnumNames<velkarn::AudioType>::table) {
        const auto clip = Sounds::Load("sounds/" + std::string(name));
        // A missing clip ends the whole test, because the lines below dereference it.
        ASSERT_TRUE(clip) << name;
        const bool music = name.starts_with("Background_");
        const bool jingle = name == "Win" || name == "Lose";
        // Three kinds have their own length limits, told apart by name: background music, the two
        // jingles, and short effects.
        const double minSeconds = music ? 30.0 : jingle ? 1.5 : 0.03;
        const double maxSeconds = music ? 60.0 : jingle ? 8.0 : 2.0;
        EXPECT_GE(clip->length(), minSeconds) << name;
        EXPECT_LE(clip->length(), maxSeconds) << name;

        float peak = 0.0f;
        double energy = 0.0;
        for (std::size_t i = 0; i < clip->samples().size(); ++i) {
            const float s = clip->sample(i);
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 0.95f) << name << " clips";
        EXPECT_GE(peak, 0.3f) << name << " is too quiet";
        // The peak alone would pass a single click in a silent clip; the root mean square needs
        // sound through much of the length.
        const double rms = std::sqrt(energy / clip->samples().size());
        EXPECT_GT(rms, 0.02) << name << " is mostly silence";
        if (music) {
            // Music runs from its last sample straight into its first, so a large step between
            // them would be heard.
            EXPECT_LT(std::fabs(clip->sample(0) - clip->sample(clip->samples().size() - 1)), 0.1f)
                << name << " clicks where it loops";
        }
    }
    Sounds::ClearCache();
}

}  // namespace
}  // namespace engine

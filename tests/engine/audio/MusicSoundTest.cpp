#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
namespace {

const std::string kFixtures = VELKARN_SOURCE_DIR "/tests/engine/audio/fixtures/";

std::vector<std::int16_t> ReadPcm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t kHeader = 44;
    if (bytes.size() < kHeader || std::string(bytes.data() + 36, 4) != "data") return {};
    std::vector<std::int16_t> samples((bytes.size() - kHeader) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[kHeader + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[kHeader + 2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | high << 8);
    }
    return samples;
}

// Music made as it plays still sounds as it did when these pieces were recorded (fixtures/
// reference, rendered by the plain sample-by-sample synthesiser): every wave, a detuned and
// filtered chord, vibrato and slide, a note silent before its release, notes released before
// their attack is over, every drum, a tail rung over the loop's start, a jingle dying away. The
// join of a loop comes round in the second time through.
TEST(MusicSound, PiecesSoundAsTheyDidWhenRecorded) {
    constexpr int kLoudestChange = static_cast<int>(AudioClip::kPcmFullScale / 1000);
    for (const std::string name : {"Voices", "Drums", "Jingle"}) {
        SCOPED_TRACE(name);
        std::ifstream file(kFixtures + "sounds/" + name + ".json");
        const auto recipe = nlohmann::json::parse(file);
        const auto recorded = ReadPcm(kFixtures + "reference/" + name + ".wav");
        ASSERT_FALSE(recorded.empty());

        const auto clip = SynthesizeSound(recipe, name);
        ASSERT_EQ(clip->frames(), recorded.size());
        const bool loop = recipe.value("loop", true);
        std::vector<std::int16_t> heard(recorded.size() * (loop ? 2 : 1));
        clip->OpenStream()->Read(heard);

        int worst = 0;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const int change = std::abs(heard[i] - recorded[i % recorded.size()]);
            if (change > worst) worst = change, worstAt = i;
        }
        EXPECT_LE(worst, kLoudestChange) << "at sample " << worstAt;
    }
}

}  // namespace
}  // namespace engine

/*
 * Feeds JSON sound and music recipes through parsing, synthesis and loading, and checks the notes,
 * samples and error texts that come out. The first tests pass json values straight to ParseMusic
 * or SynthesizeSound, where a bad recipe ends in a JsonError. The SoundsFolder tests go through
 * Sounds::Load instead, reading files written under a temporary root, where a bad recipe gives a
 * null clip and a logged error. Those tests share the process-wide resource root and clip cache,
 * so the fixture empties the cache before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using nlohmann::json;

// Turns the outcome of a synthesis into text a table can check: the JsonError's message, or an
// empty string when the recipe is accepted. Another kind of exception passes through and fails the
// calling test.
std::string ErrorOf(const json& recipe) {
    try {
        SynthesizeSound(recipe, "test");
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(SoundRecipe, BrokenRecipesSayWhatIsWrong) {
    // A valid voice, so that a case built on it through withNotes fails for its notes and nothing
    // else.
    const json voice = {{"instrument", {{"wave", "sine"}}}, {"notes", "C:1"}};
    auto music = [&](json v) { return json{{"kind", "music"}, {"voices", json::array({v})}}; };
    auto withNotes = [&](std::string notes) {
        json v = voice;
        v["notes"] = notes;
        return music(v);
    };
    // The message is a fragment of the expected error, not the whole of it. The case with patterns
    // a to d nests four repeats of 256 around an empty pattern: 256 * 256 is already 65536, and
    // the full expansion would be about 4.3 billion passes. It yields no note at all, so the limit
    // has to count the expansion itself. In the last case 100 bars of 4 beats at 30 beats a minute
    // would last 800 s, well past 120 s.
    struct Case {
        json recipe;
        std::string message;
    } cases[] = {
        {json::array(), "must be a JSON object"},
        {json{{"wave", "sine"}}, "kind must be"},
        {json{{"kind", "speech"}}, "not \"speech\""},
        {json{{"kind", "effect"}, {"wave", "sawtooth"}}, "not 'sawtooth'"},
        {json{{"kind", "effect"}, {"decay", -1}}, "decay must be between 0 and 10"},
        {json{{"kind", "effect"}, {"frequency", "high"}}, "frequency must be a number"},
        {json{{"kind", "effect"}, {"atack", 0.1}}, "atack is not a known field"},
        {json{{"kind", "effect"}, {"attack", 0}, {"sustain", 0}, {"decay", 0}}, "silent"},
        {json{{"kind", "effect"}, {"arpeggio", {{0.1}}}}, "[time, factor]"},
        {json{{"kind", "effect"}, {"layers", {{{"wave", "sine"}, {"gian", 1}}}}},
         "layers[0].gian is not a known field"},
        {json{{"kind", "music"}}, "voices must be a non-empty list"},
        {withNotes("C:1 H:1"), "voices[0].notes 'H:1' is not a note"},
        {withNotes("C:0"), "more than 0"},
        {withNotes("C10:1"), "playable range"},
        // Found by fuzzing: the octave, the transpose and the repeats are bounded before any sum.
        {withNotes("E444444444:1"), "'E444444444:1' is out of the playable range"},
        {json{{"kind", "music"},
              {"patterns", {{"a", "C:1"}, {"b", "@a^2147483647"}}},
              {"voices", {{{"instrument", {{"wave", "sine"}}}, {"notes", "@b"}}}}},
         "transpose by -48 to 48"},
        {json{{"kind", "music"},
              {"patterns", {{"a", ""}, {"b", "@a*256"}, {"c", "@b*256"}, {"d", "@c*256"}}},
              {"voices", {{{"drums", true}, {"notes", "@d*256"}}}}},
         "more than 65536 notes"},
        {withNotes("@verse"), "unknown pattern 'verse'"},
        {music(json{{"notes", "C:1"}}), "voices[0].instrument is missing"},
        {music(json{{"instrument", "lead"}, {"notes", "C:1"}}), "not in 'instruments'"},
        {music(json{{"drums", true}, {"notes", "k.x."}}), "'x' in 'k.x.' is not a drum"},
        {music(json{{"drums", true}, {"notes", ""}}), "has no notes"},
        {json{{"kind", "music"},
              {"patterns", {{"a", "@b"}, {"b", "@a"}}},
              {"voices", {{{"drums", true}, {"notes", "@a"}}}}},
         "nest too deep"},
        {json{{"kind", "music"}, {"tempo", 30}, {"bars", 100}, {"voices", {voice}}}, "120 s"},
    };
    for (const Case& c : cases) {
        // A recipe accepted by mistake gives an empty string, in which no fragment is found, so it
        // fails here as well.
        EXPECT_NE(ErrorOf(c.recipe).find(c.message), std::string::npos)
            << c.recipe.dump() << " gave: " << ErrorOf(c.recipe);
    }
}

// With octave 3, C is key 48. The riff's C, E and G (48, 52, 55) go up by 12 to 60, 64 and 67 in
// both repeats, while the Bb after it stays at 48 + 10 = 58, so the transpose ends with its
// pattern.
TEST(SoundRecipe, PatternsRepeatAndTransposeAndVoicesKeepTheirOctave) {
    const json recipe = {
        {"kind", "music"},
        {"patterns", {{"riff", "C:1 E+G:0.5 r:1/2"}}},
        {"voices",
         {{{"instrument", {{"wave", "square"}}}, {"octave", 3}, {"notes", "@riff*2^12 Bb:2"}}}}};
    const MusicRecipe music = ParseMusic(recipe);
    const MusicVoice& v = music.voices[0];
    std::vector<std::vector<int>> keys;
    std::vector<double> starts;
    for (const MusicNote& n : v.notes) {
        keys.push_back(n.keys);
        starts.push_back(n.start);
    }
    // The rest leaves no entry in the notes; it only moves the next start on.
    EXPECT_EQ(keys, (std::vector<std::vector<int>>{{60}, {64, 67}, {60}, {64, 67}, {58}}));
    // One riff lasts 1 + 0.5 + 0.5 = 2 beats, so its repeat starts at 2 and the Bb at 4. The Bb's
    // 2 beats bring the length to 6.
    EXPECT_EQ(starts, (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(v.lengthBeats, 6.0);
    EXPECT_EQ(music.bars, 2);  // rounded up to whole bars
}

TEST(SoundRecipe, AMusicLoopIsWholeBarsAndItsEndRunsOnIntoItsStart) {
    // One long note struck on the last beat: its tail must come back round at the start.
    const json recipe = {{"kind", "music"},
                         {"tempo", 120},
                         {"voices",
                          {{{"instrument", {{"wave", "sine"}, {"attack", 0.01}, {"release", 0.5}}},
                            {"notes", "r:3 A3:1"}}}}};
    // Four beats at 120 a minute make a loop of 2 s. The A3 is struck at 1.5 s and held to the
    // very end, so its 0.5 s release has nowhere to sound but over the start.
    const auto clip = SynthesizeSound(recipe, "loop");
    // An assertion, because the checks below index the first and last frames.
    ASSERT_EQ(clip->frames(), static_cast<std::size_t>(2.0 * kSynthSampleRate));
    // A 220 Hz sine moves at most about 0.03 of its amplitude per sample at 44.1 kHz.
    EXPECT_LT(std::fabs(clip->sample(0) - clip->sample(clip->frames() - 1)), 0.05f);
    // Takes the loudest of the first 2000 samples, since a single one could fall on a zero
    // crossing. At 220 Hz that is about ten cycles, and the recipe rests for its first three
    // beats, so whatever sounds here is the tail.
    float startLevel = 0.0f;
    for (std::size_t i = 0; i < 2000; ++i) {
        startLevel = std::max(startLevel, std::fabs(clip->sample(i)));
    }
    EXPECT_GT(startLevel, 0.1f) << "the ringing tail was dropped instead of wrapped";
}

TEST(SoundRecipe, SynthesisIsRepeatable) {
    const json recipe = {{"kind", "effect"}, {"wave", "noise"}, {"decay", 0.1}, {"seed", 9}};
    // The whole sample lists are compared: the noise depends on the seed, and the clip's name has
    // no part in it.
    EXPECT_EQ(SynthesizeSound(recipe, "a")->samples(), SynthesizeSound(recipe, "b")->samples());
    json other = recipe;
    other["seed"] = 10;
    EXPECT_NE(SynthesizeSound(recipe, "a")->samples(), SynthesizeSound(other, "c")->samples());
}

TEST(SoundRecipe, SlideAndMinimumFrequencyShapeThePitch) {
    // Counts sign changes between two sample positions, with zero taken as positive. A sine
    // changes sign twice a cycle, so the count over a fixed time stands for its frequency.
    auto crossings = [](const AudioClip::Samples& s, std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    // The slide is in semitones per second: 24 of them are two octaves, so the pitch climbs from
    // 200 to 800 Hz over the one second of sustain.
    const json rising = {{"kind", "effect"}, {"wave", "sine"}, {"frequency", 200},
                         {"slide", 24},      {"sustain", 1.0}, {"decay", 0}};
    const auto up = SynthesizeSound(rising, "up")->samples();
    const std::size_t tenth = kSynthSampleRate / 10;
    // The last tenth of the second runs at about 3.5 times the pitch of the first, roughly 149
    // crossings against 43, which leaves some room above the factor of 3.
    EXPECT_GT(crossings(up, 9 * tenth, 10 * tenth), 3 * crossings(up, 0, tenth));

    json falling = rising;
    falling["slide"] = -24;
    falling["minFrequency"] = 100;  // one octave down: half a second
    const auto down = SynthesizeSound(falling, "down");
    float tail = 0.0f;
    // Starts at 0.6 s, a tenth after the pitch reaches its minimum. From there the samples must be
    // exactly zero: the sound stops at minFrequency instead of holding that pitch.
    for (std::size_t i = tenth * 6; i < down->frames(); ++i)
        tail = std::max(tail, std::fabs(down->sample(i)));
    EXPECT_EQ(tail, 0.0f);
}

class SoundsFolder : public ::testing::Test {
protected:
    // The order of these members matters: root is initialized from dir, and errors is bound to
    // log.
    velkarn::test::TempDir dir{"velkarn-sounds"};
    std::filesystem::path root = dir.path();
    LogCapture log;
    // Refers to the capture's own list, so clearing it makes the capture start afresh.
    std::vector<std::string>& errors = log.errors;

    void SetUp() override {
        std::filesystem::create_directories(root / "sounds");
        Resources::SetRoot(root);
        // Clips are cached by path, so one loaded under an earlier root could otherwise answer for
        // a file of the same name here.
        Sounds::ClearCache();
    }
    void TearDown() override { Sounds::ClearCache(); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(root / "sounds" / (name + ".json")) << text;
    }
};

TEST_F(SoundsFolder, LoadsOnceAndCaches) {
    Write("Beep", R"({"kind":"effect","wave":"square","frequency":880,"decay":0.1})");
    const auto clip = Sounds::Load("sounds/Beep");
    ASSERT_TRUE(clip);
    // The decay accounts for 0.1 s; the other 0.1 s comes from values the recipe leaves out.
    EXPECT_NEAR(clip->length(), 0.2, 0.001);
    EXPECT_EQ(clip->name(), "sounds/Beep");
    // Compares the handles, so the second load must return the same clip, not an equal copy.
    EXPECT_EQ(Sounds::Load("sounds/Beep"), clip);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundsFolder, ABrokenRecipeLogsOneErrorNamingItsFileAndFieldAndGivesNoClip) {
    Write("Typo", R"({"kind":"effect","wave":"square","sustian":0.1})");
    Write("Garbled", R"({"kind":"effect",)");
    // 1e400 is beyond the range of a double, whose largest value is about 1.8e308.
    Write("Huge", R"({"kind":"effect","layers":[{"wave":"sine","frequency":1e400}]})");
    Write("Fine", R"({"kind":"effect"})");
    // "Missing" has no file written for it, so only its name is looked for in the error.
    const std::pair<const char*, const char*> cases[] = {
        {"Typo", "sustian is not a known field"},
        {"Garbled", "not valid JSON"},
        {"Huge", "layers[0].frequency is not valid JSON (number overflow"},
        {"Missing", "Missing"},
    };
    for (const auto& [name, problem] : cases) {
        errors.clear();
        EXPECT_FALSE(Sounds::Load(std::string("sounds/") + name)) << name;
        // The second load must fail without a new log line, so a failure is remembered just as a
        // clip is.
        EXPECT_FALSE(Sounds::Load(std::string("sounds/") + name)) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(problem), std::string::npos) << errors[0];
    }
    // Failures stay with their own path: a good recipe still loads after four bad ones.
    EXPECT_TRUE(Sounds::Load("sounds/Fine"));
}

}  // namespace
}  // namespace engine

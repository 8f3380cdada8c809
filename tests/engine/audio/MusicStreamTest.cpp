#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
namespace {

using nlohmann::json;

json Loop(json voices, double tempo, int beatsPerBar = 4) {
    return {{"kind", "music"},
            {"tempo", tempo},
            {"beatsPerBar", beatsPerBar},
            {"voices", std::move(voices)}};
}

// A streamed piece read in blocks of any size is the whole piece, sample for sample. A loop,
// two and a half times round, is the whole loop repeated: what rings past the last bar comes
// back at the start (the first time round too), every sound keeps its seed and state across
// blocks and across the join. A jingle ends where its sound dies away, then is silent.
TEST(MusicStream, AStreamedPieceIsTheWholePieceSampleForSample) {
    const json tails = Loop({{{"instrument", {{"wave", "saw"}, {"release", 0.6}, {"lowPass", 900}}},
                              {"notes", "C3:1 r:2 G3+B3+D4:1"}},
                             {{"drums", true}, {"notes", "k.s.h.o.c..t..p."}}},
                            150);
    // One bar at this tempo is shorter than a crash or the release: sounds ring on into the
    // loop's second and third times round.
    const json shortLoop =
        Loop({{{"instrument", {{"wave", "square"}, {"release", 1.4}, {"detune", 12}}},
               {"notes", "A4+E5:1 C5:1"}},
              {{"drums", true}, {"notes", "c..h"}}},
             400, 2);
    json held =
        Loop({{{"instrument", {{"wave", "triangle"}, {"vibratoDepth", 0.3}, {"slide", 0.5}}},
               {"notes", "r:6 E3:4"}}},
             120);
    held["bars"] = 2;  // the note is held on past the end of the piece
    json jingle = tails;
    jingle["loop"] = false;

    struct Case {
        const char* name;
        const json& recipe;
        std::size_t block;
    };
    const Case cases[] = {{"tails", tails, 1},
                          {"tails", tails, 1000},
                          {"tails", tails, 44100},
                          {"short loop", shortLoop, 333},
                          {"short loop", shortLoop, 4096},
                          {"held", held, 2047},
                          {"jingle", jingle, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(c.block));
        const auto whole = AudioClip::ToPcm(RenderMusic(ParseMusic(c.recipe), kSynthSampleRate));
        const auto clip = SynthesizeSound(c.recipe, c.name);
        ASSERT_TRUE(clip->streamed());
        ASSERT_EQ(clip->frames(), whole.size());

        auto stream = clip->OpenStream();
        std::vector<std::int16_t> heard(whole.size() * 5 / 2);
        for (std::size_t at = 0; at < heard.size(); at += c.block) {
            stream->Read(std::span(heard).subspan(at, std::min(c.block, heard.size() - at)));
        }
        const bool loop = c.recipe.value("loop", true);
        std::size_t differ = 0, first = heard.size();
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const std::int16_t expected = loop               ? whole[i % whole.size()]
                                          : i < whole.size() ? whole[i]
                                                             : 0;
            if (heard[i] == expected) continue;
            if (differ++ == 0) first = i;
        }
        EXPECT_EQ(differ, 0u) << "first at sample " << first << " of " << whole.size();
        EXPECT_EQ(clip->samples(), whole);
    }
}

}  // namespace
}  // namespace engine

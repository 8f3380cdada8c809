/*
 * Turns a JSON recipe into effect layers, giving each field a default and a permitted range as it
 * is read. ParseEffect reads the settings shared by the whole effect, then passes each layer to
 * ReadLayer, which also checks rules that span several fields. A recipe without a list of layers
 * is read as a single layer itself.
 */
#include "engine/audio/EffectRecipe.h"

#include <string>

#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

constexpr double kMaxEffectSeconds = 10.0;

std::vector<std::pair<double, double>> ReadArpeggio(JsonReader& r) {
    std::vector<std::pair<double, double>> steps;
    const nlohmann::json* v = r.List("arpeggio");
    if (!v) return steps;
    for (const auto& step : *v) {
        // The order of the tests matters: the shape and the types are settled before either value
        // is read as a number.
        if (!step.is_array() || step.size() != 2 || !step[0].is_number() || !step[1].is_number() ||
            step[0].get<double>() < 0 || step[1].get<double>() <= 0) {
            r.Fail("arpeggio", "must be a list of [time, factor] pairs (time >= 0, factor > 0)");
        }
        steps.emplace_back(step[0].get<double>(), step[1].get<double>());
    }
    return steps;
}

EffectLayer ReadLayer(JsonReader& r, std::uint32_t seed) {
    EffectLayer l;
    const std::string wave = r.String("wave", "square");
    if (auto w = ParseWave(wave)) {
        l.wave = *w;
    } else {
        r.Fail("wave", "must be square, saw, sine, triangle or noise, not '" + wave + "'");
    }
    l.delay = r.Number("delay", 0.0, 0.0, kMaxEffectSeconds);
    l.attack = r.Number("attack", 0.0, 0.0, kMaxEffectSeconds);
    l.sustain = r.Number("sustain", 0.1, 0.0, kMaxEffectSeconds);
    l.punch = r.Number("punch", 0.0, 0.0, 1.0);
    l.decay = r.Number("decay", 0.2, 0.0, kMaxEffectSeconds);
    l.frequency = r.Number("frequency", 440.0, 1.0, 20000.0);
    l.minFrequency = r.Number("minFrequency", 0.0, 0.0, 20000.0);
    l.slide = r.Number("slide", 0.0, -1000.0, 1000.0);
    l.deltaSlide = r.Number("deltaSlide", 0.0, -10000.0, 10000.0);
    l.vibratoDepth = r.Number("vibratoDepth", 0.0, 0.0, 24.0);
    l.vibratoSpeed = r.Number("vibratoSpeed", 0.0, 0.0, 100.0);
    l.arpeggio = ReadArpeggio(r);
    l.duty = r.Number("duty", 0.5, 0.0, 1.0);
    l.dutySweep = r.Number("dutySweep", 0.0, -10.0, 10.0);
    l.lowPass = r.Number("lowPass", 0.0, 0.0, 22050.0);
    l.lowPassSweep = r.Number("lowPassSweep", 0.0, -20.0, 20.0);
    l.resonance = r.Number("resonance", 0.0, 0.0, 1.0);
    l.highPass = r.Number("highPass", 0.0, 0.0, 22050.0);
    l.highPassSweep = r.Number("highPassSweep", 0.0, -20.0, 20.0);
    l.phaserOffset = r.Number("phaserOffset", 0.0, 0.0, 20.0);
    l.phaserSweep = r.Number("phaserSweep", 0.0, -100.0, 100.0);
    l.repeat = r.Number("repeat", 0.0, 0.0, kMaxEffectSeconds);
    l.gain = r.Number("gain", 1.0, 0.0, 4.0);
    // The caller's seed is only the default, so a layer that names its own keeps it.
    l.seed = static_cast<std::uint32_t>(r.Integer("seed", static_cast<int>(seed), 0, 1 << 30));
    // Each time may be within its own limit while the sum is not: a delay, sustain and decay of 4
    // s each come to 12 s and are refused.
    if (l.length() > kMaxEffectSeconds) r.Fail("decay", "makes the effect longer than 10 s");
    // The delay is left out of this sum because it adds only silence before the sound.
    if (l.attack + l.sustain + l.decay <= 0.0) {
        r.Fail("sustain", "attack, sustain and decay are all 0: the effect would be silent");
    }
    return l;
}

}  // namespace

EffectRecipe ParseEffect(const nlohmann::json& recipe) {
    JsonReader top(recipe, "");
    top.String("kind", "effect");
    EffectRecipe out;
    out.volume = top.Number("volume", 0.7, 0.01, 1.0);
    const auto seed = static_cast<std::uint32_t>(top.Integer("seed", 1, 0, 1 << 30));
    if (const nlohmann::json* layers = top.List("layers")) {
        if (layers->empty()) top.Fail("layers", "must be a non-empty list");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            JsonReader r((*layers)[i], ItemPath(top.PathOf("layers"), i));
            // Adding the index gives layers different default seeds, so noise layers need not be
            // alike: with a seed of 5, the third layer defaults to 7.
            out.layers.push_back(ReadLayer(r, seed + static_cast<std::uint32_t>(i)));
            r.Finish();
        }
    } else {
        // The layer's fields sit beside `volume` in the same object here, so the same reader
        // serves both and is finished only once, below.
        out.layers.push_back(ReadLayer(top, seed));
    }
    top.Finish();
    return out;
}

}  // namespace engine

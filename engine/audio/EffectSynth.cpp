/*
 * Renders an effect recipe to mono samples. RenderEffect sizes one silent buffer for the longest
 * layer, lets RenderLayer add each layer into it at its delay, and scales the sum to the wanted
 * peak at the end, so layer gains set only the balance between layers. Within a layer each sample
 * passes from pitch line to oscillator, filters, phaser and envelope.
 */
#include "engine/audio/EffectSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/Filters.h"

namespace engine {

namespace {

constexpr double kMinAttack = 0.0005;   // an instant start clicks
constexpr double kStopFade = 0.004;     // fade when the pitch falls under minFrequency
constexpr int kFilterUpdateEvery = 32;  // sweeping filters re-tune this often (samples)
constexpr std::size_t kPhaserSize = 2048;

double Envelope(const EffectLayer& l, double t) {
    const double attack = std::max(l.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    // Punch lifts the start of the sustain: 0.5 begins at 2.0 and falls in a line to 1.0, where
    // the decay takes over. A sustain of 0 fails the test, so it is never divided by.
    if (t < l.sustain) return 1.0 + 2.0 * l.punch * (1.0 - t / l.sustain);
    t -= l.sustain;
    if (t < l.decay) return 1.0 - t / l.decay;
    return 0.0;
}

// The pitch line of a layer: slide, arpeggio and their reset on every repeat.
class PitchLine {
public:
    explicit PitchLine(const EffectLayer& l) : l_(l) { Reset(); }

    void Reset() {
        frequency_ = l_.frequency;
        slide_ = l_.slide;
        factor_ = 1.0;
        nextArp_ = 0;
        since_ = 0.0;
    }

    // The frequency for the next sample (before vibrato), and time since the last repeat.
    double Step(double sampleRate) {
        if (l_.repeat > 0.0 && since_ >= l_.repeat) Reset();
        // A loop, since several steps may fall due within one sample; the last one wins. Factors
        // replace one another rather than multiply.
        while (nextArp_ < l_.arpeggio.size() && since_ >= l_.arpeggio[nextArp_].first) {
            factor_ = l_.arpeggio[nextArp_++].second;
        }
        const double f = frequency_ * factor_;
        slide_ += l_.deltaSlide / sampleRate;
        // Slide is in semitones per second, hence the 12: a steady slide of 12 doubles the
        // frequency in one second.
        frequency_ *= std::exp2(slide_ / (12.0 * sampleRate));
        since_ += 1.0 / sampleRate;
        return f;
    }
    double sinceRepeat() const { return since_; }

private:
    const EffectLayer& l_;
    double frequency_ = 0, slide_ = 0, factor_ = 1, since_ = 0;
    std::size_t nextArp_ = 0;
};

void RenderLayer(const EffectLayer& l, int sampleRate, std::vector<float>& out) {
    const double sr = sampleRate;
    const auto begin = static_cast<std::size_t>(l.delay * sr);
    const auto frames = static_cast<std::size_t>((l.length() - l.delay) * sr);
    Oscillator osc(l.wave, l.seed);
    PitchLine pitch(l);
    StateVariableFilter lowPass;
    OnePoleHighPass highPass;
    std::array<float, kPhaserSize> phaser{};
    std::vector<float> mine(frames, 0.0f);
    std::size_t end = frames;

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / sr;
        double f = pitch.Step(sr);
        if (l.vibratoDepth > 0.0) {
            f *= std::exp2(l.vibratoDepth * std::sin(2.0 * std::numbers::pi * l.vibratoSpeed * t) /
                           12.0);
        }
        // Tested after vibrato, so a downward swing of the vibrato can end the layer too.
        if (l.minFrequency > 0.0 && f < l.minFrequency) {
            end = i;
            break;
        }
        const double duty = l.duty + l.dutySweep * pitch.sinceRepeat();
        float s = osc.Next(std::min(f, sr * 0.5), sr, static_cast<float>(duty));
        // True at sample 0 as well, so the filters are tuned before they first process anything.
        if (i % kFilterUpdateEvery == 0) {
            if (l.lowPass > 0.0)
                lowPass.Set(l.lowPass * std::exp2(l.lowPassSweep * t), l.resonance, sr);
            if (l.highPass > 0.0) highPass.Set(l.highPass * std::exp2(l.highPassSweep * t), sr);
        }
        if (l.lowPass > 0.0) s = lowPass.Process(s).low;
        if (l.highPass > 0.0) s = highPass.Process(s);
        if (l.phaserOffset > 0.0 || l.phaserSweep != 0.0) {
            const double ms = std::max(0.0, l.phaserOffset + l.phaserSweep * t);
            // A delay of 10 ms at 44100 Hz is 441 samples back; the cap keeps the lag inside the
            // ring.
            const auto lag = std::min(kPhaserSize - 1, static_cast<std::size_t>(ms * sr / 1000.0));
            // Stored before the read below, so a lag of 0 finds this very sample and leaves the
            // sound unchanged. Slots not yet written hold 0.
            phaser[i % kPhaserSize] = s;
            s = 0.5f * (s + phaser[(i + kPhaserSize - lag) % kPhaserSize]);
        }
        mine[i] = static_cast<float>(s * Envelope(l, t) * l.gain);
    }

    // A pitch that fell out of range stops the layer; fade its last moments out.
    if (end < frames) {
        // A layer stopped very early has fewer samples than the fade needs, so the fade shrinks to
        // fit; at 0 the loop does not run.
        const auto fade = std::min(end, static_cast<std::size_t>(kStopFade * sr));
        for (std::size_t k = 0; k < fade; ++k) {
            mine[end - fade + k] *= static_cast<float>(1.0 - double(k) / fade);
        }
    }
    for (std::size_t i = 0; i < end; ++i) out[begin + i] += mine[i];
}

}  // namespace

float PeakGain(float loudest, double peak) {
    // Near silence keeps a gain of 1, which avoids dividing by zero or blowing up rounding noise.
    return loudest <= 1e-9f ? 1.0f : static_cast<float>(peak / loudest);
}

void NormalizePeak(std::vector<float>& samples, double peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    const float gain = PeakGain(loudest, peak);
    for (float& s : samples) s *= gain;
}

std::size_t EffectFrames(const EffectRecipe& recipe, int sampleRate) {
    double length = 0.0;
    for (const EffectLayer& l : recipe.layers) length = std::max(length, l.length());
    // The extra sample leaves room for rounding when a layer's delay and body are cut to whole
    // samples separately: 0.5 s at 44100 Hz gives 22051.
    return static_cast<std::size_t>(length * sampleRate) + 1;
}

std::vector<float> RenderEffect(const EffectRecipe& recipe, int sampleRate) {
    std::vector<float> out(EffectFrames(recipe, sampleRate), 0.0f);
    for (const EffectLayer& l : recipe.layers) RenderLayer(l, sampleRate, out);
    NormalizePeak(out, recipe.volume);
    return out;
}

}  // namespace engine

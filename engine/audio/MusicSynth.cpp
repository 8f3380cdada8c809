#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/Filters.h"

namespace engine {

namespace {

constexpr double kMinAttack = 0.002;
constexpr double kDrumTail = 1.6;  // the longest drum (the crash) rings this long
constexpr double kSilence = 1e-4;
constexpr std::size_t kControlEvery = 16;

double KeyFrequency(int key) {
    return 440.0 * std::exp2((key - 69) / 12.0);
}

// Attack, decay to the sustain level while held, then release from wherever it got to.
double Adsr(const Instrument& in, double t, double held) {
    const auto level = [&](double u) {
        const double attack = std::max(in.attack, kMinAttack);
        if (u < attack) return u / attack;
        u -= attack;
        if (u < in.decay) return 1.0 - (1.0 - in.sustain) * (u / in.decay);
        return in.sustain;
    };
    if (t < held) return level(t);
    const double release = std::max(in.release, kMinAttack);
    const double r = (t - held) / release;
    return r >= 1.0 ? 0.0 : level(held) * (1.0 - r);
}

void RenderNote(const Instrument& in, const MusicNote& note, double beatSeconds, double gain,
                std::uint32_t seed, int sampleRate, std::vector<float>& out, std::size_t at) {
    const double sr = sampleRate;
    const double held = note.length * beatSeconds * in.gate;
    const auto frames = static_cast<std::size_t>((held + std::max(in.release, kMinAttack)) * sr);
    const double chordGain = gain / std::sqrt(static_cast<double>(note.keys.size()));
    const double spread = in.detune > 0.0 ? std::exp2(in.detune / 2400.0) : 1.0;
    const int copies = in.detune > 0.0 ? 2 : 1;

    for (int key : note.keys) {
        Oscillator osc[2] = {Oscillator(in.wave, seed), Oscillator(in.wave, seed + 1)};
        StateVariableFilter filter;
        if (in.lowPass > 0.0) filter.Set(in.lowPass, in.resonance, sr);
        const double base = KeyFrequency(key);
        double f = base;
        for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
            const double t = i / sr;
            // Pitch moves slowly next to the wave: re-tune at control rate.
            if (i % kControlEvery == 0) {
                double semitones = in.slide * t;
                if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
                    semitones +=
                        in.vibratoDepth *
                        std::sin(2.0 * std::numbers::pi * in.vibratoSpeed * (t - in.vibratoDelay));
                }
                f = semitones == 0.0 ? base : base * std::exp2(semitones / 12.0);
            }
            float s = osc[0].Next(f * spread, sr, static_cast<float>(in.duty));
            if (copies == 2)
                s = 0.5f * (s + osc[1].Next(f / spread, sr, static_cast<float>(in.duty)));
            if (in.lowPass > 0.0) s = filter.Process(s).low;
            out[at + i] += static_cast<float>(s * Adsr(in, t, held) * chordGain);
        }
    }
}

// Drum hits are small fixed recipes: a falling sine for the kick and toms, filtered noise
// for the rest.
void RenderDrum(char kind, double gain, std::uint32_t seed, int sampleRate, std::vector<float>& out,
                std::size_t at) {
    const double sr = sampleRate;
    NoiseSource noise(seed);
    StateVariableFilter filter;
    double length = 0.3, decayRate = 10.0, tone = 0.0, toneFrom = 0.0, toneDrop = 30.0,
           toneLevel = 0.0, noiseLevel = 0.0, cutoff = 6000.0;
    enum { Low, Band, High } band = High;
    switch (kind) {
        case 'k':
            length = 0.45, decayRate = 8.0, tone = 48.0, toneFrom = 120.0, toneLevel = 1.0,
            noiseLevel = 0.12, cutoff = 3000.0, band = Low;
            break;
        case 't':
            length = 0.4, decayRate = 9.0, tone = 95.0, toneFrom = 70.0, toneDrop = 12.0,
            toneLevel = 0.8, noiseLevel = 0.08, cutoff = 2000.0, band = Low;
            break;
        case 's':
            length = 0.28, decayRate = 16.0, tone = 185.0, toneLevel = 0.35, noiseLevel = 0.75,
            cutoff = 1900.0, band = Band;
            break;
        case 'p':
            length = 0.3, decayRate = 14.0, noiseLevel = 0.8, cutoff = 1400.0, band = Band;
            break;
        case 'h':
            length = 0.07, decayRate = 60.0, noiseLevel = 0.32, cutoff = 7500.0;
            break;
        case 'o':
            length = 0.4, decayRate = 8.0, noiseLevel = 0.26, cutoff = 7000.0;
            break;
        case 'c':
            length = kDrumTail, decayRate = 3.0, noiseLevel = 0.3, cutoff = 4500.0;
            break;
        default:
            return;
    }
    filter.Set(cutoff, band == Band ? 0.55 : 0.1, sr);
    double phase = 0.0, decay = 1.0, tonePart = toneFrom;
    const double decayStep = std::exp(-decayRate / sr);
    const double toneStep = std::exp(-toneDrop / sr);
    const auto frames = static_cast<std::size_t>(length * sr);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const double t = i / sr;
        double env = decay * std::min(1.0, t / 0.001);
        decay *= decayStep;
        // The clap is three quick slaps before its tail.
        if (kind == 'p' && t < 0.03) env *= std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.25;
        const auto fade = std::min(1.0, (length - t) / 0.01);
        const auto filtered = filter.Process(noise.Next());
        const double n = band == Low ? filtered.low : band == Band ? filtered.band : filtered.high;
        phase += (tone + tonePart) / sr;
        tonePart *= toneStep;
        const double toneSample = toneLevel > 0.0 ? std::sin(2.0 * std::numbers::pi * phase) : 0.0;
        const double s = toneLevel * toneSample + noiseLevel * n;
        out[at + i] += static_cast<float>(s * env * fade * gain);
    }
}

void TrimSilentEnd(std::vector<float>& samples, std::size_t keep) {
    std::size_t end = samples.size();
    while (end > keep && std::fabs(samples[end - 1]) < kSilence) --end;
    samples.resize(end);
}

}  // namespace

std::size_t LoopFrames(const MusicRecipe& recipe, int sampleRate) {
    return static_cast<std::size_t>(std::llround(recipe.bars * recipe.BarSeconds() * sampleRate));
}

std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate) {
    const double beat = 60.0 / recipe.tempo;
    const double totalBeats = recipe.bars * static_cast<double>(recipe.beatsPerBar);
    const std::size_t frames = LoopFrames(recipe, sampleRate);
    double tail = kDrumTail;
    for (const MusicVoice& v : recipe.voices) tail = std::max(tail, v.instrument.release);
    std::vector<float> out(frames + static_cast<std::size_t>(tail * sampleRate) + 1, 0.0f);

    std::uint32_t seed = recipe.seed;
    for (const MusicVoice& voice : recipe.voices) {
        for (double offset = 0.0; offset < totalBeats - 1e-9; offset += voice.lengthBeats) {
            for (const MusicNote& note : voice.notes) {
                const double start = offset + note.start;
                if (start >= totalBeats - 1e-9) break;
                const auto at = static_cast<std::size_t>(std::llround(start * beat * sampleRate));
                if (voice.drums) {
                    RenderDrum(note.drum, voice.gain, seed++, sampleRate, out, at);
                } else {
                    RenderNote(voice.instrument, note, beat, voice.gain, seed++, sampleRate, out,
                               at);
                }
            }
        }
    }

    if (recipe.loop) {
        for (std::size_t i = frames; i < out.size(); ++i) out[i % frames] += out[i];
        out.resize(frames);
    } else {
        TrimSilentEnd(out, 0);
    }
    NormalizePeak(out, recipe.volume);
    return out;
}

}  // namespace engine

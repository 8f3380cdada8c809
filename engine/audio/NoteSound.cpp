#include "engine/audio/NoteSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {

namespace {

constexpr double kDrumTail = 1.6;            // the longest drum (the crash) rings this long
constexpr double kDrumStrike = 0.001;        // seconds a hit takes to reach its full level
constexpr double kDrumFade = 0.01;           // seconds a hit takes to fade out at its end
constexpr std::size_t kControlEvery = 16;    // samples between re-tunings of a gliding note
constexpr std::size_t kSteadyStretch = 128;  // samples made at once of a note that keeps its pitch
constexpr std::size_t kKeysTogether = 4;     // keys of a chord filtered side by side

enum DrumBand { Low, Band, High };

double KeyFrequency(int key) {
    return 440.0 * std::exp2((key - 69) / 12.0);
}

}  // namespace

NoteSound::NoteSound(const MusicVoice& voice, const MusicNote& note, double beatSeconds,
                     std::uint32_t seed, int sampleRate)
    : instrument_(&voice.instrument), sampleRate_(sampleRate), gain_(voice.gain) {
    if (gain_ == 0.0) return;  // a voice turned right down is never heard
    if (voice.drums) {
        if (SetUpDrum(note.drum, seed)) {
            frames_ = static_cast<std::size_t>(drum_.length * sampleRate_);
        }
        return;
    }
    const Instrument& in = *instrument_;
    held_ = note.length * beatSeconds * in.gate;
    envelope_ = NoteEnvelope(in, held_, sampleRate_);
    frames_ = std::min(
        envelope_.silentFrom(),
        static_cast<std::size_t>((held_ + std::max(in.release, kMinAttack)) * sampleRate_));
    chordGain_ = gain_ / std::sqrt(static_cast<double>(note.keys.size()));
    spread_ = in.detune > 0.0 ? std::exp2(in.detune / 2400.0) : 1.0;
    for (int key : note.keys) {
        Key k{{Oscillator(in.wave, seed), Oscillator(in.wave, seed + 1)}, {}, KeyFrequency(key)};
        if (in.lowPass > 0.0) k.filter.Set(in.lowPass, in.resonance, sampleRate_);
        keys_.push_back(k);
    }
}

void NoteSound::AddNext(float* out, std::size_t count) {
    count = std::min(count, frames_ - std::min(next_, frames_));
    if (drum_.kind) {
        AddDrumSamples(out, count);
    } else {
        AddNoteSamples(out, count);
    }
    next_ += count;
}

// A stretch at a time between re-tunings, so that the wave, the filter and the envelope each
// run over it in a loop of their own. A note that neither slides nor wavers is never re-tuned,
// and its stretches are longer.
void NoteSound::AddNoteSamples(float* out, std::size_t count) {
    const Instrument& in = *instrument_;
    const std::size_t stretch =
        in.slide != 0.0 || in.vibratoDepth > 0.0 ? kControlEvery : kSteadyStretch;
    for (std::size_t n = 0; n < count;) {
        const std::size_t i = next_ + n;
        // Pitch moves slowly next to the wave: re-tune at control rate.
        if (i % kControlEvery == 0) Retune(i);
        const std::size_t run = std::min(count - n, stretch - i % stretch);
        double envelope[kSteadyStretch];
        envelope_.Fill(envelope, i, run);
        for (std::size_t first = 0; first < keys_.size(); first += kKeysTogether) {
            const std::size_t keys = std::min(kKeysTogether, keys_.size() - first);
            AddKeySamples(std::span(keys_).subspan(first, keys), envelope, out + n, run);
        }
        n += run;
    }
}

void NoteSound::Retune(std::size_t sample) {
    const Instrument& in = *instrument_;
    const double t = sample / sampleRate_;
    double semitones = in.slide * t;
    if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
        semitones += in.vibratoDepth *
                     std::sin(2.0 * std::numbers::pi * in.vibratoSpeed * (t - in.vibratoDelay));
    }
    pitch_ = semitones == 0.0 ? 1.0 : std::exp2(semitones / 12.0);
}

// A chord's keys go through their filters side by side: each filter waits on its own last
// sample, so several at once keep the processor busy. Each sample still adds the keys in order.
void NoteSound::AddKeySamples(std::span<Key> keys, const double* envelope, float* out,
                              std::size_t count) const {
    const Instrument& in = *instrument_;
    const auto duty = static_cast<float>(in.duty);
    float wave[kKeysTogether][kSteadyStretch];
    for (std::size_t j = 0; j < keys.size(); ++j) {
        const double f = keys[j].base * pitch_;
        keys[j].osc[0].Fill(wave[j], count, f * spread_, sampleRate_, duty);
        if (in.detune > 0.0) {
            float copy[kSteadyStretch];
            keys[j].osc[1].Fill(copy, count, f / spread_, sampleRate_, duty);
            for (std::size_t k = 0; k < count; ++k) wave[j][k] = 0.5f * (wave[j][k] + copy[k]);
        }
    }
    if (in.lowPass > 0.0) {
        for (std::size_t k = 0; k < count; ++k) {
            for (std::size_t j = 0; j < keys.size(); ++j) {
                wave[j][k] = keys[j].filter.Process(wave[j][k]).low;
            }
        }
    }
    for (std::size_t j = 0; j < keys.size(); ++j) {
        for (std::size_t k = 0; k < count; ++k) {
            out[k] += static_cast<float>(wave[j][k] * envelope[k] * chordGain_);
        }
    }
}

// Drum hits are small fixed recipes: a falling sine for the kick and toms, filtered noise
// for the rest.
bool NoteSound::SetUpDrum(char kind, std::uint32_t seed) {
    Drum& d = drum_;
    double decayRate = 10.0, toneFrom = 0.0, toneDrop = 30.0, cutoff = 6000.0;
    d.length = 0.3;
    d.band = High;
    switch (kind) {
        case 'k':
            d.length = 0.45, decayRate = 8.0, d.tone = 48.0, toneFrom = 120.0, d.toneLevel = 1.0,
            d.noiseLevel = 0.12, cutoff = 3000.0, d.band = Low;
            break;
        case 't':
            d.length = 0.4, decayRate = 9.0, d.tone = 95.0, toneFrom = 70.0, toneDrop = 12.0,
            d.toneLevel = 0.8, d.noiseLevel = 0.08, cutoff = 2000.0, d.band = Low;
            break;
        case 's':
            d.length = 0.28, decayRate = 16.0, d.tone = 185.0, d.toneLevel = 0.35,
            d.noiseLevel = 0.75, cutoff = 1900.0, d.band = Band;
            break;
        case 'p':
            d.length = 0.3, decayRate = 14.0, d.noiseLevel = 0.8, cutoff = 1400.0, d.band = Band;
            break;
        case 'h':
            d.length = 0.07, decayRate = 60.0, d.noiseLevel = 0.32, cutoff = 7500.0;
            break;
        case 'o':
            d.length = 0.4, decayRate = 8.0, d.noiseLevel = 0.26, cutoff = 7000.0;
            break;
        case 'c':
            d.length = kDrumTail, decayRate = 3.0, d.noiseLevel = 0.3, cutoff = 4500.0;
            break;
        default:
            return false;
    }
    d.kind = kind;
    d.noise = NoiseSource(seed);
    d.filter.Set(cutoff, d.band == Band ? 0.55 : 0.1, sampleRate_);
    d.tonePart = toneFrom;
    d.decayStep = std::exp(-decayRate / sampleRate_);
    d.toneStep = std::exp(-toneDrop / sampleRate_);
    return true;
}

// Times are multiplied by reciprocals: a division for each of them, every sample, would cost
// more than the rest of the hit.
void NoteSound::AddDrumSamples(float* out, std::size_t count) {
    // Worked on as a local copy, which the compiler keeps in registers through the loop
    // instead of writing the members back every sample.
    Drum d = drum_;
    const double perSample = 1.0 / sampleRate_;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(next_ + n) * perSample;
        double env = d.decay * std::min(1.0, t * (1.0 / kDrumStrike));
        d.decay *= d.decayStep;
        // The clap is three quick slaps before its tail.
        if (d.kind == 'p' && t < 0.03) env *= std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.25;
        const auto fade = std::min(1.0, (d.length - t) * (1.0 / kDrumFade));
        const auto filtered = d.filter.Process(d.noise.Next());
        const double noise = d.band == Low    ? filtered.low
                             : d.band == Band ? filtered.band
                                              : filtered.high;
        d.phase += (d.tone + d.tonePart) * perSample;
        if (d.phase >= 1.0) d.phase -= 1.0;
        d.tonePart *= d.toneStep;
        const double toneSample = d.toneLevel > 0.0 ? SineOfTurns(d.phase) : 0.0;
        const double s = d.toneLevel * toneSample + d.noiseLevel * noise;
        out[n] += static_cast<float>(s * env * fade * gain_);
    }
    drum_ = d;
}

std::vector<MusicEvent> ScheduleMusic(const MusicRecipe& recipe, int sampleRate) {
    const double beat = 60.0 / recipe.tempo;
    const double totalBeats = recipe.bars * static_cast<double>(recipe.beatsPerBar);
    std::vector<MusicEvent> events;
    std::uint32_t seed = recipe.seed;
    for (const MusicVoice& voice : recipe.voices) {
        for (double offset = 0.0; offset < totalBeats - 1e-9; offset += voice.lengthBeats) {
            for (const MusicNote& note : voice.notes) {
                const double start = offset + note.start;
                if (start >= totalBeats - 1e-9) break;
                const auto at = static_cast<std::size_t>(std::llround(start * beat * sampleRate));
                events.push_back(MusicEvent{at, &voice, &note, seed++});
            }
        }
    }
    return events;
}

std::size_t MusicTailFrames(const MusicRecipe& recipe, int sampleRate) {
    double tail = kDrumTail;
    for (const MusicVoice& v : recipe.voices) tail = std::max(tail, v.instrument.release);
    return static_cast<std::size_t>(tail * sampleRate) + 1;
}

}  // namespace engine

#include "engine/audio/NoteEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first sample at or past `seconds`: the one whose time i / rate reaches it.
std::size_t FirstSampleAt(double seconds, double rate) {
    if (seconds <= 0.0) return 0;
    auto i = static_cast<std::size_t>(std::ceil(seconds * rate));
    while (i > 0 && (i - 1) / rate >= seconds) --i;
    while (i / rate < seconds) ++i;
    return i;
}

}  // namespace

NoteEnvelope::NoteEnvelope(const Instrument& in, double held, double rate) {
    const double attack = std::max(in.attack, kMinAttack);
    const double release = std::max(in.release, kMinAttack);
    const double lift = 1.0 - in.sustain;
    // Where it gets to while held, at `t` seconds.
    const auto heldLevel = [&](double t) {
        if (t < attack) return t / attack;
        if (t - attack < in.decay) return 1.0 - lift * ((t - attack) / in.decay);
        return in.sustain;
    };
    const auto add = [this, rate](double until, double level, double slopePerSecond) {
        pieces_[count_++] = Piece{FirstSampleAt(until, rate), level, slopePerSecond / rate};
    };
    add(std::min(attack, held), 0.0, 1.0 / attack);
    if (in.decay > 0.0) {
        add(std::min(attack + in.decay, held), 1.0 + lift * attack / in.decay, -lift / in.decay);
    }
    add(held, in.sustain, 0.0);
    const double from = heldLevel(held);
    add(held + release, from * (1.0 + held / release), -from / release);
    pieces_[count_++] = Piece{static_cast<std::size_t>(-1), 0.0, 0.0};

    // Silent to the end once a piece is: a note whose sustain is nothing is silent from the end
    // of its decay, its release starting from silence.
    silentFrom_ = pieces_[count_ - 2].end;
    for (std::size_t p = count_ - 1; p-- > 0;) {
        const bool silent = pieces_[p].level == 0.0 && pieces_[p].slope == 0.0;
        const bool empty = pieces_[p].end <= (p == 0 ? 0 : pieces_[p - 1].end);
        if (!silent && !empty) break;
        silentFrom_ = p == 0 ? 0 : std::min(silentFrom_, pieces_[p - 1].end);
    }
}

void NoteEnvelope::Fill(double* out, std::size_t first, std::size_t count) {
    for (std::size_t k = 0; k < count;) {
        while (first + k >= pieces_[at_].end) ++at_;
        const Piece& p = pieces_[at_];
        const std::size_t stop = std::min(count, p.end - first);
        // Counted in a double (exact for any sample number) rather than converted each time.
        double at = static_cast<double>(first + k);
        for (; k < stop; ++k, at += 1.0) out[k] = p.level + p.slope * at;
    }
}

}  // namespace engine

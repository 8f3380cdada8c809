#include "engine/audio/MusicStream.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"

namespace engine {

namespace {

// Samples made per step: small enough to stay in the cache, and a bound on the scratch memory
// however much is asked for at once.
constexpr std::size_t kBlockFrames = 2048;

bool MadeBefore(std::size_t eventA, int passA, std::size_t eventB, int passB) {
    return passA != passB ? passA < passB : eventA < eventB;
}

}  // namespace

MusicStream::MusicStream(std::shared_ptr<const MusicRecipe> recipe, int sampleRate)
    : recipe_(std::move(recipe)),
      sampleRate_(sampleRate),
      events_(ScheduleMusic(*recipe_, sampleRate)),
      loop_(LoopFrames(*recipe_, sampleRate)),
      reach_(loop_ + MusicTailFrames(*recipe_, sampleRate)) {
    byStart_.resize(events_.size());
    for (std::size_t i = 0; i < events_.size(); ++i) byStart_[i] = i;
    std::ranges::stable_sort(byStart_, {}, [this](std::size_t i) { return events_[i].at; });
    if (loop_ == 0 || !recipe_->loop) return;

    // The first time round already hears the end's sounds ringing on, as the whole loop does:
    // they start here as far into themselves as they would be at the loop's start.
    std::vector<float> discard(kBlockFrames);
    for (std::size_t e = 0; e < events_.size(); ++e) {
        for (int pass = 1; true; ++pass) {
            Sounding s = Start(e, pass);
            const std::size_t passStart = pass * loop_;
            if (events_[e].at + s.left <= passStart) break;
            for (std::size_t skip = passStart - events_[e].at; skip > 0;) {
                const std::size_t n = std::min(skip, kBlockFrames);
                s.sound.AddNext(discard.data(), n);
                s.left -= n;
                skip -= n;
            }
            sounding_.push_back(std::move(s));
        }
    }
    std::ranges::sort(sounding_, [](const Sounding& a, const Sounding& b) {
        return MadeBefore(a.event, a.pass, b.event, b.pass);
    });
}

MusicStream::Sounding MusicStream::Start(std::size_t event, int pass) const {
    const MusicEvent& e = events_[event];
    NoteSound sound(*e.voice, *e.note, 60.0 / recipe_->tempo, e.seed, sampleRate_);
    const std::size_t left = std::min(sound.frames(), reach_ - e.at);
    return Sounding{event, pass, std::move(sound), left};
}

void MusicStream::Mix(std::span<float> out) {
    if (loop_ == 0) {
        std::ranges::fill(out, 0.0f);
        return;
    }
    while (!out.empty()) {
        const std::size_t untilRound = recipe_->loop ? loop_ - position_ : kBlockFrames;
        const std::size_t n = std::min({out.size(), untilRound, kBlockFrames});
        MixStretch(out.first(n));
        out = out.subspan(n);
        position_ += n;
        if (recipe_->loop && position_ == loop_) GoRound();
    }
}

// The whole loop adds each sample's sounds in making order, then what rang on into the next
// time round, then the one after: the same order here gives the same float sums.
void MusicStream::MixStretch(std::span<float> out) {
    StartSoundsBefore(position_ + out.size());
    std::ranges::fill(out, 0.0f);
    layer_.resize(out.size());
    for (std::size_t i = 0; i < sounding_.size();) {
        const int pass = sounding_[i].pass;
        float* into = pass == 0 ? out.data() : layer_.data();
        if (pass != 0) std::ranges::fill(layer_, 0.0f);
        for (; i < sounding_.size() && sounding_[i].pass == pass; ++i) {
            Sounding& s = sounding_[i];
            const std::size_t here = position_ + pass * loop_;
            const std::size_t at = events_[s.event].at;
            const std::size_t skip = at > here ? at - here : 0;
            const std::size_t n = std::min(out.size() - skip, s.left);
            s.sound.AddNext(into + skip, n);
            s.left -= n;
        }
        if (pass != 0) {
            for (std::size_t j = 0; j < out.size(); ++j) out[j] += layer_[j];
        }
    }
    std::erase_if(sounding_, [](const Sounding& s) { return s.left == 0; });
}

void MusicStream::StartSoundsBefore(std::size_t end) {
    for (; nextStart_ < byStart_.size() && events_[byStart_[nextStart_]].at < end; ++nextStart_) {
        const std::size_t e = byStart_[nextStart_];
        auto place = std::ranges::find_if(
            sounding_, [e](const Sounding& s) { return !MadeBefore(s.event, s.pass, e, 0); });
        sounding_.insert(place, Start(e, 0));
    }
}

void MusicStream::GoRound() {
    position_ = 0;
    nextStart_ = 0;
    for (Sounding& s : sounding_) ++s.pass;
    std::erase_if(sounding_, [this](const Sounding& s) { return s.pass * loop_ >= reach_; });
}

namespace {

// A piece that does not loop is silent after `end`, where its sound died away.
class PcmMusic : public SampleStream {
public:
    PcmMusic(std::shared_ptr<const MusicRecipe> recipe, int sampleRate, float gain,
             std::optional<std::size_t> end)
        : music_(std::move(recipe), sampleRate), gain_(gain), left_(end), block_(kBlockFrames) {}

    void Read(std::span<std::int16_t> out) override {
        while (!out.empty() && left_ != 0) {
            const std::size_t n = std::min({out.size(), block_.size(), left_.value_or(out.size())});
            music_.Mix(std::span(block_).first(n));
            for (std::size_t i = 0; i < n; ++i) out[i] = AudioClip::PcmOf(block_[i] * gain_);
            out = out.subspan(n);
            if (left_) *left_ -= n;
        }
        std::ranges::fill(out, std::int16_t{0});
    }

private:
    MusicStream music_;
    float gain_;
    std::optional<std::size_t> left_;  // none while it loops
    std::vector<float> block_;
};

}  // namespace

MusicSource::MusicSource(MusicRecipe recipe, int sampleRate)
    : recipe_(std::make_shared<const MusicRecipe>(std::move(recipe))), sampleRate_(sampleRate) {}

// As RenderMusic does: the piece is brought to its volume by its loudest sample, and one that
// does not loop ends after its last sample that is not silent (every later one is quieter, so
// the loudest is the same either way).
void MusicSource::SetUp() {
    MusicStream music(recipe_, sampleRate_);
    const std::size_t through = recipe_->loop ? music.loopFrames() : music.reach();
    std::vector<float> block(kBlockFrames);
    float loudest = 0.0f;
    std::size_t end = 0;
    for (std::size_t done = 0; done < through; done += block.size()) {
        const std::size_t n = std::min(block.size(), through - done);
        music.Mix(std::span(block).first(n));
        for (std::size_t i = 0; i < n; ++i) {
            loudest = std::max(loudest, std::fabs(block[i]));
            if (std::fabs(block[i]) >= kMusicSilence) end = done + i + 1;
        }
    }
    gain_ = PeakGain(loudest, recipe_->volume);
    frames_ = recipe_->loop ? through : end;
}

std::unique_ptr<SampleStream> MusicSource::Open() const {
    std::optional<std::size_t> end;
    if (!recipe_->loop) end = frames_;
    return std::make_unique<PcmMusic>(recipe_, sampleRate_, gain_, end);
}

}  // namespace engine

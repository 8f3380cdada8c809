/*
 * Turns a music recipe in JSON into a checked MusicRecipe, or fails naming the field at fault.
 * ParseMusic reads the shared instruments and patterns first, because voices refer to them by
 * name, then each voice. Expand flattens a voice's note text into words with their transpositions,
 * and AddMelodic or AddDrums turns each word into timed notes, with voice.lengthBeats as the
 * running position. Faults in note text travel as NotesError up to ReadVoice, which reports them
 * under the voice's own field. The number of bars is settled last, once the voices' lengths are
 * known.
 */
#include "engine/audio/MusicRecipe.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

// The voice's own text is depth 0, so patterns may nest eight levels below it.
constexpr int kMaxPatternDepth = 8;
// Repeats nest, so a few words could ask for 256^8 pattern uses: a voice stops at this many
// pattern uses and words, far more than two minutes of music need.
constexpr std::size_t kMaxExpansion = 1 << 16;
// Limits a single shift: nested shifts add up and may pass it, and ParseKey checks the key that
// results.
constexpr int kMaxTranspose = 48;
constexpr double kMaxMusicSeconds = 120.0;
// Must match the cases in NoteSound::SetUpDrum: a letter added only here would parse but make no
// sound.
constexpr std::string_view kDrumChars = "kshoctp";

using Patterns = std::map<std::string, std::string, std::less<>>;

// A fault in a voice's note text; the voice reports it as a problem of its "notes" field.
struct NotesError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;
    // Sum of the voice's shift and those of the patterns around the word; drum words ignore it.
    int transpose = 0;
};

// The whole text must be the number: from_chars would stop after the 4 of "4x", so the end is
// compared too. Empty text, a leading '+' and a value too big for an int also fail.
int ParseInt(std::string_view text, std::string_view what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw NotesError("'" + std::string(what) + "' is not a whole number");
    }
    return value;
}

void CountExpansion(std::size_t& expansion) {
    if (++expansion > kMaxExpansion) {
        throw NotesError("patterns repeat into more than " + std::to_string(kMaxExpansion) +
                         " notes and pattern uses");
    }
}

// "@name", "@name*4", "@name^-5", "@name*2^7": a pattern, repeated and transposed.
void Expand(std::string_view text, int transpose, const Patterns& patterns, int depth,
            std::vector<Token>& out, std::size_t& expansion) {
    if (depth > kMaxPatternDepth) {
        throw NotesError("patterns nest too deep (does a pattern use itself?)");
    }
    // The use itself counts as well as its words, so that nested repeats of empty patterns are
    // stopped too.
    CountExpansion(expansion);
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        if (word[0] != '@') {
            CountExpansion(expansion);
            out.push_back({word, transpose});
            continue;
        }
        // For "@bass*2^7" the name ends at index 5; the loop below then takes '*' with "2" and '^'
        // with "7". An operator with no number leaves an empty argument, which ParseInt refuses.
        std::size_t nameEnd = 1;
        while (nameEnd < word.size() &&
               (std::isalnum(static_cast<unsigned char>(word[nameEnd])) || word[nameEnd] == '_')) {
            ++nameEnd;
        }
        const std::string name = word.substr(1, nameEnd - 1);
        int times = 1, shift = 0;
        for (std::size_t i = nameEnd; i < word.size();) {
            const char op = word[i];
            std::size_t j = i + 1;
            if (j < word.size() && word[j] == '-') ++j;
            while (j < word.size() && std::isdigit(static_cast<unsigned char>(word[j]))) ++j;
            const std::string_view arg = std::string_view(word).substr(i + 1, j - i - 1);
            if (op == '*') {
                // The last of several wins: "@a*2*3" plays three times, not six.
                times = ParseInt(arg, word);
            } else if (op == '^') {
                shift = ParseInt(arg, word);
            } else {
                throw NotesError("'" + word + "': after a pattern name only *N and ^N may follow");
            }
            i = j;
        }
        auto it = patterns.find(name);
        if (it == patterns.end()) throw NotesError("unknown pattern '" + name + "'");
        if (times < 1 || times > 256) throw NotesError("'" + word + "': repeat 1 to 256 times");
        if (std::abs(shift) > kMaxTranspose) {
            throw NotesError("'" + word + "': transpose by " + std::to_string(-kMaxTranspose) +
                             " to " + std::to_string(kMaxTranspose) + " semitones");
        }
        for (int k = 0; k < times; ++k)
            Expand(it->second, transpose + shift, patterns, depth + 1, out, expansion);
    }
}

double ParseBeats(std::string_view text, std::string_view token) {
    double value = 0.0;
    const auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        // The cast makes this a floating-point division, so "3/2" is 1.5 and a zero below the
        // slash gives infinity or NaN instead of a crash.
        value = ParseInt(text.substr(0, slash), token) /
                static_cast<double>(ParseInt(text.substr(slash + 1), token));
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) {
            throw NotesError("'" + std::string(token) + "': the length is not a number");
        }
    }
    // Written as a negation because NaN fails every comparison: "0/0" is refused here along with
    // infinity, zero and negative lengths.
    if (!(value > 0.0 && value <= 64.0)) {
        throw NotesError("'" + std::string(token) +
                         "': a length is more than 0 and at most 64 beats");
    }
    return value;
}

// An octave written in the note replaces the voice's own. "F#3" is 5 + 1 semitones above C in
// octave 3, so 12 * 4 + 6 = 54; "C4" is 60.
int ParseKey(std::string_view pitch, int octave, int transpose, std::string_view token) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const auto bad = [&] {
        return NotesError("'" + std::string(token) + "' is not a note (like C, F#3, Bb4 or r)");
    };
    if (pitch.empty()) throw bad();
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int key = kSemitone[letter - 'A'];
    std::size_t i = 1;
    // Only the first letter is upper-cased, so "bb" is B flat while "b" alone is B.
    if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) key += pitch[i++] == '#' ? 1 : -1;
    if (i < pitch.size()) octave = ParseInt(pitch.substr(i), token);
    // Checked before the sum, which a huge octave would overflow.
    if (octave < 0 || octave > 9) {
        throw NotesError("'" + std::string(token) + "' is out of the playable range");
    }
    const int midi = 12 * (octave + 1) + key + transpose;
    // From C0 to C9, tested after transposing, so a note that is fine as written can still be
    // refused inside a shifted pattern.
    if (midi < 12 || midi > 120) {
        throw NotesError("'" + std::string(token) + "' is out of the playable range");
    }
    return midi;
}

// Handles a word such as "C+E+G:2": keys joined by '+', then an optional length that otherwise is
// the voice's step.
void AddMelodic(MusicVoice& voice, const Token& t, int octave, double step) {
    const auto colon = t.text.find(':');
    const std::string_view pitches = std::string_view(t.text).substr(0, colon);
    const double length = colon == std::string::npos
                              ? step
                              : ParseBeats(std::string_view(t.text).substr(colon + 1), t.text);
    if (pitches != "r" && pitches != "-") {
        MusicNote note{voice.lengthBeats, length, {}, 0};
        std::size_t from = 0;
        // With <= a trailing '+' leaves one more, empty pitch, which ParseKey refuses; with < "C+"
        // would pass as "C".
        while (from <= pitches.size()) {
            const auto plus = std::min(pitches.find('+', from), pitches.size());
            note.keys.push_back(
                ParseKey(pitches.substr(from, plus - from), octave, t.transpose, t.text));
            from = plus + 1;
        }
        voice.notes.push_back(std::move(note));
    }
    // Rests move the position too. Since it only grows, notes are stored in order of start, which
    // ScheduleMusic relies on when it stops at the first note past the end.
    voice.lengthBeats += length;
}

// Each character takes one step, so at a step of 0.25 "k.h." puts k at 0 and h at 0.5 and fills
// one beat.
void AddDrums(MusicVoice& voice, const Token& t, double step) {
    for (char c : t.text) {
        if (kDrumChars.find(c) != std::string_view::npos) {
            voice.notes.push_back(MusicNote{voice.lengthBeats, step, {}, c});
        } else if (c != '.' && c != '-') {
            throw NotesError("'" + std::string(1, c) + "' in '" + t.text +
                             "' is not a drum (k s h o c t p, or . for a rest)");
        }
        voice.lengthBeats += step;
    }
}

// Serves named and inline instruments alike; the caller calls Finish on the reader afterwards.
Instrument ReadInstrument(JsonReader& r) {
    Instrument in;
    const std::string wave = r.String("wave", "square");
    if (auto w = ParseWave(wave)) {
        in.wave = *w;
    } else {
        r.Fail("wave", "must be square, saw, sine, triangle or noise, not '" + wave + "'");
    }
    in.duty = r.Number("duty", 0.5, 0.0, 1.0);
    // Zero is allowed for attack and release because NoteEnvelope raises both to kMinAttack.
    in.attack = r.Number("attack", 0.01, 0.0, 10.0);
    in.decay = r.Number("decay", 0.15, 0.0, 10.0);
    in.sustain = r.Number("sustain", 0.6, 0.0, 1.0);
    in.release = r.Number("release", 0.12, 0.0, 10.0);
    in.gate = r.Number("gate", 0.9, 0.01, 1.0);
    in.vibratoDepth = r.Number("vibratoDepth", 0.0, 0.0, 12.0);
    in.vibratoSpeed = r.Number("vibratoSpeed", 5.0, 0.0, 50.0);
    in.vibratoDelay = r.Number("vibratoDelay", 0.15, 0.0, 10.0);
    // Zero switches the filter off, as it does the second oscillator for detune.
    in.lowPass = r.Number("lowPass", 0.0, 0.0, 22050.0);
    in.resonance = r.Number("resonance", 0.0, 0.0, 1.0);
    in.detune = r.Number("detune", 0.0, 0.0, 100.0);
    in.slide = r.Number("slide", 0.0, -200.0, 200.0);
    return in;
}

std::map<std::string, Instrument, std::less<>> ReadInstruments(JsonReader& top) {
    std::map<std::string, Instrument, std::less<>> out;
    const nlohmann::json* v = top.Object("instruments");
    if (!v) return out;
    for (auto it = v->begin(); it != v->end(); ++it) {
        JsonReader r(it.value(), FieldPath(top.PathOf("instruments"), it.key()));
        out[it.key()] = ReadInstrument(r);
        r.Finish();
    }
    return out;
}

// Texts are stored unparsed, so patterns may use each other in any order, and a mistake in one
// shows only when a voice uses it. Expand reads names of letters, digits and underscores, so a
// pattern with another character in its name can't be reached.
Patterns ReadPatterns(JsonReader& top) {
    Patterns out;
    const nlohmann::json* v = top.Object("patterns");
    if (!v) return out;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it.value().is_string()) {
            throw JsonError(FieldPath(top.PathOf("patterns"), it.key()), "must be a note text");
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

MusicVoice ReadVoice(JsonReader& r,
                     const std::map<std::string, Instrument, std::less<>>& instruments,
                     const Patterns& patterns) {
    MusicVoice voice;
    voice.drums = r.Bool("drums", false);
    voice.gain = r.Number("gain", 1.0, 0.0, 4.0);
    const int octave = r.Integer("octave", 4, 0, 8);
    const int transpose = r.Integer("transpose", 0, -kMaxTranspose, kMaxTranspose);
    // Its default depends on drums, which therefore has to be read first.
    const double step = r.Number("step", voice.drums ? 0.25 : 1.0, 1.0 / 64.0, 64.0);
    if (!voice.drums) {
        const nlohmann::json* inst = r.Find("instrument");
        // Relies on Fail throwing, since inst is dereferenced next.
        if (!inst) r.Fail("instrument", "is missing (a name from 'instruments', or an instrument)");
        if (inst->is_string()) {
            auto it = instruments.find(inst->get<std::string>());
            if (it == instruments.end()) {
                r.Fail("instrument",
                       "names '" + inst->get<std::string>() + "', which is not in 'instruments'");
            }
            // A copy, so the voice does not depend on the map, which lives only as long as
            // ParseMusic runs.
            voice.instrument = it->second;
        } else {
            JsonReader ir(*inst, r.PathOf("instrument"));
            voice.instrument = ReadInstrument(ir);
            ir.Finish();
        }
    }
    const nlohmann::json* notes = r.Find("notes");
    if (!notes || !notes->is_string()) r.Fail("notes", "must be a note text");
    std::vector<Token> tokens;
    // The note helpers don't know which voice they work for; the reader here adds the path to
    // their message.
    try {
        std::size_t expansion = 0;
        Expand(notes->get<std::string>(), transpose, patterns, 0, tokens, expansion);
        for (const Token& t : tokens) {
            if (voice.drums) {
                AddDrums(voice, t, step);
            } else {
                AddMelodic(voice, t, octave, step);
            }
        }
    } catch (const NotesError& e) {
        r.Fail("notes", e.what());
    }
    // ScheduleMusic repeats a voice by stepping on by its length, so a length of zero would never
    // reach the end of the piece.
    if (voice.lengthBeats <= 0.0) r.Fail("notes", "has no notes or rests");
    return voice;
}

}  // namespace

MusicRecipe ParseMusic(const nlohmann::json& recipe) {
    JsonReader top(recipe, "");
    top.String("kind", "music");
    MusicRecipe out;
    out.tempo = top.Number("tempo", 120.0, 30.0, 400.0);
    out.beatsPerBar = top.Integer("beatsPerBar", 4, 1, 16);
    out.bars = top.Integer("bars", 0, 0, 512);
    out.loop = top.Bool("loop", true);
    out.volume = top.Number("volume", 0.8, 0.01, 1.0);
    // The upper limit of 2^30 fits an int, and with no negatives the cast keeps the value.
    out.seed = static_cast<std::uint32_t>(top.Integer("seed", 1, 0, 1 << 30));
    const auto instruments = ReadInstruments(top);
    const Patterns patterns = ReadPatterns(top);
    const nlohmann::json* voices = top.List("voices");
    if (!voices || voices->empty()) top.Fail("voices", "must be a non-empty list");
    for (std::size_t i = 0; i < voices->size(); ++i) {
        JsonReader r((*voices)[i], ItemPath(top.PathOf("voices"), i));
        out.voices.push_back(ReadVoice(r, instruments, patterns));
        r.Finish();
    }
    top.Finish();

    double longest = 0.0;
    for (const MusicVoice& v : out.voices) longest = std::max(longest, v.lengthBeats);
    // Rounds up to whole bars: 9 beats in bars of 4 give 3. The small subtraction keeps rounding
    // errors in summed lengths, such as thirds, from adding an empty bar.
    if (out.bars == 0) out.bars = static_cast<int>(std::ceil(longest / out.beatsPerBar - 1e-9));
    // Checked after the bars are worked out, so it covers given and derived counts. At 120 beats
    // per minute and 4 beats a bar lasts 2 s, so 60 bars pass and 61 fail.
    if (out.bars * out.BarSeconds() > kMaxMusicSeconds) {
        top.Fail("bars", "make the piece longer than 120 s");
    }
    return out;
}

}  // namespace engine

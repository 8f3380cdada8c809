/*
 * Parses a large JSON object faster by splitting one of its members, the bulk, over several
 * threads. A quick scan finds where the members begin and end; runs of the bulk's members are
 * parsed side by side while the calling thread parses the rest, and the results are merged.
 * Whenever the scan is unsure, the bulk is too small to share out, or a part fails to parse, the
 * split is dropped and the whole text goes to ParseJson.
 */
#include "engine/resources/JsonParts.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

// Parsing on more threads pays only past this many bytes each.
constexpr std::size_t kBytesPerThread = 64 * 1024;
constexpr std::size_t kMostThreads = 4;

// The same value as find's "not found", so it serves for both tests.
constexpr std::size_t kUnsure = std::string_view::npos;

// A look through well-formed JSON that finds where values begin and end without reading them;
// anything it does not expect makes it unsure, and the text is parsed whole.
class Look {
public:
    explicit Look(std::string_view text) : text_(text) {}

    std::size_t SkipSpace(std::size_t at) const {
        while (at < text_.size() &&
               (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\n' || text_[at] == '\r')) {
            ++at;
        }
        return at;
    }
    bool At(std::size_t at, char c) const { return at < text_.size() && text_[at] == c; }

    // Past the string that starts at `at`.
    std::size_t StringEnd(std::size_t at) const {
        for (std::size_t i = at + 1; i < text_.size(); ++i) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (text_[i] == '\\') {
                ++i;
            } else if (text_[i] == '"') {
                return i + 1;
            }
        }
        return kUnsure;
    }

    // Past the value that starts at `at`.
    std::size_t ValueEnd(std::size_t at) const {
        if (At(at, '"')) return StringEnd(at);
        if (!At(at, '{') && !At(at, '[')) {
            // A number or word runs up to the next separator and is not checked here; the parser
            // judges it later. If nothing stands there, the result equals `at`, which Members
            // takes as unsure.
            while (at < text_.size() && std::string_view(",}] \t\r\n").find(text_[at]) == kUnsure) {
                ++at;
            }
            return at;
        }
        // Braces and brackets share one count and need not match in kind. Such text fails in the
        // parser, and the whole is then parsed again.
        int depth = 0;
        for (std::size_t i = at; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                // Strings are jumped over because braces inside them do not count. The step back
                // makes up for the loop's own ++i.
                i = StringEnd(i);
                if (i == kUnsure) return kUnsure;
                --i;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return kUnsure;
    }

    struct Member {
        std::string_view key;  // as written, without its quotes
        std::size_t start = 0, valueStart = 0, end = 0;
    };
    // The members of the object that starts at `at`, and where it ends; none when unsure.
    std::optional<std::vector<Member>> Members(std::size_t at, std::size_t& end) const {
        if (!At(at, '{')) return std::nullopt;
        std::vector<Member> members;
        std::size_t i = SkipSpace(at + 1);
        if (At(i, '}')) {
            end = i + 1;
            return members;
        }
        while (true) {
            Member m;
            m.start = i;
            if (!At(i, '"')) return std::nullopt;
            const std::size_t keyEnd = StringEnd(i);
            if (keyEnd == kUnsure) return std::nullopt;
            // Cuts off both quotes: for "hp" starting at 10, keyEnd is 14 and the length is 14 -
            // 10 - 2 = 2.
            m.key = text_.substr(i + 1, keyEnd - i - 2);
            i = SkipSpace(keyEnd);
            if (!At(i, ':')) return std::nullopt;
            m.valueStart = SkipSpace(i + 1);
            m.end = ValueEnd(m.valueStart);
            if (m.end == kUnsure || m.end == m.valueStart) return std::nullopt;
            members.push_back(m);
            i = SkipSpace(m.end);
            if (At(i, '}')) {
                end = i + 1;
                return members;
            }
            if (!At(i, ',')) return std::nullopt;
            // After a comma another key must follow, so a trailing comma ends as unsure at the top
            // of the loop.
            i = SkipSpace(i + 1);
        }
    }

private:
    std::string_view text_;
};

std::optional<nlohmann::json> ParseInParts(std::string_view text, std::string_view bulk) {
    const Look look(text);
    std::size_t end = 0;
    const auto top = look.Members(look.SkipSpace(0), end);
    if (!top || look.SkipSpace(end) != text.size()) return std::nullopt;
    const Look::Member* found = nullptr;
    for (const Look::Member& m : *top) {
        // An escaped key could spell the bulk's name in another way, and comparing the raw text
        // would miss it.
        if (m.key.find('\\') != kUnsure) return std::nullopt;
        if (m.key != bulk) continue;
        // With the bulk present twice, the choice between them is left to the whole parse.
        if (found) return std::nullopt;
        found = &m;
    }
    if (!found) return std::nullopt;
    std::size_t bulkEnd = 0;
    const auto members = look.Members(found->valueStart, bulkEnd);
    if (!members || members->empty()) return std::nullopt;
    // A bulk of 200 KB gives 204800 / 65536 = 3 threads. There are never more threads than
    // members, so no run is empty; the check for no members above also keeps the upper bound from
    // falling below 1.
    const std::size_t threads =
        std::clamp<std::size_t>((found->end - found->valueStart) / kBytesPerThread, 1,
                                std::min(kMostThreads, members->size()));
    if (threads < 2) return std::nullopt;
    // The bulk's members in a few runs, each parsed on its own thread, and the rest here.
    auto parseRun = [&](std::size_t from, std::size_t to) {
        const Look::Member &first = (*members)[from], &last = (*members)[to - 1];
        // Neighbouring members keep the commas between them, so a pair of braces makes each run an
        // object of its own.
        std::string run = "{";
        run.append(text.substr(first.start, last.end - first.start));
        run += '}';
        return nlohmann::json::parse(run);
    };
    try {
        std::vector<std::future<nlohmann::json>> runs;
        for (std::size_t t = 0; t < threads; ++t) {
            // Ten members on three threads split into 0-3, 3-6 and 6-10. The threads read text and
            // members by reference; should the parse below throw, the futures wait for their
            // threads on destruction, while both are still alive.
            runs.push_back(std::async(std::launch::async, parseRun, members->size() * t / threads,
                                      members->size() * (t + 1) / threads));
        }
        std::string rest(text.substr(0, found->valueStart));
        // An empty object stands in for the bulk, to be filled from the runs.
        rest += "{}";
        rest.append(text.substr(found->end));
        nlohmann::json whole = nlohmann::json::parse(rest);
        nlohmann::json& into = whole[std::string(bulk)];
        for (auto& run : runs) {
            // Hands on an exception from the run's thread, to be caught below. Merging in text
            // order lets the last of several equal keys win, as in a single parse.
            nlohmann::json parsed = run.get();
            for (auto& [key, value] : parsed.items()) into[key] = std::move(value);
        }
        return whole;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

nlohmann::json ParseJsonInParts(std::string_view text, std::string_view bulk) {
    // Giving up inside ParseInParts is not an error, only a return to the slower way.
    if (auto parsed = ParseInParts(text, bulk)) return std::move(*parsed);
    return ParseJson(text);
}

}  // namespace engine

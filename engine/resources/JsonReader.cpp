/*
 * Turns JSON text into values and checks them field by field, so that a wrong asset ends in a
 * JsonError whose message starts with a field path. ParseJson parses plainly first and repeats the
 * parse with a PathTracker after a failure. A JsonReader is then laid over one object: its getters
 * go through Find, which marks the member as read, and then check type and range. Finish has to
 * come last, since it refuses members still unmarked at that moment.
 */
#include "engine/resources/JsonReader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string FormatNumber(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Follows the parser through the document, so that an error can name the field it stopped in.
class PathTracker {
public:
    // Keeps one frame for each object or array still open. A container reports no value event of
    // its own, so its end both closes its frame and counts it as an item of the parent. Returning
    // true keeps the parsed value.
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames_.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                frames_.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                ItemDone();
                break;
            case Event::value:
                ItemDone();
                break;
        }
        return true;
    }

    // Joins the open frames from the outside in. After [1, 2, the index stands at 2, so an error
    // there is placed at "[2]", the item being read. An object whose first key has not been
    // reached adds nothing.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array) {
                path = ItemPath(path, f.index);
            } else if (!f.key.empty()) {
                path = FieldPath(path, f.key);
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };

    // Runs after the pop, so the back frame is the parent. Objects need no count, because their
    // next key replaces the old one; at the top level there is no frame left.
    void ItemDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    std::vector<Frame> frames_;
};

// place() names the value; it is built only when there is something to say.
template <class Place>
double NumberValue(const nlohmann::json& value, const Place& place,
                   double min = std::numeric_limits<double>::lowest(),
                   double max = std::numeric_limits<double>::max()) {
    // Integers pass as numbers too. The finite check stands apart from the range, because
    // comparisons with NaN are false and would let it through.
    if (!value.is_number()) throw JsonError(place(), "must be a number");
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        throw JsonError(place(),
                        "must be between " + FormatNumber(min) + " and " + FormatNumber(max));
    }
    return d;
}

template <class Place>
float FloatOf(const nlohmann::json& value, const Place& place) {
    const double d = NumberValue(value, place);
    // Checked before the cast, since converting a double beyond the float range is undefined. 1e39
    // passes NumberValue but stops here.
    if (std::abs(d) > std::numeric_limits<float>::max())
        throw JsonError(place(), "is too large a number");
    return static_cast<float>(d);
}

}  // namespace

std::string LibraryMessage(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        // The 2 skips the bracket and the space after it. A message without that ending is kept
        // whole.
        if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

JsonError::JsonError(const std::string& path, const std::string& problem)
    : std::runtime_error((path.empty() ? std::string("the file") : path) + " " + problem) {}

std::string FieldPath(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string ItemPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

nlohmann::json ParseJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // Following the parser costs half as much again as parsing, so only a file that fails
        // is read a second time to find where.
        PathTracker tracker;
        try {
            // The parser takes its callback by value; std::ref makes it fill this tracker, whose
            // frames are still there for Path() once the exception has left the parser.
            const nlohmann::json again = nlohmann::json::parse(text, std::ref(tracker));
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(tracker.Path(), "is not valid JSON (" + LibraryMessage(e) + ")");
        }
        // Reached when the second parse succeeds; it passes on the first parse's exception, which
        // is still being handled.
        throw;
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw JsonError("", "cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseJson then reports as invalid JSON of the
    // whole file.
    text << in.rdbuf();
    return ParseJson(text.str());
}

void LogBrokenAsset(const std::filesystem::path& file, std::string_view problem) {
    Log::Error("Broken asset " + file.string() + ": " + std::string(problem));
}

// Keeps a reference to the object, not a copy: the JSON must outlive the reader and keep its
// members unchanged, because read marks go by member position.
JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) throw JsonError(path_, "must be a JSON object");
}

// Changes the path for later messages only, so call it as soon as the name is known. A second call
// would append a second name.
void JsonReader::Label(std::string_view name) {
    path_ += (path_.empty() ? "(\"" : " (\"") + std::string(name) + "\")";
}

const nlohmann::json* JsonReader::Find(std::string_view key) {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Marked before the null test, so a field written as null counts as absent for the getter but
    // is still accepted by Finish.
    MarkRead(static_cast<std::size_t>(std::distance(object_.begin(), it)));
    return it->is_null() ? nullptr : &*it;
}

// Members past the mask go into a vector grown on demand: member 70 uses index 6 and needs a size
// of 7.
void JsonReader::MarkRead(std::size_t member) {
    if (member < kMembersInMask) {
        readMask_ |= std::uint64_t{1} << member;
        return;
    }
    if (readBeyondMask_.size() <= member - kMembersInMask)
        readBeyondMask_.resize(member - kMembersInMask + 1);
    readBeyondMask_[member - kMembersInMask] = true;
}

bool JsonReader::WasRead(std::size_t member) const {
    if (member < kMembersInMask) return readMask_ & (std::uint64_t{1} << member);
    // The vector reaches no further than the highest member marked, so a position past its end was
    // not read.
    return member - kMembersInMask < readBeyondMask_.size() &&
           readBeyondMask_[member - kMembersInMask];
}

const nlohmann::json& JsonReader::Require(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) Fail(key, "is missing");
    return *v;
}

float FloatValue(const nlohmann::json& value, std::string_view list, std::size_t index) {
    return FloatOf(value, [&] { return ItemPath(list, index); });
}

// The range applies to a value from the file; the fallback is returned unchecked and may lie
// outside it, for instance to signal absence.
double JsonReader::Number(std::string_view key, double fallback, double min, double max) {
    const nlohmann::json* v = Find(key);
    return v ? NumberValue(*v, PlaceOf(key), min, max) : fallback;
}

double JsonReader::RequiredNumber(std::string_view key) {
    return NumberValue(Require(key), PlaceOf(key));
}

float JsonReader::Float(std::string_view key, float fallback) {
    const nlohmann::json* v = Find(key);
    return v ? FloatOf(*v, PlaceOf(key)) : fallback;
}

float JsonReader::RequiredFloat(std::string_view key) {
    return FloatOf(Require(key), PlaceOf(key));
}

bool JsonReader::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "must be true or false");
    return v->get<bool>();
}

std::string JsonReader::String(std::string_view key, std::string fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(key, "must be text");
    return v->get<std::string>();
}

std::string JsonReader::RequiredText(std::string_view key) {
    const nlohmann::json& v = Require(key);
    // The type test must come first: get_ref throws the library's own error on a value that is not
    // a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        Fail(key, "must be a non-empty text");
    }
    return v.get<std::string>();
}

// Common check behind List, RequiredList and Object; is points to the json type test to apply.
// With optional false the result is never null, since Require throws first, and RequiredList
// relies on that to dereference it.
const nlohmann::json* JsonReader::Shaped(std::string_view key, bool optional,
                                         bool (nlohmann::json::*is)() const noexcept,
                                         std::string_view shape) {
    const nlohmann::json* v = optional ? Find(key) : &Require(key);
    if (v && !(v->*is)()) Fail(key, "must be " + std::string(shape));
    return v;
}

const nlohmann::json* JsonReader::List(std::string_view key) {
    return Shaped(key, true, &nlohmann::json::is_array, "a list");
}

const nlohmann::json& JsonReader::RequiredList(std::string_view key) {
    return *Shaped(key, false, &nlohmann::json::is_array, "a list");
}

const nlohmann::json* JsonReader::Object(std::string_view key) {
    return Shaped(key, true, &nlohmann::json::is_object, "an object");
}

// Call it after the last getter. It stops at the first unread member. Has() does not mark a field,
// so one that was merely tested for is still refused here.
void JsonReader::Finish() const {
    std::size_t member = 0;
    for (auto it = object_.begin(); it != object_.end(); ++it, ++member) {
        if (!WasRead(member)) throw JsonError(PathOf(it.key()), "is not a known field");
    }
}

void JsonReader::Fail(std::string_view key, std::string_view problem) const {
    throw JsonError(PathOf(key), std::string(problem));
}

void JsonReader::Fail(std::string_view problem) const {
    throw JsonError(path_, std::string(problem));
}

}  // namespace engine

#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What is wrong in an asset file, at a field path such as
// "skins.Blue.attachments.head.face.shapes[2].r". The message reads "<path> <problem>"; a
// problem of the whole file has no path and reads "the file <problem>".
class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& path, const std::string& problem);
};

// "bones" + "name" gives "bones.name"; an empty path gives the key alone.
std::string FieldPath(std::string_view path, std::string_view key);
// "bones" + 2 gives "bones[2]".
std::string ItemPath(std::string_view path, std::size_t index);

// Parses the text of an asset file. Every error of the JSON library, a number too large for a
// double included, comes out as a JsonError naming the field where reading stopped.
nlohmann::json ParseJson(std::string_view text);

// Reads and parses one JSON file; a file that cannot be opened is a JsonError of the whole file.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// The library's message without its "[json.exception.parse_error.101] " lead.
std::string LibraryMessage(const nlohmann::json::exception& e);

// Item index of the list at path, a number checked as the reader checks a float field.
float FloatValue(const nlohmann::json& value, std::string_view list, std::size_t index);

// Logs the one error of a broken asset: "Broken asset <file>: <problem>".
void LogBrokenAsset(const std::filesystem::path& file, std::string_view problem);

// Runs read() on the contents of one asset file. A JsonError or any error of the JSON library
// is logged naming the file, and the asset comes back empty (null, none) so that loading goes on.
template <class Read>
auto ReadAsset(const std::filesystem::path& file, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonError& e) {
        LogBrokenAsset(file, e.what());
    } catch (const nlohmann::json::exception& e) {
        LogBrokenAsset(file, LibraryMessage(e));
    }
    return {};
}

// Reads the fields of one JSON object with their defaults and ranges; every problem is a
// JsonError naming the field's path. A null field counts as absent. Finish() refuses fields
// nobody read, so that a misspelt field is an error instead of a silent default.
class JsonReader {
public:
    // path: where the object sits in its file ("" for the top level).
    JsonReader(const nlohmann::json& object, std::string path);

    const std::string& path() const { return path_; }
    std::string PathOf(std::string_view key) const { return FieldPath(path_, key); }
    // Adds the object's name to its path, so that messages say which record is wrong:
    // "bones[1] ("arm").parent".
    void Label(std::string_view name);

    // Whether the field is there at all, null or not.
    bool Has(std::string_view key) const { return object_.contains(key); }
    // The raw value (marked as read), or null when absent.
    const nlohmann::json* Find(std::string_view key);
    const nlohmann::json& Require(std::string_view key);

    double Number(std::string_view key, double fallback,
                  double min = std::numeric_limits<double>::lowest(),
                  double max = std::numeric_limits<double>::max());
    double RequiredNumber(std::string_view key);
    // A number that must also fit a float.
    float Float(std::string_view key, float fallback);
    float RequiredFloat(std::string_view key);

    template <std::integral I>
    I Integer(std::string_view key, I fallback, I min = std::numeric_limits<I>::min(),
              I max = std::numeric_limits<I>::max()) {
        const nlohmann::json* v = Find(key);
        return v ? WholeNumber(key, *v, min, max) : fallback;
    }
    template <std::integral I = int>
    I RequiredInteger(std::string_view key, I min = std::numeric_limits<I>::min(),
                      I max = std::numeric_limits<I>::max()) {
        return WholeNumber(key, Require(key), min, max);
    }

    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    // A string that must not be empty.
    std::string RequiredText(std::string_view key);

    // A list or an object field: null when absent, an error when it is something else.
    const nlohmann::json* List(std::string_view key);
    const nlohmann::json& RequiredList(std::string_view key);
    const nlohmann::json* Object(std::string_view key);

    void Finish() const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
    // A problem of the object as a whole.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    // Which members were read, by their place in the object: a bit each for the first 64.
    static constexpr std::size_t kMembersInMask = 64;
    void MarkRead(std::size_t member);
    bool WasRead(std::size_t member) const;
    // The path of a field, made only when a message needs it.
    auto PlaceOf(std::string_view key) const {
        return [this, key] { return PathOf(key); };
    }

    const nlohmann::json* Shaped(std::string_view key, bool optional,
                                 bool (nlohmann::json::*is)() const noexcept,
                                 std::string_view shape);
    template <std::integral I>
    I WholeNumber(std::string_view key, const nlohmann::json& v, I min, I max) const {
        if (!v.is_number_integer()) Fail(key, "must be a whole number");
        // Compared as the number the file holds, signed or not, so that neither a value past the
        // signed range nor the bounds of a 64-bit unsigned field wrap round.
        const auto within = [min, max](auto n) {
            return std::cmp_greater_equal(n, min) && std::cmp_less_equal(n, max);
        };
        const bool fits = v.is_number_unsigned() ? within(v.get<unsigned long long>())
                                                 : within(v.get<long long>());
        if (!fits) {
            Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        return v.get<I>();
    }

    const nlohmann::json& object_;
    std::string path_;
    std::uint64_t readMask_ = 0;
    std::vector<bool> readBeyondMask_;
};

}  // namespace engine

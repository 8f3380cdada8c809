#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// What is wrong with a sound recipe, in words a sound designer can act on.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one recipe object with their defaults and ranges. Finish() refuses
// fields nobody read, so that a misspelt field is an error instead of a silent default.
class RecipeReader {
public:
    // where: names the object in messages, e.g. "layer 2"; empty for the recipe itself.
    RecipeReader(const nlohmann::json& object, std::string where);

    double Number(std::string_view key, double fallback, double min, double max);
    int Integer(std::string_view key, int fallback, int min, int max);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    // The raw value (marked as read), or null when absent.
    const nlohmann::json* Find(std::string_view key);
    void Finish() const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const nlohmann::json& object_;
    std::string where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace engine

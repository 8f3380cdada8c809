#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Custom properties a map author puts on a layer or a tile. A getter falls back when the
// property is missing or holds another type, so callers never guess at a value.
class MapProperties {
public:
    using Value = std::variant<bool, int, double, std::string>;

    void Set(std::string name, Value value) { values_[std::move(name)] = std::move(value); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Value* Find(std::string_view name) const;

    std::string GetString(std::string_view name, std::string fallback = {}) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    // An int property reads as a float too.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine

/*
 * Looks up custom properties by name and hands them out as a plain type; the typed getters go
 * through Find and return the caller's fallback when the entry is missing or holds another type.
 */
#include "engine/tilemap/MapProperties.h"

namespace engine {

const MapProperties::Value* MapProperties::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

std::string MapProperties::GetString(std::string_view name, std::string fallback) const {
    const Value* v = Find(name);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : fallback;
}

bool MapProperties::GetBool(std::string_view name, bool fallback) const {
    const Value* v = Find(name);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : fallback;
}

int MapProperties::GetInt(std::string_view name, int fallback) const {
    const Value* v = Find(name);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

// An int 3 reads as 3.0f here, but GetInt does not convert the other way: a double 3.0 gives its
// fallback.
float MapProperties::GetFloat(std::string_view name, float fallback) const {
    const Value* v = Find(name);
    if (!v) return fallback;
    if (const auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
    if (const auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return fallback;
}

}  // namespace engine

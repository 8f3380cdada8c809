#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace velkarn {

// Each of the game's enumerations lists its members' names here (EnumNames<E>::table), since
// member names double as dictionary keys, saved values and asset names.
template <class E>
struct EnumNames;

template <class E>
constexpr std::string_view ToString(E value) {
    for (auto& [member, name] : EnumNames<E>::table) {
        if (member == value) return name;
    }
    return {};
}

template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (auto& [member, memberName] : EnumNames<E>::table) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

}  // namespace velkarn

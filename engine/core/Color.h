/*
 * A plain RGBA colour value whose helpers, apart from the hex parser, work at compile time.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear 0..1 components; alpha 1 is opaque.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    // Compares the floats exactly, so colours reached by different arithmetic may differ.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Divides by 255 with no gamma conversion: 255 becomes 1 and 51 becomes 0.2.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of physics layers (bit i = layer i), as queries and touch tests take them.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    // Names that no layer carries are left out, with a warning in the log.
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    static constexpr LayerMask All() { return LayerMask(0xFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 16 ? LayerMask(1u << layer) : LayerMask();
    }

    constexpr std::uint32_t value() const { return bits_; }
    constexpr bool Contains(int layer) const { return (Of(layer).bits_ & bits_) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t bits_ = 0;
};

}  // namespace engine

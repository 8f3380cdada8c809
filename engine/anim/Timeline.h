#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// How a key reaches the next one.
enum class Curve { Linear, Stepped, Smooth };

// A curve by the name a rig file gives it.
inline std::optional<Curve> CurveNamed(std::string_view name) {
    if (name == "linear") return Curve::Linear;
    if (name == "stepped") return Curve::Stepped;
    if (name == "smooth") return Curve::Smooth;
    return std::nullopt;
}

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
    Curve curve = Curve::Linear;

    bool operator==(const Keyframe&) const = default;
};

inline float Mix(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Keys in time order. Before the first key the first value holds, after the last the last.
template <class V>
struct Timeline {
    std::vector<Keyframe<V>> keys;

    bool operator==(const Timeline&) const = default;
    bool empty() const { return keys.empty(); }

    // The key in force at time t: the last one at or before t (the first before any).
    std::size_t KeyAt(float t) const {
        auto after =
            std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Keyframe<V>& k) { return time < k.time; });
        return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
    }

    V Sample(float t) const {
        std::size_t i = KeyAt(t);
        const Keyframe<V>& k = keys[i];
        if (t <= k.time || i + 1 == keys.size() || k.curve == Curve::Stepped) return k.value;
        const Keyframe<V>& next = keys[i + 1];
        float alpha = (t - k.time) / (next.time - k.time);
        if (k.curve == Curve::Smooth) alpha = alpha * alpha * (3.0f - 2.0f * alpha);
        return Mix(k.value, next.value, alpha);
    }
};

}  // namespace engine

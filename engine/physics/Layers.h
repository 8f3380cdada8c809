#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The sixteen physics layers of the game: their names and which pairs of layers collide.
// One table for the whole process, so that templates and queries agree on what a name means.
class Layers {
public:
    static constexpr int kCount = 16;

    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // -1 when no layer carries the name (an empty name never matches).
    static int NameToLayer(std::string_view name);
    static void SetName(int layer, std::string name);

    // Symmetric; every pair collides until told otherwise.
    static void SetCollision(int a, int b, bool collide);
    static bool GetCollision(int a, int b);
    // The layers that `layer` collides with, as a bit mask.
    static std::uint16_t CollisionMask(int layer);

    // Back to the built-in names and an all-colliding matrix (tests start from here).
    static void ResetToDefaults();
    // Grows whenever the collision matrix changes, so worlds know to re-filter their shapes.
    static std::uint32_t matrixVersion();

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
};

}  // namespace engine

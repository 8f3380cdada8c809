/*
 * Holds layer names and a symmetric 16 by 16 collision matrix, one 16-bit row per layer, in a
 * single table built on first use. Setters log and ignore an out-of-range layer, while getters
 * quietly return an empty or negative answer. Matrix edits and resets raise a version number that
 * others can compare with the one they last saw.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<std::uint16_t, Layers::kCount> masks{};
    std::uint32_t version = 0;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        masks.fill(0xFFFF);
        // Counts on instead of restarting, so a reset also looks like a change to a holder of an
        // older number.
        ++version;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool CheckLayer(int layer, const char* what) {
    if (Layers::IsValid(layer)) return true;
    Log::Warning(std::string("Layers::") + what + ": layer " + std::to_string(layer) +
                 " is outside 0.." + std::to_string(Layers::kCount - 1));
    return false;
}

}  // namespace

const std::string& Layers::LayerToName(int layer) {
    static const std::string kNone;
    return IsValid(layer) ? Table().names[static_cast<std::size_t>(layer)] : kNone;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers store an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int i = 0; i < kCount; ++i) {
        // If two layers share a name, the lower number wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (!CheckLayer(layer, "SetName")) return;
    Table().names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (!CheckLayer(a, "SetCollision") || !CheckLayer(b, "SetCollision")) return;
    auto& masks = Table().masks;
    auto set = [&](int row, int column) {
        auto bit = static_cast<std::uint16_t>(1u << column);
        auto& m = masks[static_cast<std::size_t>(row)];
        // SetCollision(1, 3, false) on a full matrix clears bit 3 in row 1, leaving 0xFFF7, and
        // bit 1 in row 3, leaving 0xFFFD.
        m = static_cast<std::uint16_t>(collide ? (m | bit) : (m & ~bit));
    };
    set(a, b);
    set(b, a);
    ++Table().version;
}

bool Layers::GetCollision(int a, int b) {
    if (!IsValid(a) || !IsValid(b)) return false;
    return (CollisionMask(a) & (1u << b)) != 0;
}

std::uint16_t Layers::CollisionMask(int layer) {
    return IsValid(layer) ? Table().masks[static_cast<std::size_t>(layer)] : 0;
}

void Layers::ResetToDefaults() {
    Table().Reset();
}

std::uint32_t Layers::matrixVersion() {
    return Table().version;
}

}  // namespace engine

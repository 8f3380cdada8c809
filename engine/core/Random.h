#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the game; seeded from the command line for repeatable runs.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer draw from [min, max); answers min when the range is empty.
    static int Range(int min, int max);
    // Float draw from [min, max], both ends included.
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937& Generator();
};

}  // namespace engine

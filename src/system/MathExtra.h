#pragma once
// The game's one source of randomness. Every chance of play and every cosmetic
// wobble draws from here, so a seed and the input replay a run exactly.
#include <cstdint>
#include <random>

class MathExtra {
public:
    // A uniformly random whole number from min to max, both ends included.
    // max < min writes a diagnostic line and returns min.
    static uint32_t getRandom(uint32_t min, uint32_t max);

    // A uniform real in [0, 1), built from the engine's bits so that the value
    // does not depend on the standard library's distributions.
    static double random01();

    static void seed(uint64_t s);

private:
    static std::mt19937_64& engine();
};

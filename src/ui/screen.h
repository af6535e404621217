#pragma once
#include <cstdint>

// The logical stage; every layout is computed from it.
struct screen {
    static constexpr uint32_t width = 648;
    static constexpr uint32_t height = 408;
    static constexpr bool lights = true;
};

#include "system/MathExtra.h"

#include <string>

#include "platform/debug_log.h"

std::mt19937_64& MathExtra::engine() {
    static std::mt19937_64 e(5489u);
    return e;
}

void MathExtra::seed(uint64_t s) { engine().seed(s); }

double MathExtra::random01() {
    // 53 random bits scaled into [0, 1).
    return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

uint32_t MathExtra::getRandom(uint32_t min, uint32_t max) {
    if (max > min) {
        // Counted in 64 bits: the full range holds 2^32 values, one more than 32 bits count.
        // Narrower spans convert to the same double as before, so every seed draws as it did.
        const uint64_t span = static_cast<uint64_t>(max) - min + 1u;
        return min + static_cast<uint32_t>(static_cast<double>(span) * random01());
    }
    if (max == min) return min;
    platform::DebugLog::write("min value " + std::to_string(min) + " higher than max value " +
                              std::to_string(max));
    return min;
}

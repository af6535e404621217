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
        const uint32_t span = max - min + 1u;  // wraps to 0 for the full range
        return min + static_cast<uint32_t>(static_cast<double>(span) * random01());
    }
    if (max == min) return min;
    platform::DebugLog::write("min value " + std::to_string(min) + " higher than max value " +
                              std::to_string(max));
    return min;
}

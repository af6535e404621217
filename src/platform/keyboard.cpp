/*
 * Translates key codes to script words and back, using one table for the named keys and rules for
 * letters, digits and the keypad. Whatever non-empty word name() gives, fromName() reads back as
 * the same code, so a new rule in one needs its match in the other.
 */
#include "platform/keyboard.h"

#include "platform/host.h"

namespace platform::keys {

namespace {

struct Named {
    const char* name;
    uint32_t code;
};

// The keys with a word for a name; letters and digits are named by themselves.
const Named kNamed[] = {
    {"back", back},   {"menu", menu},     {"search", search}, {"up", up},
    {"down", down},   {"left", left},     {"right", right},   {"enter", enter},
    {"f11", f11},     {"space", space},   {"period", period}, {"less", less},
    {"greater", greater}, {"comma", comma},   {"escape", escape},
};

bool letterOrDigit(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

// The table goes first, so '.' comes out as "period" and not as its character.
std::string name(uint32_t code) {
    for (const Named& n : kNamed) {
        if (n.code == code) return n.name;
    }
    if (letterOrDigit(code)) return std::string(1, static_cast<char>(code));
    for (uint32_t d = 1; d <= 9; ++d) {
        if (code == kp(d)) return "kp" + std::to_string(d);
    }
    return "";
}

std::optional<uint32_t> fromName(const std::string& s) {
    for (const Named& n : kNamed) {
        if (s == n.name) return n.code;
    }
    if (s.size() == 1) {
        const auto c = static_cast<uint32_t>(static_cast<unsigned char>(s[0]));
        if (letterOrDigit(c) || c == period || c == less || c == greater || c == comma) return c;
    }
    // The length test comes first, so s[2] exists: "kp7" gives kp(7), while "kp0" and "kp10" give
    // nullopt.
    if (s.size() == 3 && s.compare(0, 2, "kp") == 0 && s[2] >= '1' && s[2] <= '9') return kp(static_cast<uint32_t>(s[2] - '0'));
    return std::nullopt;
}

// Built once, on the first call, from the same table the lookups use.
const std::string& nameList() {
    static const std::string list = [] {
        std::string out;
        for (const Named& n : kNamed) out += std::string(out.empty() ? "" : "|") + n.name;
        return out + "|kp1..kp9|a..z|0..9|.|,|<|>";
    }();
    return list;
}

}  // namespace platform::keys

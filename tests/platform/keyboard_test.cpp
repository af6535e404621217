/*
 * Checks that key names and key codes map to each other one to one. A single table of pairs drives
 * the round trip from name to code and back, and the same names then go through the script parser
 * and formatter, so both must agree with the lookup. The remaining tests cover the edges:
 * punctuation typed as itself, and codes or texts that must not resolve.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/host.h"

using namespace platform;

namespace {

// Every key a script may name, with the code the hosts report for it.
const struct {
    const char* name;
    uint32_t code;
} kKeys[] = {
    {"back", 16777238}, {"menu", 16777234}, {"search", 16777247}, {"up", keys::up},
    {"down", keys::down}, {"left", keys::left}, {"right", keys::right}, {"enter", keys::enter},
    {"f11", keys::f11}, {"space", ' '}, {"period", '.'}, {"less", '<'}, {"greater", '>'},
    {"kp1", keys::kp(1)}, {"kp5", keys::kp(5)}, {"kp9", keys::kp(9)}, {"h", 'h'}, {"z", 'z'},
    {"a", 'a'}, {"i", 'i'}, {"1", '1'}, {"0", '0'}, {"9", '9'}, {"comma", ','},
    {"escape", keys::special_base + 7},
};

}  // namespace

TEST(Keyboard, EveryKeyReadsAndWritesBackByItsName) {
    for (const auto& k : kKeys) {
        EXPECT_EQ(keys::fromName(k.name), k.code) << k.name;
        EXPECT_EQ(keys::name(k.code), k.name) << k.name;
        std::string why;
        const auto c = parseScriptLine(std::string("key ") + k.name, 1, why);
        // Stops here on a refused line, because the checks below dereference the parsed command.
        ASSERT_TRUE(c) << k.name << ": " << why;
        // For a key command the parsed code is carried in count.
        EXPECT_EQ(c->count, k.code) << k.name;
        EXPECT_EQ(formatScriptCommand(*c), std::string("key ") + k.name);
    }
}

TEST(Keyboard, PunctuationMayBeGivenAsItsCharacter) {
    EXPECT_EQ(keys::fromName("."), uint32_t{'.'});
    EXPECT_EQ(keys::fromName("<"), uint32_t{'<'});
    EXPECT_EQ(keys::fromName(">"), uint32_t{'>'});
    EXPECT_EQ(keys::fromName(","), uint32_t{','});
    // Written back as the word, which no shell or editor mangles.
    std::string why;
    EXPECT_EQ(formatScriptCommand(*parseScriptLine("key >", 1, why)), "key greater");
}

TEST(Keyboard, CodesTheGameDoesNotKnowHaveNoName) {
    // Keypad digits run from 1 to 9, so kp(0) and kp(10) lie just outside each end; 'A' fails
    // although 'a' is a key.
    for (uint32_t code : {0u, uint32_t{'A'}, uint32_t{'#'}, uint32_t{'/'}, keys::kp(0), keys::kp(10), keys::special_base,
                          keys::special_base + 0x0F})
        EXPECT_EQ(keys::name(code), "") << code;
    for (const char* s : {"", "H", "kp0", "kp10", "kp", "F11", "Escape", "esc", "ab", "#"})
        EXPECT_FALSE(keys::fromName(s)) << s;
    // No two keys share a code: the phone's keys and the desktop's stay apart.
    for (const auto& a : kKeys) {
        for (const auto& b : kKeys) {
            // Compares the texts, not the pointers, to skip an entry paired with itself.
            if (std::string(a.name) != b.name) {
                EXPECT_NE(a.code, b.code) << a.name << " " << b.name;
            }
        }
    }
}

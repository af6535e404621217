// The numbers and choices of command lines and scripts, and the one bound the game's
// window and the scripts' screenshots share.
#include <gtest/gtest.h>

#include <variant>

#include "Main.h"
#include "platform/arg_text.h"
#include "platform/headless/script.h"

namespace arg = platform::arg;

// Leading zeros pass, so "007" is 7, but a sign, a space, a point, an exponent or a hex prefix
// refuses the whole text. The bound itself is accepted. The two twenty-digit rows are 2^64 - 1 and
// 2^64: the second has to be refused, not wrapped round to 0.
TEST(ArgText, WholeNumbersAreDigitsUpToTheirBound) {
    const struct {
        const char* text;
        uint64_t max;
        std::optional<uint64_t> expected;
    } cases[] = {
        {"0", 10, 0},
        {"10", 10, 10},
        {"11", 10, std::nullopt},
        {"007", 10, 7},
        {"18446744073709551615", UINT64_MAX, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, std::nullopt},
        {"", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"-0", 10, std::nullopt},
        {"+5", 10, std::nullopt},
        {" 5", 10, std::nullopt},
        {"5 ", 10, std::nullopt},
        {"1.0", 10, std::nullopt},
        {"1e1", 10, std::nullopt},
        {"0x5", 10, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(arg::whole(c.text, c.max), c.expected) << "'" << c.text << "'";
}

// A minus sign is taken here, even in "-0", which whole() refuses. Both bounds belong to the
// range, so -10 and 10 pass while -11 and 11 do not.
TEST(ArgText, IntegersTakeAMinusSignAndBothBounds) {
    const struct {
        const char* text;
        std::optional<int64_t> expected;
    } cases[] = {
        {"-10", -10}, {"10", 10}, {"-11", std::nullopt}, {"11", std::nullopt}, {"-0", 0},
        {"-", std::nullopt}, {"--1", std::nullopt}, {"+1", std::nullopt}, {"1-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(arg::integer(c.text, -10, 10), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(arg::integer("9223372036854775807", INT64_MIN, INT64_MAX), INT64_MAX);
    // One more than INT64_MAX fits no int64_t, yet the same digits after a minus sign are exactly
    // INT64_MIN, so the sign decides whether they are too large.
    EXPECT_EQ(arg::integer("9223372036854775808", INT64_MIN, INT64_MAX), std::nullopt);
    EXPECT_EQ(arg::integer("-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
}

TEST(ArgText, NumbersAreFiniteDecimals) {
    EXPECT_EQ(arg::number("12"), 12.0);
    EXPECT_EQ(arg::number("-3.5"), -3.5);
    EXPECT_EQ(arg::number("1e3"), 1000.0);
    // "1e999" is well formed but beyond the range of a double; the other texts fail by their
    // spelling.
    for (const char* bad : {"", "1e999", "nan", "inf", "3px", "1,5"})
        EXPECT_EQ(arg::number(bad), std::nullopt) << "'" << bad << "'";
}

TEST(ArgText, SizesHaveTwoSidesFromOneToTheLargestPicture) {
    // The rows below spell out 8192 and 8193, so they test the edge only while the bound has this
    // value.
    ASSERT_EQ(arg::max_side, 8192u);
    const struct {
        const char* text;
        int w, h;  // 0 for refused
    } cases[] = {
        {"1x1", 1, 1},       {"1296x816", 1296, 816}, {"8192x8192", 8192, 8192}, {"8193x1", 0, 0},
        {"1x8193", 0, 0},    {"0x10", 0, 0},          {"10x0", 0, 0},            {"10", 0, 0},
        {"x10", 0, 0},       {"10x", 0, 0},           {"10x10x10", 0, 0},        {"10X10", 0, 0},
        {"-10x10", 0, 0},    {"16384x16384", 0, 0},
    };
    for (const auto& c : cases) {
        const auto got = arg::size(c.text);
        // A refused size has no sides to compare, so the row ends before got is dereferenced.
        if (c.w == 0) {
            EXPECT_FALSE(got) << c.text;
            continue;
        }
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->width, c.w);
        EXPECT_EQ(got->height, c.h);
    }
}

TEST(ArgText, ChoicesByNameOrByIndex) {
    const std::vector<std::string> names{"normal", "hard"};
    EXPECT_EQ(arg::choice("normal", names), 0u);
    EXPECT_EQ(arg::choice("1", names), 1u);
    // Two names give the indexes 0 and 1, so "2" is refused. "01" fails too, although whole()
    // takes leading zeros, and "Hard" fails because case counts.
    for (const char* bad : {"2", "Hard", "01", "", "-0"}) EXPECT_EQ(arg::choice(bad, names), std::nullopt) << bad;
}

// The window and a screenshot stop at the same side, so what the game can open it can shoot.
TEST(ArgText, TheWindowAndAShotShareTheirLargestSide) {
    for (const char* size : {"8192x16", "8193x16"}) {
        const bool fits = std::string(size) == "8192x16";
        const auto window = parseMainOptions({"--window", size});
        // The parser returns a variant, and holding MainOptions is what marks the command line as
        // accepted.
        EXPECT_EQ(std::holds_alternative<MainOptions>(window), fits) << "--window " << size;
        std::string why;
        const auto shot = platform::parseScriptLine(std::string("shot a.png ") + size, 1, why);
        EXPECT_EQ(shot.has_value(), fits) << "shot " << size << ": " << why;
    }
}

/*
 * Turns words into numbers, sizes and list indexes, giving an empty result instead of an exception
 * when a word does not fit. The integer readers check the characters first, then convert, then
 * test the range, and size() builds on whole() for each side. No state is kept between calls.
 */
#include "platform/arg_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace platform::arg {

namespace {
bool digits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::optional<uint64_t> whole(const std::string& text, uint64_t max) {
    if (!digits(text)) return std::nullopt;
    uint64_t out = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Digits alone can still overflow: 99999999999999999999 does not fit in 64 bits, which
    // from_chars reports through ec.
    if (ec != std::errc() || p != end || out > max) return std::nullopt;
    return out;
}

std::optional<int64_t> integer(const std::string& text, int64_t min, int64_t max) {
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is cut off for this check only, so a lone "-" leaves an empty string and is
    // refused.
    if (!digits(negative ? text.substr(1) : text)) return std::nullopt;
    int64_t out = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || p != end || out < min || out > max) return std::nullopt;
    return out;
}

std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    double out = 0;
    in >> out;
    // peek() must find the end of the text, so "12px" is refused.
    if (!in || in.peek() != EOF || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<Size> size(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // The split is at the first x: "640x480x2" leaves "480x2", which whole() refuses.
    const auto w = whole(text.substr(0, x), max_side), h = whole(text.substr(x + 1), max_side);
    if (!w || !h || *w == 0 || *h == 0) return std::nullopt;
    return Size{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<uint32_t> choice(const std::string& text, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == names[i] || text == std::to_string(i)) return static_cast<uint32_t>(i);
    }
    return std::nullopt;
}

}  // namespace platform::arg

#pragma once
// Damaged copies of files, for the tests of every reader of outside bytes.
#include <cstdint>
#include <random>
#include <string>

namespace testing_support {

inline uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A real PNG whose header claims another size, with a correct checksum, so that only the
// size is wrong.
inline std::string pngClaiming(const std::string& real, uint32_t w, uint32_t h) {
    std::string s = real;
    auto put = [&s](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);  // the header's data follows the signature (8), its length (4) and type (4)
    put(20, h);
    put(29, crc32(s.substr(12, 17)));
    return s;
}

inline std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

}  // namespace testing_support

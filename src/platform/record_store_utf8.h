#pragma once
// Shared by the record store's writer and reader: the length of a well-formed UTF-8
// sequence, so that both turn the same bytes into U+FFFD.
#include <cstddef>

namespace platform {

// Length of the well-formed UTF-8 sequence starting at s[i] (0 when it is not one).
inline size_t utf8Length(const char* s, size_t size, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > size) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
    }
    return len;
}

}  // namespace platform

// Letter case and character counts for UTF-8 texts with Latin and Cyrillic letters.
#include "lang.h"

namespace {

// The top two bits of a UTF-8 continuation byte are 10. 0xB0 & 0xC0 gives 0x80, so it continues a
// character, while 0xD0 & 0xC0 gives 0xC0 and starts one.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Works byte by byte and replaces one byte with one and a pair with a pair, so the result is
// exactly as long as the input and the reserved size is enough.
std::string lang::upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        // Both lead bytes need the byte after them. One at the very end of the text has none and
        // is copied unchanged below.
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            // а..п (D0 B0..BF) -> А..П (D0 90..9F); р..я (D1 80..8F) -> Р..Я (D0 A0..AF);
            // ё (D1 91) -> Ё (D0 81).
            if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d - 0x20);
                ++i;
                continue;
            }
            // These letters change their lead byte as well: р is D1 80 and becomes D0 A0, which is
            // Р.
            if (c == 0xD1 && d >= 0x80 && d <= 0x8F) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
                // Skips the second byte, which has already been written in its new form; otherwise
                // the loop would copy it again.
                ++i;
                continue;
            }
            if (c == 0xD1 && d == 0x91) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(0x81);
                ++i;
                continue;
            }
        }
        // Capitals, digits and bytes of other scripts pass through unchanged. The second byte of
        // an unmatched pair comes here on the next round, since a continuation byte matches none
        // of the cases above.
        out += static_cast<char>(c);
    }
    return out;
}

// Cuts only where a character starts, so no letter is split. In "жук" the letters start at bytes
// 0, 2 and 4; with n = 2 the count reaches 2 at byte 4 and the first four bytes are returned. A
// text of n characters or fewer comes back whole.
std::string lang::firstChars(const std::string& text, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (chars == n) return text.substr(0, i);
        ++chars;
    }
    return text;
}

// Counts the bytes that start a character: "ёж" has four bytes and gives 2, an empty text gives 0.
size_t lang::charCount(const std::string& text) {
    size_t chars = 0;
    for (char c : text) {
        if (!isContinuation(static_cast<unsigned char>(c))) ++chars;
    }
    return chars;
}

// The saves fuzzer's mutator. libFuzzer's own changes (with the dictionary of the record
// form's keys) rarely make what matters most in a stored record: values shared through
// references, long chains of them and cycles, which the text does not show. Half the time
// this appends such a structure to the record, referring to the values that the record
// itself names with ids.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

// The highest id the text gives a value ("$id":N), 0 when none.
size_t highestId(const std::string& text) {
    size_t highest = 0;
    for (size_t at = text.find("\"$id\":"); at != std::string::npos; at = text.find("\"$id\":", at + 1)) {
        highest = std::max<size_t>(highest, std::strtoul(text.c_str() + at + 6, nullptr, 10));
    }
    return highest;
}

// One of: a chain of lists each holding the one before; one value referred to many times;
// lists that hold themselves. Ids go on from `next`; the `known` values from before may be
// referred to. The text stays within `budget` bytes.
std::string structure(std::mt19937& rng, size_t next, size_t known, size_t budget) {
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % std::max<size_t>(n, 1)); };
    auto knownId = [&] { return std::to_string(1 + pick(known)); };
    const size_t length = 1 + pick(size_t(1) << (1 + pick(18)));
    const int kind = static_cast<int>(pick(3));
    std::string out = "{\"$refs\":[";
    std::string shared;  // kind 1: the id every element refers to
    for (size_t i = 0; i < length && out.size() + 48 < budget; ++i) {
        if (i) out.push_back(',');
        const std::string id = std::to_string(next);
        if (kind == 0) {  // a chain, at times starting from a value of the record
            const std::string below = i ? std::to_string(next - 1) : (known ? knownId() : "");
            out += "{\"$id\":" + id + ",\"$refs\":[" + below + "]}";
            ++next;
        } else if (kind == 1 && shared.empty() && !known) {
            out += "{\"$id\":" + id + ",\"$list\":[0]}";
            shared = id;
            ++next;
        } else if (kind == 1) {  // one value, shared by every element
            if (shared.empty()) shared = knownId();
            out += shared;
        } else {  // a list that holds itself and, at times, a value of the record
            out += "{\"$id\":" + id + ",\"$refs\":[" + id + (known && pick(2) ? "," + knownId() : "") + "]}";
            ++next;
        }
    }
    return out + "]}";
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
    std::mt19937 rng(seed);
    std::string text(reinterpret_cast<const char*>(data), size);
    const size_t close = text.rfind('}');
    if (rng() % 2 || close == std::string::npos || close < 1 || max_size <= size + 64) {
        return LLVMFuzzerMutate(data, size, max_size);
    }
    const size_t known = highestId(text);
    const size_t before = text.find_last_not_of(" \n\r\t", close - 1);
    const bool empty = before != std::string::npos && text[before] == '{';
    const std::string key = (empty ? "\"~" : ",\"~") + std::to_string(rng() % 1000) + "\":";
    text.insert(close, key + structure(rng, known + 1, known, max_size - size - key.size()));
    if (text.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

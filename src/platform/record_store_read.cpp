// Reading a record's text form (written by record_store_write.cpp, which tells the form).
//
// It is read straight into values and refuses anything but this form (and plain JSON): text that is not JSON, a
// reference to an id not yet read, ids out of order, and text longer than kMaxBytes. It
// also refuses what the text would build beyond the store's bounds, counted through shared
// references as well as in the text: nesting deeper than kMaxNesting (so that no stored
// file can exhaust the stack of the reader, of whoever frees the values or of the writer)
// and more than kMaxValues values in all, each shared value counted once per place that
// holds it (so that a reader expanding the references cannot be made to swell).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/record_store.h"
#include "platform/record_store_utf8.h"

namespace platform {
namespace {

struct Malformed {};

class Reader {
public:
    Reader(const char* text, size_t size) : p_(text), end_(text + size) {}

    Value document() {
        Value root = value(0);
        skipSpace();
        if (p_ != end_) fail();
        return root;
    }

    // The values that others inside them refer back to: emptying them breaks every cycle.
    bool cyclic() const { return !loops_.empty(); }
    std::vector<Value> takeLoops() { return std::move(loops_); }

    // Values with an id may hold themselves (a cycle), which shared values never free by
    // themselves: when the text is refused, what was read is emptied so that it is freed.
    // Every cycle passes through a value with an id, so emptying those breaks them all.
    void abandon() {
        for (Value& v : ids_) {
            if (auto list = v.asList()) list->clear();
            else if (auto record = v.asRecord()) record->clear();
        }
        ids_.clear();
        loops_.clear();
    }

private:
    // How deep a value nests and how many values it stands for, references expanded. A
    // reference back to a value still being read (a cycle) counts as one value of no depth.
    struct Size {
        int depth = 0;
        uint64_t values = 1;
    };
    static constexpr Size kScalar{0, 1};

    const char* p_;
    const char* end_;
    std::vector<Value> ids_;  // ids_[n - 1] is the value of id n
    std::vector<Size> idSizes_;  // their sizes, once read in full
    std::vector<bool> idOpen_;   // whether they are still being read
    std::vector<Value> loops_;   // ids referred to while still open
    std::vector<bool> idLooped_;
    Size last_;                  // of the value read last

    [[noreturn]] static void fail() { throw Malformed{}; }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    char peek() {
        skipSpace();
        return p_ == end_ ? '\0' : *p_;
    }
    void expect(char c) {
        if (peek() != c) fail();
        ++p_;
    }
    bool literal(const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    Value value(int depth) {
        switch (peek()) {
            case '{': return object(depth + 1);
            case '[': {
                auto list = std::make_shared<ValueList>();
                fillList(*list, depth + 1);
                return Value(list);
            }
            default: break;
        }
        last_ = kScalar;
        switch (peek()) {
            case '"': return Value(string());
            case 't': if (literal("true")) return Value(true); fail();
            case 'f': if (literal("false")) return Value(false); fail();
            case 'n': if (literal("null")) return Value(); fail();
            default: return Value(number());
        }
    }

    // The text's own nesting, which bounds the reader's stack: every level of values may
    // take two in the text (a wrapped form).
    static void checkDepth(int depth) {
        if (depth > 2 * RecordStore::kMaxNesting + 1) fail();
    }

    // open, then items separated by commas, then close; readItem reads one item. last_
    // becomes the size of the whole sequence.
    template <class ReadItem>
    void sequence(char open, char close, int depth, ReadItem&& readItem) {
        checkDepth(depth);
        expect(open);
        Size total{1, 1};
        if (peek() != close) {
            for (;;) {
                readItem();
                total.depth = std::max(total.depth, last_.depth + 1);
                total.values += last_.values;
                if (total.depth > RecordStore::kMaxNesting || total.values > RecordStore::kMaxValues) fail();
                if (peek() == close) break;
                expect(',');
            }
        }
        ++p_;
        last_ = total;
    }
    void fillList(ValueList& list, int depth) {
        sequence('[', ']', depth, [&] { list.push_back(value(depth)); });
    }
    // "$refs": numbers are ids of values read before, anything else is read in full.
    void fillReferences(ValueList& list, int depth) {
        sequence('[', ']', depth, [&] {
            const char c = peek();
            list.push_back(c == '-' || (c >= '0' && c <= '9') ? known(number()) : value(depth));
        });
    }
    void fillRecord(ValueRecord& record, int depth) {
        sequence('{', '}', depth, [&] {
            if (peek() != '"') fail();
            std::string key = string();
            expect(':');
            record[std::move(key)] = value(depth);
        });
    }

    Value known(double id) {
        if (id < 1 || id > static_cast<double>(ids_.size()) || id != std::trunc(id)) fail();
        const size_t n = static_cast<size_t>(id) - 1;
        if (idOpen_[n] && !idLooped_[n]) {
            idLooped_[n] = true;
            loops_.push_back(ids_[n]);
        }
        last_ = idOpen_[n] ? kScalar : idSizes_[n];
        return ids_[n];
    }
    size_t openId(Value v) {
        ids_.push_back(std::move(v));
        idSizes_.push_back(kScalar);
        idOpen_.push_back(true);
        idLooped_.push_back(false);
        return ids_.size() - 1;
    }
    void closeId(size_t n) {
        idOpen_[n] = false;
        idSizes_[n] = last_;
    }

    // An object: a plain record, or one of the wrapped forms, whose keys come in the order
    // the writer puts them ("$id" first).
    Value object(int depth) {
        checkDepth(depth);
        const char* start = p_;
        expect('{');
        if (peek() != '"') return plainRecord(start, depth);
        const char* key_start = p_;
        const std::string key = string();
        const bool wrapped = key == "$ref" || key == "$id" || key == "$list" || key == "$record" || key == "$refs";
        if (!wrapped) {
            p_ = key_start;
            return plainRecord(start, depth);
        }
        expect(':');
        if (key == "$ref") {
            Value v = known(number());
            expect('}');
            return v;
        }
        std::string kind = key;
        bool with_id = false;
        if (key == "$id") {
            if (number() != static_cast<double>(ids_.size() + 1)) fail();  // ids count up from 1
            with_id = true;
            expect(',');
            if (peek() != '"') fail();
            kind = string();
            expect(':');
        }
        Value v = wrappedContents(kind, with_id, depth);
        expect('}');
        return v;
    }

    // A value with an id is known before its contents are read: they may refer back.
    Value wrappedContents(const std::string& kind, bool with_id, int depth) {
        if (kind == "$record") {
            auto record = std::make_shared<ValueRecord>();
            const size_t id = with_id ? openId(Value(record)) : 0;
            fillRecord(*record, depth + 1);
            if (with_id) closeId(id);
            return Value(record);
        }
        if (kind != "$list" && kind != "$refs") fail();
        auto list = std::make_shared<ValueList>();
        const size_t id = with_id ? openId(Value(list)) : 0;
        if (kind == "$list") fillList(*list, depth + 1);
        else fillReferences(*list, depth + 1);
        if (with_id) closeId(id);
        return Value(list);
    }

    Value plainRecord(const char* start, int depth) {
        p_ = start;
        auto record = std::make_shared<ValueRecord>();
        fillRecord(*record, depth);
        return Value(record);
    }

    double number() {
        skipSpace();
        const char* s = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        const char* digits = p_;
        int64_t whole = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            if (p_ - digits < 18) whole = whole * 10 + (*p_ - '0');
            ++p_;
        }
        const ptrdiff_t count = p_ - digits;
        if (count == 0 || (count > 1 && *digits == '0')) fail();
        bool plain = count < 16;
        if (p_ != end_ && *p_ == '.') {
            plain = false;
            ++p_;
            if (skipDigits() == 0) fail();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            plain = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (skipDigits() == 0) fail();
        }
        if (plain) return *s == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
        const std::string token(s, p_);
        return std::strtod(token.c_str(), nullptr);
    }
    ptrdiff_t skipDigits() {
        const char* d = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ - d;
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (p_ == end_) fail();
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) fail();
            if (c == '\\') {
                ++p_;
                escaped(out);
                continue;
            }
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
                ++p_;
                continue;
            }
            // Bytes that are not UTF-8 read as U+FFFD, as the writer would have written them.
            const size_t len = utf8Length(p_, static_cast<size_t>(end_ - p_), 0);
            if (len == 0) {
                out.append("\xEF\xBF\xBD");
                ++p_;
            } else {
                out.append(p_, len);
                p_ += len;
            }
        }
        ++p_;
        return out;
    }
    void escaped(std::string& out) {
        if (p_ == end_) fail();
        const char c = *p_++;
        switch (c) {
            case '"': out.push_back('"'); return;
            case '\\': out.push_back('\\'); return;
            case '/': out.push_back('/'); return;
            case 'b': out.push_back('\b'); return;
            case 'f': out.push_back('\f'); return;
            case 'n': out.push_back('\n'); return;
            case 'r': out.push_back('\r'); return;
            case 't': out.push_back('\t'); return;
            case 'u': break;
            default: fail();
        }
        uint32_t cp = hex4();
        if (cp >= 0xD800 && cp < 0xDC00) {  // a surrogate pair
            if (!literal("\\u")) fail();
            const uint32_t low = hex4();
            if (low < 0xDC00 || low >= 0xE000) fail();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    uint32_t hex4() {
        if (end_ - p_ < 4) fail();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *p_++;
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<uint32_t>(h - 'A' + 10);
            else fail();
        }
        return v;
    }
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
};

// A record that refers back to itself is handed out through this owner: when the last
// user lets go, it empties the values that close the cycles, so that all of it is freed.
struct LoopedRecord {
    RecordPtr root;
    std::vector<Value> loops;
    ~LoopedRecord() {
        for (Value& v : loops) {
            if (auto list = v.asList()) list->clear();
            else if (auto record = v.asRecord()) record->clear();
        }
    }
};

}  // namespace

RecordPtr RecordStore::decode(const std::string& text) {
    if (text.size() > kMaxBytes) return nullptr;
    Reader reader(text.data(), text.size());
    try {
        RecordPtr record = reader.document().asRecord();
        // A document that is not a record is refused whole; so is a cycle that the writer,
        // walking it from another end, would find deeper than the bound (without cycles
        // both find the same depth: the longest way down).
        const bool cyclic = reader.cyclic();
        if (!record || (cyclic && !writable(*record))) {
            reader.abandon();
            return nullptr;
        }
        if (!cyclic) return record;
        std::vector<Value> loops = reader.takeLoops();
        auto owner = std::make_shared<LoopedRecord>();
        owner->root = record;
        owner->loops = std::move(loops);
        return RecordPtr(owner, record.get());
    } catch (const Malformed&) {
        reader.abandon();
        return nullptr;
    } catch (const std::bad_alloc&) {
        reader.abandon();
        return nullptr;
    }
}

}  // namespace platform

// Writing a record's text form: JSON, written straight from the values.
//
// Lists are JSON arrays and records JSON objects. A list or record reached more than once
// is written in full the first time as {"$id": N, "$list": [...]} or {"$id": N, "$record":
// {...}} and afterwards as {"$ref": N}; ids count up from 1 in the order they are written.
// A list whose elements are all lists or records, some of them written before, is written
// as {"$refs": [...]}: an element written before is just its id, any other element is
// written in full. That is what keeps a tile grid small, where every cell is one of a few
// shared tile kinds. A record with a key that starts with '$' is always written in the
// wrapped form, so it cannot be mistaken for one of these.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/record_store.h"
#include "platform/record_store_utf8.h"

namespace platform {
namespace {

class Encoder {
public:
    // Counts how often each list and record is reached, and how deep each one nests (the
    // longest way down from it, references followed, as the reader measures it; a way back
    // into a value still being walked ends there). A record deeper than the store's bound
    // is not written at all, and the walk stops at the bound.
    int count(const Value& v, int depth = 1) {
        const void* p = address(v);
        if (!p) return 0;
        Seen& seen = seen_[p];
        if (++seen.count > 1) return std::max(seen.depth, 0);
        if (depth > RecordStore::kMaxNesting) {
            tooDeep_ = true;
            return 0;
        }
        int below = 0;
        if (auto l = v.asList()) {
            for (const auto& e : *l) below = std::max(below, count(e, depth + 1));
        } else if (auto r = v.asRecord()) {
            for (const auto& [k, e] : *r) below = std::max(below, count(e, depth + 1));
        }
        seen.depth = below + 1;  // the map's elements stay in place as it grows
        if (seen.depth > RecordStore::kMaxNesting) tooDeep_ = true;
        return seen.depth;
    }
    bool tooDeep() const { return tooDeep_; }

    void emit(const Value& v) {
        if (v.isNull()) {
            out_.append("null");
        } else if (v.isBool()) {
            out_.append(v.asBool() ? "true" : "false");
        } else if (v.isNumber()) {
            number(v.asNumber());
        } else if (v.isText()) {
            text(v.asText());
        } else {
            container(v, seen_.find(address(v))->second);
        }
    }

    std::string take() { return std::move(out_); }

private:
    // How often a list or record is reached, and its id once written (0 before).
    struct Seen {
        int count = 0;
        int id = 0;
        int depth = -1;  // -1 while its own walk goes on
    };
    std::unordered_map<const void*, Seen> seen_;
    int next_ = 1;
    bool tooDeep_ = false;
    std::string out_;

    static const void* address(const Value& v) {
        if (v.isList()) return v.asList().get();
        if (v.isRecord()) return v.asRecord().get();
        return nullptr;
    }

    void container(const Value& v, Seen& seen) {
        int id = 0;
        if (seen.count > 1) {
            if (seen.id) {
                out_.append("{\"$ref\":").append(std::to_string(seen.id)).push_back('}');
                return;
            }
            id = seen.id = next_++;
        }
        if (auto l = v.asList()) {
            list(*l, id);
        } else {
            record(*v.asRecord(), id);
        }
    }

    // Whether a list takes the "$refs" form: all elements lists or records, one shared.
    bool referenceList(const ValueList& l) const {
        bool any_shared = false;
        for (const auto& e : l) {
            const void* p = address(e);
            if (!p) return false;
            any_shared = any_shared || seen_.find(p)->second.count > 1;
        }
        return any_shared;
    }
    void list(const ValueList& l, int id) {
        const bool refs = referenceList(l);
        if (id) out_.append("{\"$id\":").append(std::to_string(id)).push_back(',');
        else if (refs) out_.push_back('{');
        if (id || refs) out_.append(refs ? "\"$refs\":" : "\"$list\":");
        out_.push_back('[');
        for (size_t i = 0; i < l.size(); ++i) {
            if (i) out_.push_back(',');
            if (!refs) {
                emit(l[i]);
                continue;
            }
            Seen& seen = seen_.find(address(l[i]))->second;
            if (seen.id) out_.append(std::to_string(seen.id));
            else container(l[i], seen);
        }
        out_.push_back(']');
        if (id || refs) out_.push_back('}');
    }
    void record(const ValueRecord& r, int id) {
        bool dollar = false;
        for (const auto& [k, e] : r) dollar = dollar || (!k.empty() && k[0] == '$');
        const bool wrapped = id || dollar;
        if (id) out_.append("{\"$id\":").append(std::to_string(id)).append(",\"$record\":");
        else if (wrapped) out_.append("{\"$record\":");
        out_.push_back('{');
        bool first = true;
        for (const auto& [k, e] : r) {
            if (!first) out_.push_back(',');
            first = false;
            text(k);
            out_.push_back(':');
            emit(e);
        }
        out_.push_back('}');
        if (wrapped) out_.push_back('}');
    }
    void number(double d) {
        if (!std::isfinite(d)) {
            out_.append("null");  // JSON has no infinities
            return;
        }
        if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            out_.append(std::to_string(static_cast<int64_t>(d)));
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", d);  // the short form when it reads back the same
        if (std::strtod(buf, nullptr) != d) std::snprintf(buf, sizeof buf, "%.17g", d);
        out_.append(buf);
    }
    // A JSON string; bytes that are not UTF-8 become U+FFFD, so the text always reads back.
    void text(const std::string& s) {
        out_.push_back('"');
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                escape(static_cast<char>(c));
                ++i;
                continue;
            }
            const size_t len = utf8Length(s.data(), s.size(), i);
            if (len == 0) {
                out_.append("\\ufffd");
                ++i;
                continue;
            }
            out_.append(s, i, len);
            i += len;
        }
        out_.push_back('"');
    }
    void escape(char c) {
        switch (c) {
            case '"': out_.append("\\\""); return;
            case '\\': out_.append("\\\\"); return;
            case '\n': out_.append("\\n"); return;
            case '\t': out_.append("\\t"); return;
            case '\r': out_.append("\\r"); return;
            default: break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out_.append(buf);
            return;
        }
        out_.push_back(c);
    }

};

}  // namespace

namespace {
// A non-owning pointer to the root, so that values pointing back at it are found.
Value rootOf(const ValueRecord& record) { return Value(RecordPtr(RecordPtr{}, const_cast<ValueRecord*>(&record))); }
}  // namespace

std::string RecordStore::encode(const ValueRecord& record) {
    const Value root = rootOf(record);
    Encoder encoder;
    encoder.count(root);
    if (encoder.tooDeep()) return {};
    encoder.emit(root);
    return encoder.take();
}

bool RecordStore::writable(const ValueRecord& record) {
    Encoder encoder;
    encoder.count(rootOf(record));
    return !encoder.tooDeep();
}

}  // namespace platform

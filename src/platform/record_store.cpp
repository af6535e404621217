#include "platform/record_store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "platform/debug_log.h"

namespace platform {
namespace {

using nlohmann::json;

// Text form: lists are JSON arrays and records JSON objects. A list or record reached
// more than once is written in full the first time as {"$id": N, "$list": [...]} or
// {"$id": N, "$record": {...}} and afterwards as {"$ref": N}. A record with a key that
// starts with '$' is always written in the wrapped form, so it cannot be mistaken.
// The text is written straight into a string: a saved game holds tens of thousands of
// values, and building a JSON tree first would double the work.
class Encoder {
public:
    void count(const Value& v) {
        const void* p = address(v);
        if (!p) return;
        if (++seen_[p] > 1) return;
        if (auto l = v.asList()) {
            for (const auto& e : *l) count(e);
        } else if (auto r = v.asRecord()) {
            for (const auto& [k, e] : *r) count(e);
        }
    }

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
            container(v);
        }
    }

    std::string take() { return std::move(out_); }

private:
    std::unordered_map<const void*, int> seen_;
    std::unordered_map<const void*, int> ids_;
    int next_ = 1;
    std::string out_;

    void container(const Value& v) {
        const void* p = address(v);
        int id = 0;
        if (seen_[p] > 1) {
            if (auto done = ids_.find(p); done != ids_.end()) {
                out_.append("{\"$ref\":").append(std::to_string(done->second)).push_back('}');
                return;
            }
            id = ids_[p] = next_++;
        }
        if (auto l = v.asList()) {
            list(*l, id);
        } else {
            record(*v.asRecord(), id);
        }
    }

    static const void* address(const Value& v) {
        if (v.isList()) return v.asList().get();
        if (v.isRecord()) return v.asRecord().get();
        return nullptr;
    }
    void list(const ValueList& l, int id) {
        if (id) out_.append("{\"$id\":").append(std::to_string(id)).append(",\"$list\":");
        out_.push_back('[');
        for (size_t i = 0; i < l.size(); ++i) {
            if (i) out_.push_back(',');
            emit(l[i]);
        }
        out_.push_back(']');
        if (id) out_.push_back('}');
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
            const size_t len = utf8Length(s, i);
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
    // Length of the well-formed UTF-8 sequence starting at i (0 when it is not one).
    static size_t utf8Length(const std::string& s, size_t i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return 0;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
        }
        return len;
    }
};

class Decoder {
public:
    Value read(const json& j) {
        switch (j.type()) {
            case json::value_t::null: return Value();
            case json::value_t::boolean: return Value(j.get<bool>());
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
            case json::value_t::number_float: return Value(j.get<double>());
            case json::value_t::string: return Value(j.get<std::string>());
            case json::value_t::array: {
                auto list = std::make_shared<ValueList>();
                fillList(*list, j);
                return Value(list);
            }
            case json::value_t::object: return readObject(j);
            default: throw std::runtime_error("unexpected value");
        }
    }

private:
    std::map<int64_t, Value> ids_;

    void fillList(ValueList& list, const json& items) {
        if (!items.is_array()) throw std::runtime_error("a list must be an array");
        for (const auto& e : items) list.push_back(read(e));
    }
    void fillRecord(ValueRecord& record, const json& fields) {
        if (!fields.is_object()) throw std::runtime_error("a record must be an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = read(it.value());
    }
    void remember(const json& j, const Value& v) {
        auto id = j.find("$id");
        if (id == j.end()) return;
        if (!id->is_number_integer()) throw std::runtime_error("bad $id");
        ids_[id->get<int64_t>()] = v;
    }
    Value readObject(const json& j) {
        if (auto ref = j.find("$ref"); ref != j.end()) {
            if (j.size() != 1 || !ref->is_number_integer()) throw std::runtime_error("bad $ref");
            auto it = ids_.find(ref->get<int64_t>());
            if (it == ids_.end()) throw std::runtime_error("$ref to an unknown value");
            return it->second;
        }
        if (auto items = j.find("$list"); items != j.end()) {
            auto list = std::make_shared<ValueList>();
            remember(j, Value(list));  // before the contents: they may refer back
            fillList(*list, *items);
            return Value(list);
        }
        auto record = std::make_shared<ValueRecord>();
        if (auto fields = j.find("$record"); fields != j.end()) {
            remember(j, Value(record));
            fillRecord(*record, *fields);
        } else {
            fillRecord(*record, j);
        }
        return Value(record);
    }
};

}  // namespace

std::string RecordStore::encode(const ValueRecord& record) {
    // A non-owning pointer to the root, so that values pointing back at it are found.
    const Value root(RecordPtr(RecordPtr{}, const_cast<ValueRecord*>(&record)));
    Encoder encoder;
    encoder.count(root);
    encoder.emit(root);
    return encoder.take();
}

RecordPtr RecordStore::decode(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    try {
        Decoder decoder;
        return decoder.read(j).asRecord();
    } catch (const std::exception&) {
        return nullptr;
    }
}

RecordPtr RecordStore::get(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    RecordPtr record;
    if (auto text = load(name)) {
        record = decode(*text);
        if (!record) rejected(name);
    }
    if (!record) record = std::make_shared<ValueRecord>();
    open_[name] = record;
    return record;
}

bool RecordStore::exists(const std::string& name) {
    if (open_.count(name)) return true;
    auto text = load(name);
    return text && decode(*text) != nullptr;
}

void RecordStore::flush(const std::string& name) {
    auto it = open_.find(name);
    const RecordPtr record = it != open_.end() ? it->second : get(name);
    save(name, encode(*record));
}

void RecordStore::remove(const std::string& name) {
    open_.erase(name);
    erase(name);
}

void RecordStore::rejected(const std::string& name) {
    DebugLog::write("Record '" + name + "' is unreadable and is treated as absent");
}

std::optional<std::string> MemoryRecordStore::storedText(const std::string& name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryRecordStore::load(const std::string& name) {
    return storedText(name);
}

void MemoryRecordStore::rejected(const std::string& name) {
    RecordStore::rejected(name);
    texts_.erase(name);
}

namespace {
std::unique_ptr<RecordStore>& currentStore() {
    static std::unique_ptr<RecordStore> store = std::make_unique<MemoryRecordStore>();
    return store;
}
}  // namespace

RecordStore& recordStore() { return *currentStore(); }

std::unique_ptr<RecordStore> setRecordStore(std::unique_ptr<RecordStore> store) {
    auto old = std::move(currentStore());
    currentStore() = store ? std::move(store) : std::make_unique<MemoryRecordStore>();
    return old;
}

}  // namespace platform

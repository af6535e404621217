#include "platform/record_store.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/debug_log.h"

namespace platform {
namespace {

using nlohmann::json;

// Text form: lists are JSON arrays and records JSON objects. A list or record reached
// more than once is written in full the first time as {"$id": N, "$list": [...]} or
// {"$id": N, "$record": {...}} and afterwards as {"$ref": N}. A record with a key that
// starts with '$' is always written in the wrapped form, so it cannot be mistaken.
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

    json emit(const Value& v) {
        if (v.isNull()) return nullptr;
        if (v.isBool()) return v.asBool();
        if (v.isNumber()) return number(v.asNumber());
        if (v.isText()) return v.asText();
        const void* p = address(v);
        const bool shared = seen_[p] > 1;
        if (shared) {
            auto done = ids_.find(p);
            if (done != ids_.end()) return json{{"$ref", done->second}};
            ids_[p] = next_;
        }
        const int id = shared ? next_++ : 0;
        if (auto l = v.asList()) {
            json items = json::array();
            for (const auto& e : *l) items.push_back(emit(e));
            if (!shared) return items;
            return json{{"$id", id}, {"$list", std::move(items)}};
        }
        auto r = v.asRecord();
        json fields = json::object();
        bool dollar = false;
        for (const auto& [k, e] : *r) {
            dollar = dollar || (!k.empty() && k[0] == '$');
            fields[k] = emit(e);
        }
        if (!shared && !dollar) return fields;
        json wrapped{{"$record", std::move(fields)}};
        if (shared) wrapped["$id"] = id;
        return wrapped;
    }

private:
    std::map<const void*, int> seen_;
    std::map<const void*, int> ids_;
    int next_ = 1;

    static const void* address(const Value& v) {
        if (v.isList()) return v.asList().get();
        if (v.isRecord()) return v.asRecord().get();
        return nullptr;
    }
    static json number(double d) {
        if (!std::isfinite(d)) return nullptr;
        if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) return static_cast<int64_t>(d);
        return d;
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
    return encoder.emit(root).dump();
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

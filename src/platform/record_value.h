#pragma once
// Values of the record store: null, boolean, number, text, list and record. Lists and
// records are held by shared pointers, so one list may be reached from two places; the
// store keeps such sharing through a write and a read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueList = std::vector<Value>;
using ValueRecord = std::map<std::string, Value>;
using ListPtr = std::shared_ptr<ValueList>;
using RecordPtr = std::shared_ptr<ValueRecord>;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(double d) : v_(d) {}
    Value(int32_t i) : v_(static_cast<double>(i)) {}
    Value(uint32_t u) : v_(static_cast<double>(u)) {}
    Value(int64_t i) : v_(static_cast<double>(i)) {}
    Value(uint64_t u) : v_(static_cast<double>(u)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(ListPtr l) : v_(std::move(l)) {}
    Value(RecordPtr r) : v_(std::move(r)) {}

    static Value newList() { return Value(std::make_shared<ValueList>()); }
    static Value newRecord() { return Value(std::make_shared<ValueRecord>()); }

    bool isNull() const;  // also true for a null list or record pointer
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const;
    bool isRecord() const;

    // Readers with a default for a value of another kind.
    bool asBool(bool otherwise = false) const;
    double asNumber(double otherwise = 0) const;
    const std::string& asText() const;  // empty text for other kinds
    // Whole numbers cut toward zero; out-of-range values are clamped.
    uint32_t asUnsigned(uint32_t otherwise = 0) const;
    int32_t asSigned(int32_t otherwise = 0) const;
    // The shared list or record, or nullptr for other kinds.
    ListPtr asList() const;
    RecordPtr asRecord() const;

    // Identity for lists and records, equal contents for the rest.
    bool sameAs(const Value& other) const;
    // Deep equality of contents (lists and records compared element by element).
    bool operator==(const Value& other) const;

    using Storage = std::variant<std::monostate, bool, double, std::string, ListPtr, RecordPtr>;
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

// A record's key, or null when absent.
Value field(const ValueRecord& record, const std::string& key);

}  // namespace platform

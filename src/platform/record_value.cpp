/*
 * Answers what kind of value a variant holds and reads it out without throwing: a reader asked for
 * another kind gives its fallback. The kind tests treat a null list or record pointer as null, and
 * both comparisons rest on that, so pointers they follow are never null.
 */
#include "platform/record_value.h"

#include <cmath>
#include <limits>

namespace platform {

bool Value::isNull() const {
    if (std::holds_alternative<std::monostate>(v_)) return true;
    if (auto l = std::get_if<ListPtr>(&v_)) return *l == nullptr;
    if (auto r = std::get_if<RecordPtr>(&v_)) return *r == nullptr;
    return false;
}

bool Value::isList() const {
    auto l = std::get_if<ListPtr>(&v_);
    return l && *l;
}

bool Value::isRecord() const {
    auto r = std::get_if<RecordPtr>(&v_);
    return r && *r;
}

bool Value::asBool(bool otherwise) const {
    auto b = std::get_if<bool>(&v_);
    return b ? *b : otherwise;
}

double Value::asNumber(double otherwise) const {
    auto d = std::get_if<double>(&v_);
    return d ? *d : otherwise;
}

// The reference points into this value, or to one shared empty string for other kinds, so it must
// not outlive a change to the value.
const std::string& Value::asText() const {
    static const std::string empty;
    auto s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}

uint32_t Value::asUnsigned(uint32_t otherwise) const {
    // The fallback serves only non-numbers; NaN and -3.7 both give 0.
    if (!isNumber()) return otherwise;
    const double d = std::trunc(asNumber());
    if (std::isnan(d) || d <= 0) return 0;
    if (d >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(d);
}

int32_t Value::asSigned(int32_t otherwise) const {
    if (!isNumber()) return otherwise;
    const double d = std::trunc(asNumber());
    if (std::isnan(d)) return 0;
    // Clamping comes before the cast, which is undefined for a double outside the target's range.
    if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

ListPtr Value::asList() const {
    auto l = std::get_if<ListPtr>(&v_);
    return l ? *l : nullptr;
}

RecordPtr Value::asRecord() const {
    auto r = std::get_if<RecordPtr>(&v_);
    return r ? *r : nullptr;
}

bool Value::sameAs(const Value& other) const {
    if (isList() && other.isList()) return asList() == other.asList();
    if (isRecord() && other.isRecord()) return asRecord() == other.asRecord();
    return *this == other;
}

bool Value::operator==(const Value& other) const {
    // Must precede the index check: an empty value and a null list pointer differ in index yet
    // compare equal.
    if (isNull() || other.isNull()) return isNull() && other.isNull();
    if (v_.index() != other.v_.index()) return false;
    if (isList()) return asList() == other.asList() || *asList() == *other.asList();
    if (isRecord()) return asRecord() == other.asRecord() || *asRecord() == *other.asRecord();
    return v_ == other.v_;
}

// A missing key and a stored null look alike here; a returned list or record is still shared with
// the original.
Value field(const ValueRecord& record, const std::string& key) {
    auto it = record.find(key);
    return it == record.end() ? Value() : it->second;
}

}  // namespace platform

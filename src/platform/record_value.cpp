/*
 * Answers what kind of value a variant holds, reads it out as a plain type, and compares two
 * values. The readers look only at the alternative actually held: text "5" read as a number gives
 * the caller's fallback, not 5. Lists and records are held by shared pointer, so sameAs can ask
 * whether two values are one object, while operator== goes down through the contents by way of
 * equal.
 */
#include "platform/record_value.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace platform {

// A null list or record pointer counts as null too, and isList and isRecord deny it. The writer's
// emit relies on this: what reaches its last branch has an address to look up.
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

// The fallback is static because a reference is returned, which must outlive the call.
const std::string& Value::asText() const {
    static const std::string empty;
    auto s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}

uint32_t Value::asUnsigned(uint32_t otherwise) const {
    if (!isNumber()) return otherwise;
    const double d = std::trunc(asNumber());
    // Casting a double outside the target's range is undefined, so the ends are clamped first: 3.9
    // gives 3, -7 gives 0, 5e9 gives 4294967295.
    if (std::isnan(d) || d <= 0) return 0;
    if (d >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(d);
}

int32_t Value::asSigned(int32_t otherwise) const {
    if (!isNumber()) return otherwise;
    const double d = std::trunc(asNumber());
    if (std::isnan(d)) return 0;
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

namespace {
// A pair of lists or records met again is taken as equal: either its comparison is still
// going on (a cycle, which then rests on the rest of the values, so it ends) or it ended
// equal (a difference ends the whole comparison). Each pair is compared once.
using Pairs = std::set<std::pair<const void*, const void*>>;

bool equal(const Value& a, const Value& b, Pairs& assumed) {
    // Must come before the index test: an empty value and a null list pointer have different
    // indexes yet are equal. Past this line the pointers are not null.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.storage().index() != b.storage().index()) return false;
    if (!a.isList() && !a.isRecord()) return a.storage() == b.storage();
    const void* pa = a.isList() ? static_cast<const void*>(a.asList().get()) : a.asRecord().get();
    const void* pb = b.isList() ? static_cast<const void*>(b.asList().get()) : b.asRecord().get();
    // The pair goes in before its contents are compared, so two lists that each hold themselves
    // meet it again one level down and stop.
    if (pa == pb || !assumed.insert({pa, pb}).second) return true;
    bool same = true;
    if (a.isList()) {
        const ValueList &la = *a.asList(), &lb = *b.asList();
        same = la.size() == lb.size();
        for (size_t i = 0; same && i < la.size(); ++i) same = equal(la[i], lb[i], assumed);
    } else {
        const ValueRecord &ra = *a.asRecord(), &rb = *b.asRecord();
        same = ra.size() == rb.size();
        // Both are walked in step; the size check before it keeps ib from passing its end.
        for (auto ia = ra.begin(), ib = rb.begin(); same && ia != ra.end(); ++ia, ++ib) {
            same = ia->first == ib->first && equal(ia->second, ib->second, assumed);
        }
    }
    return same;
}
}  // namespace

bool Value::operator==(const Value& other) const {
    Pairs assumed;
    return equal(*this, other, assumed);
}

// An absent key reads as null and is not inserted, so it looks the same as a stored null.
Value field(const ValueRecord& record, const std::string& key) {
    auto it = record.find(key);
    return it == record.end() ? Value() : it->second;
}

}  // namespace platform

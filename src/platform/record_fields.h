#pragma once
// A table of the stored fields of one kind of record: each row gives the key, the type,
// the bounds a stored value must lie within (with the reason for them), what a missing
// key means, and how the value is taken from and put into the object. One table drives
// writing, checking and restoring, so that a field is declared on one line.
//
// Reading checks every row before anything is put into the object: a value of the wrong
// type or out of bounds refuses the whole record with a line naming the key.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/record_value.h"

namespace platform {

enum class FieldType { whole, real, flag, text, list, record };

// What a key absent from the record means.
enum class Missing {
    refuse,   // the record is damaged
    keep,     // the object keeps the value it has
    fallback  // the row's `otherwise` value
};

template <class T>
struct RecordField {
    const char* key = "";
    FieldType type = FieldType::whole;
    double lo = 0, hi = 0;  // for whole and real values
    const char* why = "";   // the reason for the bounds
    Missing missing = Missing::refuse;
    Value otherwise;
    // For lists and records: the fault of the contents, "" when they may be stored.
    std::string (*contents)(const Value&) = nullptr;
    Value (*get)(const T&) = nullptr;
    void (*set)(T&, const Value&) = nullptr;  // nullptr: written, never read back
};

template <class T>
using RecordTable = std::vector<RecordField<T>>;

namespace record_fields {

template <auto P>
struct MemberOf;
template <class C, class M, M C::*P>
struct MemberOf<P> {
    using Owner = C;
    using Type = M;
};

template <class M>
constexpr FieldType typeOf() {
    if constexpr (std::is_same_v<M, bool>) return FieldType::flag;
    else if constexpr (std::is_same_v<M, std::string>) return FieldType::text;
    else if constexpr (std::is_floating_point_v<M>) return FieldType::real;
    else return FieldType::whole;
}

template <class M>
M fromValue(const Value& v) {
    if constexpr (std::is_same_v<M, bool>) return v.asBool();
    else if constexpr (std::is_same_v<M, std::string>) return v.asText();
    else return static_cast<M>(v.asNumber());
}

// What is wrong with a present value for a row, or "" when it may be stored.
std::string fault(FieldType type, double lo, double hi, const Value& v);

}  // namespace record_fields

// A row for a data member, e.g. member<&Player::strength>("strength", 0, 100000, "why").
// Bounds are ignored for flags and texts.
template <auto P>
RecordField<typename record_fields::MemberOf<P>::Owner> member(const char* key, double lo, double hi,
                                                               const char* why, Missing missing = Missing::refuse,
                                                               Value otherwise = Value()) {
    using C = typename record_fields::MemberOf<P>::Owner;
    using M = typename record_fields::MemberOf<P>::Type;
    RecordField<C> f;
    f.key = key;
    f.type = record_fields::typeOf<M>();
    f.lo = lo;
    f.hi = hi;
    f.why = why;
    f.missing = missing;
    f.otherwise = std::move(otherwise);
    f.get = [](const C& o) { return Value(o.*P); };
    f.set = [](C& o, const Value& v) { o.*P = record_fields::fromValue<M>(v); };
    return f;
}

// A row for a flag or a text member, which has no bounds.
template <auto P>
RecordField<typename record_fields::MemberOf<P>::Owner> member(const char* key, Missing missing = Missing::refuse,
                                                               Value otherwise = Value()) {
    return member<P>(key, 0, 0, "", missing, std::move(otherwise));
}

// A constant every record carries for its readers; written, never read back.
template <class C>
RecordField<C> constant(const char* key, Value (*get)(const C&)) {
    RecordField<C> f;
    f.key = key;
    f.missing = Missing::keep;
    f.get = get;
    return f;
}

// A row that is written for the record's readers but never read back.
template <class T>
RecordField<T> writtenOnly(RecordField<T> f) {
    f.set = nullptr;
    return f;
}

// Every row's value from the object into the record.
template <class T>
void writeFields(const RecordTable<T>& table, const T& object, ValueRecord& record) {
    for (const RecordField<T>& f : table) record[f.key] = f.get(object);
}

// The first fault of the record against the table ("" when there is none); `where` is
// put before the key in the line.
template <class T>
std::string checkFields(const RecordTable<T>& table, const ValueRecord& record, const std::string& where = "") {
    for (const RecordField<T>& f : table) {
        if (!f.set) continue;
        const Value v = field(record, f.key);
        std::string problem;
        if (v.isNull()) {
            if (f.missing == Missing::refuse) problem = "is missing";
        } else {
            problem = record_fields::fault(f.type, f.lo, f.hi, v);
            if (problem.empty() && f.contents) problem = f.contents(v);
        }
        if (!problem.empty()) return where + "\"" + f.key + "\" " + problem;
    }
    return "";
}

// Puts a checked record into the object, row by row in the table's order.
template <class T>
void restoreFields(const RecordTable<T>& table, const ValueRecord& record, T& object) {
    for (const RecordField<T>& f : table) {
        if (!f.set) continue;
        const Value v = field(record, f.key);
        if (!v.isNull()) f.set(object, v);
        else if (f.missing == Missing::fallback) f.set(object, f.otherwise);
    }
}

}  // namespace platform

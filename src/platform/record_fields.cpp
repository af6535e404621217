/*
 * Checks one stored value against a row's type and bounds. The fault is worded as the end of a
 * sentence, which checkFields() puts after the key.
 */
#include "platform/record_fields.h"

#include <sstream>

namespace platform::record_fields {
namespace {

// 17 digits tell any two doubles apart, so a value just past a bound is not printed as the bound
// itself.
std::string shown(double d) {
    std::ostringstream out;
    out.precision(17);
    out << d;
    return out.str();
}

std::string range(double lo, double hi) { return "from " + shown(lo) + " to " + shown(hi); }

}  // namespace

std::string fault(FieldType type, double lo, double hi, const Value& v) {
    switch (type) {
        case FieldType::flag:
            return v.isBool() ? "" : "is not true or false";
        case FieldType::text:
            return v.isText() ? "" : "is not a text";
        case FieldType::list:
            return v.isList() ? "" : "is not a list";
        case FieldType::record:
            return v.isRecord() ? "" : "is not a record";
        case FieldType::whole:
        case FieldType::real: {
            if (!v.isNumber()) return "is not a number";
            const double d = v.asNumber();
            const bool whole = type == FieldType::whole;
            // NaN passes both comparisons, hence the isfinite test. Bounds are inclusive; a whole
            // 2.5 within 0 to 10 gives "is 2.5, not a whole number from 0 to 10".
            if (!std::isfinite(d) || (whole && d != std::trunc(d)) || d < lo || d > hi) {
                return "is " + shown(d) + ", not a " + (whole ? "whole " : "") + "number " + range(lo, hi);
            }
            return "";
        }
    }
    return "";
}

}  // namespace platform::record_fields

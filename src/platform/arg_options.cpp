/*
 * Reads options by name from a list of arguments and marks what it takes. used_ and named_ run
 * parallel to args_: used_ covers names and their values, named_ the names alone. Callers read
 * their options first and call finish last, which throws UsageError for the first argument left
 * over.
 */
#include "platform/arg_options.h"

#include "platform/arg_text.h"

namespace platform::arg {

std::optional<size_t> Options::find(const std::string& name) {
    for (size_t i = 0; i < args_.size(); ++i) {
        // Skipping used entries keeps a value already taken from passing for an option, so the
        // order of reads matters when a value looks like a name.
        if (!used_[i] && args_[i] == name) return i;
    }
    return std::nullopt;
}

bool Options::flag(const std::string& name) {
    auto i = find(name);
    if (!i) return false;
    used_[*i] = named_[*i] = true;
    return true;
}

std::optional<std::vector<std::string>> Options::values(const std::string& name, size_t n) {
    auto i = find(name);
    if (!i) return std::nullopt;
    // The last value sits at *i + n: with three arguments and the name at index 2, one value would
    // need index 3, so it throws.
    if (*i + n >= args_.size()) throw UsageError("missing value for " + name);
    std::vector<std::string> out;
    used_[*i] = named_[*i] = true;
    for (size_t k = 1; k <= n; ++k) {
        out.push_back(args_[*i + k]);
        used_[*i + k] = true;
    }
    return out;
}

std::optional<std::string> Options::value(const std::string& name) {
    auto v = values(name, 1);
    if (!v) return std::nullopt;
    return v->front();
}

std::string Options::required(const std::string& name) {
    auto v = value(name);
    if (!v) throw UsageError("missing " + name);
    return *v;
}

int64_t Options::parseInteger(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
    // The name is qualified because plain integer would find this class's own member.
    if (const auto v = platform::arg::integer(text, min, max)) return *v;
    // A second parse over the full range tells the errors apart: with limits 1 to 3, "7" passes
    // here and gets the range message, "x" does not.
    if (!platform::arg::integer(text, INT64_MIN, INT64_MAX)) throw UsageError(flag + " needs a whole number, got '" + text + "'");
    throw UsageError(flag + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + text);
}

int64_t Options::integer(const std::string& name, int64_t min, int64_t max) {
    return parseInteger(name, required(name), min, max);
}

std::optional<int64_t> Options::optionalInteger(const std::string& name, int64_t min, int64_t max) {
    auto v = value(name);
    if (!v) return std::nullopt;
    return parseInteger(name, *v, min, max);
}

bool Options::wasRead(const std::string& name) const {
    for (size_t i = 0; i < args_.size(); ++i) {
        if (named_[i] && args_[i] == name) return true;
    }
    return false;
}

void Options::finish() const {
    for (size_t i = 0; i < args_.size(); ++i) {
        if (used_[i]) continue;
        const std::string& a = args_[i];
        // A repeated flag ends here: flag marks the first copy only, and the second is left unused
        // under a name already read.
        if (wasRead(a)) throw UsageError(a + " is given more than once");
        throw UsageError(!a.empty() && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
    }
}

}  // namespace platform::arg

#pragma once
// The options of a command line, read by name in any order: `morvath`'s and every
// `morvath-cli` subcommand's. Each call consumes what it read; finish() refuses whatever
// no call asked for. Faults are thrown as UsageError with a one-line reason.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::arg {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Options {
public:
    explicit Options(std::vector<std::string> args) : args_(std::move(args)) {}

    bool flag(const std::string& name);                        // --name present
    std::optional<std::string> value(const std::string& name);  // --name VALUE
    std::string required(const std::string& name);
    // --name V1 V2 ... Vn
    std::optional<std::vector<std::string>> values(const std::string& name, size_t n);
    int64_t integer(const std::string& name, int64_t min, int64_t max);  // required
    std::optional<int64_t> optionalInteger(const std::string& name, int64_t min, int64_t max);
    // Refuses anything not consumed by the calls above: "--x is given more than once" for
    // a name read already, "unknown option '--x'" for another word that starts with '-',
    // "unexpected argument 'x'" for the rest.
    void finish() const;

    // text as a whole number from min to max, or a UsageError naming flag.
    static int64_t parseInteger(const std::string& flag, const std::string& text, int64_t min, int64_t max);

private:
    std::vector<std::string> args_;
    std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
    std::vector<bool> named_ = std::vector<bool>(args_.size(), false);  // read as an option's name
    std::optional<size_t> find(const std::string& name);
    bool wasRead(const std::string& name) const;
};

}  // namespace platform::arg

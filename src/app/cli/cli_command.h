#pragma once
// morvath-cli subcommands. Each lives in its own file in this folder and registers
// itself with MORVATH_CLI_COMMAND; the files are linked straight into the executable,
// so the registration is never dropped by the linker.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A usage fault: main prints the message as one line on standard error and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the subcommand's name, read flag by flag.
class Args {
public:
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}

    bool flag(const std::string& name);                        // --name present
    std::optional<std::string> value(const std::string& name);  // --name VALUE
    std::string required(const std::string& name);
    // --name V1 V2 ... Vn
    std::optional<std::vector<std::string>> values(const std::string& name, size_t n);
    int64_t integer(const std::string& name, int64_t min, int64_t max);  // required
    std::optional<int64_t> optionalInteger(const std::string& name, int64_t min, int64_t max);
    // Fails on anything not consumed by the calls above.
    void finish() const;

    static int64_t parseInteger(const std::string& flag, const std::string& text, int64_t min,
                                int64_t max);

private:
    std::vector<std::string> args_;
    std::vector<bool> used_ = std::vector<bool>(args_.size(), false);
    std::optional<size_t> find(const std::string& name);
};

// True when the compiled assets of dir (the built ones when empty) can be used; otherwise
// says so on standard error as "morvath-cli COMMAND: ..." and gives false. For the commands
// that run the whole program, which needs its assets as the game does.
bool usableAssets(const std::string& command, const std::string& dir);

struct Command {
    std::string name;
    std::string usage;    // e.g. "level --depth D --seed S [--png FILE]"
    std::string summary;  // one line for --help
    int (*run)(Args& args);
};

class Registry {
public:
    static bool add(Command command);
    static const std::vector<Command>& all();
    static const Command* find(const std::string& name);
};

}  // namespace cli

#define MORVATH_CLI_CONCAT2(a, b) a##b
#define MORVATH_CLI_CONCAT(a, b) MORVATH_CLI_CONCAT2(a, b)
#define MORVATH_CLI_COMMAND(...) \
    static const bool MORVATH_CLI_CONCAT(cli_registered_, __LINE__) = ::cli::Registry::add(__VA_ARGS__)

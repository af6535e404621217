#pragma once
// morvath-cli subcommands. Each lives in its own file in this folder and registers
// itself with MORVATH_CLI_COMMAND; the files are linked straight into the executable,
// so the registration is never dropped by the linker.
#include <string>
#include <vector>

#include "platform/arg_options.h"

namespace cli {

// A usage fault: main prints the message as one line on standard error and exits with 2.
using UsageError = platform::arg::UsageError;
// The arguments after the subcommand's name, read flag by flag.
using Args = platform::arg::Options;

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

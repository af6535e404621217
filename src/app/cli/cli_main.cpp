/*
 * Looks up the subcommand named by the first argument, hands it the remaining arguments and turns
 * what it returns or throws into the exit status. The command list fills itself before main
 * starts, from static initializers in the command sources, and main then only reads it, sorted by
 * name. Results go to standard output and complaints to standard error, so the JSON can be piped.
 */
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/cli/cli_command.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"

namespace cli {

bool usableAssets(const std::string& command, const std::string& dir) {
    const std::string folder = dir.empty() ? platform::defaultAssetDir() : dir;
    if (platform::AssetFolder(folder).unusable().empty()) return true;
    std::cerr << "morvath-cli " << command << ": " << platform::noAssetsMessage(folder, !dir.empty()) << "\n";
    return false;
}

namespace {
// A function-local static is built on first use, so a command may register from a static
// initializer in another source file, whatever order those run in.
std::vector<Command>& commands() {
    static std::vector<Command> list;
    return list;
}
}  // namespace

bool Registry::add(Command command) {
    commands().push_back(std::move(command));
    return true;
}

const std::vector<Command>& Registry::all() {
    std::sort(commands().begin(), commands().end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return commands();
}

// The pointer refers into the shared list, so it holds only while nothing more is added or
// reordered.
const Command* Registry::find(const std::string& name) {
    for (const auto& c : all()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace cli

namespace {
void printHelp() {
    std::cout << "usage: morvath-cli COMMAND [OPTIONS]\n\n"
                 "Inspection and simulation tools for Morvath. Output is JSON on standard output.\n\n"
                 "commands:\n";
    for (const auto& c : cli::Registry::all()) {
        std::cout << "  " << c.usage << "\n      " << c.summary << "\n";
    }
}
}  // namespace

int main(int argc, char** argv) {
    // With no subcommand both ends meet and the list is empty; min keeps the start from passing
    // argc.
    std::vector<std::string> rest(argv + std::min(argc, 2), argv + argc);
    const std::string name = argc >= 2 ? argv[1] : "";
    if (name.empty() || name == "--help" || name == "-h" || name == "help") {
        printHelp();
        return name.empty() ? 2 : 0;
    }
    const cli::Command* command = cli::Registry::find(name);
    if (!command) {
        std::cerr << "morvath-cli: unknown command '" << name << "' (try --help)\n";
        return 2;
    }
    platform::DebugLog::setQuiet(true);
    try {
        cli::Args args(rest);
        // Tested before the command runs, so its help appears even when its required options are
        // absent.
        if (args.flag("--help")) {
            std::cout << "usage: morvath-cli " << command->usage << "\n" << command->summary << "\n";
            return 0;
        }
        return command->run(args);
    } catch (const cli::UsageError& e) {
        std::cerr << "morvath-cli " << name << ": " << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "morvath-cli " << name << ": out of memory\n";
        return 2;
    } catch (const std::exception& e) {  // a file that cannot be written, and the like
        std::cerr << "morvath-cli " << name << ": " << e.what() << "\n";
        return 2;
    }
}

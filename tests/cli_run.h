#pragma once
// Runs the morvath-cli binary built with the tests, or another command, and collects what it says.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/test_folder.h"

namespace testing_support {

struct CliRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out, err;
};

// Runs a shell command line with its standard output and error kept apart.
inline CliRun runCommand(const std::string& command) {
    TempFolder dir("cli-run");
    const std::string cmd = command + " > " + (dir / "out").string() + " 2> " + (dir / "err").string();
    const int raw = std::system(cmd.c_str());
    CliRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(dir / "out");
    r.err = readFile(dir / "err");
    return r;
}

inline CliRun runCli(const std::string& args) { return runCommand(std::string(MORVATH_CLI_PATH) + " " + args); }

}  // namespace testing_support

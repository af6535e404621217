#pragma once
// Runs the morvath-cli binary built with the tests and collects what it says.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/test_folder.h"

namespace testing_support {

struct CliRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out, err;
};

inline CliRun runCli(const std::string& args) {
    TempFolder dir("cli-run");
    const std::string cmd = std::string(MORVATH_CLI_PATH) + " " + args + " > " + (dir / "out").string() +
                            " 2> " + (dir / "err").string();
    const int raw = std::system(cmd.c_str());
    CliRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(dir / "out");
    r.err = readFile(dir / "err");
    return r;
}

}  // namespace testing_support

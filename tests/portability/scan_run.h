#pragma once
// Runs one of the source scans of scripts/ and reads what it names.
#include <set>
#include <sstream>
#include <string>

#include "cli_run.h"

namespace testing_support {

struct ScanResult {
    int status;
    std::string out;  // the standard output followed by the standard error
};

// `bash scripts/NAME ARGUMENTS` in the source tree.
inline ScanResult runSourceScan(const std::string& name, const std::string& arguments) {
    const CliRun run = runCommand(std::string("bash ") + MORVATH_SOURCE_DIR + "/scripts/" + name + " " + arguments);
    return {run.status, run.out + run.err};
}

// "FILE:LINE" of every line of the output that holds marker, a scan's wording for a finding.
inline std::set<std::string> scanFindings(const std::string& out, const std::string& marker) {
    std::set<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find(':');
        const auto second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second != std::string::npos && line.find(marker) != std::string::npos)
            found.insert(line.substr(0, second));
    }
    return found;
}

}  // namespace testing_support

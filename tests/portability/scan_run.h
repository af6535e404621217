#pragma once
// Runs one of the source scans of scripts/ and reads what it names.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace testing_support {

struct ScanResult {
    int status;
    std::string out;
};

// `bash scripts/NAME ARGUMENTS` in the source tree, standard error with the output.
inline ScanResult runSourceScan(const std::string& name, const std::string& arguments) {
    const std::string cmd =
        std::string("bash ") + MORVATH_SOURCE_DIR + "/scripts/" + name + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    const int raw = pclose(pipe.release());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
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

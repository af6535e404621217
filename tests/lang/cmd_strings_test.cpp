// `morvath-cli strings`: the tables of a language as JSON, and its usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "lang.h"

namespace {

// Runs the command-line tool through a shell and checks what it prints and returns. Each run
// yields an exit status and the captured standard output. One test compares the printed JSON with
// the tables the library lists in this process, the other expects status 2 for bad arguments.
struct Result {
    int status;
    std::string out;
};

Result runCli(const std::string& arguments) {
    const std::string cmd = std::string(MORVATH_CLI_PATH) + " " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    // release() takes the stream from the smart pointer first, so its deleter does not close it a
    // second time; pclose then waits for the child.
    const int raw = pclose(pipe.release());
    // An abnormal end becomes -1, which equals neither expected status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(CliStrings, PrintsEveryTableOfTheChosenLanguage) {
    for (const auto& [code, set] : {std::pair{"en", &lang::english()}, std::pair{"ru", &lang::russian()}}) {
        SCOPED_TRACE(code);
        const Result result = runCli(std::string("strings --lang ") + code);
        ASSERT_EQ(result.status, 0);
        const auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["language"], code);
        const auto& tables = json["tables"];
        const auto expected = lang::listTables(*set);
        ASSERT_EQ(tables.size(), expected.size());
        for (const auto& table : expected) {
            ASSERT_TRUE(tables.contains(table.name)) << table.name;
            if (table.single) {
                // A single table is printed as a bare string, not as an array of one.
                EXPECT_EQ(tables[table.name], table.entries.front()) << table.name;
            } else {
                EXPECT_EQ(tables[table.name].get<LangList>(), table.entries) << table.name;
            }
        }
    }
}

TEST(CliStrings, RefusesAMissingOrUnknownLanguage) {
    for (const char* arguments : {"strings", "strings --lang de", "strings --lang en --extra"}) {
        EXPECT_EQ(runCli(arguments).status, 2) << arguments;
    }
}

}  // namespace

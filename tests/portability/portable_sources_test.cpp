// scripts/check-portable --scan-only: the game library keeps to what the browser toolchain's C++
// library (libc++ 13) has, and the scan names each use of a missing part by file and line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/test_folder.h"
#include "portability/scan_run.h"

namespace {

using testing_support::ScanResult;

// Runs the scan for library parts the browser toolchain lacks, first over the real sources and
// then over files written to a temporary folder. The planted files mix forbidden uses with
// harmless lines, and the FILE:LINE set read from the output must equal the one computed from the
// planting. Other cases cover lookalike names, comments that span lines or never close, and a path
// that does not exist.
ScanResult runScan(const std::string& arguments) {
    return testing_support::runSourceScan("check-portable --scan-only", arguments);
}

// Selects findings by the scan's wording; a change of that wording would empty the set and fail
// the planted test.
std::set<std::string> findings(const std::string& out) {
    return testing_support::scanFindings(out, " is not in ");
}

TEST(PortableSources, GameLibraryUsesOnlyWhatLibcxx13Has) {
    const ScanResult result = runScan("");
    EXPECT_EQ(result.status, 0) << result.out;
    // Status 0 is not enough: the closing words show that the scan ran to its end.
    EXPECT_NE(result.out.find("scan clean"), std::string::npos) << result.out;
}

// One planted use per line, between lines that must pass; the scan must name exactly the planted
// lines, in a source and in a header of a subfolder.
TEST(PortableSources, ScanNamesEveryPlantedUseByFileAndLine) {
    // Each entry must be caught on its own line. The less obvious ones are the spaces after "#",
    // the namespace alias, ranges:: after using namespace std, and a use behind a comment that
    // closes on the same line.
    const std::vector<std::string> planted = {
        "#include <ranges>",
        "#include <format>",
        "#  include <source_location>",
        "#include <coroutine>",
        "#include <stop_token>",
        "void f(std::vector<int>& v) { std::ranges::sort(v); }",
        "namespace rg = std::ranges;",
        "auto firstTwo = v | std::views::take(2);",
        "using namespace std; void g() { ranges::sort(v); }",
        "const std::string s = std::format(\"{} gold\", n);",
        "std::format_to(out, \"{}\", n);",
        "template <> struct std::formatter<Item> {};",
        "const uint32_t bits = std::bit_cast<uint32_t>(1.0f);",
        "void log(std::source_location where = std::source_location::current());",
        "std::jthread worker([] {});",
        "std::stop_source stop;",
        "int a = 0; /* closed */ auto t = std::format(\"{}\", a);",
    };
    // The order matters: the third line opens a block comment that the fourth closes. The number
    // of lines here also enters the expected line numbers.
    const std::vector<std::string> innocent = {
        "#include <vector>",
        "// std::format and std::ranges::sort are not used here",
        "/* std::bit_cast<int>(x);",
        "   std::jthread t; */ int counted = 0;",
    };
    // Full of near misses: string_view, a variable named views, a longer name that begins with
    // ranges, and a forbidden name inside a comment.
    const std::string spacer = "std::string_view name; int views = 0; std::ranges_helper* h; // std::format";
    testing_support::TempFolder folder("morvath-portable");
    // The same text goes into a source at the top and a header one folder down, so the scan has to
    // descend and read both kinds of file.
    for (const std::string name : {"a.cpp", "deep/b.h"}) {
        std::string text;
        for (const auto& line : innocent) text += line + "\n";
        // One spacer follows each planted line, which is why the expected numbers below go up in
        // steps of two.
        for (const auto& line : planted) text += line + "\n" + spacer + "\n";
        testing_support::writeFile(folder / name, text);
    }

    const ScanResult result = runScan(folder.str());
    EXPECT_EQ(result.status, 1) << result.out;
    std::set<std::string> expected;
    for (const std::string name : {"a.cpp", "deep/b.h"})
        for (size_t i = 0; i < planted.size(); ++i)
            expected.insert((folder / name).string() + ":" + std::to_string(innocent.size() + 1 + 2 * i));
    EXPECT_EQ(findings(result.out), expected) << result.out;
}

TEST(PortableSources, ScanPassesLookalikesAndKeepsTrackOfComments) {
    testing_support::TempFolder folder("morvath-portable");
    testing_support::writeFile(folder / "clean.h",
                               "#pragma once\n"
                               "#include \"format.h\"\n"
                               "#include <string_view>\n"
                               "// the browser build has no std::ranges and no std::format\n"
                               "/* a block comment over lines:\n"
                               "   std::views::iota(0, 3) and #include <coroutine>\n"
                               "*/\n"
                               "std::string_view my_views; int formatter = 0;\n"
                               "auto x = fmt::format(\"{}\", 1); int y = item.format(); my::ranges_of r;\n");
    // The block comment of the first file must not run into the next one.
    testing_support::writeFile(folder / "open.cpp", "int a = 0; /* never closed\n");
    testing_support::writeFile(folder / "z.cpp", "auto s = std::format(\"{}\", 1);\n");
    // Passes the single file, not the folder, since z.cpp beside it holds a real finding.
    const ScanResult clean = runScan((folder / "clean.h").string());
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_TRUE(findings(clean.out).empty()) << clean.out;

    const ScanResult both = runScan((folder / "open.cpp").string() + " " + (folder / "z.cpp").string());
    EXPECT_EQ(both.status, 1) << both.out;
    EXPECT_EQ(findings(both.out), std::set<std::string>{(folder / "z.cpp").string() + ":1"}) << both.out;
}

TEST(PortableSources, MissingPathIsAUsageError) {
    const ScanResult result = runScan("/nonexistent/morvath-portable-src");
    // A missing path must not look like a scan without findings, which would return 0.
    EXPECT_EQ(result.status, 2) << result.out;
    EXPECT_NE(result.out.find("no such file or folder"), std::string::npos) << result.out;
}

}  // namespace

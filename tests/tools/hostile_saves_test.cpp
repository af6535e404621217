// The hostile stored files kept in tools/fuzz/hostile/, replayed: each through the saves
// fuzzer's whole path (decode, write back, the saved-game checks, a continued game), and each
// as the saved game in a data folder, where it is refused and set aside with a line while
// the folder's other files stay as they were. A file the fuzzer once broke belongs here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/record_store.h"
#include "platform/test_folder.h"
#include "system/save_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

std::vector<fs::path> hostileFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(MORVATH_SOURCE_DIR) / "tools/fuzz/hostile")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Files that go beyond the record store's own bounds (the rest decode and are refused by
// the saved game's checks).
const std::set<std::string> kBeyondTheStore = {"chain-4000.json", "cycle-entered-from-another-end.json",
                                               "item-referenced-100000-times.json", "text-nested-300.json"};

}  // namespace

TEST(HostileSaves, EveryKeptFileRunsThroughTheFuzzersPath) {
    const auto files = hostileFiles();
    ASSERT_GE(files.size(), kBeyondTheStore.size());
    platform::DebugLogCapture quiet;
    auto previous = platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    for (const fs::path& file : files) {
        const std::string text = readFile(file);
        const bool decodes = platform::RecordStore::decode(text) != nullptr;
        EXPECT_EQ(decodes, !kBeyondTheStore.count(file.filename().string())) << file;
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        EXPECT_LT(secondsSince(start), 2.0) << file;
    }
    platform::setRecordStore(std::move(previous));
}

TEST(HostileSaves, EachAsTheSavedGameIsSetAsideAndTheFolderKept) {
    for (const fs::path& file : hostileFiles()) {
        TempFolder dir;
        const std::string settings = R"({"lang":"en","zoom":0.5})";
        writeFile(dir / "morvath_settings.json", settings);
        fs::copy_file(file, dir / "morvath.json");
        platform::DebugLogCapture log;
        auto previous = platform::setRecordStore(std::make_unique<platform::FileRecordStore>(dir.str()));
        const auto start = std::chrono::steady_clock::now();
        const save_game::Chosen chosen = save_game::chooseSavedGame();
        EXPECT_LT(secondsSince(start), 2.0) << file;
        platform::setRecordStore(std::move(previous));
        EXPECT_FALSE(chosen.game.has_value()) << file;
        EXPECT_EQ(readFile(dir / "morvath.json.bad"), readFile(file)) << file;
        EXPECT_FALSE(fs::exists(dir / "morvath.json")) << file;
        EXPECT_EQ(readFile(dir / "morvath_settings.json"), settings) << file;
        EXPECT_FALSE(log.text().empty()) << file;
    }
}

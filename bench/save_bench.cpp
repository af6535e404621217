// The saved game at its largest: all 26 depths remembered, each with its discovered grid.
// SAVE and LOAD go through the file store on a real folder, with every sync of a flush;
// the counters give the size of the saved game on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

namespace {

namespace fs = std::filesystem;

struct DeepGame {
    fs::path folder;
    std::shared_ptr<level_maker> level;

    DeepGame() {
        platform::DebugLog::setQuiet(true);
        folder = fs::temp_directory_path() / ("morvath-save-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        platform::setRecordStore(std::make_unique<platform::FileRecordStore>(folder.string()));
        game_assembly::endRun();
        MathExtra::seed(5);
        level = game_assembly::makeLevel(false, Player::class_cleric, 0);
        level->player->health = level->player->health_max = 1000000;
        for (int depth = 1; depth <= 25; ++depth) level->MakeLevel(true);
        level->SAVE();
    }
    ~DeepGame() {
        level->clear();
        platform::setRecordStore(nullptr);
        fs::remove_all(folder);
    }
    double bytes() const { return static_cast<double>(fs::file_size(folder / "morvath.json")); }
};

void BM_SaveGameWith26Depths(benchmark::State& state) {
    DeepGame game;
    // Each save differs from the one before (a flush of unchanged text writes nothing).
    for (auto _ : state) {
        ++Inventory::getInstance().gold;
        game.level->SAVE();
    }
    state.counters["bytes_on_disk"] = game.bytes();
}
BENCHMARK(BM_SaveGameWith26Depths)->Unit(benchmark::kMillisecond);

void BM_LoadGameWith26Depths(benchmark::State& state) {
    DeepGame game;
    for (auto _ : state) {
        platform::recordStore().forgetAll();  // read the file again each time
        save_game::LOAD(*game.level);
    }
    state.counters["bytes_on_disk"] = game.bytes();
}
BENCHMARK(BM_LoadGameWith26Depths)->Unit(benchmark::kMillisecond);

// The two halves of SAVE without the disk: the record from the game, and its text.
void BM_SaveRecordAndText(benchmark::State& state) {
    DeepGame game;
    for (auto _ : state) {
        const platform::ValueRecord record = save_game::gameRecord(*game.level);
        const std::string text = platform::RecordStore::encode(record);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SaveRecordAndText)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the disk adds to every flush: a record of one key, written, synced and renamed.
void BM_FlushOfATinyRecord(benchmark::State& state) {
    platform::DebugLog::setQuiet(true);
    const fs::path folder = fs::temp_directory_path() / ("morvath-flush-bench-" + std::to_string(::getpid()));
    {
        platform::FileRecordStore store(folder.string());
        bool canload = true;
        for (auto _ : state) {
            canload = !canload;  // a change at every flush, or nothing would be written
            (*store.get("morvath_save_2"))["canload"] = canload;
            store.flush("morvath_save_2");
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FlushOfATinyRecord)->Unit(benchmark::kMillisecond);

}  // namespace

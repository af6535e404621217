// Writing and reading a saved game of full size: 26 tile grids of 35 x 35 cells, the
// current one reached twice, every cell its own tile record (as after a load), plus the
// discovered grids.
#include <benchmark/benchmark.h>

#include "platform/record_store.h"

namespace {

// Builds the record bottom up: columns of tile records, then grids, then the save itself. Both
// benchmarks use it, and its content is fixed, so they work on the same data in every run.
platform::ValueRecord fullSave() {
    using namespace platform;
    auto grids = std::make_shared<ValueList>();
    auto fovs = std::make_shared<ValueList>();
    for (int depth = 0; depth <= 25; ++depth) {
        auto grid = std::make_shared<ValueList>();
        auto fov = std::make_shared<ValueList>();
        for (int x = 0; x < 35; ++x) {
            auto column = std::make_shared<ValueList>();
            auto seen = std::make_shared<ValueList>();
            for (int y = 0; y < 35; ++y) {
                // A new record for each cell, never a shared one, so the save holds 26 x 35 x 35 =
                // 31,850 separate tile records.
                column->push_back(Value(std::make_shared<ValueRecord>(ValueRecord{
                    {"_passable", (x + y) % 3 != 0}, {"_sprite_frame", "floor_"}, {"_openable", false},
                    {"_visible", true}, {"_can_see_thru", true}})));
                // The mark is 1 only where x and y are both odd: (3, 5) gives 15 % 2 = 1, (2, 5)
                // gives 0.
                seen->push_back(Value(static_cast<uint32_t>((x * y) % 2)));
            }
            grid->push_back(Value(column));
            fov->push_back(Value(seen));
        }
        grids->push_back(Value(grid));
        fovs->push_back(Value(fov));
    }
    ValueRecord save;
    save["maps"] = Value(grids);
    // The grid at index 5 of "maps" again, not a new one, in step with "level" below.
    save["map"] = (*grids)[5];
    save["level_fovs"] = Value(fovs);
    save["level"] = 5u;
    save["version"] = "0.9";
    return save;
}

void BM_RecordEncodeFullSave(benchmark::State& state) {
    // Built before the loop, so only the encoding is timed.
    const platform::ValueRecord save = fullSave();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = platform::RecordStore::encode(save);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordEncodeFullSave)->Unit(benchmark::kMillisecond);

void BM_RecordDecodeFullSave(benchmark::State& state) {
    const std::string text = platform::RecordStore::encode(fullSave());
    for (auto _ : state) {
        // The record dies at the end of each pass, so freeing it is timed along with the decoding.
        auto record = platform::RecordStore::decode(text);
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_RecordDecodeFullSave)->Unit(benchmark::kMillisecond);

}  // namespace

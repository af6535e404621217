// Start-up in headless mode (both loading stages of the built assets, frame by frame,
// until the game starts), and one frame of the loading screen drawn in software at
// 1296 x 816.
#include <benchmark/benchmark.h>

#include "Game.h"
#include "Main.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/software_renderer.h"
#include "platform/text/fonts.h"
#include "ui/screen.h"

namespace {

void quietFonts() {
    platform::DebugLog::setQuiet(true);
    static bool loaded = false;
    if (!loaded) platform::loadFonts(platform::defaultAssetDir());
    loaded = true;
}

void BM_StartupToEndOfLoading(benchmark::State& state) {
    quietFonts();
    uint64_t frames = 0;
    for (auto _ : state) {
        Game::assets.clear();
        platform::Host host(screen::width, screen::height);
        Main app(host, platform::defaultAssetDir());
        while (app.game().loading()) {
            host.step();
            ++frames;
        }
        benchmark::DoNotOptimize(Game::assets.textureNames().size());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Game::assets.clear();
}
BENCHMARK(BM_StartupToEndOfLoading)->Unit(benchmark::kMillisecond);

// freshText: the percentage is laid out anew every frame, as it is when it changes.
void loadingScreenFrame(benchmark::State& state, bool freshText) {
    quietFonts();
    Game::assets.clear();
    platform::Host host(screen::width, screen::height);
    Main app(host, platform::defaultAssetDir());
    int p = 0;
    for (auto _ : state) {
        if (freshText) {
            platform::Fonts::instance().clearCache();
            app.game().onProgress((p++ % 99) / 100.0);
        }
        platform::Bitmap frame = platform::SoftwareRenderer::render(host.stage(), 1296, 816);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    Game::assets.clear();
}
void BM_LoadingScreenFrameSoftware1296x816(benchmark::State& state) { loadingScreenFrame(state, false); }
void BM_LoadingScreenFrameSoftware1296x816FreshText(benchmark::State& state) { loadingScreenFrame(state, true); }
BENCHMARK(BM_LoadingScreenFrameSoftware1296x816)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadingScreenFrameSoftware1296x816FreshText)->Unit(benchmark::kMillisecond);

}  // namespace

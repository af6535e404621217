// `morvath` in a browser page: the game on the SDL back end, run by the browser's loop,
// with its records in IndexedDB (the page mounts it at /data before the start) and its
// assets packed at /assets.
#include <emscripten.h>

#include <memory>
#include <random>
#include <string>

#include "Main.h"
#include "app/game/state_dump.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound.h"
#include "platform/text/fonts.h"
#include "platform/web/web_record_store.h"
#include "platform/web/web_runner.h"
#include "system/MathExtra.h"
#include "system/SoundManager.h"
#include "ui/screen.h"

namespace {

constexpr const char* assetDir = "/assets";
constexpr const char* dataDir = "/data";
const char* const recordNames[] = {"morvath", "morvath_save_2", "morvath_settings", "morvath_ach"};

// Everything lives as long as the page: the browser keeps calling the loop after main returns.
struct WebGame {
    platform::sdl::SdlHost host{screen::width, screen::height};
    std::unique_ptr<Main> app;
    std::unique_ptr<platform::web::WebRunner> runner;
};
WebGame* game = nullptr;

nlohmann::json webSection() {
    const auto& c = game->runner->counters();
    // Which records are stored, and the settings in full (the saved game is large).
    nlohmann::json records = nlohmann::json::object();
    for (const char* name : recordNames) records[name] = platform::recordStore().exists(name);
    nlohmann::json settings;
    if (platform::recordStore().exists("morvath_settings"))
        settings = toJson(platform::Value(platform::recordStore().get("morvath_settings")));
    SDL_RendererInfo renderer{};
    if (game->host.renderer()) SDL_GetRendererInfo(game->host.renderer(), &renderer);
    const auto music = SoundManager::getInstance().musicChannel();
    const bool musicPlaying = music != platform::noSoundChannel && platform::soundDevice().isPlaying(music);
    return {{"steps", c.steps},       {"drawn", game->host.framesDrawn()}, {"presses", c.presses},
            {"mouseDropped", c.mouseDropped}, {"backs", c.backs},          {"frameRate", game->host.frameRate()},
            {"focused", game->host.focused()}, {"rendering", game->host.rendering()}, {"records", records},
            {"settings", settings}, {"musicPlaying", musicPlaying},
            {"renderer", renderer.name ? renderer.name : ""}};
}

}  // namespace

extern "C" {

// The state as the headless `dump` writes it, and the page's own counters under "web".
EMSCRIPTEN_KEEPALIVE const char* morvath_state() {
    static std::string text;
    if (!game || !game->runner) return "null";
    nlohmann::json state = stateDump(game->host);
    state["web"] = webSection();
    text = state.dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void morvath_back() {
    if (game && game->runner) game->runner->back();
}

EMSCRIPTEN_KEEPALIVE void morvath_upright(int upright) {
    if (game && game->runner) game->runner->upright(upright != 0);
}

}  // extern "C"

int main() {
    MathExtra::seed(std::random_device{}());
    game = new WebGame;
    platform::sdl::WindowOptions window;  // the page's CSS gives the size
    if (!game->host.open(window)) {
        platform::DebugLog::write("morvath: the page has no canvas to draw in");
        return 1;
    }
    platform::setRecordStore(std::make_unique<platform::web::WebRecordStore>(dataDir));
    if (auto sound = platform::sdl::SdlSound::open(platform::AssetFolder(assetDir).soundsDir())) {
        platform::setSoundDevice(std::move(sound));
    }
    platform::loadFonts(assetDir);
    game->app = std::make_unique<Main>(game->host, assetDir);
    game->runner = std::make_unique<platform::web::WebRunner>(game->host);
    game->runner->start();
    return 0;
}

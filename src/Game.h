#pragma once
// The root of the game's display. It owns the asset store every screen reads, loads
// the assets in two stages behind the loading screen, and then starts the game.
#include <functional>
#include <memory>
#include <string>

#include "platform/asset_loader.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

class Game : public platform::Sprite {
public:
    // Pictures and atlases by name, loaded at start-up; tests and tools may fill it by hand.
    static platform::AssetStore assets;
    // The running root (every screen and layer is added to it); nullptr when none.
    static Game* current();

    // Asset groups: stage 1 is the loading screen's background alone.
    static constexpr const char* Preloaded_assets = "Preloaded_assets";
    static constexpr const char* EmbeddedAssets = "EmbeddedAssets";
    static constexpr const char* loading_background = "nightbg_blur";
    // Stage 2 is spread over about this many frames, so the percentage is seen moving.
    static constexpr size_t loading_frames = 12;

    explicit Game(std::string assetDir = platform::defaultAssetDir());
    ~Game() override;

    // Loads stage 1 at once and starts the loading screen; stage 2 follows frame by frame.
    void start();
    // Builds the loading screen and queues stage 2.
    void LoaderStart();
    // A progress report of stage 2 (0 to 1): updates the percentage; 1 starts the game.
    void onProgress(double p);
    // Releases the loading screen and shows what comes first (see start_screens.h).
    void StartGame();

    // "42 %" for 0.42: the whole percentage, never rounded up.
    static std::string percentText(double p);

    bool loading() const { return phase_ != Phase::Running; }
    bool started() const { return phase_ == Phase::Running; }
    const platform::AssetFolder& assetFolder() const { return folder_; }

    // Called once when StartGame is over (the command line's --new-game starts here).
    std::function<void()> onStarted;

    // The loading screen's parts while it is shown (nullptr afterwards).
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::TextField> percentage, caption, authorCredit, musicCredit;

private:
    enum class Phase { Idle, Stage1, Stage2, Running };
    Phase phase_ = Phase::Idle;
    platform::AssetFolder folder_;
    platform::AssetQueue stage2_;
    size_t perFrame_ = 1;
    void loadFrame();
    std::vector<platform::AssetRef> embeddedAssets() const;
};

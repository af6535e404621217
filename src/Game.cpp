/*
 * Takes the game from an empty display to its start screens, with a phase that only moves forward
 * and guards the steps. start loads the background picture, whose completion calls LoaderStart to
 * build the loading screen and queue the remaining assets. From then on each frame loads one share
 * of the queue and hands the progress to onProgress, which updates the percentage and calls
 * StartGame once it reaches 1. The asset store is static, so its content outlives a single Game.
 */
#include "Game.h"

#include <algorithm>
#include <cmath>

#include "asset_catalogue.h"
#include "lang.h"
#include "platform/debug_log.h"
#include "start_screens.h"
#include "ui/screen.h"
#include "ui/text.h"

platform::AssetStore Game::assets;

namespace {
Game* g_current = nullptr;
}  // namespace

Game* Game::current() { return g_current; }

Game::Game(std::string assetDir) : folder_(std::move(assetDir)) {
    name = "Game";
    g_current = this;
}

Game::~Game() {
    // A newer Game may have taken the place already; destroying the older one must not unset it.
    if (g_current == this) g_current = nullptr;
}

std::string Game::percentText(double p) {
    // Out-of-range progress is held to 0 to 1, so 1.7 shows "100 %", while 0.999 is cut down to
    // "99 %".
    const double clamped = std::clamp(p, 0.0, 1.0);
    return std::to_string(static_cast<uint32_t>(std::floor(clamped * 100))) + " %";
}

void Game::start() {
    if (phase_ != Phase::Idle) return;
    // A missing folder is only logged; loading goes on without it.
    if (!folder_.exists()) platform::DebugLog::write("Asset folder " + folder_.dir() + " is missing");
    phase_ = Phase::Stage1;
    platform::AssetQueue stage1({{platform::AssetRef::Kind::Picture, loading_background}});
    stage1.loadAll(folder_, assets, [this](double p) {
        if (p >= 1) LoaderStart();
    });
}

std::vector<platform::AssetRef> Game::embeddedAssets() const {
    // Everything in the folder (so other art can stand in for ours), and every name the
    // game asks for, so that a missing one is reported while loading.
    std::vector<platform::AssetRef> refs;
    auto add = [&](platform::AssetRef::Kind kind, const std::string& n) {
        // Stage 1 has loaded this picture already, so it is not queued twice.
        if (n == loading_background && kind == platform::AssetRef::Kind::Picture) return;
        // The same name may stand once per kind, so a picture and an atlas can share it.
        for (const auto& r : refs)
            if (r.kind == kind && r.name == n) return;
        refs.push_back({kind, n});
    };
    for (const auto& r : folder_.everything()) add(r.kind, r.name);
    for (const auto& n : asset_catalogue::pictures()) add(platform::AssetRef::Kind::Picture, n);
    for (const auto& n : asset_catalogue::atlases()) add(platform::AssetRef::Kind::Atlas, n);
    return refs;
}

namespace {
std::shared_ptr<platform::TextField> loadingText(const std::string& n, double w, double h, const std::string& s,
                                                 double size) {
    auto t = std::make_shared<platform::TextField>(w, h, s, text::Console2_name, size, 0xFFFFFF);
    t->name = n;
    t->touchable = false;
    return t;
}

// The credit lines of the loading screen: the game's developers [0], the music's author [1].
std::string credit(size_t i) { return i < lang::loading_credits.size() ? lang::loading_credits[i] : ""; }
}  // namespace

void Game::LoaderStart() {
    const double w = screen::width, h = screen::height;
    background = std::make_shared<platform::Image>(
        assets.hasTexture(loading_background) ? assets.getTexture(loading_background) : nullptr);
    // Without the texture the image is still made, from nullptr.
    background->name = "loading_background";
    background->touchable = false;
    addChild(background);
    percentage = loadingText("loading_percentage", w, h, "0 %", 20);
    caption = loadingText("loading_caption", w, h, "LOADING", 14);
    caption->y = -30;
    authorCredit = loadingText("author_credit", w, 15, credit(0), 9);
    authorCredit->hAlign = platform::HAlign::Left;
    authorCredit->x = 5;
    musicCredit = loadingText("music_credit", w, 15, credit(1), 9);
    musicCredit->hAlign = platform::HAlign::Right;
    // The field is as wide as the screen, so moving it left by 5 leaves a margin at the right
    // edge.
    musicCredit->x = -5;
    for (const auto& credit : {authorCredit, musicCredit}) {
        credit->y = h - 15 - 5;
        credit->alpha = 0.5;
    }
    for (const auto& t : {percentage, caption, authorCredit, musicCredit}) addChild(t);

    stage2_ = platform::AssetQueue(embeddedAssets());
    // Division rounded up: 30 assets give 41 / 12 = 3 a frame, done in 10 frames. The minimum of 1
    // covers an empty queue, where 11 / 12 is 0.
    perFrame_ = std::max<size_t>(1, (stage2_.size() + loading_frames - 1) / loading_frames);
    phase_ = Phase::Stage2;
    onEnterFrame = [this] { loadFrame(); };
}

void Game::loadFrame() {
    if (phase_ != Phase::Stage2) return;
    onProgress(stage2_.loadSome(folder_, assets, perFrame_));
}

void Game::onProgress(double p) {
    if (phase_ != Phase::Stage2) return;
    if (percentage) percentage->text = percentText(p);
    if (p >= 1) StartGame();
}

void Game::StartGame() {
    if (phase_ == Phase::Running) return;
    // Set before anything else, so a repeated call returns at once and late progress reports are
    // ignored.
    phase_ = Phase::Running;
    onEnterFrame = nullptr;
    const std::vector<platform::DisplayObjectPtr> parts{authorCredit, musicCredit, background, percentage, caption};
    for (const auto& part : parts) {
        // The parts are null if LoaderStart never ran.
        if (part) part->removeFromParent();
    }
    authorCredit.reset();
    musicCredit.reset();
    background.reset();
    percentage.reset();
    caption.reset();
    assets.removeTexture(loading_background);
    showStartScreens(*this);
    if (onStarted) {
        // Moved out and cleared before the call, so it runs once and may itself set a new
        // onStarted.
        auto started = std::move(onStarted);
        onStarted = nullptr;
        started();
    }
}

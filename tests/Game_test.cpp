/*
 * Checks the program's start and how it answers its host: the loading screen up to the menu
 * backdrop, hardware keys, and the focus going and coming back. Most tests build a Host of the
 * logical stage's size and a Main on it, then drive frames with host.step() or call the host's
 * events, and read the outcome from the Game, the sound device's recorded calls or the captured
 * log. Game::assets and the single instances outlive a test, so both fixtures clear the shared
 * state they use before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Game.h"
#include "Main.h"
#include "platform/debug_log.h"
#include "platform/headless/headless_sound.h"
#include "platform/test_folder.h"
#include "objects/effects/SparksSystem.h"
#include "system/SoundManager.h"
#include "ui/screen.h"

using namespace platform;
using testing_support::TempFolder;

namespace {

// Writes a w by h PNG of one flat value into the folder's pictures directory. The ASSERT needs the
// void return type; a failed save leaves only this helper, so the calling SetUp goes on although
// the test is marked failed.
void picture(const TempFolder& dir, const std::string& name, int w, int h) {
    std::filesystem::create_directories(dir / "pictures");
    Bitmap b(w, h);
    for (auto& p : b.pixels) p = 200;
    ASSERT_TRUE(savePng(b, (dir / ("pictures/" + name + ".png")).string()));
}

// An asset folder with the loading background, the night scene and a handful of others.
class GameStart : public ::testing::Test {
protected:
    TempFolder dir;
    void SetUp() override {
        // The backdrop outlives games; start from none so that it is built from this folder.
        SparksSystem::getInstance().remove();
        // The single instance may still be a child of an earlier test's root, so it is taken off
        // its parent too.
        SparksSystem::getInstance().removeFromParent();
        Game::assets.clear();
        // The blurred picture is the loading screen's background and is released at the start; the
        // sharp one below is the backdrop that follows it.
        picture(dir, "nightbg_blur", 648, 408);
        picture(dir, "nightbg", 648, 408);
        // With the two above this makes 32 pictures, enough for loading to take several frames.
        // The last one, extra29, is looked up later to show that the whole folder was loaded.
        for (int i = 0; i < 30; ++i) picture(dir, "extra" + std::to_string(i), 2, 2);
    }
    void TearDown() override {
        // The Host and the Main are locals of the test body and are gone by now, so what remains
        // to put back is the state shared by the process.
        SparksSystem::getInstance().remove();
        SparksSystem::getInstance().removeFromParent();
        Game::assets.clear();
    }
};

}  // namespace

TEST(GamePercentage, ShowsTheWholePercentNeverRoundedUp) {
    // 0.999 would read 100 % if it were rounded to the nearest percent. nextafter(1.0, 0.0) is the
    // largest double below 1 and must still read 99 %, so 100 % is seen only once loading is
    // complete. Values outside 0 to 1 are clamped.
    const struct {
        double p;
        const char* text;
    } cases[] = {{0, "0 %"}, {0.5, "50 %"}, {0.999, "99 %"}, {std::nextafter(1.0, 0.0), "99 %"}, {1, "100 %"},
                 {-0.2, "0 %"}, {1.5, "100 %"}};
    for (const auto& c : cases) EXPECT_EQ(Game::percentText(c.p), c.text) << c.p;
}

TEST_F(GameStart, LoadingScreenThenNightSceneOnTheRoot) {
    DebugLogCapture log;  // the catalogue names missing from this small folder are reported
    Host host(screen::width, screen::height);
    Main app(host, dir.str());
    Game& game = app.game();
    ASSERT_TRUE(game.loading());
    ASSERT_TRUE(game.percentage && game.caption && game.authorCredit && game.musicCredit && game.background);
    EXPECT_EQ(game.percentage->text, "0 %");
    EXPECT_EQ(game.caption->text, "LOADING");
    EXPECT_EQ(game.caption->y, -30);
    // 388 is 20 less than the stage height of 408.
    EXPECT_EQ(game.authorCredit->y, 388);
    EXPECT_EQ(game.authorCredit->x, 5);
    EXPECT_EQ(game.musicCredit->x, -5);
    EXPECT_EQ(game.musicCredit->hAlign, HAlign::Right);
    EXPECT_DOUBLE_EQ(game.musicCredit->alpha, 0.5);
    EXPECT_EQ(game.background->texture(), Game::assets.getTexture("nightbg_blur"));

    // Hooked up while the game is known to be loading still, as asserted above, so the one call
    // cannot have been missed.
    int started = 0;
    game.onStarted = [&] { ++started; };
    std::vector<std::string> shown;
    // The limit of 40 frames turns a load that never ends into a failed assertion below instead of
    // a hanging test.
    for (int frame = 0; frame < 40 && game.loading(); ++frame) {
        host.step();
        // The label is dropped in the frame that starts the game, so that frame adds nothing to
        // the list.
        if (game.percentage) shown.push_back(game.percentage->text);
    }
    ASSERT_TRUE(game.started());
    EXPECT_GE(shown.size(), 5u) << "the percentage is seen moving over several frames";
    // stoi stops at the space, so "50 %" gives 50. The comparison is strict: every recorded frame
    // must show a higher number than the one before.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(game.percentage || game.caption || game.background);
    EXPECT_FALSE(Game::assets.hasTexture("nightbg_blur")) << "the loading background is released";
    EXPECT_TRUE(Game::assets.hasTexture("extra29"));
    ASSERT_EQ(game.numChildren(), 2u);
    EXPECT_EQ(game.childAt(0), SparksSystem::getInstancePtr()) << "the menu backdrop follows loading";
    EXPECT_EQ(game.childAt(1)->name, "SetLang") << "the language choice stands above the backdrop";
    EXPECT_EQ(SparksSystem::getInstance().sparks().size(), SparksSystem::spark_count);
    ASSERT_TRUE(SparksSystem::getInstance().backdrop());
    EXPECT_EQ(SparksSystem::getInstance().backdrop()->texture(), Game::assets.getTexture("nightbg"));
    EXPECT_TRUE(log.contains("logo.png")) << "a name the game needs is reported when missing";
}

TEST_F(GameStart, ProgressJustBelowOneKeepsLoadingAndOneStartsAtOnce) {
    DebugLogCapture log;
    Host host(screen::width, screen::height);
    Main app(host, dir.str());
    Game& game = app.game();
    // Progress is reported by hand and the host is never stepped, so the start must happen inside
    // the call itself and not in a later frame.
    game.onProgress(std::nextafter(1.0, 0.0));
    EXPECT_EQ(game.percentage->text, "99 %");
    EXPECT_TRUE(game.loading());
    // Kept aside because game.percentage is emptied at the start, while the label's last text and
    // its parent are still to be read.
    auto percentage = game.percentage;
    game.onProgress(1);
    EXPECT_EQ(percentage->text, "100 %");
    EXPECT_TRUE(game.started());
    EXPECT_EQ(percentage->parent(), nullptr);
}

TEST_F(GameStart, MissingAssetFolderStillStarts) {
    DebugLogCapture log;
    Host host(screen::width, screen::height);
    Main app(host, (dir / "nowhere").string());
    // Runs a fixed number of frames instead of waiting on loading(), so a game stuck in loading
    // shows up as a failure in the next line.
    for (int i = 0; i < 40; ++i) host.step();
    EXPECT_TRUE(app.game().started());
    EXPECT_TRUE(log.contains("nowhere"));
}

// Puts a recording sound device in place of the current one, so that a test can read which sounds
// and music were asked for.
class MainHost : public ::testing::Test {
protected:
    // Not owned: the device belongs to whoever holds the unique_ptr given to setSoundDevice, so
    // this must not be used after TearDown.
    HeadlessSound* sound = nullptr;
    std::unique_ptr<SoundDevice> previous;
    void SetUp() override {
        auto device = std::make_unique<HeadlessSound>();
        // Taken before the move below, which leaves device empty.
        sound = device.get();
        previous = setSoundDevice(std::move(device));
        SoundManager::getInstance().clear();
        Game::assets.clear();
    }
    void TearDown() override {
        // Cleared before the old device returns, while the device that handed out the manager's
        // channels is still the current one.
        SoundManager::getInstance().clear();
        setSoundDevice(std::move(previous));
        Game::assets.clear();
    }
};

TEST_F(MainHost, HardwareKeys) {
    DebugLogCapture log;
    Host host(screen::width, screen::height);
    Main app(host, "");
    while (app.game().loading()) host.step();
    const struct {
        uint32_t code;
        // The expected return value of host.keyDown; of these keys the back key alone gives false.
        bool hostGoesOn;
        const char* line;
    } cases[] = {{keys::back, false, "Back key is pressed."},
                 {keys::menu, true, "Menu key is pressed."},
                 {keys::search, true, "Search key is pressed."}};
    for (const auto& c : cases) {
        // A new capture for each key, so the text compared below holds that key's line and nothing
        // from the keys before it.
        DebugLogCapture one;
        DrawList before, after;
        host.stage().render(before);
        EXPECT_EQ(host.keyDown(c.code), c.hostGoesOn) << c.line;
        EXPECT_EQ(one.text(), std::string(c.line) + "\n");
        host.stage().render(after);
        EXPECT_TRUE(before == after) << "nothing visible changes";
    }
    // A key outside the table passes through and leaves no line in the log.
    DebugLogCapture none;
    EXPECT_TRUE(host.keyDown(65));
    EXPECT_EQ(none.text(), "");
}

TEST_F(MainHost, FocusStopsAndResumesTheSameMusic) {
    DebugLogCapture log;
    Host host(screen::width, screen::height);
    Main app(host, "");
    SoundManager& sm = SoundManager::getInstance();
    sm.playMusic(SoundManager::music_dungeon1_);
    // Copied so that the very channel that was playing can be asked about after the focus is lost.
    const SoundChannel before = sm.musicChannel();
    ASSERT_TRUE(sound->isPlaying(before));

    host.focusLost();
    EXPECT_FALSE(sound->isPlaying(before));
    EXPECT_DOUBLE_EQ(host.frameRate(), 2);
    EXPECT_FALSE(host.rendering());
    EXPECT_FALSE(host.step()) << "nothing is drawn while unfocused";

    // Forgets the calls made so far; the count of one below then belongs to the regained focus
    // alone.
    sound->clearCalls();
    host.focusGained();
    EXPECT_DOUBLE_EQ(host.frameRate(), 32);
    EXPECT_TRUE(host.rendering());
    ASSERT_EQ(sound->calls().size(), 1u);
    EXPECT_EQ(sound->calls()[0].kind, SoundCall::Kind::Music);
    EXPECT_EQ(sound->calls()[0].name, "snd_music_game");
    EXPECT_TRUE(host.step()) << "the first frame after the focus returns is drawn";

    sound->clearCalls();
    host.focusGained();  // a second report changes nothing
    EXPECT_TRUE(sound->calls().empty());
}

TEST_F(MainHost, RegainedFocusStartsMusicOnlyIfItWasPlaying) {
    DebugLogCapture log;
    Host host(screen::width, screen::height);
    Main app(host, "");
    SoundManager& sm = SoundManager::getInstance();
    const struct {
        const char* what;
        std::function<void()> before;
        const char* restarted;  // the track started again, or nullptr for none
    } cases[] = {
        {"the village track plays", [&] { sm.playMusic(SoundManager::music_town_); }, "snd_music_town"},
        {"music switched off plays silently", [&] { sm.allowMUSIC = false; sm.playMusic(SoundManager::music_dungeon1_); },
         "snd_music_game"},
        {"the music was stopped", [&] { sm.playMusic(SoundManager::music_dungeon1_); sm.stopMusic(); }, nullptr},
        {"no music was ever asked for", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        // Each case must start with no music, above all the last one, which asks for none itself.
        sm.clear();
        c.before();
        host.focusLost();
        host.step();
        sound->clearCalls();
        host.focusGained();
        std::vector<std::string> started;
        for (const SoundCall& call : sound->calls()) {
            if (call.kind == SoundCall::Kind::Music) started.push_back(call.name);
        }
        EXPECT_EQ(started, c.restarted ? std::vector<std::string>{c.restarted} : std::vector<std::string>{}) << c.what;
        // Music that is switched off still holds a channel, so the silent case counts as playing
        // here; stopped music holds none.
        EXPECT_EQ(sm.musicChannel() != platform::noSoundChannel, c.restarted != nullptr) << c.what;
    }
    sm.clear();
    sm.playMusic(SoundManager::music_town_);
    host.focusLost();
    // By now the music is already stopped. Were its state noted again here, it would be remembered
    // as not playing and the regained focus would leave silence.
    host.focusLost();  // a second report of the same loss keeps what was playing
    host.focusGained();
    EXPECT_NE(sm.musicChannel(), platform::noSoundChannel);
}

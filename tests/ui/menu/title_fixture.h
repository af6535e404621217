#pragma once
// The real program in this process: a headless host, Main and the compiled assets, a
// memory record store and a recording sound device. Tests tap the stage as a finger
// would, run frames and read the screens from the screen stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Main.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/effects/SparksSystem.h"
#include "platform/headless/headless_sound.h"
#include "platform/host.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/SoundManager.h"
#include "system/level_maker.h"
#include "ui/Dialog.h"
#include "ui/ScreenStack.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"
#include "fresh_run.h"

class TitleFlow : public testing_support::FreshRun, public ::testing::Test {
protected:
    std::unique_ptr<platform::Host> host;
    std::unique_ptr<Main> app;
    platform::HeadlessSound* sound = nullptr;
    platform::MemoryRecordStore* records = nullptr;

    void SetUp() override {
        MathExtra::seed(7);
        ScreenStack::clear();
        auto store = std::make_unique<platform::MemoryRecordStore>();
        records = store.get();
        platform::setRecordStore(std::move(store));
        prepareRecords();
        auto device = std::make_unique<platform::HeadlessSound>();
        sound = device.get();
        platform::setSoundDevice(std::move(device));
        SoundManager::getInstance().clear();
        // As in a fresh process: nothing of another test's game (log lines, belongings, layers).
        game_assembly::endRun();
        SparksSystem::getInstance().remove();
        SparksSystem::getInstance().removeFromParent();
        host = std::make_unique<platform::Host>(screen::width, screen::height);
        app = std::make_unique<Main>(*host, platform::defaultAssetDir());
        for (int i = 0; i < 40 && app->game().loading(); ++i) host->step();
        ASSERT_TRUE(app->game().started());
        frames(2);
    }

    void TearDown() override {
        game_assembly::endRun();
        app.reset();
        host.reset();
        SparksSystem::getInstance().remove();
        SparksSystem::getInstance().removeFromParent();
        SoundManager::getInstance().clear();
        ScreenStack::clear();
        Game::assets.clear();
        lang::SetLang(lang::_LANG_ENGLISH);
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    }

    // Runs before the program starts: stored records a test wants to begin with.
    virtual void prepareRecords() {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) host->step();
    }
    void tap(double x, double y, int wait = 2) {
        host->stage().touch(0, platform::TouchPhase::Began, x, y);
        host->stage().touch(0, platform::TouchPhase::Ended, x, y);
        frames(wait);
    }
    // The screens shown, top first, by name.
    static std::vector<std::string> screens() {
        std::vector<std::string> names;
        for (const auto& e : ScreenStack::topFirst()) names.push_back(e.name);
        return names;
    }
    static std::string top() { return ScreenStack::topName(); }

    // The effects asked for since the mark, by asset name.
    size_t mark() const { return sound->calls().size(); }
    std::vector<std::string> effectsSince(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < sound->calls().size(); ++i)
            if (sound->calls()[i].kind == platform::SoundCall::Kind::Effect) names.push_back(sound->calls()[i].name);
        return names;
    }

    // The screens' buttons, centred: flags, main menu entries, hero creation.
    void chooseEnglish() { tap(274, 204); }
    void chooseRussian() { tap(374, 204); }
    void menuEntry(int i, int wait = 2) { tap(324, 122 + 58 * i, wait); }
    void play() { tap(538, 376); }
    void backFromCreation() { tap(110, 376); }
    // The centred single button of a dialog, and its left and right buttons.
    void dialogCentre() { tap(324, 376); }
    void dialogLeft() { tap(115, 376); }
    void dialogRight() { tap(533, 376); }

    // From the language screen through New Game and Play into the village, story closed.
    void startGame() {
        chooseEnglish();
        menuEntry(0);
        frames(10);
        play();
        frames(16);
    }
};

#pragma once
// A stage with the real compiled pictures a screen needs, a headless sound device, a memory
// record store and English tables, reset for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "lang.h"
#include "platform/asset_loader.h"
#include "platform/display/Stage.h"
#include "platform/headless/headless_sound.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "ui/ScreenStack.h"
#include "fresh_run.h"

class ScreenTest : public testing_support::FreshRun, public ::testing::Test {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(648, 408);
    platform::HeadlessSound* sound = nullptr;
    platform::MemoryRecordStore* store = nullptr;

    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        auto device = std::make_unique<platform::HeadlessSound>();
        sound = device.get();
        platform::setSoundDevice(std::move(device));
        SoundManager::getInstance().clear();
        auto memory = std::make_unique<platform::MemoryRecordStore>();
        store = memory.get();
        platform::setRecordStore(std::move(memory));
        ScreenStack::clear();
        Game::assets.clear();
        const platform::AssetFolder folder(platform::defaultAssetDir());
        for (const char* p : {"black_dot", "pix_inventory_bg", "stats_icon", "map_icon", "pix_btn_light_mid",
                              "pix_btn_light_mid_clicked"})
            ASSERT_TRUE(folder.loadPicture(p, Game::assets)) << p;
        for (const char* a : {"minimap", "achives", "monsters"}) ASSERT_TRUE(folder.loadAtlas(a, Game::assets)) << a;
    }
    void TearDown() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        Game::assets.clear();
        SoundManager::getInstance().clear();
        platform::setSoundDevice(nullptr);
        ScreenStack::clear();
    }

    void tap(double x, double y) {
        stage->touch(0, platform::TouchPhase::Began, x, y);
        stage->touch(0, platform::TouchPhase::Ended, x, y);
    }
    // How many times an effect sound has been started.
    int played(const std::string& asset) const {
        int n = 0;
        for (const auto& c : sound->calls()) n += c.kind == platform::SoundCall::Kind::Effect && c.name == asset;
        return n;
    }
    // A stored record from its JSON text, as a previous run left it.
    void storeRecord(const std::string& name, const std::string& json) {
        store->setStoredText(name, json);
        platform::recordStore().forget(name);
    }
};

/*
 * Gives effect tests a stage with one layer, named pictures to look up and a sound device that
 * records calls instead of playing them. A test adds an effect to the layer, steps the clock with
 * frame, then looks at the effect's parent to see whether it has removed itself. Assets, sound
 * manager and sound device are shared by the whole program, so they are set up before each test
 * and cleared after it.
 */
#pragma once
// A stage with a tiny fake atlas for every picture the effects ask for.
#include <gtest/gtest.h>

#include <memory>

#include "Game.h"
#include "platform/display/Stage.h"
#include "platform/headless/headless_sound.h"
#include "system/SoundManager.h"
#include "system/MathExtra.h"

class EffectsTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(648, 408);
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();

    // Not owned: the device is moved into the platform, so this pointer is good only until
    // TearDown replaces the device.
    platform::HeadlessSound* sound = nullptr;

    void SetUp() override {
        auto device = std::make_unique<platform::HeadlessSound>();
        sound = device.get();
        platform::setSoundDevice(std::move(device));
        SoundManager::getInstance().clear();
        // Comes after the sound manager's clear, so that calls made by clearing don't count in
        // played.
        sound->clearCalls();
        MathExtra::seed(11);
        Game::assets.clear();
        auto bitmap = std::make_shared<const platform::Bitmap>(8, 8);
        // Every region is the same 4 x 4 corner of one bitmap; tests can tell pictures apart by
        // name only.
        auto atlas = [&](const char* name, std::initializer_list<const char*> frames) {
            auto a = std::make_shared<platform::TextureAtlas>(name, bitmap);
            for (const char* f : frames) a->addRegion(f, {0, 0, 4, 4});
            Game::assets.addTextureAtlas(name, a);
        };
        atlas("missiles", {"1", "2", "3", "4", "5"});
        atlas("slash", {"slash_01", "slash_02", "slash_03", "slash_04", "slash_05", "slash_06",
                        "slash_07", "slash_08"});
        atlas("blood", {"blue", "white", "pink", "green"});
        atlas("buffs", {"1", "2", "4", "5", "6", "7", "8", "9", "10", "11", "stun_1", "stun_2"});
        atlas("traps", {"1", "2", "3", "4"});
        Game::assets.addTexture("near_death", platform::Texture::fromBitmap(platform::Bitmap(648, 408), "near_death"));
        stage->addChild(layer);
    }
    void TearDown() override {
        Game::assets.clear();
        SoundManager::getInstance().clear();
        platform::setSoundDevice(nullptr);
    }

    // How many times an effect sound has been started so far.
    int played(const std::string& asset) const {
        int n = 0;
        for (const auto& c : sound->calls())
            n += c.kind == platform::SoundCall::Kind::Effect && c.name == asset;
        return n;
    }

    // One frame of the 32-per-second clock.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) stage->advanceFrame(1.0 / 32);
    }
    // True for direct children of the layer only, not for parts nested inside an effect.
    bool onLayer(const platform::DisplayObject* o) const { return o->parent() == layer.get(); }
};

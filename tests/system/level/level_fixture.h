#pragma once
// A running game for the level controller's tests: a new game in the village, with
// helpers to swap in a small hand-made dungeon room and to put monsters on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterTypes.h"
#include "objects/creatures/Player.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "session/game_session.h"
#include "ui/menu/game_assembly.h"
#include "fresh_run.h"

class LevelFixture : public testing_support::FreshRun, public ::testing::Test {
protected:
    std::shared_ptr<level_maker> level;

    void SetUp() override {
        MathExtra::seed(1);
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        level = game_assembly::makeLevel(false, Player::class_cleric, 0);
    }

    Player& hero() { return *level->player; }
    world_generator& map() { return *level->world; }

    // A room of floor inside a wall frame at depth 1 (remembered as that depth), the hero
    // on (hx, hy), no monsters, no items.
    void room(uint32_t w, uint32_t h, uint32_t hx, uint32_t hy) {
        map().init(w, h, 1, "1");
        for (uint32_t x = 1; x + 1 < w; ++x)
            for (uint32_t y = 1; y + 1 < h; ++y) map().TileMap[x][y] = world_generator::tile_floor;
        level->level_counter = 1;
        level->level_counter_max = 1;
        level->items->init(1);
        level->monsters->init(0, 0);
        hero().X = hx;
        hero().Y = hy;
        hero().x = hx * 48.0;
        hero().y = hy * 48.0;
        map().draw(hx, hy, GameSession::current().fov);
    }
    void put(uint32_t x, uint32_t y, const Tile& kind) { map().TileMap[x][y] = kind; }
    std::string frame(uint32_t x, uint32_t y) { return map().TileMap[x][y]._sprite_frame; }

    // A rat that cannot dodge, awake, on (x, y).
    MonsterPtr addMonster(uint32_t x, uint32_t y) {
        const MonsterTypes types(1, 0);
        auto m = std::make_shared<MonsterBase>(types.m_rat);
        m->dodge = 0;
        m->sleelping = false;
        level->monsters->addMonster(m, x, y);
        return m;
    }

    void tap(uint32_t x, uint32_t y) { level->decideTap(static_cast<int32_t>(x), static_cast<int32_t>(y)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) level->enterFrameHandler();
    }
    size_t missiles() const;
    // Whether a line of the message log contains the text.
    static bool logHas(const std::string& text) {
        for (const std::string& line : Log::getInstance().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

#pragma once
// A small game for monster tests: an open floor walled at the border, a hero, the
// population layer, and the layers the monsters talk to, all reset for each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterTypes.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/Achivments.h"
#include "system/MathExtra.h"
#include "system/items_generator.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

class MonsterTest : public ::testing::Test {
public:
    // Seeds the random source with the first seed whose draws satisfy `draws`, then seeds it
    // again so that the code under test makes exactly those draws.
    static void seedWhere(const std::function<bool()>& draws) {
        for (uint64_t s = 1; s < 100000; ++s) {
            MathExtra::seed(s);
            if (draws()) {
                MathExtra::seed(s);
                return;
            }
        }
        FAIL() << "no seed gives the wanted draws";
    }

protected:
    // A width x height floor with a wall border; every cell in clear sight unless a test says so.
    void makeMap(uint32_t width = 20, uint32_t height = 20, uint32_t sight = 2) {
        auto& w = world_generator::getInstance();
        w.init(width, height, 1);
        for (uint32_t x = 1; x + 1 < width; ++x)
            for (uint32_t y = 1; y + 1 < height; ++y) w.TileMap[x][y] = world_generator::tile_floor;
        w.FOVMap.fill(sight);
    }
    void setSight(uint32_t x, uint32_t y, uint32_t v) { world_generator::getInstance().FOVMap[x][y] = v; }
    void wall(uint32_t x, uint32_t y) { world_generator::getInstance().TileMap[x][y] = world_generator::tile_wall; }

    void SetUp() override {
        game_assembly::endRun();
        MathExtra::seed(1);
        makeMap();
        hero = std::make_shared<Player>(Player::class_cleric);
        hero->X = 10;
        hero->Y = 10;
        monsters = std::make_shared<monster_generator>(48);
        items = std::make_shared<items_generator>(48);
        items->init(1);
        skillholder::getInstance().init();
        Achivments::getInstance().clear();
    }
    // The newest line of the message log, or "".
    static std::string lastLog() {
        const auto lines = Log::getInstance().lines();
        return lines.empty() ? std::string() : lines.front();
    }
    static std::vector<std::string> logLines() { return Log::getInstance().lines(); }
    void TearDown() override {
        if (monsters) monsters->clear();
        monsters.reset();
        items->clear();
        items.reset();
        hero.reset();
        game_assembly::endRun();
    }

    // A monster of a kind put on (x, y) and into the population, as the game places them.
    template <typename T = MonsterBase, typename... Extra>
    std::shared_ptr<T> place(const MonsterType& record, uint32_t x, uint32_t y, Extra&&... extra) {
        auto m = std::make_shared<T>(record, std::forward<Extra>(extra)...);
        monsters->addMonster(m, x, y);
        return m;
    }


    platform::DebugLogCapture quiet;  // effects without pictures write diagnostics
    std::shared_ptr<Player> hero;
    std::shared_ptr<monster_generator> monsters;
    std::shared_ptr<items_generator> items;
};

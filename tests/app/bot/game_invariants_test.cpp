// The invariant checks that the automatic player and the monkey run after every input: each
// broken rule of a small table is seen and named, on a real game put together as --new-game does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/bot/bot_program.h"
#include "app/bot/game_invariants.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"

namespace {

class GameInvariants : public ::testing::Test {
protected:
    platform::DebugLogCapture quiet;
    std::unique_ptr<bot::Program> program;

    void SetUp() override {
        program = std::make_unique<bot::Program>(bot::ProgramOptions{3, "", std::make_pair(2u, 0u)});
        for (int i = 0; i < 200 && !game_assembly::gameRunning(); ++i) program->frames(1);
        ASSERT_TRUE(game_assembly::gameRunning());
        program->frames(10);
        // Straight down to depth 1, where monsters live.
        level_maker::getInstance()->MakeLevel(true);
        program->frames(4);
    }
    void TearDown() override { program.reset(); }
    level_maker& level() { return *level_maker::getInstance(); }
};

TEST_F(GameInvariants, AFreshGameKeepsEveryRule) {
    EXPECT_EQ(bot::brokenRule(program->host().stage()), "");
}

TEST_F(GameInvariants, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        std::function<void(level_maker&)> breakIt;
        const char* named;
    };
    const Case cases[] = {
        {"health above its maximum", [](level_maker& l) { l.player->health = l.player->health_max + 1; },
         "above health_max"},
        {"hero on a wall",
         [](level_maker& l) {
             for (uint32_t x = 0; x < l.world->TileMap.width(); ++x)
                 if (!l.world->TileMap[x][0]._passable) {
                     l.player->X = x;
                     l.player->Y = 0;
                     return;
                 }
         },
         "hero on an impassable cell"},
        {"monster on the hero",
         [](level_maker& l) {
             MonsterBase& m = *l.monsters->MonsterList.at(0);
             m.alive = true;
             m.X = l.player->X;
             m.Y = l.player->Y;
         },
         "stands on the hero"},
        {"two monsters on one cell",
         [](level_maker& l) {
             MonsterBase& a = *l.monsters->MonsterList.at(0);
             MonsterBase& b = *l.monsters->MonsterList.at(1);
             a.alive = b.alive = true;
             b.X = a.X;
             b.Y = a.Y;
         },
         "shares its cell"},
        {"an item carried twice",
         [](level_maker&) {
             Inventory& inv = Inventory::getInstance();
             inv.LootList.push_back(inv.EquipedList[Inventory::slot_weapon]);
         },
         "in two places"},
        {"the inventory open but not listed", [](level_maker&) { Inventory::getInstance().opened = true; },
         "the inventory is open but not listed"},
        {"a depth beyond its deepest", [](level_maker& l) { l.level_counter = l.level_counter_max + 1; },
         "of deepest"},
    };
    for (const Case& c : cases) {
        TearDown();  // a fresh game for each broken rule
        SetUp();
        ASSERT_GE(level().monsters->MonsterList.size(), 2u);
        c.breakIt(level());
        const std::string broken = bot::brokenRule(program->host().stage());
        EXPECT_NE(broken.find(c.named), std::string::npos) << c.what << ": " << broken;
        Inventory::getInstance().opened = false;
    }
}

}  // namespace

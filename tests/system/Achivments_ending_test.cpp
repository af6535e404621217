// The end of the game on hard as a Cleric reports the two keys it would earn, and no stored
// value moves: the keeper records nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "objects/creatures/monster_fixture.h"
#include "platform/record_store.h"
#include "session/game_session.h"

namespace {

using AchievementsAtTheEnd = MonsterTest;

TEST_F(AchievementsAtTheEnd, SamaelOnHardByAClericLeavesTheStoredValues) {
    auto memory = std::make_unique<platform::MemoryRecordStore>();
    platform::MemoryRecordStore* store = memory.get();
    platform::setRecordStore(std::move(memory));
    const std::string stored = R"({"saved": true, "values": [1,0,0,0,0,0,0,0,0,0,0,0,0,0]})";
    store->setStoredText("morvath_ach", stored);
    Achivments& keeper = Achivments::getInstance();
    keeper.clear();
    monsters->init(0, 1);
    GameSession::current().hero_class = Player::class_cleric;
    const MonsterTypes types(25, 1);
    auto samael = place(types.m_samoel, 14, 10);
    seedWhere([] { return MathExtra::getRandom(0, 100) > 25; });  // no dodge
    samael->GoDamage(100000);
    ASSERT_FALSE(samael->alive);

    const auto& reports = keeper.reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "hardcore"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "cleric"), reports.end());
    EXPECT_EQ(keeper.AchValue("hardcore"), 0u);
    EXPECT_EQ(keeper.AchValue("cleric"), 0u);
    EXPECT_EQ(keeper.AchValue("Butcher"), 1u);
    EXPECT_EQ(store->storedText("morvath_ach"), stored);
    // Even a flush of the record afterwards writes the same values.
    platform::recordStore().flush("morvath_ach");
    keeper.clear();
    EXPECT_EQ(keeper.ach_values, (std::vector<uint32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    keeper.clear();
}

}  // namespace

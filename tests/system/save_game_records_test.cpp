// The saved game's stored fields: the tables' rows as the record's form gives them, a game
// saved by an earlier build continued unchanged, and items whose name two templates share
// kept apart across a change of language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "lang.h"
#include "objects/items/ItemRecord.h"
#include "objects/items/ItemTemplates.h"
#include "objects/skills/SkillBase.h"
#include "platform/memory_store.h"
#include "system/saved_game_fixture.h"
#include "system/save_game.h"
#include "ui/Inventory.h"
#include "ui/menu/game_assembly.h"
#include "session/game_session.h"

using platform::field;
using platform::Missing;
using platform::RecordPtr;
using platform::RecordStore;
using platform::Value;
using platform::ValueRecord;

namespace {

using testing_support::memoryStore;

struct Row {
    const char* key;
    double lo, hi;
    Missing missing;
};

template <class T>
void expectRows(const platform::RecordTable<T>& table, const std::vector<Row>& rows) {
    std::vector<const platform::RecordField<T>*> read;
    for (const auto& f : table)
        if (f.set) read.push_back(&f);
    ASSERT_EQ(read.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(read[i]->key, rows[i].key);
        EXPECT_EQ(read[i]->lo, rows[i].lo) << rows[i].key;
        EXPECT_EQ(read[i]->hi, rows[i].hi) << rows[i].key;
        EXPECT_EQ(read[i]->missing, rows[i].missing) << rows[i].key;
        EXPECT_STRNE(read[i]->why, "") << rows[i].key;
    }
}

constexpr Missing refuse = Missing::refuse;

TEST(SaveGameFields, TheHeroRowsInTheLoadersOrder) {
    expectRows(save_game::heroFields(), {
                                            {"player_class", 0, 2, refuse},
                                            {"x", 0, 34, refuse},
                                            {"y", 0, 34, refuse},
                                            {"strength", 0, 100000, refuse},
                                            {"food", 0, 330, Missing::fallback},
                                            {"player_onfire", -1e9, 1e6, Missing::keep},
                                            {"player_onpoisoned", -1e9, 1e6, Missing::keep},
                                            {"agility", 0, 100000, refuse},
                                            {"intelligence", 0, 100000, refuse},
                                            {"health_max", 1, 1e6, refuse},
                                            {"exp_next_lvl_last", 0, 4294967294.0, refuse},
                                            {"health_max_clean", 1, 1e6, refuse},
                                            {"lvl", 1, 10, refuse},
                                            {"exp", 0, 4294967295.0, refuse},
                                            {"exp_next_lvl", 1, 4294967295.0, refuse},
                                            {"health", 0, 1e6, refuse},
                                            {"dodge_const", 0, 100, refuse},
                                        });
    EXPECT_EQ(save_game::heroFields()[4].otherwise.asNumber(), 100) << "food absent means 100";
}

TEST(SaveGameFields, TheGameStairsAndSkillRows) {
    expectRows(save_game::gameFields(), {{"level", 0, 25, refuse},
                                         {"level_max", 0, 25, refuse},
                                         {"difficulty", 0, 1, refuse},
                                         {"inv_gold", 0, 1e9, refuse}});
    expectRows(save_game::portalFields(),
               {{"lvl", 0, 25, refuse}, {"x", 0, 4294967295.0, refuse}, {"y", 0, 4294967295.0, refuse}});
    expectRows(save_game::startEndFields(),
               {{"startx", 0, 34, refuse}, {"starty", 0, 34, refuse}, {"endx", 0, 34, refuse}, {"endy", 0, 34, refuse}});
    std::vector<const char*> written;
    for (const auto& f : SkillBase::storedFields()) written.push_back(f.key);
    const std::vector<std::string> keys{"NAME",         "colddown",    "colddown_reset", "enabled",   "activated",
                                        "deactivate_turns", "sprite_frame", "discription", "skill_lvl", "skill_lvl_max"};
    ASSERT_EQ(written.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(written[i], keys[i]);
    const auto& lvl = SkillBase::storedFields()[8];
    EXPECT_EQ(lvl.lo, 1);
    EXPECT_EQ(lvl.hi, 3);
    EXPECT_NE(SkillBase::storedFields()[0].set, nullptr) << "the name is read back";
    EXPECT_EQ(SkillBase::storedFields()[1].set, nullptr) << "the cooldown is not";
}

std::string fixtureText() {
    std::ifstream in(std::string(MORVATH_SOURCE_DIR) + "/tests/system/data/saved_game_0_9.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

using SaveGameRecords = SavedGameFixture;

// A hard game at depth 2 with a skill, two carried and two worn items, saved by the build
// before the tables: it continues as saved, and saving it again writes the same record
// but for the food constant items carry now.
TEST_F(SaveGameRecords, AGameSavedByAnEarlierBuildContinuesUnchanged) {
    const std::string text = fixtureText();
    ASSERT_FALSE(text.empty());
    const RecordPtr before = RecordStore::decode(text);
    ASSERT_TRUE(before);
    ASSERT_TRUE(save_game::readGame(*before).game) << save_game::readGame(*before).problem;
    memoryStore().setStoredText("morvath", text);
    memoryStore().setStoredText("morvath_save_2", "{\"canload\":true}");
    continueGame();
    const ValueRecord& p = *field(*before, "player").asRecord();
    EXPECT_EQ(level->level_counter, field(*before, "level").asNumber());
    EXPECT_EQ(GameSession::current().difficulty, 1u);
    EXPECT_EQ(GameSession::current().hero_class, field(p, "player_class").asNumber());
    EXPECT_EQ(hero().X, field(p, "x").asNumber());
    EXPECT_EQ(hero().health, field(p, "health").asNumber());
    EXPECT_EQ(hero().onfire, field(p, "player_onfire").asNumber());
    EXPECT_EQ(hero().food, field(p, "food").asNumber());
    EXPECT_EQ(skillholder::getInstance().SaveSkills().asList()->size(), 1u);

    ValueRecord after = save_game::gameRecord(*level);
    // The same record, once the one key an item gained is taken off again.
    for (const char* list : {"inv_loot", "inv_equip"}) {
        for (const Value& item : *field(after, list).asList()) {
            if (!item.isRecord()) continue;
            EXPECT_EQ(field(*item.asRecord(), "type_food").asNumber(), 7);
            item.asRecord()->erase("type_food");
        }
    }
    for (const auto& [key, value] : *before) {
        if (key == "player") continue;  // compared below, where the equipment totals rule
        EXPECT_TRUE(field(after, key) == value) << key;
    }
    EXPECT_EQ(after.size(), before->size());
    const ValueRecord& pa = *field(after, "player").asRecord();
    for (const auto& [key, value] : p) EXPECT_TRUE(field(pa, key) == value) << key;
}

namespace {

// An item made from the template of string-table entry `entry`, as the generator makes it.
ItemPtr fromTemplate(uint32_t entry) {
    for (uint32_t rare : {ItemBase::rare_common, ItemBase::rare_uncommon, ItemBase::rare_legendary}) {
        const item_tables::Table t = item_tables::weapons(rare);
        for (uint32_t i = 0; i < t.size; ++i) {
            if (t.rows[i].entry != entry) continue;
            auto item = std::make_shared<ItemBase>(5);
            item->type = ItemBase::type_weapon;
            item->rare = rare;
            item_tables::apply(*item, t.rows[i], item_tables::weaponPower(5, false));
            item->getPrice();
            return item;
        }
    }
    return nullptr;
}

}  // namespace

// The two staves (21, 23) and the two wands (22, 24) share their names in each language:
// each keeps its own description through a game saved in English, continued in Russian,
// saved again and continued in English.
TEST_F(SaveGameRecords, TemplatesThatShareANameKeepTheirOwnTextsAcrossLanguages) {
    const uint32_t entries[] = {21, 23, 22, 24};
    ASSERT_EQ(lang::english().items[21][0], lang::english().items[23][0]);
    ASSERT_EQ(lang::russian().items[22][0], lang::russian().items[24][0]);
    for (uint32_t n : entries) {
        ItemPtr item = fromTemplate(n);
        ASSERT_TRUE(item) << n;
        ASSERT_EQ(item->discription, lang::english().items[n][1]);
        inv().LootList.push_back(item);
    }
    const auto expectTexts = [&](const LangTables& in, const char* when) {
        ASSERT_EQ(inv().LootList.size(), std::size(entries)) << when;
        for (size_t i = 0; i < std::size(entries); ++i) {
            EXPECT_EQ(inv().LootList[i]->item_name, in.items[entries[i]][0]) << when << " " << entries[i];
            EXPECT_EQ(inv().LootList[i]->discription, in.items[entries[i]][1]) << when << " " << entries[i];
        }
    };
    level->MakeLevel(true);
    level->SAVE();
    lang::SetLang(lang::_LANG_RUSSIAN);
    continueGame();
    expectTexts(lang::russian(), "continued in Russian");
    level->SAVE();
    lang::SetLang(lang::_LANG_ENGLISH);
    continueGame();
    expectTexts(lang::english(), "back in English");
}

// Without its description (edited away), an item is told apart by its template's stats.
TEST_F(SaveGameRecords, WithoutADescriptionTheTemplatesStatsTellTwoStavesApart) {
    for (uint32_t n : {23u, 21u}) {
        ItemPtr item = fromTemplate(n);
        ASSERT_TRUE(item);
        item->item_name = lang::russian().items[n][0];
        item->discription = "";
        inv().LootList.push_back(item);
    }
    level->MakeLevel(true);
    level->SAVE();
    continueGame();
    ASSERT_EQ(inv().LootList.size(), 2u);
    EXPECT_EQ(inv().LootList[0]->discription, lang::english().items[23][1]);
    EXPECT_EQ(inv().LootList[1]->discription, lang::english().items[21][1]);
}

// Every way of changing level saves a game the reader takes back: down and up the stairs,
// into the village, by the portal scroll and back through the portal.
TEST_F(SaveGameRecords, EveryLevelChangeSavesAGameTheReaderTakes) {
    const auto expectTaken = [&](const char* after) {
        level->SAVE();
        const RecordPtr saved = RecordStore::decode(*testing_support::memoryStore().storedText("morvath"));
        ASSERT_TRUE(saved) << after;
        const save_game::ReadResult read = save_game::readGame(*saved);
        EXPECT_TRUE(read.game) << after << ": " << read.problem;
    };
    for (int depth = 1; depth <= 4; ++depth) {
        level->MakeLevel(true);
        expectTaken("down the stairs");
    }
    for (int depth = 3; depth >= 0; --depth) {
        level->MakeLevel(false);
        expectTaken("up the stairs");
    }
    level->MakeLevel(true);
    level->monsters->MonsterList.clear();
    level->monsters->is_any_monster_visible = false;
    ASSERT_TRUE(level->usePortalScroll());
    expectTaken("the portal scroll");
    level->portalBack();
    expectTaken("back through the portal");
}

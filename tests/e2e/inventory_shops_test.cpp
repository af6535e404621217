// The kept play scripts of the inventory and the shops, replayed on the game in both
// languages: the dumps on the way show the belongings, the purse, the screens and the menus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/game_session.h"
#include "lang.h"
#include "platform/test_folder.h"

namespace {

using e2e::logHas;
using e2e::topScreen;

struct Replay {
    testing_support::TempFolder dir{"morvath-inv-shops"};
    nlohmann::json dumps[4];
};

bool replay(const std::string& language, Replay& r) {
    const std::string script = std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/inventory_shops_" + language + ".txt";
    const std::string cmd = "cd '" + r.dir.str() + "' && '" MORVATH_GAME_PATH "' --quiet --headless --seed 44 --script '" +
                            script + "' 2> err.txt";
    if (std::system(cmd.c_str()) != 0) return false;
    for (int i = 0; i < 4; ++i) {
        r.dumps[i] = nlohmann::json::parse(
            testing_support::readFile(r.dir / (language + "_d" + std::to_string(i + 1) + ".json")), nullptr, false);
        if (!r.dumps[i].is_object()) return false;
    }
    return true;
}

std::vector<std::string> names(const nlohmann::json& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i["item_name"]);
    return out;
}

}  // namespace

TEST(InventoryAndShopsPlayed, BothLanguagesGoTheSameWay) {
    for (const auto& [code, tables] : {std::pair<std::string, const LangTables*>{"en", &lang::english()},
                                       std::pair<std::string, const LangTables*>{"ru", &lang::russian()}}) {
        SCOPED_TRACE(code);
        const LangTables& t = *tables;
        auto item = [&t](uint32_t n) { return t.items[n][0]; };
        Replay r;
        ASSERT_TRUE(replay(code, r)) << testing_support::readFile(r.dir / "err.txt");

        // Depth 1, the scroll's menu open: the found staff is worn, the kit's wand lies on the
        // floor, the cloak is worn again and the chicken eaten.
        const nlohmann::json& d1 = r.dumps[0];
        EXPECT_EQ(d1["depth"], 1);
        EXPECT_EQ(topScreen(d1), "Inventory");
        EXPECT_EQ(names(d1["inventory"]["loot"]), (std::vector<std::string>{item(45), item(47)}));
        EXPECT_EQ(d1["inventory"]["equip"][1]["item_name"], item(8));
        EXPECT_EQ(d1["inventory"]["equip"][0]["item_name"], item(49));
        EXPECT_TRUE(d1["inventory"]["equip"][2].is_null());
        EXPECT_EQ(d1["hero"]["food"], d1["hero"]["food_max"]);
        bool wand_on_floor = false;
        for (const auto& i : d1["map_items"]["items"])
            wand_on_floor = wand_on_floor || (i["item_name"] == item(7) && i["X"] == d1["hero"]["X"] && i["Y"] == d1["hero"]["Y"]);
        EXPECT_TRUE(wand_on_floor);
        const nlohmann::json& menu = d1["inventory"]["item_menu"];
        EXPECT_EQ(menu["place"], "loot");
        EXPECT_EQ(menu["index"], 0);
        EXPECT_EQ(menu["action"], t.inventory[4]);
        EXPECT_EQ(menu["name"], item(45));
        EXPECT_EQ(menu["rarity_line"], t.shop_inventory[4]);
        EXPECT_TRUE(menu["rows"].empty());
        EXPECT_EQ(d1["inventory"]["bars"]["hp_text"], "20" + t.inventory[0]);

        // In Helen's buy view: the cure potion sold for 30, an antidote bought for 15.
        const nlohmann::json& d2 = r.dumps[1];
        EXPECT_EQ(d2["depth"], 0);
        EXPECT_EQ(topScreen(d2), "Shop");
        EXPECT_TRUE(d2["shop"]["opened"].get<bool>());
        EXPECT_FALSE(d2["shop"]["showing_sell"].get<bool>());
        EXPECT_EQ(d2["inventory"]["gold"], 15 + 30 - 15);
        EXPECT_EQ(names(d2["inventory"]["loot"]), std::vector<std::string>{item(74)});
        EXPECT_EQ(d2["inventory"]["loot"][0]["price"], 5);
        EXPECT_EQ(names(d2["shop"]["stock"])[1], item(74));
        EXPECT_TRUE(d2["shop"]["item_menu"].is_null());

        // At Gildrim's, with depth 1 reached: two berries bought for 6 each, one sold back for 2,
        // and daggers of 2 dice of 3 for 7.
        const nlohmann::json& d3 = r.dumps[2];
        EXPECT_EQ(d3["inventory"]["gold"], 30 - 12 + 2);
        EXPECT_EQ(names(d3["inventory"]["loot"]), (std::vector<std::string>{item(74), item(44)}));
        EXPECT_EQ(d3["inventory"]["loot"][1]["amount"], 1);
        EXPECT_EQ(d3["shop"]["stock"][0]["item_name"], item(4));
        EXPECT_EQ(d3["shop"]["stock"][0]["price"], 7);
        EXPECT_EQ(d3["shop"]["stock"][0]["STATS"][0]["stat_value2"], 3);

        // Drunk and eaten; every screen closed.
        const nlohmann::json& d4 = r.dumps[3];
        EXPECT_TRUE(d4["inventory"]["loot"].empty());
        EXPECT_FALSE(d4["inventory"]["opened"].get<bool>());
        EXPECT_FALSE(d4["shop"]["opened"].get<bool>());
        EXPECT_EQ(topScreen(d4), "Game");
        EXPECT_TRUE(logHas(d4, t.inventory[9]));
    }
}

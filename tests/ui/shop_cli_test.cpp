// `morvath-cli shop`: the stock of generateItems as one JSON list, and its usage errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "objects/items/ItemJson.h"
#include "ui/Shop.h"
#include "ui/menu/game_assembly.h"

using testing_support::runCli;

TEST(ShopCli, PrintsTheStockWithEveryItemField) {
    for (const char* type : {"1", "2"}) {
        SCOPED_TRACE(type);
        const auto r = runCli(std::string("shop --type ") + type + " --lvl 14");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto list = nlohmann::ordered_json::parse(r.out);
        // The same type and level are generated here for comparison, which relies on equal
        // arguments giving an equal stock.
        Shop::getInstance().generateItems(static_cast<uint32_t>(std::stoi(type)), 14);
        const auto& stock = Shop::getInstance().ShopList;
        // Asserted because the loop indexes the printed list by the stock's size.
        ASSERT_EQ(list.size(), stock.size());
        for (size_t i = 0; i < stock.size(); ++i) EXPECT_EQ(list[i], itemJson(*stock[i])) << i;
    }
    game_assembly::endRun();  // the stock was made for this test only
}

TEST(ShopCli, RussianNames) {
    const auto r = runCli("shop --type 2 --lvl 1 --lang ru");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)[1]["item_name"], "Противоядие");
}

TEST(ShopCli, BadArgumentsGiveOneLineAndStatusTwo) {
    // In turn: no type, no level, a type that is no number, level 0, an unknown language and an
    // unknown option.
    for (const char* args : {"shop --lvl 3", "shop --type 1", "shop --type x --lvl 3", "shop --type 1 --lvl 0",
                             "shop --type 1 --lvl 3 --lang de", "shop --type 1 --lvl 3 --extra"}) {
        SCOPED_TRACE(args);
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        // Must stop here when empty: size() - 1 would wrap round to npos, which find also returns,
        // and the next check would pass.
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, so "a\n" passes and "a\nb\n" fails.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    }
}

// `shop`: the stock a keeper offers for a level, as one JSON list of item records.
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "lang.h"
#include "objects/items/ItemJson.h"
#include "ui/Shop.h"

namespace {

int run(cli::Args& args) {
    // Both ranges stop at UINT32_MAX, so the casts passed to generateItems lose nothing; a level
    // starts at 1, while a type may be 0.
    const auto type = args.integer("--type", 0, UINT32_MAX);
    const auto lvl = args.integer("--lvl", 1, UINT32_MAX);
    const std::string language = args.value("--lang").value_or("en");
    args.finish();
    if (language != "en" && language != "ru") throw cli::UsageError("--lang must be en or ru");
    // Only en and ru get this far, so whatever is not ru is English, including a missing --lang.
    lang::SetLang(language == "ru" ? lang::_LANG_RUSSIAN : lang::_LANG_ENGLISH);
    Shop& shop = Shop::getInstance();
    shop.generateItems(static_cast<uint32_t>(type), static_cast<uint32_t>(lvl));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The stock is read from the shared Shop's ShopList after generateItems, and the JSON keeps
    // that list's order.
    for (const auto& item : shop.ShopList) list.push_back(itemJson(*item));
    std::cout << list.dump(2) << '\n';
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"shop", "shop --type T --lvl L [--lang en|ru]",
                     "the stock that a shop of type T (1 armoury, any other potions) makes for level L", run});

#pragma once
// An item record as JSON, every field by its name and the stats as a list of
// {stat_name, stat_value, stat_value2}: for tools, dumps and bug reports. Json is
// nlohmann::json or nlohmann::ordered_json (fields in record order).
#include <nlohmann/json.hpp>

#include "objects/items/ItemBase.h"

template <typename Json = nlohmann::ordered_json>
Json itemJson(const ItemBase& item) {
    Json stats = Json::array();
    for (const auto& s : item.STATS) {
        stats.push_back(
            {{"stat_name", s.stat_name}, {"stat_value", s.stat_value}, {"stat_value2", s.stat_value2}});
    }
    return {{"frame", item.frame},
            {"item_name", item.item_name},
            {"lvl", item.lvl},
            {"type", item.type},
            {"rare", item.rare},
            {"STATS", stats},
            {"discription", item.discription},
            {"identified", item.identified},
            {"curced", item.curced},
            {"type_class", item.type_class},
            {"X", item.X},
            {"Y", item.Y},
            {"price", item.price},
            {"price_real", item.price_real},
            {"amount", item.amount}};
}

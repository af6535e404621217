#pragma once
// Shared bits of the item tests: a hand-made item, finding a template by its string-table
// entry and picture, and reading back the stats of an item as (kind, value, value2) triples.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "lang.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemTemplates.h"
#include "system/MathExtra.h"

namespace item_test {

using StatTriple = std::tuple<uint32_t, uint32_t, uint32_t>;

// An item of a name, a kind and stats, of level 1 and one unit; the test sets what else
// it needs.
inline ItemPtr makeItem(const std::string& name, uint32_t type, std::vector<ItemStat> stats = {}) {
    auto item = std::make_shared<ItemBase>(1);
    item->item_name = name;
    item->type = type;
    item->STATS = std::move(stats);
    return item;
}

inline std::vector<StatTriple> stats(const ItemBase& item) {
    std::vector<StatTriple> out;
    for (const auto& s : item.STATS) out.emplace_back(s.stat_name, s.stat_value, s.stat_value2);
    return out;
}

inline std::vector<uint32_t> statKinds(const ItemBase& item) {
    std::vector<uint32_t> out;
    for (const auto& s : item.STATS) out.push_back(s.stat_name);
    return out;
}

inline const item_tables::Template* findTemplate(const item_tables::Table& table, uint32_t entry,
                                                 uint32_t frame) {
    for (uint32_t i = 0; i < table.size; ++i) {
        if (table.rows[i].entry == entry && table.rows[i].frame == frame) return &table.rows[i];
    }
    return nullptr;
}

// English tables and a fixed seed for every test that draws.
class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        MathExtra::seed(20261223);
    }
};

}  // namespace item_test

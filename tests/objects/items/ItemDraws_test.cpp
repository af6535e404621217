// The order of the random draws of a new item. A seed has to give the same items in
// every build (and the same as `morvath-cli items`), so the draws are replayed here one
// by one in the order of the rules and compared with what generate() makes.
#include <string>
#include <vector>

#include "item_test_helpers.h"
#include "objects/items/ItemJson.h"

using item_test::ItemsTest;
using namespace item_tables;
using S = ItemStat;

namespace {

// The first entry whose running sum of weights reaches the draw r from 0 to the total.
size_t drawRow(const std::vector<uint32_t>& weights) {
    uint32_t total = 0;
    for (uint32_t w : weights) total += w;
    // Both ends can be drawn, so the first row gets one outcome more than its weight. With weights
    // 20, 20 and 10 a draw of 0 to 20 takes row 0, 21 to 40 row 1 and 41 to 50 row 2.
    const uint32_t r = MathExtra::getRandom(0, total);
    uint32_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) return i;
    }
    return weights.size() - 1;
}

const Template& drawTemplate(const Table& table) {
    std::vector<uint32_t> weights;
    for (uint32_t i = 0; i < table.size; ++i) weights.push_back(table.rows[i].weight);
    return table.rows[drawRow(weights)];
}

void replayWeapon(ItemBase& item) {
    const uint32_t P = MathExtra::getRandom(item.lvl / 2, item.lvl);
    const Template& t = drawTemplate(weapons(item.rare));
    uint32_t drain = 0;
    // The draw stands before the level test so that it is taken at every level. With the level
    // first, items up to level 10 would skip it and every later draw would shift.
    if (MathExtra::getRandom(0, 100) < 5 && item.lvl > 10) {
        drain = 1;
        // This draw is taken only after the first one succeeded, but at any level above 10: a
        // level 18 weapon uses it up and keeps a drain of 1.
        if (MathExtra::getRandom(0, 100) < 50 && item.lvl > 18) drain = 2;
    }
    apply(item, t, weaponPower(P, item.curced));
    // Lifesteal takes the place of the last stat and adds none; a weapon with a single stat keeps
    // it and gets no drain.
    if (drain && item.STATS.size() > 1) item.STATS.back() = S(S::name_stat_lifesteal, drain);
}

void replayMaker(ItemBase& item) {
    const uint32_t lvl = item.lvl;
    switch (item.type) {
        case ItemBase::type_weapon: replayWeapon(item); break;
        case ItemBase::type_armor: {
            // The power is drawn in a statement of its own because C++ does not fix the order in
            // which call arguments are evaluated, and it has to come before the template draw.
            const uint32_t P = MathExtra::getRandom(lvl / 2, lvl);
            apply(item, drawTemplate(armors(item.rare)), armorPower(P, item.curced));
            break;
        }
        case ItemBase::type_jewel: {
            const uint32_t J = MathExtra::getRandom(lvl / 4, lvl / 2);
            apply(item, drawTemplate(jewels(item.rare)), ringPower(J, item.curced));
            break;
        }
        case ItemBase::type_gold: {
            // The amount comes before the chooser's draw; swapping the two would give other heaps
            // from the same seed.
            const uint32_t amount = MathExtra::getRandom(2, lvl + 1);
            drawTemplate(golds());  // a chooser of one row still draws
            item.rare = ItemBase::rare_common;
            item.item_name = "Gold";
            item.frame = 68;
            item.STATS = {S(S::name_stat_unknow, amount)};
            break;
        }
        case ItemBase::type_potion:
            item.rare = ItemBase::rare_common;
            apply(item, drawTemplate(potions()), Power{});
            break;
        case ItemBase::type_food:
            item.rare = ItemBase::rare_common;
            apply(item, drawTemplate(foods()), Power{});
            break;
    }
}

ItemBase replay(uint32_t lvl, bool legendary) {
    ItemBase item(lvl);
    const std::vector<uint32_t> kinds = {ItemBase::type_none, ItemBase::type_potion,
                                         ItemBase::type_gold, ItemBase::type_food,
                                         ItemBase::type_weapon, ItemBase::type_armor,
                                         ItemBase::type_jewel};
    // The legendary draw covers only the last three kinds, hence the offset of 4: row 0 is a
    // weapon.
    const size_t kind = legendary ? 4 + drawRow({20, 20, 10}) : drawRow({84, 10, 20, 5, 20, 20, 10});
    // Nothing costs a single draw; rarity and curse are not drawn for it.
    if (kinds[kind] == ItemBase::type_none) return item;
    item.type = kinds[kind];
    // Rarity is drawn for potions, gold and food too, although replayMaker() sets it back to
    // common. A legendary item skips this draw.
    item.rare = legendary ? ItemBase::rare_legendary : static_cast<uint32_t>(drawRow({80, 30, 8}));
    const bool wearable = kind >= 4;
    // The curse draw is taken only for uncommon and legendary wearables. It must come before
    // replayMaker(), since the power of the stats depends on it.
    if (item.rare != ItemBase::rare_common && wearable) {
        item.identified = false;
        item.curced = MathExtra::getRandom(0, 100) < 30;
    }
    replayMaker(item);
    item.getPrice();
    return item;
}

TEST_F(ItemsTest, GenerateDrawsInTheOrderOfTheRules) {
    for (const bool legendary : {false, true}) {
        SCOPED_TRACE(legendary ? "legendary" : "any");
        const uint32_t n = 20000;
        MathExtra::seed(515);
        std::vector<ItemBase> replayed;
        // All replays are made before the first generate(), as both use the same random source and
        // would take each other's draws if mixed. One draw too many or too few shifts the items
        // after it, so the loop stops at the first difference.
        for (uint32_t i = 0; i < n; ++i) replayed.push_back(replay(1 + i % 25, legendary));
        MathExtra::seed(515);
        for (uint32_t i = 0; i < n; ++i) {
            ItemBase item(1 + i % 25);
            item.generate(legendary);
            ASSERT_EQ(itemJson(item), itemJson(replayed[i])) << "item " << i;
        }
    }
}

}  // namespace

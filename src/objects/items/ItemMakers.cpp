// The makers that fill a generated item once its kind, rarity and curse are drawn.
#include <algorithm>

#include "objects/items/ItemBase.h"
#include "objects/items/ItemTemplates.h"
#include "objects/items/ItemTexts.h"
#include "system/MathExtra.h"

using namespace item_tables;

namespace item_tables {
void apply(ItemBase& item, const Template& t, const Power& power) {
    item.type_class = t.type_class;
    item.item_name = item_texts::name(t.entry);
    item.discription = item_texts::description(t.entry);
    item.frame = t.frame;
    item.STATS.clear();
    for (uint32_t i = 0; i < t.count; ++i) item.STATS.push_back(t.stats[i].make(power));
}
}  // namespace item_tables

namespace {
// Every whole number from half the level to the level.
uint32_t itemPower(uint32_t lvl) { return MathExtra::getRandom(lvl / 2, lvl); }
}  // namespace

void ItemBase::makeWeapon() {
    const Power power = weaponPower(itemPower(lvl), curced);
    const Template& t = choose(weapons(rare));
    uint32_t drain = 0;
    if (MathExtra::getRandom(0, 100) < 5 && lvl > 10) {
        drain = 1;
        if (MathExtra::getRandom(0, 100) < 50 && lvl > 18) drain = 2;
    }
    apply(*this, t, power);
    // A one-stat weapon keeps its damage; any other loses its last stat to the drain.
    if (drain > 0 && STATS.size() >= 2) STATS.back() = ItemStat(ItemStat::name_stat_lifesteal, drain);
}

void ItemBase::makeArmor() {
    const Power power = armorPower(itemPower(lvl), curced);
    apply(*this, choose(armors(rare)), power);
}

void ItemBase::makeJewel() {
    const Power power = ringPower(MathExtra::getRandom(lvl / 4, lvl / 2), curced);
    apply(*this, choose(jewels(rare)), power);
}

void ItemBase::makeGold() {
    // At depth 0 the upper bound would fall below the lower; a heap there holds 2.
    const uint32_t amount = MathExtra::getRandom(2, std::max<uint32_t>(2, lvl + 1));
    const Template& t = choose(golds());
    rare = rare_common;
    item_name = item_texts::name(t.entry);
    frame = t.frame;
    STATS = {ItemStat(ItemStat::name_stat_unknow, amount)};
}

void ItemBase::makePotion() {
    rare = rare_common;
    apply(*this, choose(potions()), Power{});
}

void ItemBase::makeFood() {
    const Template& t = choose(foods());
    rare = rare_common;
    apply(*this, t, Power{});
}

/*
 * Holds the rows that items are generated from and works out their stats. A maker turns its drawn
 * power into a Power with weaponPower, armorPower or ringPower, gets a table by rarity, and lets
 * choose draw one row by weight; StatRule::make then adds each rule's base to its evaluated term.
 * The rows are constants that live as long as the program, so tables and chosen templates can be
 * handed out as pointers and references. fitsTemplate works the other way round and looks for a
 * row that matches a finished item.
 */
#include "objects/items/ItemTemplates.h"

#include <algorithm>
#include <vector>

#include "objects/creatures/Player.h"
#include "objects/items/ItemRandomer.h"

namespace item_tables {
namespace {

using S = ItemStat;
using T = Term;
constexpr uint32_t rogue = Player::class_rogue;
constexpr uint32_t huntress = Player::class_huntress;
constexpr uint32_t cleric = Player::class_cleric;
constexpr uint32_t any = ItemBase::class_any;

// --- weapons ---
constexpr Template common_weapons[] = {
    {1, rogue, 1, {dmg(1, 5, T::P)}, 10},            // Mighty Sword
    {2, rogue, 2, {dmg(1, 4, T::P)}, 10},            // Sword
    {3, rogue, 3, {dmg(1, 5, T::P)}, 10},            // Mace
    {4, rogue, 4, {dmg(2, 2, T::P_2)}, 10},          // Dagger
    {5, huntress, 30, {dmg(1, 4, T::Pk), stat(S::name_stat_range, 5)}, 20},    // Bow
    {6, huntress, 31, {dmg(2, 2, T::Pk_2), stat(S::name_stat_range, 4)}, 20},  // Crossbow
    {7, cleric, 42, {dmg(2, 2, T::Pk_2), stat(S::name_stat_range, 4)}, 20},    // Wand
    {8, cleric, 43, {dmg(1, 3, T::Pk), stat(S::name_stat_range, 5)}, 10},      // Staff
    {8, cleric, 49, {dmg(1, 4, T::Pk), stat(S::name_stat_range, 4)}, 10},      // Staff
};

// B is at least 1 from weaponPower, so this bonus is never 0 on a generated weapon. A power of 9
// gives +3, and +1 when cursed.
constexpr StatRule bonus_B = stat(S::name_stat_attack_bonus, 0, T::B);
// Without a term the value is fixed: reach depends on neither the item's power nor a curse.
constexpr StatRule range4 = stat(S::name_stat_range, 4);
constexpr StatRule range5 = stat(S::name_stat_range, 5);

// The order of stats inside a row matters: makeWeapon may overwrite the last one with a life
// drain, and fitsTemplate compares kinds position by position. The weights are balanced by class:
// eight rogue rows of 10 and four rows of 20 for each other class make 80 apiece, 240 in all. A
// new row shifts that balance unless the others are adjusted.
constexpr Template uncommon_weapons[] = {
    {9, rogue, 22, {dmg(1, 5, T::P), bonus_B}, 10},                                // Great Mighty Sword
    {10, rogue, 21, {dmg(1, 4, T::P), bonus_B}, 10},                               // Great Sword
    {11, rogue, 19, {dmg(1, 5, T::P), bonus_B}, 10},                               // Great Mace
    {12, rogue, 20, {dmg(2, 2, T::P_2), bonus_B}, 10},                             // Great Dagger
    {13, rogue, 22, {dmg(1, 5, T::P), stat(S::name_stat_strength, 1, T::B)}, 10},  // Rare Mighty Sword
    {14, rogue, 21, {dmg(1, 4, T::P), stat(S::name_stat_strength, 1, T::B)}, 10},  // Rare Sword
    {15, rogue, 19, {dmg(1, 5, T::P), stat(S::name_stat_crit_chance, 5)}, 10},     // Rare Mace
    {16, rogue, 20, {dmg(2, 2, T::P_2), stat(S::name_stat_dodge, 5)}, 10},         // Rare Dagger
    {17, huntress, 32, {dmg(1, 4, T::Pk), bonus_B, range5}, 20},                   // Great Bow
    {18, huntress, 40, {dmg(2, 2, T::Pk), stat(S::name_stat_agil, 1, T::B), range5}, 20},  // Great Crossbow
    {19, huntress, 33, {dmg(2, 2, T::Pk), stat(S::name_stat_dodge, 5), range5}, 20},       // Rare Crossbow
    {20, huntress, 41, {dmg(1, 4, T::Pk), stat(S::name_stat_crit_chance, 5), range5}, 20},  // Rare Bow
    {21, cleric, 45, {dmg(1, 3, T::Pk), bonus_B, range5}, 20},                     // Magic Staff
    {22, cleric, 44, {dmg(2, 2, T::Pk_2), bonus_B, range4}, 20},                   // Magic Wand
    {23, cleric, 45, {dmg(1, 3, T::Pk), stat(S::name_stat_intel, 1, T::B), range5}, 20},  // Magic Staff
    {24, cleric, 44, {dmg(2, 2, T::Pk_2), stat(S::name_stat_resist, 10), range4}, 20},    // Magic Wand
};

// Each class again weighs the same, 50 of 150; the two rows of weight 5 let the huntress have six
// rows where the others have five. Ranged rows keep the range third and a further stat last, so a
// life drain replaces the fourth stat and leaves the reach alone. Four stats is also the most that
// Template::stats can hold.
constexpr Template legendary_weapons[] = {
    {25, rogue, 5, {dmg(1, 5, T::P), bonus_B, stat(S::name_stat_crit_chance, 10)}, 10},    // Royal Sword
    {26, rogue, 6, {dmg(2, 3, T::P_2), bonus_B, stat(S::name_stat_dodge, 10)}, 10},        // Succubus Dagger
    {27, rogue, 17, {dmg(1, 6, T::P), stat(S::name_stat_attack_bonus, 1, T::B),
                     stat(S::name_stat_dodge, 10)}, 10},                                   // Blade of Satan
    {28, rogue, 18, {dmg(1, 6, T::P), stat(S::name_stat_attack_bonus, 1, T::B),
                     stat(S::name_stat_crit_chance, 15)}, 10},                             // Meat Grinder
    {29, rogue, 23, {dmg(1, 6, T::P), stat(S::name_stat_attack_bonus, 2, T::B),
                     stat(S::name_stat_armor, 2)}, 10},                                    // Necromancer's Slave
    {30, huntress, 34, {dmg(1, 6, T::Pk), bonus_B, range5, stat(S::name_stat_crit_chance, 15)}, 5},  // Vivid Bow
    {31, huntress, 35, {dmg(1, 6, T::Pk), bonus_B, range5, stat(S::name_stat_agil, 1, T::P_2)}, 10},  // Odd Bow
    {32, huntress, 36, {dmg(1, 6, T::Pk), bonus_B, range5, stat(S::name_stat_hp, 1, T::P)}, 10},  // Beastly Bow
    {34, huntress, 37, {dmg(2, 3, T::Pk_2), bonus_B, range4, stat(S::name_stat_dodge, 10)}, 10},  // Succubus crossbow
    {35, huntress, 38, {dmg(2, 3, T::Pk_2), bonus_B, range4, stat(S::name_stat_armor, 1, T::P_4)}, 10},  // Ethereal crossbow
    {36, huntress, 39, {dmg(2, 3, T::Pk_2), bonus_B, range4, stat(S::name_stat_crit_chance, 10)}, 5},  // Golden crossbow
    {37, cleric, 46, {dmg(2, 2, T::Pk_2), bonus_B, range4, stat(S::name_stat_intel, 1, T::P_2)}, 10},  // Wonder Wand
    {38, cleric, 47, {dmg(1, 4, T::Pk), bonus_B, range5, stat(S::name_stat_resist, 20)}, 10},  // Devil's Stuff
    {39, cleric, 48, {dmg(1, 4, T::Pk), bonus_B, range5, stat(S::name_stat_crit_chance, 10)}, 10},  // Holy Stuff
    {40, cleric, 50, {dmg(1, 4, T::Pk), bonus_B, range5, stat(S::name_stat_dodge, 10)}, 10},  // Spider's Stuff
    {41, cleric, 51, {dmg(1, 5, T::Pk), bonus_B, range5, stat(S::name_stat_hp, 1, T::P)}, 10},  // Beastly Stuff
};

// --- armour ---
constexpr StatRule armor_P = stat(S::name_stat_armor, 0, T::P);
// The base keeps these rules apart at every power. A cursed armour of power 10 has P 3, so armor_P
// gives 3, this one 4 and armor_P2 5.
constexpr StatRule armor_P1 = stat(S::name_stat_armor, 1, T::P);
constexpr StatRule armor_P2 = stat(S::name_stat_armor, 2, T::P);

// The two cleric rows weigh 5 each, so that each class has 10 of the 30. The draw has 31 outcomes,
// and the first row takes 11 of them.
constexpr Template common_armors[] = {
    {50, huntress, 11, {armor_P}, 10},   // Light Armor
    {51, rogue, 12, {armor_P1}, 10},     // Heavy Armor
    {49, cleric, 52, {armor_P}, 5},      // Cloak
    {52, cleric, 53, {armor_P}, 5},      // Cassock
};

// Three rows for each class, all of weight 10. A rule such as 5 + P_2 grows at half speed: with P
// 7 it gives 5 + 3 = 8.
constexpr Template uncommon_armors[] = {
    {53, huntress, 13, {armor_P, stat(S::name_stat_dodge, 15)}, 10},               // Armor of Dodge
    {54, rogue, 14, {armor_P1, stat(S::name_stat_hp, 0, T::P)}, 10},               // Armor of Vitality
    {55, huntress, 13, {armor_P, stat(S::name_stat_agil, 1, T::P)}, 10},           // Armor of Agility
    {56, rogue, 28, {armor_P1, stat(S::name_stat_strength, 0, T::P)}, 10},         // Armor of Power
    {57, huntress, 13, {armor_P, stat(S::name_stat_crit_chance, 5)}, 10},          // Armor of Accuracy
    {58, rogue, 28, {armor_P1, stat(S::name_stat_resist, 5, T::P_2)}, 10},         // Armor of Esprit
    {59, cleric, 55, {armor_P, stat(S::name_stat_hp, 2, T::P)}, 10},               // Uncommon Cloak
    {60, cleric, 54, {armor_P, stat(S::name_stat_intel, 1, T::P)}, 10},            // Cassock of insight
    {61, cleric, 54, {armor_P, stat(S::name_stat_resist, 5, T::P_2)}, 10},         // Ataraxy Cassock
};

// Each class weighs 25 of 75: two rows of 10 and one of 5 for the huntress and the rogue, five
// rows of 5 for the cleric. With P 10, the rule 5 + P_1_5 gives 5 + 6 = 11.
constexpr Template legendary_armors[] = {
    {62, huntress, 15, {armor_P, stat(S::name_stat_dodge, 15), stat(S::name_stat_agil, 1, T::P)}, 10},  // Bone Armor
    {63, rogue, 16, {armor_P1, stat(S::name_stat_hp, 0, T::P), stat(S::name_stat_strength, 2, T::P)}, 10},  // Royal Armor
    {64, huntress, 27, {armor_P2, stat(S::name_stat_hp, 0, T::P), stat(S::name_stat_dodge, 10)}, 10},  // Samael's Mail
    {65, rogue, 29, {armor_P2, stat(S::name_stat_crit_chance, 10, T::P_2), stat(S::name_stat_hp, 0, T::P)}, 10},  // Undead's Mail
    {66, cleric, 56, {armor_P1, stat(S::name_stat_crit_chance, 10), stat(S::name_stat_intel, 1, T::P)}, 5},  // Divine Cloak
    {67, cleric, 57, {armor_P1, stat(S::name_stat_hp, 1, T::P), stat(S::name_stat_intel, 1, T::P)}, 5},  // Vile Cloak
    {68, cleric, 58, {armor_P1, stat(S::name_stat_dodge, 5, T::P_1_5), stat(S::name_stat_resist, 5, T::P)}, 5},  // Lilith's Mantle
    {69, cleric, 59, {armor_P1, stat(S::name_stat_dodge, 5, T::P_2), stat(S::name_stat_intel, 0, T::P)}, 5},  // Ancient Cassock
    {70, huntress, 65, {armor_P1, stat(S::name_stat_crit_chance, 5, T::P_2), stat(S::name_stat_dodge, 5, T::P_2)}, 5},  // Blood Armor
    {71, rogue, 66, {armor_P1, stat(S::name_stat_crit_chance, 5, T::P_2), stat(S::name_stat_strength, 2, T::P)}, 5},  // Spacy Mail
    {72, cleric, 67, {armor_P, stat(S::name_stat_crit_chance, 5, T::P_2), stat(S::name_stat_dodge, 5, T::P_2)}, 5},  // Lunar Cloak
};

// --- rings ---
constexpr Template common_jewels[] = {
    {92, any, 8, {stat(S::name_stat_armor, 0, T::J)}, 10},        // Ring of Protection
    {77, any, 8, {stat(S::name_stat_hp, 0, T::J2)}, 10},          // Ring of Fortitude
    {78, any, 8, {stat(S::name_stat_strength, 1, T::J)}, 10},     // Ring of Power
    {79, any, 8, {stat(S::name_stat_agil, 1, T::J)}, 10},         // Ring of Agility
    {80, any, 8, {stat(S::name_stat_intel, 1, T::J)}, 10},        // Ring of Mind
    {81, any, 8, {stat(S::name_stat_resist, 5, T::J)}, 10},       // Ring of Resist
};

// Ring rows use J terms only, since ringPower sets nothing else. At J 1 the share J_2 is 0, so the
// dodge of the last row is then just its base of 5.
constexpr Template uncommon_jewels[] = {
    {82, any, 9, {stat(S::name_stat_agil, 1, T::J), stat(S::name_stat_crit_chance, 5)}, 10},      // Ring of Speed
    {83, any, 9, {stat(S::name_stat_hp, 0, T::J2), stat(S::name_stat_armor, 0, T::J)}, 10},       // Ring of Vitality
    {84, any, 9, {stat(S::name_stat_armor, 0, T::J), stat(S::name_stat_dodge, 5)}, 10},           // Ring of Cunning
    {85, any, 61, {stat(S::name_stat_intel, 1, T::J), stat(S::name_stat_hp, 1, T::J)}, 10},       // Ring of Wits
    {86, any, 61, {stat(S::name_stat_resist, 5), stat(S::name_stat_dodge, 5, T::J_2)}, 10},       // Spirit's Ring
};

// A curse lowers only the parts that grow with J. The first row at J 6 gives armour 6, crit 11 and
// dodge 15; cursed, J is 2 and it gives 2, 7 and 15.
constexpr Template legendary_jewels[] = {
    {87, any, 24, {stat(S::name_stat_armor, 0, T::J), stat(S::name_stat_crit_chance, 5, T::J),
                   stat(S::name_stat_dodge, 15)}, 10},                                    // Samael's Ring
    {88, any, 10, {stat(S::name_stat_strength, 1, T::J), stat(S::name_stat_hp, 0, T::J2),
                   stat(S::name_stat_armor, 0, T::J)}, 10},                               // Royal Ring
    {89, any, 25, {stat(S::name_stat_hp, 0, T::J2), stat(S::name_stat_strength, 0, T::J),
                   stat(S::name_stat_armor, 0, T::J)}, 10},                               // Butcher Ring
    {90, any, 26, {stat(S::name_stat_hp, 0, T::J2), stat(S::name_stat_crit_chance, 5, T::J),
                   stat(S::name_stat_armor, 0, T::J)}, 10},                               // Necromancer's Ring
    {91, any, 60, {stat(S::name_stat_intel, 1, T::J), stat(S::name_stat_crit_chance, 5, T::J),
                   stat(S::name_stat_dodge, 0, T::J)}, 10},                               // Adept Ring
};

// --- potions and scrolls, gold, food ---
constexpr StatRule payload0 = stat(S::name_stat_unknow, 0);

// No rule here has a term, so the values are the same at every level and makePotion can pass a
// default Power. The weights add up to 93: of the 94 outcomes of a draw, the first row takes 26.
constexpr Template potion_table[] = {
    {47, any, 7, {stat(S::name_stat_hp, 15)}, 25},   // Cure potion
    {48, any, 64, {stat(S::name_stat_hp, 10)}, 25},  // Cure potion (small)
    {46, any, 62, {payload0}, 7},                    // Unknow potion
    {46, any, 63, {payload0}, 7},                    // Unknow potion
    {45, any, 69, {payload0}, 15},                   // Town Portal Scroll
    {73, any, 76, {payload0}, 7},                    // Fire potion
    {74, any, 77, {payload0}, 7},                    // Antidote
};

// The amount of a heap is drawn apart; its one stat is filled in by makeGold.
constexpr Template gold_table[] = {
    {76, any, 68, {stat(S::name_stat_unknow, 0)}, 7},  // Gold
};

// The payloads are fixed, so makeFood passes a default Power as well.
constexpr Template food_table[] = {
    {42, any, 73, {stat(S::name_stat_unknow, 100)}, 15},  // Mushroom
    {43, any, 74, {stat(S::name_stat_unknow, 100)}, 15},  // Chicken
    {44, any, 75, {stat(S::name_stat_unknow, 50)}, 15},   // Berries
};

// N is deduced from the array, so adding a row needs no count to be changed. The result only
// points at the rows: pass arrays that outlive it, such as the constants above.
template <size_t N>
constexpr Table table(const Template (&rows)[N]) {
    return {rows, static_cast<uint32_t>(N)};
}

// Any value other than the two tested rarities falls back to the common table, so an unexpected
// rarity still yields a table with rows.
Table byRarity(uint32_t rare, Table common, Table uncommon, Table legendary) {
    if (rare == ItemBase::rare_legendary) return legendary;
    if (rare == ItemBase::rare_uncommon) return uncommon;
    return common;
}

}  // namespace

// Works out only the growing part; StatRule::make adds the base. Fractions are cut, not rounded:
// with P 7, Pk is 5.6 and gives 5 at k 0.8, and 4.9 and gives 4 at k 0.7.
uint32_t evaluate(Term term, const Power& p) {
    switch (term) {
        case Term::None: return 0;
        case Term::P: return p.P;
        case Term::P_2: return p.P / 2;
        case Term::P_4: return p.P / 4;
        case Term::P_1_5: return static_cast<uint32_t>(p.P / 1.5);
        case Term::Pk: return static_cast<uint32_t>(p.P * p.k);
        case Term::Pk_2: return static_cast<uint32_t>(p.P * p.k / 2);
        case Term::B: return p.B;
        case Term::J: return p.J;
        case Term::J2: return 2 * p.J;
        case Term::J_2: return p.J / 2;
    }
    // Reached only by a value that is no named Term. With no default label, a compiler that checks
    // enum switches can point out a new Term that has no case.
    return 0;
}

// P is not raised to 1 as it is for armour: a level 1 weapon can draw 0, and its damage then rests
// on the base sides, which are at least 2 in each weapon row.
Power weaponPower(uint32_t P, bool curced) {
    Power power;
    power.P = P;
    power.B = std::max<uint32_t>(1, P / 3);
    power.k = 0.8;
    if (curced) {
        // Divides the bonus already worked out: P 20 gives B 6, and cursed 2. P itself stays as it
        // was, so a curse weakens only terms that use B or k.
        power.B = std::max<uint32_t>(1, power.B / 3);
        power.k = 0.7;
    }
    return power;
}

// Only P is set, which is enough because armour rows use no B, k or J.
Power armorPower(uint32_t P, bool curced) {
    Power power;
    power.P = std::max<uint32_t>(1, P);
    // The division can bring P back to 0, so the floor is needed a second time: P 2 would become 0
    // and is held at 1.
    if (curced) power.P = std::max<uint32_t>(1, power.P / 3);
    return power;
}

// The draw runs from lvl / 4 to lvl / 2 and can be 0 at low levels, hence the first floor. At
// level 20 it is 5 to 10; a drawn 10 becomes 3 when cursed.
Power ringPower(uint32_t drawn, bool curced) {
    Power power;
    power.J = std::max<uint32_t>(1, drawn);
    if (curced) power.J = std::max<uint32_t>(1, power.J / 3);
    return power;
}

// For damage the number of dice stays fixed and the power adds sides. A common Bow of power 9
// rolls one die of 4 + 7 = 11 sides, or 4 + 6 = 10 when cursed.
ItemStat StatRule::make(const Power& power) const {
    const uint32_t v = base + evaluate(term, power);
    if (stat == ItemStat::name_stat_attack) return ItemStat(stat, dice, v);
    return ItemStat(stat, v);
}

Table weapons(uint32_t rare) {
    return byRarity(rare, table(common_weapons), table(uncommon_weapons), table(legendary_weapons));
}
Table armors(uint32_t rare) {
    return byRarity(rare, table(common_armors), table(uncommon_armors), table(legendary_armors));
}
Table jewels(uint32_t rare) {
    return byRarity(rare, table(common_jewels), table(uncommon_jewels), table(legendary_jewels));
}
Table potions() { return table(potion_table); }
Table golds() { return table(gold_table); }
Table foods() { return table(food_table); }

// Compares the shape of an item and not its stat values, which differ from draw to draw; its
// rarity is not compared either. A weapon whose last stat became a life drain fits no row, because
// no template lists that kind.
bool fitsTemplate(const ItemBase& item, uint32_t entry) {
    const auto fits = [&](const Template& t) {
        if (t.entry != entry || t.frame != item.frame || t.type_class != item.type_class) return false;
        // Must come before the loop, which indexes STATS up to t.count.
        if (t.count != item.STATS.size()) return false;
        for (uint32_t i = 0; i < t.count; ++i)
            if (t.stats[i].stat != item.STATS[i].stat_name) return false;
        return true;
    };
    // The entry alone does not say which table it belongs to, so all twelve are searched. Copying
    // a Table copies only a pointer and a size.
    std::vector<Table> all{potions(), golds(), foods()};
    for (uint32_t rare : {ItemBase::rare_common, ItemBase::rare_uncommon, ItemBase::rare_legendary}) {
        all.push_back(weapons(rare));
        all.push_back(armors(rare));
        all.push_back(jewels(rare));
    }
    for (const Table& t : all)
        for (uint32_t i = 0; i < t.size; ++i)
            if (fits(t.rows[i])) return true;
    return false;
}

// The table must have at least one row, since the chooser has nothing to return otherwise. It
// holds row numbers, so the reference returned is to the constant row and outlives the local
// chooser. For foods the running sums are 15, 30 and 45: a draw of 0 to 15 picks the first row, 16
// to 30 the second and 31 to 45 the third.
const Template& choose(const Table& t) {
    ItemRandomer<uint32_t> randomer;
    for (uint32_t i = 0; i < t.size; ++i) randomer.addType(i, t.rows[i].weight);
    return t.rows[randomer.getRandom()];
}

}  // namespace item_tables

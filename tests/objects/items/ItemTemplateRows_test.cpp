// Every row of the weapon, armour, ring and potion tables, written out again here as the
// design tables give them ("dmg 2d2+Pk/2, range 4") and compared with the game's rows at
// several powers: entry, name, class, picture, weight and every stat in its order.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "item_test_helpers.h"
#include "objects/creatures/Player.h"

using item_test::ItemsTest;
using item_test::StatTriple;
using namespace item_tables;
using S = ItemStat;

namespace {

constexpr uint32_t rogue = Player::class_rogue, huntress = Player::class_huntress,
                   cleric = Player::class_cleric, any = ItemBase::class_any;

// One expected row. The entry is also the index used to look up the description in the English
// strings, and stats is a short text that expected() turns into triples for a given power. Neither
// entry nor frame is unique: the two Staff rows share entry 8, and Great and Rare Sword share
// picture 21.
struct Row {
    uint32_t entry;
    const char* name;
    uint32_t cls, frame;
    const char* stats;
    uint32_t weight;
};

// clang-format off
const Row common_weapons[] = {
    {1, "Mighty Sword", rogue, 1, "dmg 1d5+P", 10},
    {2, "Sword", rogue, 2, "dmg 1d4+P", 10},
    {3, "Mace", rogue, 3, "dmg 1d5+P", 10},
    {4, "Dagger", rogue, 4, "dmg 2d2+P/2", 10},
    {5, "Bow", huntress, 30, "dmg 1d4+Pk, range 5", 20},
    {6, "Crossbow", huntress, 31, "dmg 2d2+Pk/2, range 4", 20},
    {7, "Wand", cleric, 42, "dmg 2d2+Pk/2, range 4", 20},
    {8, "Staff", cleric, 43, "dmg 1d3+Pk, range 5", 10},
    {8, "Staff", cleric, 49, "dmg 1d4+Pk, range 4", 10},
};
// Great and Rare weapons share pictures in pairs, so only the entry and the second stat tell them
// apart. The B here is the weapon bonus: at P = 9 uncursed it is 3, so "str 1+B" means 4.
const Row uncommon_weapons[] = {
    {9, "Great Mighty Sword", rogue, 22, "dmg 1d5+P, bonus B", 10},
    {10, "Great Sword", rogue, 21, "dmg 1d4+P, bonus B", 10},
    {11, "Great Mace", rogue, 19, "dmg 1d5+P, bonus B", 10},
    {12, "Great Dagger", rogue, 20, "dmg 2d2+P/2, bonus B", 10},
    {13, "Rare Mighty Sword", rogue, 22, "dmg 1d5+P, str 1+B", 10},
    {14, "Rare Sword", rogue, 21, "dmg 1d4+P, str 1+B", 10},
    {15, "Rare Mace", rogue, 19, "dmg 1d5+P, crit 5", 10},
    {16, "Rare Dagger", rogue, 20, "dmg 2d2+P/2, dodge 5", 10},
    {17, "Great Bow", huntress, 32, "dmg 1d4+Pk, bonus B, range 5", 20},
    {18, "Great Crossbow", huntress, 40, "dmg 2d2+Pk, agil 1+B, range 5", 20},
    {19, "Rare Crossbow", huntress, 33, "dmg 2d2+Pk, dodge 5, range 5", 20},
    {20, "Rare Bow", huntress, 41, "dmg 1d4+Pk, crit 5, range 5", 20},
    {21, "Magic Staff", cleric, 45, "dmg 1d3+Pk, bonus B, range 5", 20},
    {22, "Magic Wand", cleric, 44, "dmg 2d2+Pk/2, bonus B, range 4", 20},
    {23, "Magic Staff", cleric, 45, "dmg 1d3+Pk, int 1+B, range 5", 20},
    {24, "Magic Wand", cleric, 44, "dmg 2d2+Pk/2, resist 10, range 4", 20},
};
// Entries jump from 32 to 34. Nothing relies on them being consecutive, because compareTable pairs
// rows by their position.
const Row legendary_weapons[] = {
    {25, "Royal Sword", rogue, 5, "dmg 1d5+P, bonus B, crit 10", 10},
    {26, "Succubus Dagger", rogue, 6, "dmg 2d3+P/2, bonus B, dodge 10", 10},
    {27, "Blade of Satan", rogue, 17, "dmg 1d6+P, bonus B+1, dodge 10", 10},
    {28, "Meat Grinder", rogue, 18, "dmg 1d6+P, bonus B+1, crit 15", 10},
    {29, "Necromancer's Slave", rogue, 23, "dmg 1d6+P, bonus B+2, armor 2", 10},
    {30, "Vivid Bow", huntress, 34, "dmg 1d6+Pk, bonus B, range 5, crit 15", 5},
    {31, "Odd Bow", huntress, 35, "dmg 1d6+Pk, bonus B, range 5, agil 1+P/2", 10},
    {32, "Beastly Bow", huntress, 36, "dmg 1d6+Pk, bonus B, range 5, hp 1+P", 10},
    {34, "Succubus crossbow", huntress, 37, "dmg 2d3+Pk/2, bonus B, range 4, dodge 10", 10},
    {35, "Ethereal crossbow", huntress, 38, "dmg 2d3+Pk/2, bonus B, range 4, armor 1+P/4", 10},
    {36, "Golden crossbow", huntress, 39, "dmg 2d3+Pk/2, bonus B, range 4, crit 10", 5},
    {37, "Wonder Wand", cleric, 46, "dmg 2d2+Pk/2, bonus B, range 4, int 1+P/2", 10},
    {38, "Devil's Stuff", cleric, 47, "dmg 1d4+Pk, bonus B, range 5, resist 20", 10},
    {39, "Holy Stuff", cleric, 48, "dmg 1d4+Pk, bonus B, range 5, crit 10", 10},
    {40, "Spider's Stuff", cleric, 50, "dmg 1d4+Pk, bonus B, range 5, dodge 10", 10},
    {41, "Beastly Stuff", cleric, 51, "dmg 1d5+Pk, bonus B, range 5, hp 1+P", 10},
};
// Entry 49 stands third. The order of the rows is part of what is checked, so sorting this list by
// entry would break the comparison.
const Row common_armour[] = {
    {50, "Light Armor", huntress, 11, "armor P", 10},
    {51, "Heavy Armor", rogue, 12, "armor P+1", 10},
    {49, "Cloak", cleric, 52, "armor P", 5},
    {52, "Cassock", cleric, 53, "armor P", 5},
};
const Row uncommon_armour[] = {
    {53, "Armor of Dodge", huntress, 13, "armor P, dodge 15", 10},
    {54, "Armor of Vitality", rogue, 14, "armor P+1, hp P", 10},
    {55, "Armor of Agility", huntress, 13, "armor P, agil P+1", 10},
    {56, "Armor of Power", rogue, 28, "armor P+1, str P", 10},
    {57, "Armor of Accuracy", huntress, 13, "armor P, crit 5", 10},
    {58, "Armor of Esprit", rogue, 28, "armor P+1, resist 5+P/2", 10},
    {59, "Uncommon Cloak", cleric, 55, "armor P, hp P+2", 10},
    {60, "Cassock of insight", cleric, 54, "armor P, int 1+P", 10},
    {61, "Ataraxy Cassock", cleric, 54, "armor P, resist 5+P/2", 10},
};
// The order of terms in a sum doesn't matter: "P/2+5" and "5+P/2" give the same number, since each
// term is cut before the adding. The order of the stats in a row does matter.
const Row legendary_armour[] = {
    {62, "Bone Armor", huntress, 15, "armor P, dodge 15, agil P+1", 10},
    {63, "Royal Armor", rogue, 16, "armor P+1, hp P, str P+2", 10},
    {64, "Samael's Mail", huntress, 27, "armor P+2, hp P, dodge 10", 10},
    {65, "Undead's Mail", rogue, 29, "armor P+2, crit 10+P/2, hp P", 10},
    {66, "Divine Cloak", cleric, 56, "armor P+1, crit 10, int P+1", 5},
    {67, "Vile Cloak", cleric, 57, "armor P+1, hp P+1, int P+1", 5},
    {68, "Lilith's Mantle", cleric, 58, "armor P+1, dodge 5+P/1.5, resist P+5", 5},
    {69, "Ancient Cassock", cleric, 59, "armor P+1, dodge 5+P/2, int P", 5},
    {70, "Blood Armor", huntress, 65, "armor P+1, crit P/2+5, dodge P/2+5", 5},
    {71, "Spacy Mail", rogue, 66, "armor P+1, crit P/2+5, str P+2", 5},
    {72, "Lunar Cloak", cleric, 67, "armor P, crit P/2+5, dodge P/2+5", 5},
};
// J is the ring's power after any curse. At J = 3 the Ring of Fortitude gives 2 * 3 = 6 hp.
const Row common_rings[] = {
    {92, "Ring of Protection", any, 8, "armor J", 10},
    {77, "Ring of Fortitude", any, 8, "hp 2J", 10},
    {78, "Ring of Power", any, 8, "str J+1", 10},
    {79, "Ring of Agility", any, 8, "agil J+1", 10},
    {80, "Ring of Mind", any, 8, "int J+1", 10},
    {81, "Ring of Resist", any, 8, "resist 5+J", 10},
};
const Row uncommon_rings[] = {
    {82, "Ring of Speed", any, 9, "agil J+1, crit 5", 10},
    {83, "Ring of Vitality", any, 9, "hp 2J, armor J", 10},
    {84, "Ring of \u0421unning", any, 9, "armor J, dodge 5", 10},  // a Cyrillic Es, as stored
    {85, "Ring of Wits", any, 61, "int J+1, hp J+1", 10},
    {86, "Spirit's Ring", any, 61, "resist 5, dodge 5+J/2", 10},
};
const Row legendary_rings[] = {
    {87, "Samael's Ring", any, 24, "armor J, crit 5+J, dodge 15", 10},
    {88, "Royal Ring", any, 10, "str J+1, hp 2J, armor J", 10},
    {89, "Butcher Ring", any, 25, "hp 2J, str J, armor J", 10},
    {90, "Necromancer's Ring", any, 26, "hp 2J, crit 5+J, armor J", 10},
    {91, "Adept Ring", any, 60, "int J+1, crit 5+J, dodge J", 10},
};
// These stats are plain numbers with no power term, and entry 46 stands twice with different
// pictures.
const Row potions_and_scrolls[] = {
    {47, "Cure potion", any, 7, "hp 15", 25},
    {48, "Cure potion (small)", any, 64, "hp 10", 25},
    {46, "Unknow potion", any, 62, "unknow 0", 7},
    {46, "Unknow potion", any, 63, "unknow 0", 7},
    {45, "Town Portal Scroll", any, 69, "unknow 0", 15},
    {73, "Fire potion", any, 76, "unknow 0", 7},
    {74, "Antidote", any, 77, "unknow 0", 7},
};
// clang-format on

const std::map<std::string, uint32_t> kinds = {
    {"dmg", S::name_stat_attack},     {"bonus", S::name_stat_attack_bonus}, {"armor", S::name_stat_armor},
    {"dodge", S::name_stat_dodge},    {"hp", S::name_stat_hp},              {"crit", S::name_stat_crit_chance},
    {"agil", S::name_stat_agil},      {"str", S::name_stat_strength},       {"range", S::name_stat_range},
    {"int", S::name_stat_intel},      {"resist", S::name_stat_resist},      {"unknow", S::name_stat_unknow},
};

// One term of a sum as the tables write it; every share and product is cut to a whole number.
uint32_t term(const std::string& t, const Power& v) {
    // Terms are matched as whole strings, so a new form in a row, such as P/3, needs its own line
    // here before the row can use it.
    if (t == "P") return v.P;
    if (t == "P/2") return v.P / 2;
    if (t == "P/4") return v.P / 4;
    // The division is done in floating point and then cut: P = 7 gives 4.67 and so 4.
    if (t == "P/1.5") return uint32_t(v.P / 1.5);
    if (t == "Pk") return uint32_t(v.P * v.k);
    // With P = 7 and k = 0.8 this is 2.8, cut to 2. With P = 20 it is 8.
    if (t == "Pk/2") return uint32_t(v.P * v.k / 2);
    if (t == "B") return v.B;
    if (t == "J") return v.J;
    if (t == "2J") return 2 * v.J;
    if (t == "J/2") return v.J / 2;
    // A mistyped term is reported by name and counts as 0, so the test fails here even if the sum
    // should happen to match.
    ADD_FAILURE() << "unknown term " << t;
    return 0;
}

// Splits the text at each plus sign and adds up the parts. For "10+P/2" at P = 7 that is 10 + 3 =
// 13. A part made up only of digits is a constant; "2J" starts with a digit but has a letter in
// it, so it goes to term() instead.
uint32_t sum(const std::string& text, const Power& v) {
    uint32_t total = 0;
    std::stringstream parts(text);
    for (std::string t; std::getline(parts, t, '+');)
        total += std::isdigit(static_cast<unsigned char>(t[0])) && t.find_first_not_of("0123456789") == std::string::npos
                     ? uint32_t(std::stoul(t))
                     : term(t, v);
    return total;
}

// "dmg 2d3+Pk/2, range 4" -> {(attack, 2, 3 + P*k/2), (range, 4, 0)}
std::vector<StatTriple> expected(const std::string& text, const Power& v) {
    // Results are added in the order of the text, which is the order the item's own stats must
    // have.
    std::vector<StatTriple> out;
    std::stringstream list(text);
    for (std::string stat; std::getline(list, stat, ',');) {
        // Splitting at commas leaves a space in front of every stat but the first. Left there, it
        // would make the kind below an empty string.
        if (stat[0] == ' ') stat.erase(0, 1);
        const std::string kind = stat.substr(0, stat.find(' '));
        const std::string value = stat.substr(stat.find(' ') + 1);
        // Names an unknown kind in the failure message before kinds.at() below throws on it.
        EXPECT_TRUE(kinds.count(kind)) << kind;
        if (kind == "dmg") {
            // The number before the d is the count of dice, and everything after it is a sum
            // giving the sides. With P = 7 and k = 0.8, "2d3+Pk/2" becomes (attack, 2, 5).
            const size_t d = value.find('d');
            out.emplace_back(S::name_stat_attack, std::stoul(value.substr(0, d)), sum(value.substr(d + 1), v));
        } else {
            // Kinds other than damage use one value, so the item's stat_value2 must be exactly 0
            // for the triples to match.
            out.emplace_back(kinds.at(kind), sum(value, v), 0);
        }
    }
    return out;
}

// Compares a game table with the list written here, row by row at the same index, for one power. N
// comes from the array itself, so no count has to be kept up by hand when a row is added to the
// list.
template <size_t N>
void compareTable(const char* what, const Table& table, const Row (&rows)[N], const Power& power) {
    // Both lists are read with one index, so the sizes must agree first. ASSERT leaves only this
    // function: the calling test goes on to its next table.
    ASSERT_EQ(table.size, N) << what;
    for (size_t i = 0; i < N; ++i) {
        const Row& row = rows[i];
        const Template& t = table.rows[i];
        SCOPED_TRACE(std::string(what) + " row " + std::to_string(i + 1) + " " + row.name);
        EXPECT_EQ(t.entry, row.entry);
        EXPECT_EQ(t.weight, row.weight);
        // A fresh item for each row, so no stats from the row before can be mixed into the
        // comparison.
        ItemBase item(9);
        apply(item, t, power);
        EXPECT_EQ(item.item_name, row.name);
        // The name is written out in the row, but the description is taken from the English
        // strings by entry. This relies on the fixture having set English before the test.
        EXPECT_EQ(item.discription, lang::english().items[row.entry][1]);
        EXPECT_EQ(item.type_class, row.cls);
        EXPECT_EQ(item.frame, row.frame);
        EXPECT_EQ(item_test::stats(item), expected(row.stats, power));
    }
}

// P = 0 is included because a weapon can be drawn with it and B must still be 1. At 9 the plain B
// is 3 and the cursed one 1, and at 20 the product P*k is 16 or 14, so the larger powers show a
// wrong B or k that small ones would hide.
TEST_F(ItemsTest, EveryWeaponRowAtSeveralPowers) {
    for (uint32_t P : {0u, 1u, 7u, 9u, 20u}) {
        for (bool curced : {false, true}) {
            const Power v = weaponPower(P, curced);
            SCOPED_TRACE("P " + std::to_string(P) + (curced ? " cursed" : ""));
            compareTable("common weapons", weapons(ItemBase::rare_common), common_weapons, v);
            compareTable("uncommon weapons", weapons(ItemBase::rare_uncommon), uncommon_weapons, v);
            compareTable("legendary weapons", weapons(ItemBase::rare_legendary), legendary_weapons, v);
        }
    }
}

// Starts at 1, since armour and rings raise a power of 0 to 1 anyway. Cursed and plain powers use
// the same rows; only the number put in differs, for example 7 against 2.
TEST_F(ItemsTest, EveryArmourAndRingRowAtSeveralPowers) {
    for (uint32_t P : {1u, 3u, 7u, 12u, 25u}) {
        for (bool curced : {false, true}) {
            SCOPED_TRACE("P " + std::to_string(P) + (curced ? " cursed" : ""));
            const Power a = armorPower(P, curced), j = ringPower(P, curced);
            compareTable("common armour", armors(ItemBase::rare_common), common_armour, a);
            compareTable("uncommon armour", armors(ItemBase::rare_uncommon), uncommon_armour, a);
            compareTable("legendary armour", armors(ItemBase::rare_legendary), legendary_armour, a);
            compareTable("common rings", jewels(ItemBase::rare_common), common_rings, j);
            compareTable("uncommon rings", jewels(ItemBase::rare_uncommon), uncommon_rings, j);
            compareTable("legendary rings", jewels(ItemBase::rare_legendary), legendary_rings, j);
        }
    }
}

TEST_F(ItemsTest, EveryPotionAndScrollRow) {
    // An empty Power will do, as no potion or scroll row has a term that reads it.
    compareTable("potions and scrolls", potions(), potions_and_scrolls, Power{});
}

}  // namespace

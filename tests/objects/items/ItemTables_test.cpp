// Weapons, armour and rings: powers, the stats the templates give, curses and lifesteal.
#include <set>
#include <string>

#include "item_test_helpers.h"
#include "objects/creatures/Player.h"

using item_test::findTemplate;
using item_test::ItemsTest;
using item_test::stats;
using item_test::StatTriple;
using namespace item_tables;
using S = ItemStat;

namespace {

// Looks the row up by string-table entry and picture together, since either can repeat within a
// table, then lets apply fill a fresh item using the power the caller passes. No draw is made, so
// the tests built on it can state exact numbers.
ItemBase fromTemplate(const Table& table, uint32_t entry, uint32_t frame, const Power& power) {
    const Template* t = findTemplate(table, entry, frame);
    // EXPECT records the failure but carries on, which is why apply sits behind its own null
    // check. A row that isn't found gives back the bare item, and the name and stat checks that
    // follow then fail as well.
    EXPECT_NE(t, nullptr) << "entry " << entry << " frame " << frame;
    ItemBase item(9);
    if (t) apply(item, *t, power);
    return item;
}

// One drawn number goes through all three power functions, with and without a curse. The expected
// figures fit these rules: a weapon's B is max(1, P/3), and a curse cuts it by three again, so 20
// gives 6 and then 2. Armour P and ring J are at least 1, and a curse turns them into max(1,
// power/3), so 20 gives 6 and 7 gives 2.
TEST_F(ItemsTest, PowersOfWeaponsArmourAndRings) {
    struct Case {
        uint32_t drawn;
        bool curced;
        uint32_t B;
        // k scales the P of bows, crossbows, wands and staves before it is added to their dice. It
        // is 0.8 for a plain weapon and 0.7 for a cursed one.
        double k;
        uint32_t armour_P, ring_J;
    };
    const Case cases[] = {
        {0, false, 1, 0.8, 1, 1},  // level 1 weapon with P = 0 still has B = 1
        {1, false, 1, 0.8, 1, 1},
        {2, true, 1, 0.7, 1, 1},   // cursed armour of power 2 has power 1
        {5, true, 1, 0.7, 1, 1},   // cursed ring of power 5 has power 1
        {7, false, 2, 0.8, 7, 7},
        {7, true, 1, 0.7, 2, 2},   // cursed armour of power 7 has power 2
        {20, false, 6, 0.8, 20, 20},
        {20, true, 2, 0.7, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.drawn) + (c.curced ? " cursed" : ""));
        const Power w = weaponPower(c.drawn, c.curced);
        EXPECT_EQ(w.P, c.drawn);  // a curse leaves a weapon's P alone
        EXPECT_EQ(w.B, c.B);
        EXPECT_DOUBLE_EQ(w.k, c.k);
        EXPECT_EQ(armorPower(c.drawn, c.curced).P, c.armour_P);
        EXPECT_EQ(ringPower(c.drawn, c.curced).J, c.ring_J);
    }
}

// Weapon stats worked out by hand for P = 7, where the plain power has B = 2 and k = 0.8 and the
// cursed one B = 1 and k = 0.7. Products are cut to whole numbers: the plain Bow has 4 + 5 = 9
// sides because 7 * 0.8 is 5.6, and the cursed Great Bow has 4 + 4 = 8 because 7 * 0.7 is 4.9.
TEST_F(ItemsTest, LevelNineWeaponsOfPowerSeven) {
    const Power plain = weaponPower(7, false);
    const Power cursed = weaponPower(7, true);
    struct Case {
        const char* name;
        uint32_t rare, entry, frame;
        Power power;
        // Triples of kind, value and value2 in the order the item holds them. Attack keeps the
        // number of dice in value and the sides in value2; the other kinds leave value2 at 0. The
        // whole vector is compared, so a swapped order fails too.
        std::vector<StatTriple> stats;
    };
    const Case cases[] = {
        {"Bow", ItemBase::rare_common, 5, 30, plain,
         {{S::name_stat_attack, 1, 9}, {S::name_stat_range, 5, 0}}},
        {"Crossbow", ItemBase::rare_common, 6, 31, plain,
         {{S::name_stat_attack, 2, 4}, {S::name_stat_range, 4, 0}}},
        {"Great Mighty Sword", ItemBase::rare_uncommon, 9, 22, plain,
         {{S::name_stat_attack, 1, 12}, {S::name_stat_attack_bonus, 2, 0}}},
        {"Great Bow", ItemBase::rare_uncommon, 17, 32, cursed,
         {{S::name_stat_attack, 1, 8}, {S::name_stat_attack_bonus, 1, 0}, {S::name_stat_range, 5, 0}}},
        {"Great Crossbow", ItemBase::rare_uncommon, 18, 40, plain,
         {{S::name_stat_attack, 2, 7}, {S::name_stat_agil, 3, 0}, {S::name_stat_range, 5, 0}}},
        {"Ethereal crossbow", ItemBase::rare_legendary, 35, 38, plain,
         {{S::name_stat_attack, 2, 5}, {S::name_stat_attack_bonus, 2, 0}, {S::name_stat_range, 4, 0},
          {S::name_stat_armor, 2, 0}}},
        {"Necromancer's Slave", ItemBase::rare_legendary, 29, 23, plain,
         {{S::name_stat_attack, 1, 13}, {S::name_stat_attack_bonus, 4, 0}, {S::name_stat_armor, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemBase item = fromTemplate(weapons(c.rare), c.entry, c.frame, c.power);
        EXPECT_EQ(item.item_name, c.name);
        EXPECT_EQ(item.frame, c.frame);
        EXPECT_EQ(stats(item), c.stats);
    }
}

// Each case carries its own table and power, so armour and rings share one loop. The power
// functions run before the template is applied: a cursed 7 becomes P = 2, which gives Undead's
// Mail 2 + 2 = 4 armour, 10 + 2/2 = 11 crit and 2 hp. Lilith's Mantle at P = 7 has 5 + 4 = 9
// dodge, as 7 / 1.5 is cut to 4.
TEST_F(ItemsTest, ArmourAndRingTemplates) {
    struct Case {
        const char* name;
        Table table;
        uint32_t entry, frame, type_class;
        Power power;
        std::vector<StatTriple> stats;
    };
    const Case cases[] = {
        {"Heavy Armor", armors(ItemBase::rare_common), 51, 12, Player::class_rogue,
         armorPower(1, false), {{S::name_stat_armor, 2, 0}}},
        {"Lilith's Mantle", armors(ItemBase::rare_legendary), 68, 58, Player::class_cleric,
         armorPower(7, false),
         {{S::name_stat_armor, 8, 0}, {S::name_stat_dodge, 9, 0}, {S::name_stat_resist, 12, 0}}},
        {"Undead's Mail", armors(ItemBase::rare_legendary), 65, 29, Player::class_rogue,
         armorPower(7, true),
         {{S::name_stat_armor, 4, 0}, {S::name_stat_crit_chance, 11, 0}, {S::name_stat_hp, 2, 0}}},
        {"Samael's Ring", jewels(ItemBase::rare_legendary), 87, 24, ItemBase::class_any,
         ringPower(5, true),
         {{S::name_stat_armor, 1, 0}, {S::name_stat_crit_chance, 6, 0}, {S::name_stat_dodge, 15, 0}}},
        {"Spirit's Ring", jewels(ItemBase::rare_uncommon), 86, 61, ItemBase::class_any,
         ringPower(5, false), {{S::name_stat_resist, 5, 0}, {S::name_stat_dodge, 7, 0}}},
        {"Ring of Fortitude", jewels(ItemBase::rare_common), 77, 8, ItemBase::class_any,
         ringPower(3, false), {{S::name_stat_hp, 6, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemBase item = fromTemplate(c.table, c.entry, c.frame, c.power);
        EXPECT_EQ(item.item_name, c.name);
        EXPECT_EQ(item.type_class, c.type_class);
        EXPECT_EQ(stats(item), c.stats);
    }
}

// The power a made weapon, armour or ring was given, read back from a template whose
// first stat carries it plainly.
TEST_F(ItemsTest, DrawnPowersSpanTheirRanges) {
    struct Case {
        const char* what;
        uint32_t type, lvl, low, high;
    };
    // The weapon rows run from half the level, cut to a whole number, up to the level itself:
    // level 9 gives 4 to 9. Armour does the same but never falls below 1. Rings run from a quarter
    // to half of the level, also at least 1, so level 25 gives 6 to 12 and levels 1 to 3 can give
    // only 1.
    const Case cases[] = {
        {"level 1 weapon", ItemBase::type_weapon, 1, 0, 1},
        {"level 9 weapon", ItemBase::type_weapon, 9, 4, 9},
        {"level 1 armour", ItemBase::type_armor, 1, 1, 1},
        {"level 9 armour", ItemBase::type_armor, 9, 4, 9},
        {"level 1 ring", ItemBase::type_jewel, 1, 1, 1},
        {"level 2 ring", ItemBase::type_jewel, 2, 1, 1},
        {"level 3 ring", ItemBase::type_jewel, 3, 1, 1},
        {"level 10 ring", ItemBase::type_jewel, 10, 2, 5},
        {"level 25 ring", ItemBase::type_jewel, 25, 6, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<uint32_t> seen;
        // The power is not read from the item, only worked back from its first stat. With 3000
        // items for each case, every value in the widest range here, seven values for the level 25
        // ring, has ample chance to turn up.
        for (int n = 0; n < 3000; ++n) {
            ItemBase item(c.lvl);
            item.type = c.type;
            if (c.type == ItemBase::type_weapon) item.makeWeapon();
            if (c.type == ItemBase::type_armor) item.makeArmor();
            if (c.type == ItemBase::type_jewel) item.makeJewel();
            const ItemStat& first = item.STATS.at(0);
            if (c.type == ItemBase::type_weapon) {
                // Mighty Sword and Mace: 5 + P sides; Sword: 4 + P.
                if (item.frame == 1 || item.frame == 3) seen.insert(first.stat_value2 - 5);
                // Other weapon pictures are passed over. The Dagger, for one, adds P/2, and from
                // that half an odd P can't be told from the even one below it.
                if (item.frame == 2) seen.insert(first.stat_value2 - 4);
            } else if (c.type == ItemBase::type_armor) {
                if (item.frame == 11) seen.insert(first.stat_value);      // Light Armor: P
                if (item.frame == 12) seen.insert(first.stat_value - 1);  // Heavy Armor: P + 1
            } else {
                if (first.stat_name == S::name_stat_armor) seen.insert(first.stat_value);     // J
                if (first.stat_name == S::name_stat_hp) seen.insert(first.stat_value / 2);    // 2 J
                if (first.stat_name == S::name_stat_resist) seen.insert(first.stat_value - 5);  // 5 + J
            }
        }
        // begin and rbegin may not be dereferenced on an empty set, so the test has to stop here
        // if no item matched a picture or stat above.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(*seen.begin(), c.low);
        // The subtractions above are unsigned. A stat smaller than the constant taken from it
        // would wrap to a huge number and show up here as the top of the range.
        EXPECT_EQ(*seen.rbegin(), c.high);
        // With both ends already checked, the count proves there are no gaps: 4 to 9 must hold 9 -
        // 4 + 1 = 6 different powers.
        EXPECT_EQ(seen.size(), c.high - c.low + 1);
    }
}

// Gives the value of the first lifesteal stat, or 0 when the item has none. Callers use 0 as "does
// not drain".
uint32_t drain(const ItemBase& item) {
    for (const auto& s : item.STATS) {
        if (s.stat_name == S::name_stat_lifesteal) return s.stat_value;
    }
    return 0;
}

TEST_F(ItemsTest, LifestealByLevel) {
    struct Case {
        uint32_t lvl, most;
        bool some;
    };
    // The levels sit on both sides of each step: nothing at 10, at most 1 from 11 to 18, and at
    // most 2 from 19. Moving a threshold by one level breaks a case.
    for (const Case c : {Case{10, 0, false}, Case{11, 1, true}, Case{18, 1, true}, Case{19, 2, true},
                         Case{25, 2, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.lvl));
        std::set<uint32_t> drains;
        for (int n = 0; n < 6000; ++n) {
            ItemBase item(c.lvl);
            item.type = ItemBase::type_weapon;
            // Odd passes make uncommon weapons and even passes legendary ones, so each rarity gets
            // 3000 tries per level.
            item.rare = n % 2 ? ItemBase::rare_uncommon : ItemBase::rare_legendary;
            item.makeWeapon();
            drains.insert(drain(item));
        }
        EXPECT_EQ(*drains.rbegin(), c.most);
        // More than one value means that some weapons drained and others didn't, or drained less.
        // At level 10 the set must hold nothing but 0.
        EXPECT_EQ(drains.size() > 1, c.some);
    }
}

// Lifesteal replaces the last stat of the row instead of being added after it. The Great Bow row
// ends in range and so loses its range, while a legendary bow has range third and loses its fourth
// stat, such as crit or hp. The number of stats stays the same.
TEST_F(ItemsTest, LifestealTakesTheLastStatOfTheTemplate) {
    using Kinds = std::vector<uint32_t>;
    const Kinds great_bow = {S::name_stat_attack, S::name_stat_attack_bonus, S::name_stat_lifesteal};
    const Kinds legendary_bow = {S::name_stat_attack, S::name_stat_attack_bonus, S::name_stat_range,
                                 S::name_stat_lifesteal};
    uint32_t great_bows = 0, legendary_bows = 0, common_bows = 0;
    for (int n = 0; n < 60000; ++n) {
        ItemBase item(25);
        item.type = ItemBase::type_weapon;
        item.rare = n % 3;
        item.makeWeapon();
        if (item.frame >= 1 && item.frame <= 4) {
            // A common rogue weapon has one stat and never drains.
            EXPECT_EQ(item_test::statKinds(item), Kinds{S::name_stat_attack});
        }
        // Only draining weapons matter from here on; the rule for common rogue weapons above has
        // to be checked before this skip.
        if (!drain(item)) continue;
        if (item.frame == 32) {
            ++great_bows;
            EXPECT_EQ(item_test::statKinds(item), great_bow);
        } else if (item.frame >= 34 && item.frame <= 36) {
            ++legendary_bows;
            EXPECT_EQ(item_test::statKinds(item), legendary_bow);
        } else if (item.frame == 30) {
            ++common_bows;  // Bow: damage and a drain, no range
            EXPECT_EQ(item_test::statKinds(item), (Kinds{S::name_stat_attack, S::name_stat_lifesteal}));
        }
    }
    // These counts keep the test from passing without having looked at anything: each kind of
    // draining bow must have turned up more than five times.
    EXPECT_GT(great_bows, 5u);
    EXPECT_GT(legendary_bows, 5u);
    EXPECT_GT(common_bows, 5u);
}

TEST_F(ItemsTest, CursedWeaponsDrawFromTheWeakerRoll) {
    // A cursed level 9 Great Sword: P from 4 to 9 as ever, damage bonus max(1, max(1, P/3)/3) = 1.
    std::set<uint32_t> bonuses, sides;
    for (int n = 0; n < 20000; ++n) {
        ItemBase item(9);
        item.type = ItemBase::type_weapon;
        item.rare = ItemBase::rare_uncommon;
        item.curced = true;
        item.makeWeapon();
        // Picture 21 belongs to both Great Sword and Rare Sword, and the second stat tells them
        // apart: damage bonus against strength. The picture is tested first, so at(1) is reached
        // only for these two-stat swords.
        if (item.frame != 21 || item.STATS.at(1).stat_name != S::name_stat_attack_bonus) continue;
        bonuses.insert(item.STATS[1].stat_value);
        sides.insert(item.STATS[0].stat_value2);
    }
    // P = 9 gives 3 and then 1, and P = 4 gives 1, then 0, raised to 1. An uncursed sword over the
    // same range would show bonuses from 1 to 3.
    EXPECT_EQ(bonuses, (std::set<uint32_t>{1}));
    // Sides are 4 + P, so P from 4 to 9 gives 8 to 13. The full span shows that the curse left P
    // itself alone.
    EXPECT_EQ(sides, (std::set<uint32_t>{8, 9, 10, 11, 12, 13}));
}

}  // namespace

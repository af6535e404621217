// Every row of the monster catalogue, written out again here from the game's design
// table, compared field by field at several depths on both difficulties.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lang.h"
#include "objects/creatures/MonsterTypes.h"

namespace {

// Unscoped on purpose of use: the names convert to uint32_t by themselves and can stand as bare
// words in the table's blood column.
enum Blood : uint32_t { blue = 1, grey = 2, pink = 3, green = 4 };
// Zero can stand for "absent" because no row has a real missile or drop value of 0; those in the
// table start at 2.
constexpr int no = 0;  // optional field absent
constexpr int energy = 2, web = 3, fireball = 4;

// Rows are filled by position, so the column order of the table must follow the order of these
// fields; two swapped numbers of the same type would still compile. The hp, armor and dmg here are
// base values, to which the test adds the growth of the depth.
struct Row {
    const char* field;
    const char* english;
    double hp;
    bool boss;          // carries the boss bonus
    double armor;
    // Needed beside armor, since a base of 0 does not tell the two cases apart: at depth 5 a
    // Kobold has 0 + 3.77 armour, a Rat still 0.
    bool armor_grows;   // false: armour stays 0 at every depth
    double dmg;
    uint32_t dodge, frame, range;
    int missile, drops;  // 0: absent
    uint32_t blood;
    bool moves;
};

// clang-format off
const Row catalogue[] = {
    {"m_goblin",          "Kobold",           4,  false, 0, true,  3, 12, 1,  1, no,       no, green, true},
    {"m_skeleton",        "Skeleton",         5,  false, 0, true,  3, 2,  2,  1, no,       no, grey,  true},
    {"m_skeleton_arch",   "Skeleton Archer",  4,  false, 0, false, 3, 2,  3,  3, no,       no, grey,  true},
    {"m_zombie",          "Zombie",           6,  false, 0, true,  3, 0,  4,  1, no,       no, blue,  true},
    {"m_rat",             "Rat",              1,  false, 0, false, 3, 0,  5,  1, no,       no, pink,  true},
    {"m_leoric",          "Leoric",           35, true,  1, true,  5, 10, 6,  1, no,       2,  grey,  true},
    {"m_butcher",         "Butcher",          30, true,  1, true,  4, 10, 7,  1, no,       3,  pink,  true},
    {"m_vampire",         "Vampire",          5,  false, 1, true,  3, 2,  8,  1, no,       no, pink,  true},
    {"m_bat",             "Bat",              2,  false, 0, false, 2, 30, 9,  1, no,       no, pink,  true},
    {"m_gloom",           "Elder Vampire",    30, true,  0, true,  5, 20, 10, 1, no,       2,  green, true},
    {"m_lich",            "Lich",             1,  false, 0, true,  4, 0,  11, 3, energy,   no, grey,  true},
    {"m_spider",          "Spider",           5,  false, 0, true,  3, 10, 12, 1, no,       no, blue,  true},
    {"m_spider_big",      "Elder Spider",     7,  false, 1, true,  4, 2,  13, 1, no,       no, blue,  true},
    {"m_spider_spinner",  "Spinner",          4,  false, 0, true,  1, 2,  14, 2, web,      no, green, true},
    {"m_soil",            "Soil",             15, true,  2, true,  3, 0,  15, 1, no,       2,  grey,  true},
    {"m_void",            "Void",             20, true,  2, true,  4, 0,  16, 1, no,       3,  blue,  true},
    {"m_elemental",       "Elemental",        5,  false, 0, true,  3, 10, 17, 1, no,       no, blue,  true},
    {"m_ghost",           "Ghost",            1,  false, 0, true,  2, 40, 18, 1, no,       no, grey,  true},
    {"m_bodhi",           "Bodhi",            25, true,  1, true,  3, 30, 19, 4, web,      3,  pink,  true},
    {"m_demon",           "Demon",            4,  false, 0, true,  3, 12, 20, 1, no,       no, pink,  true},
    {"m_hellhound_great", "Elder Hell Hound", 14, true,  2, true,  3, 20, 27, 1, no,       3,  pink,  true},
    {"m_hellhound",       "Hell Hound",       10, false, 1, true,  5, 30, 21, 1, no,       no, pink,  true},
    {"m_elder_demon",     "Elder Demon",      20, false, 3, true,  6, 5,  22, 1, no,       no, pink,  true},
    {"m_succubus",        "Succubus",         15, false, 0, true,  5, 15, 23, 3, fireball, no, pink,  true},
    {"m_lilith",          "Lilith",           35, true,  2, true,  6, 15, 24, 4, fireball, 3,  pink,  true},
    {"m_gehenna_demon",   "Demon of Gehenna", 30, false, 3, true,  6, 0,  25, 1, no,       no, blue,  true},
    {"m_samoel",          "Samael",           95, true,  3, true,  8, 25, 26, 4, fireball, 4,  pink,  true},
    {"m_hobgoblin",       "Hobgoblin",        6,  false, 1, true,  3, 12, 34, 1, no,       no, green, true},
    {"m_salamander",      "Salamander",       7,  false, 1, true,  3, 2,  35, 1, no,       no, green, true},
    {"m_slime",           "Blue Slime",       1,  false, 0, false, 2, 0,  33, 1, no,       no, blue,  true},
    {"m_hornet",          "Hornet",           2,  false, 0, false, 2, 30, 32, 1, no,       no, green, true},
    {"m_elder_beholder",  "Elder Beholder",   70, true,  4, true,  5, 15, 28, 3, energy,   5,  green, true},
    {"m_beholder",        "Beholder",         20, false, 4, true,  5, 15, 29, 3, energy,   no, blue,  true},
    {"m_rat_king",        "Rat King",         10, true,  1, true,  3, 15, 30, 1, no,       2,  pink,  true},
    {"m_plant_blue",      "Evil Plant",       1,  false, 0, true,  3, 0,  31, 3, energy,   no, blue,  false},
    {"m_slime_lord",      "Slime Lord",       45, true,  1, true,  4, 10, 36, 1, no,       3,  blue,  true},
};
// clang-format on

// The growth terms of one depth and difficulty.
struct Growth {
    // A is added to both health and damage, R to armour that grows, H to health, and B to the
    // health of bosses alone.
    double A, R, H, B;
};
// At depth 5, difficulty 0 gives A 5.65, R 3.77, H 10 and B 55, while difficulty 1 gives A 6, R
// 3.77, H 16 and B 15. With its smaller B, a boss can have less health on difficulty 1: Leoric has
// 35 + 10 + 5.65 + 55 = 105.65 against 35 + 16 + 6 + 15 = 72.
Growth growth(uint32_t d, uint32_t difficulty) {
    const double normal = d * 1.13;
    if (difficulty == 0) return {normal, normal * 2 / 3, d * 2.0, 55};
    // Armour keeps the 1.13 factor on this difficulty too; only A changes to 1.2.
    return {d * 1.2, normal * 2 / 3, d * 2.0 + 6, 15};
}

// Turns the table's 0 into an empty optional, so a kind that carried a real 0 would not pass for
// one without the field.
std::optional<uint32_t> optional(int v) {
    return v == no ? std::nullopt : std::optional<uint32_t>(uint32_t(v));
}

TEST(MonsterCatalogue, EveryKindAtSeveralDepthsOnBothDifficulties) {
    // Must stop the test on a mismatch: the loop below indexes the kinds by the table's length,
    // and a kind without a row would otherwise go unnoticed.
    ASSERT_EQ(std::size(catalogue), MonsterTypes::kind_count);
    for (uint32_t depth : {1u, 2u, 5u, 7u, 13u, 20u, 25u}) {
        for (uint32_t difficulty = 0; difficulty < 2; ++difficulty) {
            const MonsterTypes types(depth, difficulty);
            const Growth g = growth(depth, difficulty);
            for (size_t i = 0; i < std::size(catalogue); ++i) {
                const Row& row = catalogue[i];
                SCOPED_TRACE(std::string(row.field) + " depth " + std::to_string(depth) +
                             " difficulty " + std::to_string(difficulty));
                // The catalogue lists its kinds in name-table order.
                EXPECT_STREQ(MonsterTypes::kinds()[i].field, row.field);
                const MonsterType* t = types.byField(row.field);
                // Stops here on an unknown field name, before the pointer is used.
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->MonsterName, row.english);
                // The language table is read with the same index, so its names, the kinds and the
                // rows above must all keep one order.
                EXPECT_EQ(t->MonsterName, lang::english().monster_names[i]);
                EXPECT_EQ(t->LVL, depth);
                // The values are fractions summed in floating point, so a tiny tolerance replaces
                // exact equality.
                EXPECT_NEAR(t->hp, row.hp + g.H + g.A + (row.boss ? g.B : 0), 1e-9);
                EXPECT_NEAR(t->armor, row.armor_grows ? row.armor + g.R : 0, 1e-9);
                EXPECT_NEAR(t->dmg, row.dmg + g.A, 1e-9);
                EXPECT_EQ(t->dodge, row.dodge);
                EXPECT_EQ(t->sprite_frame, row.frame);
                EXPECT_EQ(t->range, row.range);
                // Optionals are compared whole: an empty one equals only another empty one.
                EXPECT_EQ(t->missle_type, optional(row.missile));
                EXPECT_EQ(t->drop_items, optional(row.drops));
                EXPECT_EQ(t->blood, row.blood);
                // A kind that leaves can_move unset counts as able to move; the Evil Plant is the
                // one row that expects false.
                EXPECT_EQ(t->can_move.value_or(true), row.moves);
            }
        }
    }
}

}  // namespace

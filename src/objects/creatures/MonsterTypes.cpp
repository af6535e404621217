/*
 * Builds the catalogue of monster records for one level and difficulty. A constant table holds the
 * base values of each kind together with a pointer to the member its record is stored in. The
 * constructor works out the growth terms once, then turns every row into a record through that
 * pointer. The same rows feed kinds(), which byField() searches to find a record by its field
 * name, so the table is the single place where kinds are described.
 */
#include "objects/creatures/MonsterTypes.h"

#include "lang.h"
#include "objects/effects/Blood_drop.h"
#include "objects/effects/missile.h"

namespace {

// Short names that keep the table below in readable columns.
constexpr uint32_t blue = Blood_drop::color_blue, grey = Blood_drop::color_grey,
                   pink = Blood_drop::color_pink, green = Blood_drop::color_green;
// Held as signed int, unlike the record's fields, so that the missile column can also carry the -1
// of none.
constexpr int energy = missile::type_energy, web = missile::type_web,
              fireball = missile::type_fireball;
constexpr int none = -1;                                     // optional field absent

// One kind: its names, its base values and which growth terms apply to it.
struct KindRow {
    // The text byField() compares with; it repeats the member's name, and the two must be kept in
    // step by hand.
    const char* field;
    // Pointer to member: it names the slot without an object, and each catalogue applies it to
    // itself.
    MonsterType MonsterTypes::*record;
    // Position in lang.monster_names; changing the order of that list renames the monsters.
    uint32_t name_index;
    // Base value at depth zero, before the level's growth is added.
    double hp;
    bool boss_bonus;
    double armor;
    // When false, the armor column is not read at all.
    bool armor_grows;  // false: a fixed armour of 0
    double dmg;
    uint32_t dodge, sprite_frame, range;
    // Either may be none, which leaves the record's own default in force.
    int missle_type, drop_items;
    uint32_t blood;
    bool can_move;
};

// clang-format off
constexpr KindRow rows[MonsterTypes::kind_count] = {
//   field                record                            name hp  boss   armor grows  dmg dodge frame range missile   drops blood  moves
    {"m_goblin",          &MonsterTypes::m_goblin,          0,   4,  false, 0,    true,  3,  12,   1,    1,    none,     none, green, true},
    {"m_skeleton",        &MonsterTypes::m_skeleton,        1,   5,  false, 0,    true,  3,  2,    2,    1,    none,     none, grey,  true},
    {"m_skeleton_arch",   &MonsterTypes::m_skeleton_arch,   2,   4,  false, 0,    false, 3,  2,    3,    3,    none,     none, grey,  true},
    {"m_zombie",          &MonsterTypes::m_zombie,          3,   6,  false, 0,    true,  3,  0,    4,    1,    none,     none, blue,  true},
    {"m_rat",             &MonsterTypes::m_rat,             4,   1,  false, 0,    false, 3,  0,    5,    1,    none,     none, pink,  true},
    {"m_leoric",          &MonsterTypes::m_leoric,          5,   35, true,  1,    true,  5,  10,   6,    1,    none,     2,    grey,  true},
    {"m_butcher",         &MonsterTypes::m_butcher,         6,   30, true,  1,    true,  4,  10,   7,    1,    none,     3,    pink,  true},
    {"m_vampire",         &MonsterTypes::m_vampire,         7,   5,  false, 1,    true,  3,  2,    8,    1,    none,     none, pink,  true},
    {"m_bat",             &MonsterTypes::m_bat,             8,   2,  false, 0,    false, 2,  30,   9,    1,    none,     none, pink,  true},
    {"m_gloom",           &MonsterTypes::m_gloom,           9,   30, true,  0,    true,  5,  20,   10,   1,    none,     2,    green, true},
    {"m_lich",            &MonsterTypes::m_lich,            10,  1,  false, 0,    true,  4,  0,    11,   3,    energy,   none, grey,  true},
    {"m_spider",          &MonsterTypes::m_spider,          11,  5,  false, 0,    true,  3,  10,   12,   1,    none,     none, blue,  true},
    {"m_spider_big",      &MonsterTypes::m_spider_big,      12,  7,  false, 1,    true,  4,  2,    13,   1,    none,     none, blue,  true},
    {"m_spider_spinner",  &MonsterTypes::m_spider_spinner,  13,  4,  false, 0,    true,  1,  2,    14,   2,    web,      none, green, true},
    {"m_soil",            &MonsterTypes::m_soil,            14,  15, true,  2,    true,  3,  0,    15,   1,    none,     2,    grey,  true},
    {"m_void",            &MonsterTypes::m_void,            15,  20, true,  2,    true,  4,  0,    16,   1,    none,     3,    blue,  true},
    {"m_elemental",       &MonsterTypes::m_elemental,       16,  5,  false, 0,    true,  3,  10,   17,   1,    none,     none, blue,  true},
    {"m_ghost",           &MonsterTypes::m_ghost,           17,  1,  false, 0,    true,  2,  40,   18,   1,    none,     none, grey,  true},
    {"m_bodhi",           &MonsterTypes::m_bodhi,           18,  25, true,  1,    true,  3,  30,   19,   4,    web,      3,    pink,  true},
    {"m_demon",           &MonsterTypes::m_demon,           19,  4,  false, 0,    true,  3,  12,   20,   1,    none,     none, pink,  true},
    {"m_hellhound_great", &MonsterTypes::m_hellhound_great, 20,  14, true,  2,    true,  3,  20,   27,   1,    none,     3,    pink,  true},
    {"m_hellhound",       &MonsterTypes::m_hellhound,       21,  10, false, 1,    true,  5,  30,   21,   1,    none,     none, pink,  true},
    {"m_elder_demon",     &MonsterTypes::m_elder_demon,     22,  20, false, 3,    true,  6,  5,    22,   1,    none,     none, pink,  true},
    {"m_succubus",        &MonsterTypes::m_succubus,        23,  15, false, 0,    true,  5,  15,   23,   3,    fireball, none, pink,  true},
    {"m_lilith",          &MonsterTypes::m_lilith,          24,  35, true,  2,    true,  6,  15,   24,   4,    fireball, 3,    pink,  true},
    {"m_gehenna_demon",   &MonsterTypes::m_gehenna_demon,   25,  30, false, 3,    true,  6,  0,    25,   1,    none,     none, blue,  true},
    {"m_samoel",          &MonsterTypes::m_samoel,          26,  95, true,  3,    true,  8,  25,   26,   4,    fireball, 4,    pink,  true},
    {"m_hobgoblin",       &MonsterTypes::m_hobgoblin,       27,  6,  false, 1,    true,  3,  12,   34,   1,    none,     none, green, true},
    {"m_salamander",      &MonsterTypes::m_salamander,      28,  7,  false, 1,    true,  3,  2,    35,   1,    none,     none, green, true},
    {"m_slime",           &MonsterTypes::m_slime,           29,  1,  false, 0,    false, 2,  0,    33,   1,    none,     none, blue,  true},
    {"m_hornet",          &MonsterTypes::m_hornet,          30,  2,  false, 0,    false, 2,  30,   32,   1,    none,     none, green, true},
    {"m_elder_beholder",  &MonsterTypes::m_elder_beholder,  31,  70, true,  4,    true,  5,  15,   28,   3,    energy,   5,    green, true},
    {"m_beholder",        &MonsterTypes::m_beholder,        32,  20, false, 4,    true,  5,  15,   29,   3,    energy,   none, blue,  true},
    {"m_rat_king",        &MonsterTypes::m_rat_king,        33,  10, true,  1,    true,  3,  15,   30,   1,    none,     2,    pink,  true},
    {"m_plant_blue",      &MonsterTypes::m_plant_blue,      34,  1,  false, 0,    true,  3,  0,    31,   3,    energy,   none, blue,  false},
    {"m_slime_lord",      &MonsterTypes::m_slime_lord,      35,  45, true,  1,    true,  4,  10,   36,   1,    none,     3,    blue,  true},
};
// clang-format on

// The depth's growth terms, in 64-bit reals.
struct Growth {
    // A is added to health and damage, R to armour, H to health, and B to the health of rows with
    // boss_bonus.
    double A, R, H, B;
};

Growth growthFor(uint32_t lvl, uint32_t difficulty) {
    // Taken as a real first, so none of the products or the division by 3 below is cut to a whole
    // number.
    const double d = lvl;
    const bool hard = difficulty > 0;
    // At level 10, A is 11.3 on normal difficulty and 12 on hard, R is about 7.53 on both, and H
    // is 20 or 26. Any difficulty above 0 counts as hard. The values follow the order of the
    // fields in Growth, so the two must change together.
    return {hard ? d * 1.2 : d * 1.13,
            d * 1.13 * 2 / 3,  // armour grows alike on both difficulties
            hard ? d * 2 + 6 : d * 2,
            hard ? 15.0 : 55.0};
}

MonsterType makeRecord(const KindRow& row, uint32_t lvl, const Growth& g) {
    MonsterType t;
    // The text is copied, so the record keeps the name the table held when the catalogue was
    // built. An index past the end gives an empty name.
    t.MonsterName = row.name_index < lang::monster_names.size() ? lang::monster_names[row.name_index] : std::string();
    t.LVL = lvl;
    // A goblin at level 10 on normal difficulty gets 4 + 20 + 11.3 = 35.3; a row with boss_bonus
    // adds B on top, so Leoric gets 35 + 20 + 11.3 + 55 = 121.3.
    t.hp = row.hp + g.H + g.A + (row.boss_bonus ? g.B : 0.0);
    // At level 10 Leoric gets 1 + 7.53 = 8.53, while a rat stays at 0 on every level.
    t.armor = row.armor_grows ? row.armor + g.R : 0.0;
    // Damage takes only A: the same goblin deals from a base of 3 + 11.3 = 14.3.
    t.dmg = row.dmg + g.A;
    // Dodge, frame, range and blood are copied as they stand and do not grow with the level.
    t.dodge = row.dodge;
    t.sprite_frame = row.sprite_frame;
    t.range = row.range;
    t.blood = row.blood;
    // Tested before the cast, since -1 turned into an unsigned value would become a huge missile
    // type.
    if (row.missle_type != none) t.missle_type = static_cast<uint32_t>(row.missle_type);
    if (row.drop_items != none) t.drop_items = static_cast<uint32_t>(row.drop_items);
    // Only ever switches movement off; the other kinds keep the default of the record.
    if (!row.can_move) t.can_move = false;
    return t;
}

}  // namespace

const std::array<MonsterTypes::Kind, MonsterTypes::kind_count>& MonsterTypes::kinds() {
    // Built on the first call and shared by every catalogue afterwards. Member pointers belong to
    // the class and not to one object, which is why a single table serves them all, and the
    // returned reference stays valid for the rest of the program.
    static const std::array<Kind, kind_count> table = [] {
        std::array<Kind, kind_count> out{};
        // Keeps the order of rows. kind_count must equal the number of rows: a larger count would
        // leave entries with a null name and a null member pointer, which the constructor and
        // byField() would then use.
        for (size_t i = 0; i < kind_count; ++i) out[i] = {rows[i].field, rows[i].record};
        return out;
    }();
    return table;
}

MonsterTypes::MonsterTypes(uint32_t lvl_, uint32_t difficulty) {
    // Worked out once, as every record of a catalogue shares the same level and difficulty.
    const Growth g = growthFor(lvl_, difficulty);
    // A new kind needs a member, a row and a higher kind_count; this loop then fills it without
    // change.
    for (const KindRow& row : rows) this->*(row.record) = makeRecord(row, lvl_, g);
}

// Linear search by exact, case-sensitive name; an unknown name gives null, which the caller must
// check. The pointer leads into this catalogue, so it must not be used after the catalogue is
// gone.
const MonsterType* MonsterTypes::byField(const std::string& field) const {
    for (const auto& kind : kinds())
        if (field == kind.field) return &(this->*(kind.record));
    return nullptr;
}

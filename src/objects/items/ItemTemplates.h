#pragma once
// The template tables of generated items. Each row names its string-table entry (the
// number n of itemN_name: name first, description second), the class that may wear it,
// its picture, its stats as rules over the item's power, and its weight in the weighted
// choice. Rows are in the order they are added to the chooser: the first row of a table
// has one chance more than its weight.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "objects/items/ItemBase.h"
#include "objects/items/ItemStat.h"

namespace item_tables {

// The part of a stat that grows with the item: P is the item power, B the bonus roll,
// k the ranged factor, J the ring power. Products and shares are cut toward zero.
enum class Term : uint8_t {
    None,
    P,      // P
    P_2,    // P / 2
    P_4,    // P / 4
    P_1_5,  // P / 1.5
    Pk,     // P * k
    Pk_2,   // P * k / 2
    B,      // B
    J,      // J
    J2,     // 2 * J
    J_2,    // J / 2
};

// The values a template's terms are worked out from.
struct Power {
    uint32_t P = 0;
    uint32_t B = 0;
    double k = 0.8;
    uint32_t J = 0;
};

uint32_t evaluate(Term term, const Power& power);

// The values of a weapon of power P: B the larger of 1 and P / 3, k 0.8; a cursed weapon
// has B the larger of 1 and B / 3 and k 0.7.
Power weaponPower(uint32_t P, bool curced);
// An armour's power: at least 1; a cursed armour a third of it, at least 1 again.
Power armorPower(uint32_t P, bool curced);
// A ring's power from its draw: at least 1; a cursed ring a third of it, at least 1.
Power ringPower(uint32_t drawn, bool curced);

// A stat rule: for damage, `dice` dice of `base` + term sides; otherwise base + term.
struct StatRule {
    uint32_t stat = 0;
    uint32_t dice = 0;
    uint32_t base = 0;
    Term term = Term::None;

    ItemStat make(const Power& power) const;
};

constexpr StatRule dmg(uint32_t dice, uint32_t sides, Term term = Term::None) {
    return {ItemStat::name_stat_attack, dice, sides, term};
}
constexpr StatRule stat(uint32_t kind, uint32_t base, Term term = Term::None) {
    return {kind, 0, base, term};
}

struct Template {
    uint32_t entry = 0;  // string-table entry itemN_name
    uint32_t type_class = ItemBase::class_any;
    uint32_t frame = 1;
    std::array<StatRule, 4> stats{};
    uint32_t count = 0;  // stats in use
    uint32_t weight = 0;

    constexpr Template(uint32_t entry_, uint32_t type_class_, uint32_t frame_,
                       std::initializer_list<StatRule> rules, uint32_t weight_)
        : entry(entry_), type_class(type_class_), frame(frame_), weight(weight_) {
        for (const auto& r : rules) stats[count++] = r;
    }
};

// Tables by kind and rarity (index rare_common, rare_uncommon, rare_legendary).
struct Table {
    const Template* rows;
    uint32_t size;
};
Table weapons(uint32_t rare);
Table armors(uint32_t rare);
Table jewels(uint32_t rare);
Table potions();
Table golds();
Table foods();

// The template a weighted draw picks from a table.
const Template& choose(const Table& table);

// Whether some template of string-table entry `entry` has the item's class, picture and
// kinds of stats, in order: what tells apart two templates that share a name.
bool fitsTemplate(const ItemBase& item, uint32_t entry);

// Fills name, description, picture, class and stats of an item from a template.
void apply(ItemBase& item, const Template& t, const Power& power);

}  // namespace item_tables

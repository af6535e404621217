#pragma once
// One stat of an item: a kind and one or two whole values. Damage keeps the number of
// dice in stat_value and the sides of each die in stat_value2; every other kind uses
// stat_value alone. Values are whole numbers; a formula that gives a fraction is cut
// toward zero before it is stored here.
#include <cstdint>
#include <string>

class ItemStat {
public:
    static constexpr uint32_t name_stat_attack = 0;         // dice; stat_value2 = sides
    static constexpr uint32_t name_stat_attack_bonus = 1;   // flat damage on every hit
    static constexpr uint32_t name_stat_armor = 2;
    static constexpr uint32_t name_stat_dodge = 3;          // percent points
    static constexpr uint32_t name_stat_hp = 4;             // also the heal of a cure potion
    static constexpr uint32_t name_stat_crit_chance = 5;    // percent points
    static constexpr uint32_t name_stat_agil = 6;
    static constexpr uint32_t name_stat_strength = 7;
    static constexpr uint32_t name_stat_range = 8;          // sets the reach, not added
    static constexpr uint32_t name_stat_intel = 9;
    static constexpr uint32_t name_stat_resist = 10;        // percent points
    static constexpr uint32_t name_stat_unknow = 11;        // payload: food share, gold, 0
    static constexpr uint32_t name_stat_lifesteal = 12;     // hit points drained per hit
    static constexpr uint32_t stat_kind_count = 13;

    uint32_t stat_name = 0;
    uint32_t stat_value = 0;
    uint32_t stat_value2 = 0;

    ItemStat(uint32_t stat_name_ = 0, uint32_t stat_value_ = 0, uint32_t stat_value2_ = 0)
        : stat_name(stat_name_), stat_value(stat_value_), stat_value2(stat_value2_) {}

    // The label of a stat kind in the language chosen at start ("" for an unknown kind).
    static std::string text_names(uint32_t stat_name);

    bool operator==(const ItemStat&) const = default;
};

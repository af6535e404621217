#pragma once
// The catalogue of monster kinds for one depth and one difficulty. Each kind's record
// holds the values a monster copies when it is made; health, armour and attack grow
// with the depth, and the hard difficulty makes them stronger (bosses excepted).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One kind of monster as the catalogue builds it. The optional fields may be absent;
// a monster made from the record then takes the default (missile 1, one item draw,
// able to move).
struct MonsterType {
    std::string MonsterName;  // shown name, also the monster's identity
    uint32_t LVL = 0;         // depth the catalogue was built for
    double hp = 0;            // health, also the maximum
    double armor = 0;         // subtracted from each blow of the hero
    double dmg = 0;           // top of the attack roll
    uint32_t dodge = 0;       // dodges on dodge + 1 of 101 draws
    uint32_t sprite_frame = 0;  // frame of the "monsters" atlas, named by this number
    uint32_t range = 1;         // reach; above 1 the monster shoots
    uint32_t blood = 1;         // Blood_drop colour code
    std::optional<uint32_t> missle_type;  // missile picture (default arrow)
    std::optional<uint32_t> drop_items;   // item draws at death (default 1)
    std::optional<bool> can_move;         // false: never changes tile (default true)
};

class MonsterTypes {
public:
    static constexpr size_t kind_count = 36;

    // All 36 records for depth lvl_ and difficulty (0 normal, 1 hard).
    MonsterTypes(uint32_t lvl_, uint32_t difficulty);

    MonsterType m_goblin, m_skeleton, m_skeleton_arch, m_zombie, m_rat, m_leoric, m_butcher,
        m_vampire, m_bat, m_gloom, m_lich, m_spider, m_spider_big, m_spider_spinner, m_soil, m_void,
        m_elemental, m_ghost, m_bodhi, m_demon, m_hellhound_great, m_hellhound, m_elder_demon,
        m_succubus, m_lilith, m_gehenna_demon, m_samoel, m_hobgoblin, m_salamander, m_slime,
        m_hornet, m_elder_beholder, m_beholder, m_rat_king, m_plant_blue, m_slime_lord;

    // The kinds in table order: the record's field name and where it lives.
    struct Kind {
        const char* field;
        MonsterType MonsterTypes::*record;
    };
    static const std::array<Kind, kind_count>& kinds();
    // The record of a kind by its field name ("m_rat"), or nullptr.
    const MonsterType* byField(const std::string& field) const;
};

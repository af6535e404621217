// A monster's death, and the endings of the bosses: their achievement reports, their
// fixed legendary items, and the end of the game when Samael falls.
#include <algorithm>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterFeedback.h"
#include "objects/creatures/MonsterSurroundings.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemStat.h"
#include "lang.h"
#include "system/MathExtra.h"
#include "session/game_session.h"

namespace fb = monster_feedback;

namespace {

// Has no row in the endings table; die handles this name first because its fall ends the game and
// drops no item.
constexpr uint32_t samael = 26;

using Stats = std::vector<ItemStat>;
using S = ItemStat;

// The stats of a boss's item for its level L; P is the greater of 1 and L / 3.
Stats hookStats(double L, double P) {
    // The casts drop fractions. At L 7, P is 2: the attack values are 1 and 12, the bonus 2.
    return {S(S::name_stat_attack, 1, uint32_t(5 + L)), S(S::name_stat_attack_bonus, uint32_t(P)),
            S(S::name_stat_crit_chance, 5)};
}
// The unnamed second parameter keeps the signature that the table's stats pointer needs. At L 7
// both chances are 6.5, cut to 6.
Stats bodhiStats(double L, double) {
    return {S(S::name_stat_armor, uint32_t(L + 1)), S(S::name_stat_crit_chance, uint32_t(L / 2 + 3)),
            S(S::name_stat_dodge, uint32_t(L / 2 + 3))};
}
Stats royalSwordStats(double L, double P) {
    return {S(S::name_stat_attack, 1, uint32_t(4 + L)),
            S(S::name_stat_attack_bonus, uint32_t(P + 1)), S(S::name_stat_crit_chance, 8)};
}
Stats cassockStats(double L, double) {
    return {S(S::name_stat_armor, uint32_t(L + 1)), S(S::name_stat_dodge, uint32_t(5 + L / 2)),
            S(S::name_stat_intel, uint32_t(L))};
}
Stats adeptRingStats(double L, double) {
    return {S(S::name_stat_intel, uint32_t(L + 1)), S(S::name_stat_crit_chance, 5),
            S(S::name_stat_dodge, 10)};
}
Stats spacyMailStats(double L, double) {
    return {S(S::name_stat_armor, uint32_t(L)), S(S::name_stat_crit_chance, 10),
            S(S::name_stat_strength, uint32_t(L))};
}
Stats crossbowStats(double L, double P) {
    // At L 24 the second attack value is 3 + 9.6 = 12.6, cut to 12.
    return {S(S::name_stat_attack, 2, uint32_t(3 + L * 0.8 / 2)),
            S(S::name_stat_attack_bonus, uint32_t(P)), S(S::name_stat_range, 4),
            S(S::name_stat_dodge, 10)};
}

// One row per boss. A row with item_table 0 has a null stats pointer, so the table number must be
// tested before stats is called.
struct BossEnding {
    uint32_t name_index;  // lang.monster_names
    const char* achievement;
    // The item, when the boss has one.
    uint32_t item_table;  // lang item table with name [0] and description [1]; 0: no item
    uint32_t item_type, item_class, frame;
    Stats (*stats)(double L, double P);
    // Taken off the price that fb::setPrice gives the item.
    uint32_t price_cut;
};

// clang-format off
const BossEnding endings[] = {
//   boss reported          item type                   class                   frame stats             cut
    {6,  "Butcher",        93, ItemBase::type_weapon, Player::class_rogue,    70, &hookStats,       4},
    {18, "Bodhi",          94, ItemBase::type_armor,  Player::class_huntress, 71, &bodhiStats,      15},
    {5,  "Leoric",         25, ItemBase::type_weapon, Player::class_rogue,    5,  &royalSwordStats, 10},
    {9,  "VampireLord",    69, ItemBase::type_armor,  Player::class_cleric,   55, &cassockStats,    10},
    {15, "Void",           91, ItemBase::type_jewel,  ItemBase::class_any,    60, &adeptRingStats,  15},
    {20, "HellHoundLord",  71, ItemBase::type_armor,  Player::class_rogue,    66, &spacyMailStats,  15},
    {24, "Lilith",         33, ItemBase::type_weapon, Player::class_huntress, 37, &crossbowStats,   15},
    {31, "Elder Beholder", 0,  0,                     0,                      0,  nullptr,          0},
    {35, "SlimeLord",      0,  0,                     0,                      0,  nullptr,          0},
};
// clang-format on

const char* classAchievement(uint32_t cls) {
    switch (cls) {
        case Player::class_rogue: return "rogue";
        case Player::class_huntress: return "huntress";
        // Takes in every class other than the two above.
        default: return "cleric";
    }
}

}  // namespace

// Called by takeHit once health is 0. Clearing alive makes Update and GoDamage return at once and
// lets enterFrame start the fade. Bosses are recognised by comparing type with the name list, so a
// record whose name differs from its entry dies as an ordinary monster, with only the sound.
void MonsterBase::die() {
    alive = false;
    fb::sound("monsterdead");
    if (type == fb::monsterName(samael)) {
        fb::gameOver();
        // A monster without a population reports the normal ending.
        const bool hard = around_ && around_->hardDifficulty();
        fb::achievement(hard ? "hardcore" : "normal");
        fb::achievement(classAchievement(GameSession::current().hero_class));
        return;
    }
    for (const BossEnding& e : endings) {
        if (type != fb::monsterName(e.name_index)) continue;
        fb::achievement(e.achievement);
        // Rows without an item still report their achievement.
        if (e.item_table) dropBossItem(e.name_index);
        return;
    }
}

void MonsterBase::dropBossItem(uint32_t name_index) {
    // Looks the row up again by name index; an unknown index or a row without an item ends the
    // call before stats could be used.
    const BossEnding* e = nullptr;
    for (const BossEnding& candidate : endings)
        if (candidate.name_index == name_index) e = &candidate;
    if (!e || !e->item_table) return;
    // Rolls 0 to 4 leave nothing and 5 to 10 drop the item, which makes the 6 chances in 11.
    if (MathExtra::getRandom(0, 10) <= 4) return;
    auto item = std::make_shared<ItemBase>(lvl);
    const double L = lvl;
    // Cut to a whole number first, then raised to at least 1: L 10 gives 3, and L 2 gives 0 and so
    // 1.
    const double P = std::max(1.0, double(uint32_t(L / 3)));
    const LangList& texts = lang::item(e->item_table);
    item->rare = ItemBase::rare_legendary;
    // A short or empty text list leaves the name or description blank instead of reading past its
    // end.
    item->item_name = texts.size() > 0 ? texts[0] : "";
    item->discription = texts.size() > 1 ? texts[1] : "";
    item->type = e->item_type;
    item->type_class = e->item_class;
    item->frame = e->frame;
    item->STATS = e->stats(L, P);
    // Pricing waits until rarity, type and stats are filled in, and the cut below needs its
    // result. With a cut of 4, a price of 12 becomes 8, while 4 or less becomes 1, as the
    // comparison also keeps the subtraction from wrapping.
    fb::setPrice(*item);
    // A low level could take the cut below the floor of every price.
    item->price = item->price > e->price_cut ? item->price - e->price_cut : 1;
    // The item falls on the tile where the monster died.
    fb::dropItem(item, X, Y);
}

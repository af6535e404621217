// Wearing, taking off and dropping items, and the hero's equipment values.
#include <algorithm>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/items/Belongings.h"
#include "objects/items/ItemFeedback.h"
#include "session/game_session.h"

size_t Belongings::slotOf(uint32_t type) {
    switch (type) {
        case ItemBase::type_armor: return slot_armor;
        case ItemBase::type_weapon: return slot_weapon;
        case ItemBase::type_jewel: return slot_jewel;
        // slot_none is 3, one past the last slot, so a bounds check against EquipedList also turns
        // away what is not worn.
        default: return slot_none;
    }
}

namespace {
void cursedDialog() { item_feedback::dialog(lang::shop_inventory[10], lang::shop_inventory[11]); }
}  // namespace

void Belongings::Equip(size_t index) {
    if (index >= LootList.size()) return;
    beforeAction();
    // A pointer of its own keeps the item alive when removeItem erases its entry below.
    const ItemPtr item = LootList[index];
    const size_t slot = slotOf(item->type);
    if (slot >= EquipedList.size()) return;
    if (EquipedList[slot] && EquipedList[slot]->curced) {
        cursedDialog();
        return;
    }
    if (item->type_class == GameSession::current().hero_class || item->type_class == ItemBase::class_any) {
        // The worn item is appended first, so a full list still has room for the swap.
        if (EquipedList[slot]) addItem(EquipedList[slot], true);
        // The swap only appended at the end, so index still names the new item: a full list goes
        // from 12 to 13 entries and back to 12.
        removeItem(index);
        EquipedList[slot] = item;
        item_feedback::sound("weapon");
    } else {
        item_feedback::sound("canntequip");
        item_feedback::dialog(lang::shop_inventory[12], lang::shop_inventory[13]);
    }
    sendStatsToPlayer();
    afterChange();
}

void Belongings::TakeOff(size_t index) {
    if (index >= EquipedList.size()) return;
    beforeAction();
    const ItemPtr worn = EquipedList[index];
    if (!worn) return;
    if (worn->curced) {
        cursedDialog();
        return;
    }
    // The slot is emptied only once the list has taken the item; with 12 entries addItem refuses
    // and the item stays worn.
    if (addItem(worn, false)) EquipedList[index] = nullptr;
    sendStatsToPlayer();
    afterChange();
}

void Belongings::DropLoot(size_t index) {
    const Player* hero = Player::getInstance();
    // These refusals come before beforeAction(), so a drop that cannot happen leaves the menu as
    // it was.
    if (index >= LootList.size() || !item_feedback::mapReady() || !hero) return;
    beforeAction();
    ItemPtr unit = LootList[index];
    if (unit->amount > 1) {
        // One unit of a stack leaves as an item of its own.
        unit = std::make_shared<ItemBase>(*unit);
        // Set on the copy, so the entry's own count is left to removeItem: a stack of 3 puts 1 on
        // the map and keeps 2.
        unit->amount = 1;
    }
    item_feedback::drop(unit, hero->X, hero->Y);
    removeItem(index);
    afterChange();
    item_feedback::sound("miss");
}

void Belongings::DropEquip(size_t index, bool can_remove_curced) {
    const Player* hero = Player::getInstance();
    if (index >= EquipedList.size() || !EquipedList[index] || !item_feedback::mapReady() || !hero) return;
    const ItemPtr worn = EquipedList[index];
    if (worn->curced && !can_remove_curced) {
        cursedDialog();  // the item menu stays open beneath it
        return;
    }
    beforeAction();
    item_feedback::drop(worn, hero->X, hero->Y);
    EquipedList[index] = nullptr;
    afterChange();
    // Must follow the clearing of the slot, or the dropped item's values would still count.
    sendStatsToPlayer();
    item_feedback::sound("miss");
}

// Rebuilds the equipment values from their base instead of adding and subtracting, so it can run
// after any change, even one that moved nothing, without a bonus counting twice.
void Belongings::sendStatsToPlayer() {
    Player* hero = Player::getInstance();
    if (!hero) return;
    Player& p = *hero;
    p.health_max = p.health_max_clean;
    p.armor = p.critical_chance = p.dodge = p.lifesteal = p.resist = 0;
    p.strength_bonus = p.agility_bonus = p.intelligence_bonus = 0;
    p.weapon_damage_bonus = p.weapon_damage_drops = p.weapon_damage_sides = 0;
    p.weapon_range = 1;
    for (const auto& worn : EquipedList) {
        if (!worn) continue;
        for (const auto& s : worn->STATS) {
            switch (s.stat_name) {
                // Attack carries two numbers, drops and sides, each summed on its own: 1 and 6
                // with 1 and 4 give 2 and 10.
                case ItemStat::name_stat_attack:
                    p.weapon_damage_drops += s.stat_value;
                    p.weapon_damage_sides += s.stat_value2;
                    break;
                case ItemStat::name_stat_attack_bonus: p.weapon_damage_bonus += s.stat_value; break;
                case ItemStat::name_stat_armor: p.armor += s.stat_value; break;
                case ItemStat::name_stat_dodge: p.dodge += s.stat_value; break;
                case ItemStat::name_stat_hp: p.health_max += s.stat_value; break;
                case ItemStat::name_stat_crit_chance: p.critical_chance += s.stat_value; break;
                case ItemStat::name_stat_agil: p.agility_bonus += s.stat_value; break;
                case ItemStat::name_stat_strength: p.strength_bonus += s.stat_value; break;
                // Set, not summed: with a range on several worn items the last in slot order
                // (armour, weapon, jewel) decides; with none it stays 1.
                case ItemStat::name_stat_range: p.weapon_range = s.stat_value; break;
                case ItemStat::name_stat_intel: p.intelligence_bonus += s.stat_value; break;
                case ItemStat::name_stat_resist: p.resist += s.stat_value; break;
                case ItemStat::name_stat_lifesteal: p.lifesteal += s.stat_value; break;
                default: break;  // the payload of consumables counts for nothing
            }
        }
    }
    // Losing a health bonus cuts current health to the new maximum, say from 30 of 35 to 25 of 25;
    // gaining one raises only the maximum.
    p.health = std::min(p.health, p.health_max);
    showHealth();
}

// Wearing, taking off and dropping items, and the hero's equipment values.
#include <algorithm>

#include "system/items_generator.h"

#include "lang.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "session/game_session.h"

size_t Inventory::slotOf(uint32_t type) {
    switch (type) {
        case ItemBase::type_armor: return slot_armor;
        case ItemBase::type_weapon: return slot_weapon;
        case ItemBase::type_jewel: return slot_jewel;
        default: return slot_none;
    }
}

namespace {
void cursedDialog() { Dialog::getInstance().dialog(-1, lang::shop_inventory[10], lang::shop_inventory[11]); }
}  // namespace

void Inventory::Equip(size_t index) {
    if (index >= LootList.size()) return;
    closeItemMenu();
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
        removeItem(index);
        EquipedList[slot] = item;
        SoundManager::getInstance().playSFX("weapon");
    } else {
        SoundManager::getInstance().playSFX("canntequip");
        Dialog::getInstance().dialog(-1, lang::shop_inventory[12], lang::shop_inventory[13]);
    }
    sendStatsToPlayer();
    redrawLists();
}

void Inventory::TakeOff(size_t index) {
    if (index >= EquipedList.size()) return;
    closeItemMenu();
    const ItemPtr worn = EquipedList[index];
    if (!worn) return;
    if (worn->curced) {
        cursedDialog();
        return;
    }
    if (addItem(worn, false)) EquipedList[index] = nullptr;
    sendStatsToPlayer();
    redrawLists();
}

void Inventory::DropLoot(size_t index) {
    items_generator* map = items_generator::getInstance();
    const Player* hero = Player::getInstance();
    if (index >= LootList.size() || !map || !hero) return;
    closeItemMenu();
    ItemPtr unit = LootList[index];
    if (unit->amount > 1) {
        // One unit of a stack leaves as an item of its own.
        unit = std::make_shared<ItemBase>(*unit);
        unit->amount = 1;
    }
    map->dropItem(unit, hero->X, hero->Y);
    removeItem(index);
    redrawLists();
    SoundManager::getInstance().playSFX("miss");
}

void Inventory::DropEquip(size_t index, bool can_remove_curced) {
    items_generator* map = items_generator::getInstance();
    const Player* hero = Player::getInstance();
    if (index >= EquipedList.size() || !EquipedList[index] || !map || !hero) return;
    const ItemPtr worn = EquipedList[index];
    if (worn->curced && !can_remove_curced) {
        cursedDialog();  // the item menu stays open beneath it
        return;
    }
    closeItemMenu();
    map->dropItem(worn, hero->X, hero->Y);
    EquipedList[index] = nullptr;
    redrawLists();
    sendStatsToPlayer();
    SoundManager::getInstance().playSFX("miss");
}

void Inventory::sendStatsToPlayer() {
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
                case ItemStat::name_stat_range: p.weapon_range = s.stat_value; break;
                case ItemStat::name_stat_intel: p.intelligence_bonus += s.stat_value; break;
                case ItemStat::name_stat_resist: p.resist += s.stat_value; break;
                case ItemStat::name_stat_lifesteal: p.lifesteal += s.stat_value; break;
                default: break;  // the payload of consumables counts for nothing
            }
        }
    }
    p.health = std::min(p.health, p.health_max);
    drawHP();
}

// Eating food and drinking or reading potions and scrolls.
#include <memory>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/items/Belongings.h"
#include "objects/items/ItemFeedback.h"
#include "system/MathExtra.h"

namespace {

// The string-table entries of the consumables whose effect goes by name.
constexpr uint32_t entry_fire_potion = 73, entry_antidote = 74, entry_identify = 95, entry_remove_curse = 96,
                   entry_town_portal = 45;

using item_feedback::log;
using item_feedback::sound;

// An unknown potion's effect on the hero.
void drinkUnknown(Player& hero) {
    switch (Belongings::unknownPotionOf(MathExtra::getRandom(0, 100))) {
        case Belongings::UnknownPotion::Healing:
            log(lang::random_potions[0]);
            hero.GoHealth(MathExtra::getRandom(5, 12));
            break;
        case Belongings::UnknownPotion::Poison:
            log(lang::random_potions[1]);
            // Set, not added: a second poisoning gives 15 again, not 30.
            hero.onpoisened = 15;
            hero.addChild(std::make_shared<PopUp>(PopUp::state_sad));
            break;
        case Belongings::UnknownPotion::Antidote:
            hero.onpoisened = 0;
            log(lang::random_potions[2]);
            break;
        case Belongings::UnknownPotion::FireResist:
            hero.onfire = 0;
            log(lang::random_potions[3]);
            break;
        case Belongings::UnknownPotion::Nothing:
            log(lang::random_potions[4]);
            break;
    }
}

// The identify scroll's work on one item: its real price shows once it is known.
void identify(ItemBase* item) {
    // Empty slots come in as null; an item already known keeps its present price.
    if (!item || item->identified) return;
    item->identified = true;
    item->price = item->price_real;
}

}  // namespace

Belongings::UnknownPotion Belongings::unknownPotionOf(uint32_t draw) {
    // Each test relies on the ones before it, so their order must stay: 39 heals, 40 poisons, 70
    // cures poison, 80 puts out fire, and 90 to 100 do nothing.
    if (draw < 40) return UnknownPotion::Healing;
    if (draw < 70) return UnknownPotion::Poison;
    if (draw < 80) return UnknownPotion::Antidote;
    if (draw < 90) return UnknownPotion::FireResist;
    return UnknownPotion::Nothing;
}

// Tries the table entries in turn; a name that fits none is Other, which Use() drinks as an
// unknown potion.
Belongings::Consumable Belongings::consumableOf(const std::string& item_name) {
    if (lang::isItemName(item_name, entry_antidote)) return Consumable::Antidote;
    if (lang::isItemName(item_name, entry_fire_potion)) return Consumable::FirePotion;
    if (lang::isItemName(item_name, entry_identify)) return Consumable::Identify;
    if (lang::isItemName(item_name, entry_remove_curse)) return Consumable::RemoveCurse;
    if (lang::isItemName(item_name, entry_town_portal)) return Consumable::TownPortal;
    return Consumable::Other;
}

void Belongings::Eat(size_t index) {
    Player* hero = Player::getInstance();
    if (index >= LootList.size() || !hero || LootList[index]->type != ItemBase::type_food) return;
    beforeAction();
    // Read before removeItem, which may erase the entry; food without stats counts as 0.
    const uint32_t value = LootList[index]->STATS.empty() ? 0 : LootList[index]->STATS[0].stat_value;
    // The whole-number division comes first, so health goes in steps of 2 per full 50: 120 gives 4
    // and 49 gives 0, while GoEat gets the whole value.
    hero->GoHealth(value / 50 * 2);
    hero->GoEat(value);
    removeItem(index);
    sound("monsterhit2");
    afterChange();
}

void Belongings::Use(size_t index) {
    Player* hero = Player::getInstance();
    if (index >= LootList.size() || !hero || LootList[index]->type != ItemBase::type_potion) return;
    beforeAction();
    // This refers to an item that removeItem may destroy, so the first stat and the kind are
    // copied out now, before a branch uses up the unit.
    const ItemBase& potion = *LootList[index];
    const ItemStat first = potion.STATS.empty() ? ItemStat(ItemStat::name_stat_unknow, 0) : potion.STATS[0];
    const Consumable kind = consumableOf(potion.item_name);
    // A drink is one unit gone and the screen closed.
    const auto drunk = [this, index] {
        removeItem(index);
        sound("potion");
        leaveScreen();
    };
    // Healing potions are known by their first stat, whatever their name, and heal by its value.
    if (first.stat_name == ItemStat::name_stat_hp) {
        hero->GoHealth(first.stat_value);
        drunk();
        return;
    }
    // Past this point the name decides; an entry whose first stat is of another kind is left
    // unused.
    if (first.stat_name != ItemStat::name_stat_unknow) return;
    switch (kind) {
        case Consumable::Antidote:
        case Consumable::FirePotion: {
            // One branch serves both cures: the flag picks the hero's field to clear and the
            // matching log line.
            const bool antidote = kind == Consumable::Antidote;
            (antidote ? hero->onpoisened : hero->onfire) = 0;
            log(lang::inventory[antidote ? 9 : 10]);
            drunk();
            break;
        }
        case Consumable::Identify:
            removeItem(index);
            for (const auto& item : LootList) identify(item.get());
            for (const auto& worn : EquipedList) identify(worn.get());
            sound("snd_effect_burn");
            break;
        case Consumable::RemoveCurse:
            removeItem(index);
            // The true carries DropEquip past its curse check. It empties the slot without
            // shrinking the array, so the loop can go on; items free of a curse stay worn.
            for (size_t slot = 0; slot < EquipedList.size(); ++slot)
                if (EquipedList[slot] && EquipedList[slot]->curced) DropEquip(slot, true);
            sound("snd_effect_burn");
            break;
        case Consumable::TownPortal: {
            // The removal is handed over as a callback, so a refused jump costs no scroll and
            // leaves the screen open.
            if (item_feedback::usePortalScroll([this, index] { removeItem(index); })) leaveScreen();
            break;
        }
        case Consumable::Other:
            drinkUnknown(*hero);
            drunk();
            break;
    }
    afterChange();
}

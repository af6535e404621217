/*
 * Takes items into the loot list or the purse and gives them up again one unit at a time. addItem
 * sends gold to the purse, then tries to join a stack, and only then appends a new entry. The
 * session holds a plain pointer to the belongings in play, which the destructor takes back.
 */
#include "objects/items/Belongings.h"

#include <string>

#include "lang.h"
#include "objects/items/ItemFeedback.h"
#include "session/game_session.h"

Belongings* Belongings::current() { return GameSession::current().belongings; }

void Belongings::makeCurrent(Belongings* belongings) { GameSession::current().belongings = belongings; }

Belongings::~Belongings() {
    // Cleared only while it still leads here, so the end of older belongings does not unhook newer
    // ones.
    if (GameSession* session = GameSession::find(); session && session->belongings == this) session->belongings = nullptr;
}

void Belongings::emptyBelongings() {
    LootList.clear();
    EquipedList = {};
    gold = gold_start;
}

namespace {
// The entry a new item of fewer than two stats would join: the last one of the same
// name with fewer than two stats and the same first stat.
ItemBase* sameSort(const std::vector<ItemPtr>& loot, const ItemBase& item) {
    if (item.STATS.size() >= 2 || item.STATS.empty()) return nullptr;
    for (auto it = loot.rbegin(); it != loot.rend(); ++it) {
        const ItemBase& entry = **it;
        if (entry.item_name != item.item_name) continue;
        if (entry.STATS.size() >= 2 || entry.STATS.empty()) continue;
        if (entry.STATS[0] == item.STATS[0]) return it->get();
    }
    return nullptr;
}
}  // namespace

bool Belongings::addItem(const ItemPtr& item, bool force) {
    if (!item) return false;
    if (item->type == ItemBase::type_gold) {
        const uint32_t amount = item->STATS.empty() ? 0 : item->STATS[0].stat_value;
        gold += static_cast<int32_t>(amount);
        item_feedback::sound("sell");
        item_feedback::log(lang::inventory[7] + std::to_string(amount) + lang::inventory[8]);
        return true;
    }
    item_feedback::sound("jewel");
    if (ItemBase* entry = sameSort(LootList, *item)) {
        const bool stackable =
            entry->type == ItemBase::type_food || entry->type == ItemBase::type_potion;
        // A full stack falls through to a new entry: with 5 units held, the sixth starts its own.
        // Joining needs no free entry, so it works even with 12 in the list.
        if (stackable && entry->amount < stack_max) {
            ++entry->amount;
            return true;
        }
    }
    if ((LootList.size() < loot_max && item->type != ItemBase::type_none) || force) {
        LootList.push_back(item);
        return true;
    }
    return false;
}

void Belongings::removeItem(size_t index) {
    if (index >= LootList.size()) return;
    // The last unit takes the entry with it, and later entries move down one index.
    if (LootList[index]->amount < 2) {
        LootList.erase(LootList.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        --LootList[index]->amount;
    }
}

bool Belongings::gold_change(int32_t value) {
    // Summed in 64 bits, so a total past INT32_MAX is refused instead of wrapping; 15 with a
    // change of -20 gives -5 and is refused too.
    const int64_t result = static_cast<int64_t>(gold) + value;
    if (result < 0 || result > INT32_MAX) return false;
    gold = static_cast<int32_t>(result);
    return true;
}

// The dump's "inventory" and "shop": the hero's belongings, the status bars, the shop's
// stock and the item menus on show, as the screens show them.
#include "app/game/state_dump.h"
#include "objects/items/ItemJson.h"
#include "ui/Inventory.h"
#include "ui/Shop.h"

namespace {

nlohmann::json itemList(const std::vector<ItemPtr>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items) list.push_back(itemJson<nlohmann::json>(*item));
    return list;
}

nlohmann::json menuJson(const std::optional<item_view::MenuState>& menu) {
    if (!menu) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [label, value] : menu->rows) rows.push_back({label, value});
    nlohmann::json out = {{"place", menu->place}, {"index", menu->index},      {"action", menu->action},
                          {"rows", std::move(rows)}, {"name", menu->name}, {"rarity_line", menu->rarity_line}};
    if (menu->price) out["price"] = *menu->price;
    return out;
}

nlohmann::json frameOrNull(int32_t frame) { return frame < 0 ? nlohmann::json() : nlohmann::json(frame); }

// Loot entries with their amounts, the three slots (null when empty), the purse, the
// screen and its item menu, and the bars.
void dumpInventory(nlohmann::json& out) {
    if (!Inventory::exists()) return;
    const Inventory& inv = Inventory::getInstance();
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& item : inv.EquipedList) slots.push_back(item ? itemJson<nlohmann::json>(*item) : nullptr);
    out["inventory"] = {{"loot", itemList(inv.LootList)},
                        {"equip", std::move(slots)},
                        {"gold", inv.gold},
                        {"opened", Inventory::getInstance().opened},
                        {"item_menu", menuJson(inv.item_menu)},
                        {"bars",
                         {{"hp_frame", frameOrNull(inv.hpFrame())},
                          {"xp_frame", frameOrNull(inv.xpFrame())},
                          {"food_frame", frameOrNull(inv.foodFrame())},
                          {"glow_alpha", inv.glowAlpha()},
                          {"hp_text", inv.hpText()},
                          {"xp_text", inv.xpText()}}}};
}
MORVATH_DUMP_SECTION(dumpInventory);

// The shop screen, the view on show, the stock and the item menu with its price.
void dumpShop(nlohmann::json& out) {
    if (!Shop::exists()) return;
    const Shop& shop = Shop::getInstance();
    out["shop"] = {{"opened", Shop::getInstance().opened},
                   {"showing_sell", shop.ShowingSell},
                   {"stock", itemList(shop.ShopList)},
                   {"item_menu", menuJson(shop.item_menu)}};
}
MORVATH_DUMP_SECTION(dumpShop);

}  // namespace

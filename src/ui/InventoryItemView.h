#pragma once
// How an item looks on the inventory and shop screens: the button of a grid place or a
// slot, and the item menu with its picture, name, rarity line, description, stat rows and
// buttons. Both screens build their menus here so that they read the same; what differs
// (the drop button, the price, the spacing of the rows) is an option.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objects/items/ItemBase.h"
#include "platform/display/DisplayObject.h"

namespace item_view {

constexpr uint32_t color_common = 0xFFFFFF;
constexpr uint32_t color_uncommon = 0x4EBCCC;
constexpr uint32_t color_legendary = 0xFFBA2D;
constexpr uint32_t color_grey = 0x5C5C5C;
constexpr uint32_t color_cursed = 0xFF0000;
constexpr uint32_t color_label = 0x0C85B2;
constexpr uint32_t color_gold = 0xFFBA2D;

// The place of the grids: 56-pixel buttons, 4 columns and 3 rows with a gap between.
constexpr double button_size = 56;
constexpr double button_gap = 8;
constexpr size_t grid_columns = 4;
constexpr size_t grid_places = 12;

// "unindef" for an unidentified item, "notyour" for another class's, else "common".
std::string lootBackground(const ItemBase& item, uint32_t hero_class);

// A grid or slot button: the background frame of "item_buttons", the item's picture over
// it (none for an empty place) and, above one unit, the amount in the lower right corner.
// The button takes touches; its pieces do not.
std::shared_ptr<platform::Sprite> makeItemButton(const ItemBase* item, const std::string& background);

// The name as the menu shows it: "Unidentified" for an item not identified, else the
// name with " +" and the damage bonus of a weapon that has one.
std::string menuName(const ItemBase& item);
uint32_t nameColor(const ItemBase& item);
// "Common item" and its kin; an identified cursed item adds "(Cursed)" (after a blank on
// the inventory's menu, without one on the shop's).
std::string rarityLine(const ItemBase& item, bool shop);
uint32_t rarityLineColor(const ItemBase& item);
std::string description(const ItemBase& item);
// One [label, value] row per stat of an identified item, in its order; the damage bonus
// and the payload of consumables get none.
std::vector<std::pair<std::string, std::string>> statRows(const ItemBase& item);

// What an open item menu shows, kept for the state dump.
struct MenuState {
    std::string place;  // "loot", "slot" or "stock"
    size_t index = 0;
    std::string action;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string name;
    std::string rarity_line;
    std::optional<uint32_t> price;  // the shop's menu only
};

struct MenuOptions {
    std::string action;                  // the label of the action button
    std::function<void()> onAction;
    std::optional<std::string> drop;     // the drop button's label, when there is one
    std::function<void()> onDrop;
    std::optional<uint32_t> price;       // shown above a centred action button
    bool shop = false;                   // the shop's rarity line and row spacing
    std::function<void()> onBackdrop;    // a touch beginning on the backdrop
};

// The menu of an item, laid on the stage: a backdrop at 0.4 that closes it and the panel
// "pix_item_bg" centred. state receives what it shows.
std::shared_ptr<platform::Sprite> makeItemMenu(const ItemBase& item, const MenuOptions& options,
                                               MenuState& state);

// A text button on the "pix_btn_light_mid" picture.
std::shared_ptr<platform::DisplayObject> makeTextButton(const std::string& label, std::function<void()> onTap);
// A backdrop covering the stage at an opacity, calling onTouch when a touch begins on it.
std::shared_ptr<platform::DisplayObject> makeBackdrop(double alpha, std::function<void()> onTouch);
// Calls handler when a touch begins on target.
void onTouchBegan(platform::DisplayObject& target, std::function<void()> handler);

}  // namespace item_view

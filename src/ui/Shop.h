#pragma once
// The village's two shops, the armoury of Gildrim and the potion shop of Helen, served by
// one layer of the game screen. A keeper's dialog gives it a fresh stock for the deepest
// level reached and opens it; the screen shows the hero's loot to sell or the stock to
// buy. The stock is never used up: buying makes a new item.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "objects/items/ItemBase.h"
#include "platform/display/DisplayObject.h"
#include "ui/InventoryItemView.h"
#include "ui/ScreenStack.h"

class Shop : public platform::Sprite {
public:
    static constexpr uint32_t shop_type_armory = 1;
    static constexpr uint32_t shop_type_potions = 2;  // and any type other than 1

    // The one shop; the first call makes it with the stock of (type, lvl).
    static Shop& getInstance(uint32_t type = shop_type_armory, uint32_t lvl = 1);
    static std::shared_ptr<Shop> getInstancePtr();
    static bool exists();

    // Only getInstance() makes it; a second construction throws std::logic_error
    // "Error: Use Shop.getInstance() instead of the new keyword.".
    Shop();
    ~Shop() override;

    // The level the stock is made for: lvl brought down to the nearest of 1, 2, 5, 7, 10,
    // 13, 16 and 21 (lvl itself below 3).
    static uint32_t stockLevel(uint32_t lvl);
    // Replaces the stock with that of a shop type for a level (the deepest reached + 1).
    void generateItems(uint32_t type, uint32_t lvl);
    // Shows the screen on the sell view.
    void open();
    // Closes the screen (and an item menu on it).
    void close();
    // Between the sell view (the loot) and the buy view (the stock).
    void switchView();
    // The menu of grid place index of the view on show.
    void openItemMenu(size_t index);
    void closeItemMenu();
    // Sells one unit of loot entry index for its price.
    void sell(size_t index);
    // Buys a new item like stock entry index for its price, when the sack has room and the
    // purse can pay; otherwise nothing happens.
    bool buy(size_t index);
    // Closes the screen and drops the stock, when a game is left.
    void clear();

    std::vector<ItemPtr> ShopList;
    bool ShowingSell = true;
    // True while the shop screen is open.
    bool opened = false;
    // The item menu on show.
    std::optional<item_view::MenuState> item_menu;

private:
    ShownScreen shown_;
    std::shared_ptr<platform::Sprite> view_;  // caption, grid and gold
    std::shared_ptr<platform::Sprite> menu_;

    void drawView();
};

#pragma once
// The inventory layer of the game screen over the hero's belongings: the status bars and
// the two buttons that are always shown, and the inventory screen with its item menu.
// The belongings themselves and their rules are the model this layer derives from.
//
// Inventory.cpp (making, the shared backdrop and purse views), InventoryBars.cpp (the
// bars, the buttons, the glow), InventoryScreen.cpp (the screen and its item menu).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "objects/items/Belongings.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/InventoryItemView.h"
#include "ui/ScreenStack.h"

class RedLight;

class Inventory : public platform::Sprite, public Belongings {
public:
    // The running game's inventory, made on first use. Never null.
    static Inventory& getInstance();
    // The same, as the shared pointer the display tree holds.
    static std::shared_ptr<Inventory> getInstancePtr();
    // True once the running game's inventory layer has been made.
    static bool exists();

    // Only getInstance() makes it; a second construction throws std::logic_error
    // "Error: Use Inventory.getInstance() instead of the new keyword.".
    Inventory();
    ~Inventory() override;

    // Empties the layer (buttons, bars, glow, screen), the loot list and the slots, and
    // refills the purse to 15.
    void clear();
    // The layer of a game being made or loaded: the inventory and menu buttons in the
    // lower right corner, then the hit-point and experience bars. Once per game.
    void init();

    // --- status bars (InventoryBars.cpp) ---
    void drawHP();
    void drawXP();
    void drawFood();
    // Frames shown now; -1 before the bar is made. The hunger sign's is -1 while hidden.
    int32_t hpFrame() const;
    int32_t xpFrame() const;
    int32_t foodFrame() const;
    double glowAlpha() const;
    std::string hpText() const;
    std::string xpText() const;

    // --- the screen (InventoryScreen.cpp) ---
    void openInv();
    void CloseInv();
    // Opens the item menu of loot entry index (in_slot false) or of a slot.
    void openItemMenu(size_t index, bool in_slot);
    // Closes the item menu; with sound, as the menu's own buttons and backdrop do.
    void closeItemMenu(bool sound = true);

    // The dark full-stage backdrop of modal screens ("black_dot" stretched to twice the
    // stage, centred, at 0.8). A missing picture gives an image without content.
    static std::shared_ptr<platform::Image> makeBlackBG();
    // The purse as the screens show it: "pix_gold_icon" with the amount centred under it,
    // the icon's upper right corner at (right, top).
    static std::shared_ptr<platform::Sprite> makeGold(double right, double top);

    // True while the inventory screen is open.
    bool opened = false;
    // The item menu on show.
    std::optional<item_view::MenuState> item_menu;

protected:
    void beforeAction() override { closeItemMenu(); }
    void afterChange() override { redrawLists(); }
    void leaveScreen() override { CloseInv(); }
    void showHealth() override { drawHP(); }

private:

    // bars and buttons
    std::shared_ptr<platform::MovieClip> hp_bar_, xp_bar_, food_;
    std::shared_ptr<platform::TextField> hp_text_, xp_text_;
    std::shared_ptr<RedLight> glow_;
    std::shared_ptr<platform::DisplayObject> inv_button_, menu_button_;
    // screen
    ShownScreen shown_;
    std::shared_ptr<platform::Sprite> screen_;  // backdrop, panel, close button
    std::shared_ptr<platform::Sprite> lists_;   // slots, loot grid, gold
    std::shared_ptr<platform::Sprite> menu_;

    void newGlow();
    std::shared_ptr<platform::MovieClip> makeBar(const std::string& atlas, const std::string& prefix, double x,
                                                 double y);
    // Draws the slots, the loot grid and the gold again, when the screen is open.
    void redrawLists();
    // The slots' and the loot's menus.
    void lootMenu(size_t index);
    void slotMenu(size_t slot);
    // Puts up the item menu of an item at a place ("loot" or "slot") and index.
    void showItemMenu(const ItemBase& item, item_view::MenuOptions& o, const char* place, size_t index);
};

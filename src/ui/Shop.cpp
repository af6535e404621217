/*
 * Keeps one shop in the current game session and runs its screen. open() lays a backdrop, a panel
 * and two buttons around an empty view_, and drawView() fills that sprite from the hero's loot or
 * from ShopList, as ShowingSell says. A tap on a filled place leads through openItemMenu() to
 * sell() or buy(), which change loot and purse and then draw the view again. view_ is set only
 * while the screen is open.
 */
#include "ui/Shop.h"

#include <string>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/instance_maker.h"
#include "session/game_session.h"
#include "system/SoundManager.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"


namespace {
constexpr double panel_w = 440, panel_h = 380;
constexpr double panel_x = (screen::width - panel_w) / 2, panel_y = (screen::height - panel_h) / 2;
}  // namespace

// type and lvl count only in the call that makes the shop; later calls ignore them, so a new stock
// needs generateItems().
Shop& Shop::getInstance(uint32_t type, uint32_t lvl) {
    std::shared_ptr<Shop>& shop = GameSession::current().shop;
    if (!shop) {
        shop = platform::makeInstance<Shop>();
        shop->generateItems(type, lvl);
    }
    return *shop;
}

// Goes through getInstance() first so that the pointer is not null; a shop made here starts with
// the armoury's level 1 stock.
std::shared_ptr<Shop> Shop::getInstancePtr() {
    getInstance();
    return GameSession::current().shop;
}

bool Shop::exists() { return GameSession::current().shop != nullptr; }

Shop::Shop() {
    platform::requireMaker<Shop>("Shop");
    name = "Shop";
}

Shop::~Shop() = default;

// Works on an open or a closed screen. ShopList is not left empty: it gets the armoury's level 1
// stock, the same as the defaults of getInstance() give.
void Shop::clear() {
    if (opened) close();
    removeChildren();
    view_.reset();
    menu_.reset();
    item_menu.reset();
    ShowingSell = true;
    generateItems(shop_type_armory, 1);
}

void Shop::open() {
    if (opened) return;
    opened = true;
    ShowingSell = true;
    bringToFront();
    SoundManager::getInstance().playSFX("inventory");
    // Children are added from back to front; a backdrop added later would lie over the panel and
    // the buttons.
    addChild(item_view::makeBackdrop(0.8, [this] { close(); }));
    auto panel = std::make_shared<platform::Image>(Game::assets.getTexture("pix_inventory_bg"));
    panel->x = panel_x;
    panel->y = panel_y;
    panel->alpha = 0.8;
    addChild(panel);
    // A layer of its own, so that drawView() can empty and refill it while panel and buttons stay.
    view_ = std::make_shared<platform::Sprite>();
    addChild(view_);
    drawView();
    auto swap = item_view::makeTextButton(lang::shop[2], [this] { switchView(); });
    // The offsets fit a button 140 wide and 40 high: it ends 10 left of the panel's middle, as the
    // close button starts 10 right of it, and stands 16 above the panel's bottom.
    swap->x = panel_x + panel_w / 2 - 10 - 140;
    swap->y = panel_y + panel_h - 16 - 40;
    swap->name = "switch";
    addChild(swap);
    auto closing = item_view::makeTextButton(lang::shop[3], [this] { close(); });
    closing->x = panel_x + panel_w / 2 + 10;
    closing->y = swap->y;
    closing->name = "close";
    addChild(closing);
    // The callback reads the fields through this, so it reports the view and menu as they are when
    // it runs.
    shown_.show(this, "Shop", [this](platform::ValueRecord& r) {
        r["showing_sell"] = platform::Value(ShowingSell);
        r["item_menu"] = platform::Value(item_menu.has_value());
    });
}

void Shop::close() {
    if (!opened) return;
    closeItemMenu();
    opened = false;
    SoundManager::getInstance().playSFX("inventory");
    removeChildren();
    // Without view_, a later drawView() returns at once.
    view_.reset();
    shown_.hide();
}

void Shop::switchView() {
    SoundManager::getInstance().playSFX("jewel");
    ShowingSell = !ShowingSell;
    drawView();
}

// The caption, the grid of the loot or of the stock, and the purse.
void Shop::drawView() {
    if (!view_) return;
    view_->removeChildren();
    const std::string icon = ShowingSell ? "invent_icon" : "shop_icon";
    auto picture = std::make_shared<platform::Image>(Game::assets.getTexture(icon));
    picture->x = panel_x + 16;
    picture->y = panel_y + 14;
    picture->touchable = false;
    view_->addChild(picture);
    const std::string title = lang::shop_inventory[ShowingSell ? 2 : 0];
    const std::string sub = lang::shop_inventory[ShowingSell ? 3 : 1];
    for (int line = 0; line < 2; ++line) {
        auto t = std::make_shared<platform::TextField>(220, 20, line == 0 ? title : sub, text::Console_name,
                                                       line == 0 ? 16 : 12,
                                                       line == 0 ? item_view::color_common : 0xA0A0B0);
        t->hAlign = platform::HAlign::Left;
        t->x = panel_x + 16 + 48 + 10;
        t->y = panel_y + 18 + 20.0 * line;
        t->touchable = false;
        t->name = line == 0 ? "caption" : "caption2";
        view_->addChild(t);
    }
    const Belongings& inv = Inventory::getInstance();
    const auto& list = ShowingSell ? inv.LootList : ShopList;
    const double grid_w = 4 * item_view::button_size + 3 * item_view::button_gap;
    // Every place gets a button, filled or not; entries beyond grid_places are not drawn.
    for (size_t i = 0; i < item_view::grid_places; ++i) {
        const ItemBase* item = i < list.size() ? list[i].get() : nullptr;
        auto button = item_view::makeItemButton(item, item ? item_view::lootBackground(*item, GameSession::current().hero_class) : "common");
        const double step = item_view::button_size + item_view::button_gap;
        // The remainder gives the column and the quotient the row: in rows of four, place 5 is
        // column 1 of row 1, counted from 0.
        button->x = panel_x + (panel_w - grid_w) / 2 + step * static_cast<double>(i % item_view::grid_columns);
        button->y = panel_y + 84 + step * static_cast<double>(i / item_view::grid_columns);
        button->name = (ShowingSell ? "loot_" : "stock_") + std::to_string(i);
        // Passes the index, not the item, because the list can change; openItemMenu() checks it
        // again. Empty places get no handler.
        if (item) item_view::onTouchBegan(*button, [this, i] { openItemMenu(i); });
        view_->addChild(button);
    }
    // Made anew with each drawing, so the gold shown follows a sale or purchase.
    view_->addChild(Inventory::makeGold(panel_x + panel_w - 16, panel_y + 14));
}

void Shop::openItemMenu(size_t index) {
    const auto& list = ShowingSell ? Inventory::getInstance().LootList : ShopList;
    if (index >= list.size() || !opened) return;
    closeItemMenu();
    SoundManager::getInstance().playSFX("jewel");
    const ItemBase& item = *list[index];
    item_view::MenuOptions o;
    o.shop = true;
    o.price = item.price;
    o.action = lang::shop[ShowingSell ? 0 : 1];
    // Fixed when the menu opens, so the action works on the list the item came from.
    const bool selling = ShowingSell;
    o.onAction = [this, index, selling] {
        if (selling) sell(index);
        else buy(index);
    };
    o.onBackdrop = [this] {
        SoundManager::getInstance().playSFX("jewel");
        closeItemMenu();
    };
    // The state must exist before makeItemMenu() is handed a reference to it.
    item_menu.emplace();
    menu_ = item_view::makeItemMenu(item, o, *item_menu);
    item_menu->place = ShowingSell ? "loot" : "stock";
    item_menu->index = index;
    addChild(menu_);
}

void Shop::closeItemMenu() {
    if (menu_) menu_->removeFromParent();
    menu_.reset();
    item_menu.reset();
}

void Shop::sell(size_t index) {
    Belongings& inv = Inventory::getInstance();
    if (index >= inv.LootList.size()) return;
    SoundManager::getInstance().playSFX("sell");
    closeItemMenu();
    // The price is read from the loot entry, so the gold is paid before removeItem() can drop that
    // entry.
    inv.gold_change(static_cast<int32_t>(inv.LootList[index]->price));
    inv.removeItem(index);
    drawView();
}

bool Shop::buy(size_t index) {
    Belongings& inv = Inventory::getInstance();
    if (index >= ShopList.size()) return false;
    const ItemBase& stock = *ShopList[index];
    // Room is tested before payment, so a full sack costs nothing. Both refusals leave the menu
    // open and the view as it was.
    if (inv.LootList.size() >= Belongings::loot_max) return false;
    // Cast before the minus, so that a signed number is negated. The gold is taken in this same
    // test, and nothing after it refuses the purchase.
    if (!inv.gold_change(-static_cast<int32_t>(stock.price))) return false;
    closeItemMenu();
    SoundManager::getInstance().playSFX("sell");
    // A separate item is filled from the stock entry, which stays in ShopList and can be bought
    // again.
    auto item = std::make_shared<ItemBase>(stock.lvl);
    item->type = stock.type;
    item->type_class = stock.type_class;
    item->rare = stock.rare;
    item->item_name = stock.item_name;
    item->frame = stock.frame;
    item->STATS = stock.STATS;
    item->discription = stock.discription;
    // Resale brings a third, rounded down: an item bought for 15 sells for 5, one bought for 25
    // for 8.
    item->price = stock.price / 3;
    inv.addItem(item, false);
    drawView();
    return true;
}

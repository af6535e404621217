#include "ui/InventoryItemView.h"

#include "Game.h"
#include "lang.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/key_focus.h"

namespace item_view {

namespace {

std::shared_ptr<platform::TextField> label(double w, double h, const std::string& s, double size, uint32_t color,
                                           platform::HAlign align = platform::HAlign::Left) {
    auto t = std::make_shared<platform::TextField>(w, h, s, text::Console_name, size, color);
    t->hAlign = align;
    t->touchable = false;
    return t;
}

platform::TexturePtr itemPicture(const ItemBase& item) {
    const auto atlas = Game::assets.getTextureAtlas("items");
    return atlas ? atlas->getTexture(item.frameName()) : nullptr;
}

uint32_t rarityColor(uint32_t rare) {
    if (rare == ItemBase::rare_legendary) return color_legendary;
    if (rare == ItemBase::rare_uncommon) return color_uncommon;
    return color_common;
}

// The value column of a stat row.
std::string statValue(const ItemStat& s) {
    if (s.stat_name == ItemStat::name_stat_attack)
        return std::to_string(s.stat_value) + "-" + std::to_string(s.stat_value * s.stat_value2);
    std::string v(1, '+');
    v.append(std::to_string(s.stat_value));
    if (s.stat_name == ItemStat::name_stat_crit_chance || s.stat_name == ItemStat::name_stat_dodge) v += "%";
    return v;
}

}  // namespace

void onTouchBegan(platform::DisplayObject& target, std::function<void()> handler) {
    platform::DisplayObject* self = &target;
    target.onTouch = [self, handler = std::move(handler)](platform::TouchEvent& e) {
        if (e.currentTarget() == self && e.getTouch(self, platform::TouchPhase::Began) && handler) handler();
    };
}

std::string lootBackground(const ItemBase& item, uint32_t hero_class) {
    if (!item.identified) return "unindef";
    if (item.type_class != hero_class && item.type_class != ItemBase::class_any) return "notyour";
    return "common";
}

std::shared_ptr<platform::Sprite> makeItemButton(const ItemBase* item, const std::string& background) {
    auto button = std::make_shared<platform::Sprite>();
    const auto atlas = Game::assets.getTextureAtlas("item_buttons");
    auto bg = std::make_shared<platform::Image>(atlas ? atlas->getTexture(background) : nullptr);
    // Without its picture the place keeps its size, so that it still takes taps.
    if (!bg->texture()) {
        bg->setTexture(Game::assets.getTexture("black_dot"));
        if (bg->texture() && bg->texture()->width() > 0) bg->scaleX = bg->scaleY = button_size / bg->texture()->width();
    }
    bg->name = "background";
    button->addChild(bg);
    if (!item) return button;
    if (auto texture = itemPicture(*item)) {
        auto picture = std::make_shared<platform::Image>(texture);
        picture->x = (button_size - texture->width()) / 2;
        picture->y = (button_size - texture->height()) / 2;
        picture->touchable = false;
        picture->name = "picture";
        button->addChild(picture);
    }
    if (item->amount > 1) {
        auto amount = label(button_size - 6, 14, std::to_string(item->amount), 12, color_common, platform::HAlign::Right);
        amount->x = 2;
        amount->y = button_size - 16;
        amount->name = "amount";
        button->addChild(amount);
    }
    return button;
}

std::string menuName(const ItemBase& item) {
    if (!item.identified) return lang::shop_inventory[7];
    std::string name = item.item_name;
    for (const auto& s : item.STATS)
        if (s.stat_name == ItemStat::name_stat_attack_bonus) name += " +" + std::to_string(s.stat_value);
    return name;
}

uint32_t nameColor(const ItemBase& item) { return rarityColor(item.rare); }

std::string rarityLine(const ItemBase& item, bool shop) {
    const size_t index = item.rare == ItemBase::rare_legendary  ? 6
                         : item.rare == ItemBase::rare_uncommon ? 5
                                                                : 4;
    std::string line = lang::shop_inventory[index];
    if (item.identified && item.curced) {
        if (!shop) line.push_back(' ');
        line.append(lang::shop_inventory[8]);
    }
    return line;
}

uint32_t rarityLineColor(const ItemBase& item) {
    return item.identified && item.curced ? color_cursed : color_grey;
}

std::string description(const ItemBase& item) {
    return item.identified ? item.discription : lang::shop_inventory[9];
}

std::vector<std::pair<std::string, std::string>> statRows(const ItemBase& item) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!item.identified) return rows;
    for (const auto& s : item.STATS) {
        if (s.stat_name == ItemStat::name_stat_attack_bonus || s.stat_name == ItemStat::name_stat_unknow) continue;
        rows.emplace_back(ItemStat::text_names(s.stat_name) + ": ", statValue(s));
    }
    return rows;
}

std::shared_ptr<platform::DisplayObject> makeTextButton(const std::string& text_, std::function<void()> onTap) {
    auto button = std::make_shared<platform::Button>(Game::assets.getTexture("pix_btn_light_mid"), text_,
                                                     Game::assets.getTexture("pix_btn_light_mid_clicked"));
    auto& l = button->labelField();
    l.font = text::Console_name;
    l.fontSize = 16;
    l.color = color_common;
    button->onTriggered = std::move(onTap);
    return button;
}

std::shared_ptr<platform::DisplayObject> makeBackdrop(double alpha, std::function<void()> onTouch) {
    auto bg = Inventory::makeBlackBG();
    bg->alpha = alpha;
    onTouchBegan(*bg, std::move(onTouch));
    return bg;
}

namespace {

constexpr double menu_w = 380, menu_h = 260, menu_pad = 16;

// The picture, the name, the rarity line and the description.
void addMenuHeader(platform::Sprite& panel, const ItemBase& item, const MenuState& state) {
    if (auto texture = itemPicture(item)) {
        auto picture = std::make_shared<platform::Image>(texture);
        picture->x = picture->y = menu_pad;
        picture->touchable = false;
        panel.addChild(picture);
    }
    const double text_x = menu_pad + 48 + 12, text_w = menu_w - text_x - menu_pad;
    auto name = label(text_w, 22, state.name, 16, nameColor(item));
    name->x = text_x;
    name->y = menu_pad;
    name->name = "name";
    panel.addChild(name);
    auto rarity = label(text_w, 16, state.rarity_line, 12, rarityLineColor(item));
    rarity->x = text_x;
    rarity->y = menu_pad + 26;
    rarity->name = "rarity_line";
    panel.addChild(rarity);
    auto about = label(menu_w - 2 * menu_pad, 40, description(item), 12, color_common);
    about->vAlign = platform::VAlign::Top;
    about->x = menu_pad;
    about->y = 70;
    about->name = "description";
    panel.addChild(about);
}

// Labels right-aligned up to the middle, values left-aligned from it. Four rows fit between
// the description and the price or the buttons.
void addStatRows(platform::Sprite& panel, const MenuState& state, bool shop) {
    const double row_step = shop ? 20 : 16, row_top = shop ? 110 : 118, middle = menu_w / 2;
    for (size_t i = 0; i < state.rows.size(); ++i) {
        const double y = row_top + row_step * static_cast<double>(i);
        auto key = label(middle - menu_pad, row_step, state.rows[i].first, 12, color_label, platform::HAlign::Right);
        key->x = menu_pad;
        key->y = y;
        panel.addChild(key);
        auto value = label(middle - menu_pad, row_step, state.rows[i].second, 12, color_common);
        value->x = middle + 4;  // the label's blank is lost at its right edge
        value->y = y;
        panel.addChild(value);
    }
}

// The action button, then the drop button beside it or the price above it.
void addMenuButtons(platform::Sprite& panel, const MenuOptions& o) {
    auto action = makeTextButton(o.action, o.onAction);
    action->name = "action";
    action->y = menu_h - 12 - 40;
    if (o.drop) {
        action->x = menu_pad + 14;
        auto drop = makeTextButton(*o.drop, o.onDrop);
        drop->name = "drop";
        drop->x = menu_w - menu_pad - 14 - 140;
        drop->y = action->y;
        panel.addChild(drop);
    } else {
        action->x = (menu_w - 140) / 2;
    }
    panel.addChild(action);
    if (o.price) {
        auto price = label(menu_w - 2 * menu_pad, 16, lang::shop2[0] + std::to_string(*o.price), 12, color_gold,
                           platform::HAlign::Center);
        price->x = menu_pad;
        price->y = action->y - 18;
        price->name = "price";
        panel.addChild(price);
    }
}

}  // namespace

std::shared_ptr<platform::Sprite> makeItemMenu(const ItemBase& item, const MenuOptions& o, MenuState& state) {
    state.name = menuName(item);
    state.rarity_line = rarityLine(item, o.shop);
    state.rows = statRows(item);
    state.action = o.action;
    state.price = o.price;
    auto menu = std::make_shared<platform::Sprite>();
    auto backdrop = makeBackdrop(0.4, o.onBackdrop);
    key_focus::markClose(backdrop);  // a tap beside the panel closes the menu
    menu->addChild(backdrop);
    auto panel = std::make_shared<platform::Sprite>();
    panel->x = (screen::width - menu_w) / 2;
    panel->y = (screen::height - menu_h) / 2;
    panel->name = "item_menu";
    menu->addChild(panel);
    // The panel's picture takes the taps that miss the buttons, so they never reach the backdrop.
    panel->addChild(std::make_shared<platform::Image>(Game::assets.getTexture("pix_item_bg")));
    addMenuHeader(*panel, item, state);
    addStatRows(*panel, state, o.shop);
    addMenuButtons(*panel, o);
    return menu;
}

}  // namespace item_view

#include "ui/Inventory.h"

#include <string>

#include "Game.h"
#include "objects/effects/RedLight.h"
#include "platform/display/TextField.h"
#include "platform/instance_maker.h"
#include "session/game_session.h"
#include "ui/screen.h"
#include "ui/text.h"

Inventory& Inventory::getInstance() { return *getInstancePtr(); }

std::shared_ptr<Inventory> Inventory::getInstancePtr() {
    std::shared_ptr<Inventory>& inventory = GameSession::current().inventory;
    if (!inventory) {
        inventory = platform::makeInstance<Inventory>();
        makeCurrent(inventory.get());
    }
    return inventory;
}

bool Inventory::exists() { return GameSession::current().inventory != nullptr; }

Inventory::Inventory() { platform::requireMaker<Inventory>("Inventory"); }

Inventory::~Inventory() = default;

void Inventory::clear() {
    if (glow_) glow_->Destroy();
    glow_.reset();
    removeChildren();
    hp_bar_.reset();
    xp_bar_.reset();
    food_.reset();
    hp_text_.reset();
    xp_text_.reset();
    inv_button_.reset();
    menu_button_.reset();
    screen_.reset();
    lists_.reset();
    menu_.reset();
    item_menu.reset();
    shown_.hide();
    emptyBelongings();
    opened = false;
}

std::shared_ptr<platform::Image> Inventory::makeBlackBG() {
    auto bg = std::make_shared<platform::Image>(Game::assets.getTexture("black_dot"));
    const double w = 2.0 * screen::width, h = 2.0 * screen::height;
    if (bg->texture() && bg->texture()->width() > 0 && bg->texture()->height() > 0) {
        bg->scaleX = w / bg->texture()->width();
        bg->scaleY = h / bg->texture()->height();
    }
    bg->x = (screen::width - w) / 2;
    bg->y = (screen::height - h) / 2;
    bg->alpha = 0.8;
    return bg;
}

std::shared_ptr<platform::Sprite> Inventory::makeGold(double right, double top) {
    auto gold_view = std::make_shared<platform::Sprite>();
    gold_view->name = "gold";
    gold_view->touchable = false;
    auto icon = std::make_shared<platform::Image>(Game::assets.getTexture("pix_gold_icon"));
    const double w = icon->texture() ? icon->texture()->width() : 32, h = icon->texture() ? icon->texture()->height() : 24;
    icon->x = right - w;
    icon->y = top;
    gold_view->addChild(icon);
    constexpr double text_w = 80;
    // The text is a copy of the purse at this moment, so the view must be made again after gold
    // changes.
    auto amount = std::make_shared<platform::TextField>(text_w, 18, std::to_string(getInstance().gold),
                                                        text::Console_name, 14, item_view::color_gold);
    // Puts the field's middle under the icon's: with right at 300 and an icon 32 wide the middle
    // is 284, and the field runs from 244 to 324.
    amount->x = right - w / 2 - text_w / 2;
    amount->y = top + h + 2;
    amount->name = "amount";
    gold_view->addChild(amount);
    return gold_view;
}

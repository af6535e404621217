// The status bars, the near-death glow and the two buttons that are always on the game
// screen.
#include <algorithm>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "objects/effects/RedLight.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr double bar_right = screen::width - 10, bar_top = 10, bar_step = 20;
constexpr int32_t last_frame = 19;
constexpr double glow_from_frame = 15;  // frames above this one light the glow

int32_t held(int64_t frame) { return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, last_frame)); }

std::shared_ptr<platform::TextField> barText(double right, double y) {
    constexpr double w = 120;
    auto t = std::make_shared<platform::TextField>(w, 16, "", text::Console_name, 14, 0xFFFFFF);
    t->hAlign = platform::HAlign::Right;
    t->x = right - w;
    t->y = y - 1;
    t->touchable = false;
    return t;
}

std::shared_ptr<platform::DisplayObject> iconButton(const std::string& picture, double x, double y) {
    auto button = std::make_shared<platform::Image>(Game::assets.getTexture(picture));
    button->x = x;
    button->y = y;
    button->name = picture;
    return button;
}

}  // namespace

std::shared_ptr<platform::MovieClip> Inventory::makeBar(const std::string& atlas, const std::string& prefix, double x,
                                                        double y) {
    const auto a = Game::assets.getTextureAtlas(atlas);
    auto bar = std::make_shared<platform::MovieClip>(a ? a->getTextures(prefix) : std::vector<platform::TexturePtr>{},
                                                     1);
    bar->pause();  // the frame shown is set by hand
    bar->x = x;
    bar->y = y;
    bar->touchable = false;
    bar->name = atlas;
    addChild(bar);
    return bar;
}

void Inventory::init() {
    if (inv_button_) return;
    opened = false;
    constexpr double icon = 48;
    const double y = screen::height - 10 - icon;
    inv_button_ = iconButton("invent_icon", screen::width - 20 - icon, y);
    item_view::onTouchBegan(*inv_button_, [this] { openInv(); });
    addChild(inv_button_);
    menu_button_ = iconButton("menu_icon", inv_button_->x - 20 - icon, y);
    item_view::onTouchBegan(*menu_button_, [] { Dialog::getInstance().pause(); });
    addChild(menu_button_);
    drawHP();
    drawXP();
    drawFood();  // a continued game may start hungry
}

void Inventory::newGlow() {
    if (glow_) glow_->Destroy();
    glow_ = std::make_shared<RedLight>();
    glow_->touchable = false;
    glow_->alpha = 0;
    addChild(glow_);
}

void Inventory::drawHP() {
    const Player* hero = Player::getInstance();
    if (!hero || !inv_button_) return;
    if (!hp_bar_) {
        constexpr double w = 120;
        hp_bar_ = makeBar("hp_bar", "hp_", bar_right - w, bar_top);
        hp_bar_->setCurrentFrame(1);
        hp_text_ = barText(hp_bar_->x - 6, bar_top);
        hp_text_->text = std::to_string(hero->health_max) + lang::inventory[0];
        addChild(hp_text_);
        newGlow();
        // A hero that starts hurt (a continued game) is shown as he is at once, not as a
        // fresh hero until the first blow.
        if (hero->health >= hero->health_max) return;
    }
    // The share is taken as a fraction and the frame cut afterwards: a hero of 25 at 4 hit
    // points is at 15.96, frame 15, without the glow.
    const int64_t f = hero->health_max == 0
                          ? last_frame
                          : static_cast<int64_t>(last_frame - hero->health * 19.0 / hero->health_max);
    hp_bar_->setCurrentFrame(static_cast<size_t>(held(f)));
    if (f > glow_from_frame) {
        if (!glow_ || !glow_->parent()) newGlow();
        glow_->alpha = 1;
    } else if (glow_) {
        glow_->alpha = 0;
    }
    hp_text_->text = std::to_string(hero->health) + lang::inventory[0];
}

void Inventory::drawXP() {
    const Player* hero = Player::getInstance();
    if (!hero || !inv_button_) return;
    const double span = static_cast<double>(hero->exp_next_lvl) - hero->exp_next_lvl_last;
    const double p = span > 0 ? (static_cast<double>(hero->exp) - hero->exp_next_lvl_last) / span : 1;
    int64_t f = 0;
    if (!xp_bar_) {
        constexpr double w = 120;
        xp_bar_ = makeBar("xp_bar", "xp_", bar_right - w, bar_top + bar_step);
        xp_text_ = barText(xp_bar_->x - 6, bar_top + bar_step);
        addChild(xp_text_);
        f = last_frame - static_cast<int64_t>(19 * p);
    } else {
        f = 20 - std::max<int64_t>(1, static_cast<int64_t>(20 * p));
    }
    xp_bar_->setCurrentFrame(static_cast<size_t>(held(f)));
    xp_text_->text = std::to_string(hero->lvl) + lang::inventory[1];
}

void Inventory::drawFood() {
    const Player* hero = Player::getInstance();
    if (!hero || !inv_button_) return;
    if (!food_) {
        food_ = makeBar("food", "food_", screen::width - 10 - 32, bar_top + 2 * bar_step + 4);
    }
    if (hero->food <= 0) {
        food_->setCurrentFrame(1);
        food_->alpha = 1;
    } else if (static_cast<int64_t>(hero->food) * 100 < 25 * static_cast<int64_t>(hero->food_max)) {
        food_->setCurrentFrame(0);
        food_->alpha = 1;
    } else {
        food_->alpha = 0;
    }
}

int32_t Inventory::hpFrame() const { return hp_bar_ ? static_cast<int32_t>(hp_bar_->currentFrame()) : -1; }
int32_t Inventory::xpFrame() const { return xp_bar_ ? static_cast<int32_t>(xp_bar_->currentFrame()) : -1; }
int32_t Inventory::foodFrame() const {
    return food_ && food_->alpha > 0 ? static_cast<int32_t>(food_->currentFrame()) : -1;
}
double Inventory::glowAlpha() const { return glow_ && glow_->parent() ? glow_->alpha : 0; }
std::string Inventory::hpText() const { return hp_text_ ? hp_text_->text : ""; }
std::string Inventory::xpText() const { return xp_text_ ? xp_text_->text : ""; }

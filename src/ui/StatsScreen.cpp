/*
 * Draws the hero's character sheet over the game and takes it away again. init() places the icon,
 * whose touch calls open(); that has build() make the sheet and turn the figures from linesOf()
 * into text fields. lines_ keeps the same text for the record given to shown_. close() adds the
 * sound and leaves the removal to clear(), which init() also uses, so a new game starts with the
 * panel shut.
 */
#include "ui/StatsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "platform/display/TextField.h"
#include "platform/instance_maker.h"
#include "session/game_session.h"
#include "system/SoundManager.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"

// The layer belongs to the current game session and is made when that session first asks for it.
StatsScreen& StatsScreen::getInstance() {
    std::shared_ptr<StatsScreen>& stats = GameSession::current().stats;
    if (!stats) stats = platform::makeInstance<StatsScreen>();
    return *stats;
}

StatsScreen::StatsScreen() {
    platform::requireMaker<StatsScreen>("StatsScreen");
}

StatsScreen::~StatsScreen() = default;

void StatsScreen::init() {
    clear();  // a panel left open by the last game
    // The icon and its handler are made once and reused by later calls; only texture and position
    // are set each time.
    if (!icon) {
        icon = std::make_shared<platform::Image>();
        icon->onTouch = [this](platform::TouchEvent& e) {
            if (e.getTouch(icon.get(), platform::TouchPhase::Began)) open();
        };
    }
    icon->setTexture(Game::assets.getTexture("stats_icon"));
    const double w = icon->texture() ? icon->texture()->width() : 0;
    const double h = icon->texture() ? icon->texture()->height() : 0;
    // An icon 48 wide lands at x = 98. Without a texture the width counts as 0 and x is 50.
    icon->x = 10 + w + 40;
    icon->y = screen::height - 10 - h;
    addChild(icon);
}

// Silent, and harmless to repeat: with no sheet it only resets the fields. The sheet is emptied,
// detached and then released.
void StatsScreen::clear() {
    if (sheet) {
        sheet->removeChildren();
        removeChild(sheet.get());
        sheet.reset();
    }
    lines_.clear();
    opened = false;
    shown_.hide();
}

std::string StatsScreen::number(double value) {
    // Fifteen significant digits print every figure of the sheet exactly and hide the
    // binary noise of sums such as 1 + 0.3 (1.3, not 1.3000000000000000444).
    char text[32];
    // The longest result, with sign, point and exponent, has 22 characters, so 32 are enough. %g
    // also drops trailing zeros: 20.0 prints as 20.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

namespace {
// A third of a value, rounded to the nearest whole number, halves up.
uint64_t thirdRounded(uint64_t v) { return static_cast<uint64_t>(std::floor(static_cast<double>(v) / 3.0 + 0.5)); }
std::string num(uint64_t v) { return std::to_string(v); }
}  // namespace

std::vector<StatsScreen::Line> StatsScreen::linesOf(const Player& p) {
    const LangList& stats = lang::stats;
    // Widened before adding, so the sum is worked out in 64 bits.
    const uint64_t str = uint64_t(p.strength) + p.strength_bonus;
    const uint64_t agi = uint64_t(p.agility) + p.agility_bonus;
    const uint64_t intel = uint64_t(p.intelligence) + p.intelligence_bonus;
    // Added to both ends of the damage range. A main attribute of 16 gives 5, one of 17 gives 6.
    const uint64_t b = thirdRounded(p.mainAttribute());
    // Half the agility is kept as a fraction: dodge 5 with agility 17 and no constant part shows
    // 13.5. The cap is 80.
    const double dodge = std::min(80.0, double(p.dodge) + double(p.dodge_const) + double(agi) / 2.0);
    // Whole numbers here, unlike dodge: resist 10 with intelligence 20 gives 10 + 7 = 17, again
    // capped at 80.
    const uint64_t resist = std::min<uint64_t>(80, uint64_t(p.resist) + thirdRounded(intel));
    // The lowest roll has each die show 1, the highest has each show its full sides. Two dice of 4
    // sides with bonus 1 and b = 5 give 8-14.
    const uint64_t low = uint64_t(p.weapon_damage_drops) + p.weapon_damage_bonus + b;
    const uint64_t high = uint64_t(p.weapon_damage_sides) * p.weapon_damage_drops + p.weapon_damage_bonus + b;
    auto withBonus = [](uint64_t base, uint64_t bonus) { return num(base) + " (+" + num(bonus) + ")"; };
    // The order here is the order on the sheet. stats[1] and stats[4] are not labels but pieces of
    // the level and health values. The armour bonus includes a third of full strength: strength 10
    // adds 3.
    return {
        {stats[0], num(p.lvl) + stats[1] + num(p.exp) + "/" + num(p.exp_next_lvl) + ")"},
        {stats[3], num(p.health) + "  ( " + num(p.health_max) + stats[4]},
        {stats[5], withBonus(p.strength, p.strength_bonus)},
        {stats[6], withBonus(p.agility, p.agility_bonus)},
        {stats[7], withBonus(p.intelligence, p.intelligence_bonus)},
        {stats[8], withBonus(p.armor, uint64_t(p.armor_bonus) + thirdRounded(str))},
        {stats[9], number(dodge) + "%"},
        {stats[10], num(resist) + "%"},
        {stats[11], num(low) + "-" + num(high)},
        {stats[12], num(p.critical_chance) + "% ( x " + number(p.critical_damage_multiplier) + ")"},
    };
}

void StatsScreen::open() {
    const Player* hero = Player::getInstance();
    // Without a hero there is nothing to show, and a second call would build another sheet over
    // the first.
    if (opened || !hero) return;
    if (parent()) bringToFront();
    opened = true;
    SoundManager::getInstance().playSFX("inventory");
    // Fills lines_, which the callback below turns into a list of label and value pairs whenever
    // it runs.
    build(*hero);
    shown_.show(this, "Stats", [this](platform::ValueRecord& r) {
        auto list = std::make_shared<platform::ValueList>(lines_.size());
        for (size_t i = 0; i < lines_.size(); ++i) {
            auto pair = std::make_shared<platform::ValueList>(2);
            (*pair)[0] = platform::Value(lines_[i].first);
            (*pair)[1] = platform::Value(lines_[i].second);
            (*list)[i] = platform::Value(pair);
        }
        r["lines"] = platform::Value(list);
    });
}

// Does nothing when already closed, so the sound is not played twice.
void StatsScreen::close() {
    if (!opened) return;
    opened = false;
    SoundManager::getInstance().playSFX("inventory");
    clear();
}

namespace {
std::shared_ptr<platform::TextField> lineField(double w, const std::string& s, uint32_t color) {
    auto f = std::make_shared<platform::TextField>(w, StatsScreen::line_height, s, text::Common_name,
                                                   StatsScreen::font_size, color);
    f->hAlign = platform::HAlign::Left;
    // Text takes no touches of its own.
    f->touchable = false;
    return f;
}
}  // namespace

void StatsScreen::build(const Player& hero) {
    sheet = std::make_shared<platform::Sprite>();
    sheet->name = "stats_sheet";
    auto bg = Inventory::makeBlackBG();
    bg->alpha = 0.7;
    // The handler holds a plain pointer; a shared one would make the background own itself and
    // keep it from being freed.
    bg->onTouch = [this, bgp = bg.get()](platform::TouchEvent& e) {
        if (e.getTouch(bgp, platform::TouchPhase::Began)) close();
    };
    sheet->addChild(bg);

    auto panel = std::make_shared<platform::Image>(Game::assets.getTexture("pix_inventory_bg"));
    panel->alpha = 0.8;
    // A missing texture counts as size 0, which puts the panel's corner, and all that is placed
    // from it, at the stage's middle.
    const double pw = panel->texture() ? panel->texture()->width() : 0;
    const double ph = panel->texture() ? panel->texture()->height() : 0;
    panel->x = (screen::width - pw) / 2;
    panel->y = (screen::height - ph) / 2;
    sheet->addChild(panel);

    auto picture = std::make_shared<platform::Image>(hero.Img ? hero.Img->texture() : nullptr);
    picture->name = "stats_hero";
    picture->touchable = false;
    picture->scaleX = picture->scaleY = 2;
    // The texture's width knows nothing of the scale, so it is doubled here: a picture 48 wide
    // takes 96, and in a panel 440 wide starts 172 from its left.
    const double picw = picture->texture() ? picture->texture()->width() * 2.0 : 0;
    picture->x = panel->x + (pw - picw) / 2;
    picture->y = panel->y + picture_top;
    sheet->addChild(picture);

    // Must come before addLines(), which reads lines_ and adds to the sheet made above.
    lines_ = linesOf(hero);
    addLines(panel->x + lines_left, panel->y + lines_top);
    // Added after the icon, so the sheet lies over it.
    addChild(sheet);
}

// Each line a label and its value, side by side, from (left, top) down.
void StatsScreen::addLines(double left, double top) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Rows count from 0: the fourth starts 60 below top.
        const double y = top + line_step * static_cast<double>(i);
        auto label = lineField(label_width, lines_[i].first, label_color);
        label->x = left;
        label->y = y;
        auto value = lineField(value_width, lines_[i].second, 0xFFFFFF);
        // Values share one left edge, 70 + 110 = 180 into the panel, and their fields end at 430.
        value->x = left + label_width;
        value->y = y;
        sheet->addChild(label);
        sheet->addChild(value);
    }
}

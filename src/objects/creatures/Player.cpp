/*
 * Keeps the hero's numbers and plays the hero's side of a turn. A completed move and an attack
 * both end in EffectsUpdate, which may hurt the hero through GoDamage and so reach die. The tile
 * position X, Y changes at once, while motionFrame brings the drawn position x, y after it frame
 * by frame. The session records which Player is the hero, and the feedback functions show the
 * results.
 */
#include "objects/creatures/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Game.h"
#include "objects/creatures/PlayerFeedback.h"
#include "objects/effects/PopUp.h"
#include "system/MathExtra.h"
#include "session/game_session.h"

namespace fb = player_feedback;
platform::TextureAtlasPtr Player::atlas;

namespace {

struct ClassStart {
    uint32_t strength, agility, intelligence, health;
};

// Starting attributes, one row per class in the order of the class constants.
constexpr ClassStart kClassStart[] = {
    {6, 2, 1, 30},  // class_rogue
    {2, 6, 1, 25},  // class_huntress
    {1, 2, 6, 20},  // class_cleric
};

// "+5" or "-3"; built by appending (GCC 12 warns falsely on a literal plus a temporary).
std::string signedText(char sign, uint32_t value) {
    std::string text(1, sign);
    text += std::to_string(value);
    return text;
}

}  // namespace

Player* Player::getInstance() { return GameSession::current().hero; }

// A class number above 2 is treated as 2, so 7 gives frame "39".
std::string Player::classFrame(uint32_t cls) { return std::to_string(37 + std::min<uint32_t>(cls, 2)); }

Player::Player(uint32_t cls, uint32_t tile_size) : tile_size_(tile_size) {
    touchable = false;
    GameSession& session = GameSession::current();
    // An empty object has no sprite, which is why other methods test for it. Nothing in this class
    // resets hero_made, even when the hero is destroyed.
    if (session.hero_made) return;  // not the game's hero: an empty object
    session.hero_made = true;
    is_hero_ = true;
    session.hero = this;
    session.hero_class = cls;
    const ClassStart& start = kClassStart[std::min<uint32_t>(cls, 2)];
    strength = start.strength;
    agility = start.agility;
    intelligence = start.intelligence;
    health = health_max = health_max_clean = start.health;

    atlas = Game::assets.hasTextureAtlas("monsters") ? Game::assets.getTextureAtlas("monsters") : nullptr;
    sprite = std::make_shared<platform::Sprite>();
    Img = std::make_shared<platform::Image>(atlas ? atlas->getTexture(classFrame(cls)) : nullptr);
    Img->name = "player";
    sprite->addChild(Img);
    addChild(sprite);
    onEnterFrame = [this] { motionFrame(); };
}

Player::~Player() {
    // The session may already be gone, and the comparison keeps an empty Player from unregistering
    // the real hero.
    if (GameSession* session = GameSession::find(); session && session->hero == this) session->hero = nullptr;
}

void Player::clear() {
    onEnterFrame = nullptr;
    if (sprite) {
        sprite->removeChildren();
        sprite->removeFromParent();
    }
    Img.reset();
    sprite.reset();
}

uint32_t Player::mainAttribute() const {
    switch (GameSession::current().hero_class) {
        case class_huntress: return agility + agility_bonus;
        case class_cleric: return intelligence + intelligence_bonus;
        default: return strength + strength_bonus;
    }
}

double Player::dodgeValue() const {
    // A starting huntress without items has 0 + 10 + 6 / 2.0 = 13.
    const double d = static_cast<double>(dodge) + dodge_const + (agility + agility_bonus) / 2.0;
    return std::min(80.0, d);
}

uint32_t Player::resistValue() const {
    // Adding 0.5 before floor rounds to the nearest whole number: intelligence 4 adds 1, 5 adds 2.
    const double r = resist + std::floor((intelligence + intelligence_bonus) / 3.0 + 0.5);
    return static_cast<uint32_t>(std::min(80.0, r));
}

void Player::lookToward(uint32_t x) {
    if (!sprite) return;
    // Mirroring flips the picture about the sprite's own origin, so a shift of one tile puts it
    // back over its cell. It happens only on a change of side and therefore never adds up.
    const double shift = static_cast<double>(tile_size_);
    if (x > X && look_side == "left") {
        look_side = "right";
        sprite->scaleX = -sprite->scaleX;
        sprite->x += shift;
    } else if (x < X && look_side == "right") {
        look_side = "left";
        sprite->scaleX = -sprite->scaleX;
        sprite->x -= shift;
    }
}

bool Player::move(uint32_t x, uint32_t y, uint32_t /*speed*/, bool jump_) {
    // One refused move clears both states, and it returns before EffectsUpdate. Slowness stops a
    // move but not an attack.
    if (stunned || slowed) {
        fb::log(fb::playerString(1));
        stunned = slowed = false;
        return false;
    }
    if (sprite) fb::hop(*sprite);
    if (x == X && y == Y) {
        fb::log(fb::playerString(2));
    } else {
        lookToward(x);
        X = x;
        Y = y;
        jump = jump_;
    }
    EffectsUpdate();
    return true;
}

uint32_t Player::Attack(uint32_t x) {
    uint32_t damage = 0;
    if (stunned) {
        fb::log(fb::playerString(12));
        stunned = slowed = false;
    } else {
        if (sprite) fb::hop(*sprite);
        // The attribute widens each die: strength 6 gives b = 2, so two drops of 4 sides with
        // bonus 1 roll 1 plus twice 1 to 6, or 3 to 13.
        const uint32_t b = mainAttribute() / 3;
        damage = weapon_damage_bonus;
        for (uint32_t i = 0; i < weapon_damage_drops; ++i) damage += MathExtra::getRandom(1, weapon_damage_sides + b);
        if (MathExtra::getRandom(0, 100) < critical_chance) {
            fb::hop(*this);
            fb::popUp(*this, PopUp::state_critical);
            fb::log(fb::playerString(13));
            // The extra die is added before multiplying: 7 + 3 = 10 becomes 15 at 1.5, and a
            // fraction is dropped.
            damage += MathExtra::getRandom(1, weapon_damage_sides + b);
            damage = static_cast<uint32_t>(damage * critical_damage_multiplier);
        }
        if (lifesteal > 0 && damage > 0) GoHealth(std::min(damage, lifesteal));
    }
    lookToward(x);
    EffectsUpdate();
    return damage;
}

void Player::GoDamage(uint32_t hit_power, bool can_dodge) {
    if (!alive) return;
    if (can_dodge && MathExtra::getRandom(0, 100) <= dodgeValue()) {
        fb::sound("miss");
        fb::log(fb::playerString(7));
        fb::bubble(*this, fb::buffString(5), 0x8888FF, 0, 0, 18);
        return;
    }
    fb::sound(MathExtra::getRandom(0, 1) == 1 ? "monsterhit1" : "monsterhit2");
    // Computed in double because the result may be negative: power 4 against strength 6 and armour
    // 3 gives -1, which becomes 0.
    const double raw = static_cast<double>(hit_power) - (strength + strength_bonus) / 3.0 - armor - armor_bonus;
    uint32_t damage = static_cast<uint32_t>(std::max(0.0, raw));
    // A fully absorbed hit still costs 0 or 1 health, which is how fire and poison hurt with power
    // 0.
    if (damage < 1) damage = MathExtra::getRandom(0, 1);
    // The signed comparison avoids wrapping when the damage exceeds the health.
    if (static_cast<int64_t>(health) - static_cast<int64_t>(damage) < 1) {
        die();
        return;
    }
    if (damage > 0) {
        health -= damage;
        fb::log(fb::playerString(4) + std::to_string(damage) + fb::playerString(5) +
                      std::to_string(health));
        fb::bubble(*this, signedText('-', damage), 0xFF8888, 24, 0, 18);
        fb::drawHP();
    }
    fb::slash(*this);
}

void Player::die() {
    // Both fields change before the feedback calls, so the bar is drawn with 0 and later hits in
    // the same turn are ignored.
    health = 0;
    alive = false;
    if (sprite && Img) {
        sprite->removeChild(Img.get());
        Img = std::make_shared<platform::Image>(atlas ? atlas->getTexture(dead_frame) : nullptr);
        Img->name = "player";
        sprite->addChild(Img);
    }
    fb::log(fb::playerString(3));
    fb::drawHP();
    fb::heroDied();
}

void Player::GoHealth(uint32_t amount) {
    // Health above the maximum gives a gain of 0 instead of an unsigned wrap; 28 of 30 healed by 5
    // gains 2.
    const uint32_t gain = std::min(health_max > health ? health_max - health : 0u, amount);
    health += gain;
    fb::bubble(*this, signedText('+', gain), 0x88FF88, 24, 0, 24);
    fb::drawHP();
    fb::log(fb::playerString(8) + std::to_string(gain) + fb::playerString(9));
}

void Player::GoEat(uint32_t percent) {
    food += static_cast<int32_t>(static_cast<int64_t>(food_max) * percent / 100);
    food = std::min(food, food_max);
    fb::bubble(*this, fb::playerString(10), 0x31C3D9, 24, 0, 24);
    fb::drawFood();
    fb::log(fb::playerString(11));
}

void Player::GoExp(uint32_t points) {
    exp += points;
    // Experience is a running total and must exceed the threshold, so level 2 needs 76. A call
    // raises one level at most, and thresholds go 75, 187, 467 as fractions are cut.
    if (exp > exp_next_lvl && lvl < 10) {
        ++lvl;
        exp_next_lvl_last = exp_next_lvl;
        exp_next_lvl = static_cast<uint32_t>(exp_next_lvl * 2.5);
        fb::learnSkills(GameSession::current().hero_class);
        fb::log(fb::playerString(0) + std::to_string(lvl));
    }
    fb::drawXP();
}

bool Player::tryEffect() {
    // True means the effect takes hold: resistance 2 lets it through on draws 3 to 100.
    return resistValue() < MathExtra::getRandom(0, 100);
}

void Player::stun() {
    if (tryEffect()) {
        fb::hop(*this);
        fb::popUp(*this, PopUp::state_stuned);
        stunned = true;
        fb::bubble(*this, fb::buffString(0), 0xFFFFFF, 0, 0, 18);
    } else {
        fb::bubble(*this, fb::buffString(1), 0xFFFFFF, 0, 0, 18);
    }
}

void Player::slow() {
    if (tryEffect()) {
        fb::hop(*this);
        fb::popUp(*this, PopUp::state_slowed);
        slowed = true;
        fb::bubble(*this, fb::buffString(2), 0xFFFFFF, 0, 0, 18);
    } else {
        fb::bubble(*this, fb::buffString(3), 0xFFFFFF, 0, 0, 18);
    }
}

void Player::EffectsUpdate() {
    if (onfire > 0) {
        GoDamage(0, false);
        fb::popUp(*this, PopUp::state_fire);
    }
    if (onpoisened > 0) {
        GoDamage(0, false);
        fb::popUp(*this, PopUp::state_poison);
    }
    if (food > 0) --food;
    if (food == 0 && MathExtra::getRandom(0, 5) == 0) {
        // Fire or poison may have killed the hero just above, so hunger is reported only when this
        // hit was the fatal one.
        const bool wasAlive = alive;
        GoDamage(1, false);
        fb::log(fb::playerString(14));
        if (wasAlive && !alive) fb::diedOfHunger();
    }
    fb::drawFood();
    // The counters have no floor; zero or less means no effect, and a value of 3 lasts three
    // calls.
    --onfire;
    --onpoisened;
}

namespace {

// The replacement may be smaller than the limit: with 20 and 12, a step of 15 stays but 24 becomes
// 12.
double clampStep(double step, double limit, double replacement) {
    if (std::fabs(step) > limit) return step > 0 ? replacement : -replacement;
    return step;
}

}  // namespace

void Player::motionFrame() {
    const double tx = static_cast<double>(X) * tile_size_;
    const double ty = static_cast<double>(Y) * tile_size_;
    const double dx = tx - x;
    const double dy = ty - y;
    if (std::fabs(dx) <= 2 && std::fabs(dy) <= 2) {
        if (jump) {
            jump = false;
            fb::sound("step");
        }
        return;
    }
    if (!jump) {
        x += clampStep(dx / 2, 6, 6);
        y += clampStep(dy / 2, 6, 6);
        return;
    }
    // The lift is a quarter of the remaining horizontal distance, so it fades on arrival. For 48
    // px sideways the first frame moves 12 across and 12 up.
    const double lift = std::trunc(std::fabs(dx)) / 4;
    x += clampStep(dx / 2, 20, 12);
    y += clampStep(dy / 2 - lift, 20, 12);
}

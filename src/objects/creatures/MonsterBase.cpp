/*
 * Plays out a monster's turns, the blows it takes and its motion on screen. Update either acts
 * against the hero in sight or wanders, then bookKeeping settles the states that the next Update
 * reads. GoDamage applies the hero's skill flags, rolls the dodge and passes a landed blow to
 * takeHit, which ends in die when health runs out. Turns change only the tile X, Y; enterFrame
 * makes the drawing follow it and fades the dead. Sight, tiles and skill flags come through
 * around_, so without a population these paths fall back to doing nothing.
 */
#include "objects/creatures/MonsterBase.h"

#include <algorithm>
#include <cstdlib>

#include "Game.h"
#include "objects/creatures/MonsterFeedback.h"
#include "objects/creatures/MonsterSurroundings.h"
#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "objects/skills/SkillFlags.h"
#include "system/MathExtra.h"
#include "session/game_session.h"

namespace fb = monster_feedback;

namespace {

constexpr double tile = 48;
// Bubble colours.
constexpr uint32_t color_damage = 0xFF8888, color_dodged = 0x8888FF;

// The bosses that speak: their monster_names index and the line of lang.dialogs.
struct BossLine {
    uint32_t name_index;
    uint32_t line;
};
constexpr BossLine boss_lines[] = {
    {6, 0}, {5, 1}, {9, 2}, {15, 3}, {18, 4}, {20, 5}, {24, 6}, {26, 7}, {31, 8}, {35, 9},
};

// Subtracts the smaller from the larger because unsigned values would wrap. Callers test both
// axes, so reach is a square: with reach 1 a diagonal neighbour counts as near.
bool within(uint32_t a, uint32_t b, uint32_t reach) {
    return (a > b ? a - b : b - a) <= reach;
}

}  // namespace

MonsterBase::MonsterBase(const MonsterType& data)
    : type(data.MonsterName),
      sprite_frame(data.sprite_frame),
      lvl(data.LVL),
      health(static_cast<uint32_t>(data.hp)),
      health_max(static_cast<uint32_t>(data.hp)),
      armor(static_cast<uint32_t>(data.armor)),
      dodge(data.dodge),
      damage(static_cast<uint32_t>(data.dmg)),
      range(data.range),
      blood_color(data.blood),
      missle_type(data.missle_type.value_or(1)),
      drop_items(data.drop_items.value_or(1)),
      can_move(data.can_move.value_or(true)) {
    // The hero pointer is taken once here and not refreshed in this class, so the hero must exist
    // before the monster and outlive it.
    touchable = false;
    hero_ = Player::getInstance();
    // A missing atlas or frame leaves the monster without a picture, never without a body.
    platform::TexturePtr picture;
    if (auto atlas = Game::assets.hasTextureAtlas("monsters") ? Game::assets.getTextureAtlas("monsters")
                                                             : nullptr) {
        const std::string frame = std::to_string(sprite_frame);
        if (atlas->hasTexture(frame)) picture = atlas->getTexture(frame);
    }
    sprite = std::make_shared<platform::Image>(picture);
    sprite->touchable = false;
    addChild(sprite);
    onEnterFrame = [this] { enterFrame(); };
}

MonsterBase::~MonsterBase() = default;

// ---------------------------------------------------------------- the turn

uint32_t MonsterBase::fovAt(uint32_t x, uint32_t y) const {
    // Without a population the answer is 0, which sends Update to wander, and that returns at
    // once.
    return around_ ? around_->sight(x, y) : 0;
}

void MonsterBase::Update(bool force_attack) {
    if (!alive) return;
    const uint32_t fov = fovAt(X, Y);
    const bool shadow = around_ && around_->skillFlags().skl_shdw_walk;
    bool in_sight_step = false;
    // A turn may take neither branch. A stunned monster loses it, and so does one that sees the
    // hero during his shadow walk. forced_update, left by a forced turn, also blocks both: after
    // Update(true) has acted, the next plain Update only clears the mark.
    if ((fov == 2 || force_attack) && !forced_update && !stunned && !shadow) {
        in_sight_step = true;
        if (!sleelping) actInSight();
    } else if (fov <= 1 && !force_attack && !stunned && !forced_update && can_move &&
               !sleelping) {
        wander();
    }
    // Must follow the action, since it clears stunned and rewrites forced_update, which the
    // conditions above test.
    bookKeeping(force_attack, in_sight_step);
}

void MonsterBase::actInSight() {
    if (!hero_) return;
    const uint32_t hx = hero_->X, hy = hero_->Y;
    if (around_) around_->raiseAlarm();
    // Being too far on either axis means chasing instead of striking. When another monster holds
    // the next tile, sideStep looks for a way round; when there is no path, the monster stays
    // where it is.
    if (!within(hx, X, range) || !within(hy, Y, range)) {
        if (can_move) {
            speak();
            if (const auto next = nextStepToward(hx, hy)) {
                const uint32_t nx = uint32_t(next->first), ny = uint32_t(next->second);
                if (!around_ || around_->CheckTileNoMonster(nx, ny))
                    Move(nx, ny);
                else
                    sideStep(hx, hy);
            }
        }
    } else {
        speak();
        if (range > 1 && parent()) fb::shoot(*parent(), missle_type, X, Y, hx, hy);
        // The hero may already have fallen to another monster, so he is checked before the roll.
        if (hero_->alive) hero_->GoDamage(Attack());
    }
    // Runs after any move, so the side is judged from the new tile.
    faceColumn(hx);
}

std::optional<std::pair<int32_t, int32_t>> MonsterBase::nextStepToward(uint32_t hx, uint32_t hy) {
    if (!around_) return std::nullopt;
    return around_->chaseStep(X, Y, hx, hy);
}

void MonsterBase::wander() {
    // The empty check also keeps width - 1 and height - 1 below from wrapping. The random tile is
    // not remembered: each wandering turn takes one step toward a new one.
    if (!around_ || around_->tiles().empty()) return;
    const TileGrid& map = around_->tiles();
    const uint32_t tx = MathExtra::getRandom(0, uint32_t(map.width()) - 1);
    const uint32_t ty = MathExtra::getRandom(0, uint32_t(map.height()) - 1);
    sideStep(tx, ty);
    faceColumn(tx);
}

void MonsterBase::bookKeeping(bool force_attack, bool in_sight_step) {
    forced_update = false;
    if (force_attack) {
        forced_update = true;
        sleelping = false;
    }
    stunned = false;
    const SkillFlags* flags = around_ ? &around_->skillFlags() : nullptr;
    // Weakness from the skill lasts only while its flag is set.
    if (!flags || !flags->skl_weakness) weakness = false;
    // Tested before the count goes down, so the hold outlasts the count by one turn. After
    // GetSlow, with no retention flag, three calls take 3 to 2, 1 and 0, and the fourth releases
    // the monster after its action.
    if ((!flags || !flags->skl_retention) && retention_turns == 0) retention = false;
    if (retention_turns > 0) {
        --retention_turns;
        popUp(PopUp::state_slowed);
    }
    if (sleelping) {
        // A sleeper that had the hero in sight wakes when he is on a neighbouring tile, but too
        // late to act this turn.
        if (in_sight_step && hero_ && within(hero_->X, X, 1) && within(hero_->Y, Y, 1))
            sleelping = false;
        if (sleelping) popUp(PopUp::state_sleep);
    }
}

// ---------------------------------------------------------------- moving

bool MonsterBase::canStepTo(uint32_t x, uint32_t y) const {
    // The bounds test must come first, because the grid's indexing has none.
    if (!around_ || !around_->tiles().inside(x, y)) return false;
    if (!around_->tiles()[x][y]._passable) return false;
    // Nobody steps onto the hero, whatever the way it is heading.
    if (hero_ && hero_->X == x && hero_->Y == y) return false;
    return around_->CheckTileNoMonster(x, y);
}

void MonsterBase::sideStep(uint32_t tx, uint32_t ty) {
    // An equal coordinate counts as -1. From (5, 5) toward (8, 5) the tries are (6, 5), (6, 4),
    // (6, 5) again, then (5, 4).
    const int64_t sx = X < tx ? 1 : -1, sy = Y < ty ? 1 : -1;
    const int64_t dx = std::llabs(int64_t(tx) - int64_t(X));
    const int64_t dy = std::llabs(int64_t(ty) - int64_t(Y));
    struct Step {
        bool allowed;
        int64_t x, y;
    };
    const Step steps[] = {
        {dx > dy, X + sx, Y},
        {dx < dy, X, Y + sy},
        {true, X + sx, Y + sy},
        {true, X + sx, Y},
        {true, X, Y + sy},
    };
    for (const Step& s : steps) {
        // At column or row 0 a step can be -1, which would wrap to a huge tile number in the cast.
        if (!s.allowed || s.x < 0 || s.y < 0) continue;
        if (canStepTo(uint32_t(s.x), uint32_t(s.y))) {
            Move(uint32_t(s.x), uint32_t(s.y));
            return;
        }
    }
}

void MonsterBase::Move(uint32_t x, uint32_t y) {
    // Holding is enforced here, so it stops the chase, the side step and moves by callers alike.
    if (retention) return;
    X = x;
    Y = y;
}

void MonsterBase::faceColumn(uint32_t column) {
    if (!sprite) return;
    if (column > X && look_side == "left") {
        // Negating scaleX mirrors the picture about its own origin, so it is shifted by one tile
        // to stay over its cell. A target in the same column keeps the present side.
        sprite->scaleX = -sprite->scaleX;
        sprite->x += tile;
        look_side = "right";
    } else if (column < X && look_side == "right") {
        sprite->scaleX = -sprite->scaleX;
        sprite->x -= tile;
        look_side = "left";
    }
}

void MonsterBase::GetSlow() {
    writeLog(type + fb::buffString(0));
    retention = true;
    popUp(PopUp::state_slowed);
    retention_turns = 3;
}

// ---------------------------------------------------------------- fighting

void MonsterBase::speak() {
    hop();
    if (need_to_talk && fb::inventoryExists()) {
        for (const BossLine& b : boss_lines) {
            if (type != fb::monsterName(b.name_index)) continue;
            popUp(PopUp::state_dialog);
            fb::speech(sprite_frame, type, fb::dialogLine(b.line));
            break;
        }
    }
    // Cleared even if no line was shown, so a boss has one chance to speak.
    need_to_talk = false;
}

uint32_t MonsterBase::roll(bool honour_weakness) const {
    // The min keeps the subtraction from wrapping: damage 12 rolls 0 to 7, damage 3 rolls 0.
    if (honour_weakness && weakness) return MathExtra::getRandom(0, damage - std::min(5u, damage));
    return MathExtra::getRandom(0, damage);
}

uint32_t MonsterBase::Attack() {
    hop();
    return roll(true);
}

void MonsterBase::applySkillFlags() {
    if (!around_) return;
    SkillFlags& flags = around_->skillFlags();
    if (flags.skl_bash && MathExtra::getRandom(0, 1) == 1) {
        stunned = true;
        writeLog(type + fb::buffString(1));
        popUp(PopUp::state_stuned);
    }
    // The flags are the population's, not a copy, so a blow on one monster ends the shadow walk
    // for the others too.
    flags.skl_shdw_walk = false;
    if (flags.skl_weakness && !weakness) {
        writeLog(type + fb::buffString(2));
        weakness = true;
        popUp(PopUp::state_sad);
    }
    // No turn count is set here: the hold lasts until bookKeeping finds the flag off and the count
    // at 0.
    if (flags.skl_retention && !retention) {
        writeLog(type + fb::buffString(3));
        retention = true;
        popUp(PopUp::state_slowed);
    }
}

void MonsterBase::GoDamage(uint32_t hit_power) {
    // The fallen stay fallen: a second blow would give the kill's experience twice.
    if (!alive) return;
    sleelping = false;
    // Comes before the dodge roll, so even a dodged blow wakes the monster and can stun, weaken or
    // hold it.
    applySkillFlags();
    const uint32_t r = MathExtra::getRandom(0, 100);
    // The roll has 101 values and the test includes equality: dodge 0 still evades on a 0, and
    // dodge 10 evades on 11 of the 101.
    if (r <= dodge) {
        fb::sound("miss");
        bubble(fb::buffString(8), color_dodged, 0, 0);
        writeLog(type + fb::buffString(9));
        return;
    }
    takeHit(hit_power);
}

void MonsterBase::takeHit(uint32_t hit_power) {
    // Signed, so armor above the blow gives a negative number instead of wrapping. A blow that
    // armor stops entirely still does 0 or 1.
    const int64_t diff = int64_t(hit_power) - int64_t(armor);
    uint32_t dmg = diff > 0 ? uint32_t(diff) : 0;
    if (dmg < 1) dmg = MathExtra::getRandom(0, 1);
    if (around_ && around_->skillFlags().skl_exile) {
        // Exile adds the monster's own damage value after armor has been taken off, so armor does
        // not reduce it.
        dmg += damage;
        writeLog(type + fb::buffString(4));
        popUp(PopUp::state_sad);
    }
    switch (GameSession::current().hero_class) {
        case Player::class_rogue:
            fb::sound(MathExtra::getRandom(0, 1) == 1 ? "playerhit1" : "playerhit2");
            break;
        case Player::class_huntress:
            fb::sound(MathExtra::getRandom(0, 1) == 1 ? "playerhit_bow1" : "playerhit_bow2");
            break;
        default:
            fb::sound("playerhit_magic");
            break;
    }
    const std::string shown = std::string(1, '-').append(std::to_string(dmg));
    // Also signed: health 7 against 10 gives -3, a kill, where unsigned health would wrap to a
    // huge value.
    if (int64_t(health) - int64_t(dmg) < 1) {
        health = 0;
        bubble(shown, color_damage, 24, 0);
        die();
        const uint32_t E = experience();
        writeLog(type + fb::buffString(5) + std::to_string(E));
        fb::achievement(type);
        if (hero_) hero_->GoExp(E);
    } else {
        health -= dmg;
        writeLog(type + fb::buffString(6) + std::to_string(dmg) + fb::buffString(7));
        bubble(shown, color_damage, 24, 0);
        fb::slash(*this);
    }
    fb::blood(X, Y, blood_color);
}

uint32_t MonsterBase::experience() const {
    const double H = health_max, A = armor, L = lvl, D = dodge, R = range;
    // Uses health_max, as health is 0 by the time of the kill. With H 10, A 1, L 1, D 10 and R 1
    // it is (20 + 5 + 0.5) / 2 = 12.75, cut to 12.
    const double e = (H * (A + 1) + H * std::max(L * D / 10, 1.0) / 2 + R * L / 2) / 2;
    return static_cast<uint32_t>(std::max(1.0, e));
}

// ---------------------------------------------------------------- frames

void MonsterBase::enterFrame() {
    const double tx = X * tile, ty = Y * tile;
    // Each frame halves the distance left: 48 pixels become 24, 12, 6, 3 and 1.5, where the glide
    // rests.
    if (std::abs(x - tx) > 2 || std::abs(y - ty) > 2) {
        x += (tx - x) / 2;
        y += (ty - y) / 2;
    }
    if (alive) return;
    // From full alpha the ninth frame reaches about 0.1 and passes the limit below.
    alpha -= 0.1;
    if (alpha >= 0.15) return;
    onEnterFrame = nullptr;
    if (sprite) {
        sprite->removeFromParent();
        sprite.reset();
    }
    removeFromParent();
    fb::itemsUpdate();
}

// ---------------------------------------------------------------- effects

void MonsterBase::popUp(uint32_t state) { fb::popUp(*this, state); }
void MonsterBase::bubble(const std::string& text, uint32_t color, double ax, double ay) {
    fb::bubble(*this, text, color, ax, ay);
}
void MonsterBase::hop() { fb::hop(*this); }
void MonsterBase::writeLog(const std::string& line) { fb::log(line); }

#pragma once
// One monster of the current level: a display object on the population's layer with
// its own fighting values, copied from a catalogue record, and its own state (asleep,
// stunned, weakened, held). The population calls Update once per turn; the hero's
// blows arrive through GoDamage. What it knows of the level around it comes from the
// population that holds it (MonsterSurroundings); a monster outside any population sees
// nothing, does not move and feels no skill.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "objects/creatures/MonsterTypes.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

class MonsterSurroundings;
class Player;

class MonsterBase : public platform::Sprite {
public:
    // Builds the monster from a record and starts its per-frame glide. Its tile stays
    // (0, 0) until the population moves it. Make it with std::make_shared.
    explicit MonsterBase(const MonsterType& data);
    ~MonsterBase() override;

    // Its action for this turn; force_attack is true for the monster the hero has just shot.
    virtual void Update(bool force_attack = false);
    // Puts it on tile (x, y), unless it is held.
    void Move(uint32_t x, uint32_t y);
    // The hero's trap catches it for three counts.
    void GetSlow();
    // One blow of the hero.
    virtual void GoDamage(uint32_t hit_power);
    // Its attack roll.
    virtual uint32_t Attack();
    // The class name ("MonsterBase", "MonsterStunner", ...), for tools and dumps.
    virtual const char* className() const { return "MonsterBase"; }

    // One frame: glide toward the tile, or fade once dead.
    void enterFrame();
    // Experience its kill gives, from its own fields.
    uint32_t experience() const;
    // The population that holds it answers its questions from now on.
    void joinPopulation(MonsterSurroundings& around) { around_ = &around; }
    void leavePopulation() { around_ = nullptr; }

    // --- values copied from the record ---
    std::string type;
    uint32_t sprite_frame = 0;
    uint32_t lvl = 0;
    uint32_t health = 0, health_max = 0;
    uint32_t armor = 0;
    uint32_t dodge = 0;
    uint32_t damage = 0;
    uint32_t range = 1;
    uint32_t blood_color = 1;
    uint32_t missle_type = 1;
    uint32_t drop_items = 1;
    bool can_move = true;
    // --- state ---
    bool sleelping = false;
    bool alive = true;
    bool forced_update = false;
    bool need_to_talk = true;
    bool stunned = false;
    bool weakness = false;
    bool retention = false;
    uint32_t retention_turns = 0;
    uint32_t X = 0, Y = 0;
    std::shared_ptr<platform::Image> sprite;
    std::string look_side = "left";

protected:
    // The hero, taken when it is made, and the level around it, given by the population
    // that takes it in (either may be absent in tools and tests).
    Player* hero_ = nullptr;
    MonsterSurroundings* around_ = nullptr;

    // The hop, the boss's line on its first action in sight.
    void speak();
    // The side step toward (tx, ty) used by the chase and by wandering.
    void sideStep(uint32_t tx, uint32_t ty);
    void faceColumn(uint32_t column);
    void popUp(uint32_t state);
    void bubble(const std::string& text, uint32_t color, double ax, double ay);
    void hop();
    void writeLog(const std::string& line);
    // The roll every monster makes: 0 to damage (lower when weakened, if honoured).
    uint32_t roll(bool honour_weakness) const;

private:
    void actInSight();
    // Element 1 of the path search's way to the hero's tile, if the way has one.
    std::optional<std::pair<int32_t, int32_t>> nextStepToward(uint32_t hx, uint32_t hy);
    void wander();
    void bookKeeping(bool force_attack, bool in_sight_step);
    void applySkillFlags();
    void takeHit(uint32_t hit_power);
    // Death: the sound, and a boss's own ending (reports, its item or the end of the game).
    void die();
    // The fixed legendary item of a boss, made for its lvl, with 6 chances in 11 to fall.
    void dropBossItem(uint32_t name_index);
    bool canStepTo(uint32_t x, uint32_t y) const;
    uint32_t fovAt(uint32_t x, uint32_t y) const;
};

using MonsterPtr = std::shared_ptr<MonsterBase>;

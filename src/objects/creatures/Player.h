#pragma once
// The hero: every number of the hero's state and the hero's side of a turn. The hero
// is also the display object on the map layer that shows the class picture, faces the
// way it acts and glides from tile to tile.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

class Player : public platform::Sprite {
public:
    static constexpr uint32_t class_rogue = 0;     // shown as Berserker
    static constexpr uint32_t class_huntress = 1;  // Huntress
    static constexpr uint32_t class_cleric = 2;    // Cleric

    // The "monsters" atlas the hero's pictures come from (taken from Game::assets when built).
    static platform::TextureAtlasPtr atlas;
    // The current game's hero, or nullptr when none has been made. The hero's class is the
    // session's hero_class (set by the constructor and by loading a game).
    static Player* getInstance();

    // Builds the hero of the given class: the first Player of a game session is its hero,
    // a later one an empty object. Make it with std::make_shared.
    Player(uint32_t cls, uint32_t tile_size = 48);
    ~Player() override;

    // Removes and releases the picture and the inner container.
    void clear();

    // A step to (x, y), or a skip on the hero's own tile; false when the hero could not move.
    bool move(uint32_t x, uint32_t y, uint32_t speed = 4, bool jump = false);
    // One blow toward column x; the caller hands the damage to the monster's GoDamage.
    uint32_t Attack(uint32_t x);
    // A hit of the given power; can_dodge is false for burning, poison, hunger and relics.
    void GoDamage(uint32_t hit_power, bool can_dodge = true);
    void GoHealth(uint32_t amount);
    void GoEat(uint32_t percent);
    void GoExp(uint32_t points);
    // A monster's stunning or slowing touch; the hero may resist.
    void stun();
    void slow();
    // Burning, poison and hunger of one turn; run by every move, skip and attack attempt.
    void EffectsUpdate();
    // One frame of the glide toward the tile (X, Y).
    void motionFrame();

    // The picture frame of a class in the "monsters" atlas ("37", "38", "39").
    static std::string classFrame(uint32_t cls);
    static constexpr const char* dead_frame = "40";

    // --- tile position ---
    uint32_t X = 0, Y = 0;
    // --- health and food ---
    uint32_t health = 0;
    uint32_t health_max = 0;
    uint32_t health_max_clean = 0;
    int32_t food = 330;
    int32_t food_max = 330;
    // --- attributes ---
    uint32_t strength = 0, agility = 0, intelligence = 0;
    uint32_t strength_bonus = 0, agility_bonus = 0, intelligence_bonus = 0;
    // --- equipment totals and combat values ---
    uint32_t armor = 0;
    uint32_t armor_bonus = 0;
    uint32_t lifesteal = 0;
    uint32_t weapon_damage_drops = 0;
    uint32_t weapon_damage_sides = 0;
    uint32_t weapon_damage_bonus = 0;
    uint32_t weapon_range = 1;
    uint32_t critical_chance = 0;
    double critical_damage_multiplier = 1.5;
    uint32_t dodge = 0;
    uint32_t dodge_const = 10;
    uint32_t resist = 0;
    // --- status ---
    bool alive = true;
    bool stunned = false;
    bool slowed = false;
    int32_t onfire = 0;
    int32_t onpoisened = 0;
    // --- level ---
    uint32_t lvl = 1;
    uint32_t exp = 0;
    uint32_t exp_next_lvl = 75;
    uint32_t exp_next_lvl_last = 0;
    // --- display ---
    std::string look_side = "left";
    bool jump = false;
    std::shared_ptr<platform::Sprite> sprite;  // inner container, mirrored to face right
    std::shared_ptr<platform::Image> Img;      // the picture, named "player" inside sprite

    // The hero's main attribute plus its item bonus (strength, agility or intelligence).
    uint32_t mainAttribute() const;
    // Dodge value D (at most 80) and resistance R (at most 80) of the rules.
    double dodgeValue() const;
    uint32_t resistValue() const;
    // True for the one hero of the running game.
    bool isGameHero() const { return is_hero_; }

private:
    void lookToward(uint32_t x);
    void die();
    bool tryEffect();

    uint32_t tile_size_ = 48;
    bool is_hero_ = false;
};

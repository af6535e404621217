#pragma once
// The skill layer of a game: the learned skills, the skill bar, the level-up screen and
// the six skill flags that the turn controller and the monsters read.
//
// The skills themselves and the screens are not built yet: this layer keeps the flags,
// the single instance and the calls of a turn, so that the callers are wired already.
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/record_value.h"

class skillholder : public platform::Sprite {
public:
    // The single layer, created on first use (which runs init).
    static skillholder& getInstance();

    // Empties the learned list, lowers all six flags and draws the (empty) bar.
    void init();
    // Removes the bar and any open level-up screen, lowers the flags; the next game reuses the layer.
    void clear();
    // The end-of-turn tick and bar refresh; hitmonster is true after a turn with an attack.
    void Update(bool hitmonster);
    // Ends every learned skill that is active (at every level change and save).
    void DeactivateAll();
    // The level-up: the hero calls it on each level gained, with its class.
    void learn_skills(uint32_t player_class);

    // The learned list in its stored form (a list of skill records), for the saved game.
    platform::Value SaveSkills();
    // Rebuilds the learned list from a stored one and redraws the bar.
    void LoadSkills(const platform::Value& stored);

    static constexpr uint32_t skills_max_to_learn = 3;

    bool opened = false;
    bool skl_bash = false;
    bool skl_shdw_walk = false;
    bool skl_weakness = false;
    bool skl_retention = false;
    bool skl_exile = false;
    bool skl_haste = false;
    uint32_t selected_skill_index = 999;

private:
    void lowerFlags();
    static std::shared_ptr<skillholder> instance_;
};

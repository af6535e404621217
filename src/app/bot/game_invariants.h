#pragma once
// The rules the running program keeps after every input, whatever the input was. Each
// check returns what is broken, in words, or an empty text when all holds.
#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"

class level_maker;

namespace bot {

// The level in play: depth and memory of levels, the hero on a passable cell of the grid
// with health within its maximum, living monsters each on a passable cell of their own and
// never on the hero, items inside the grid with their pictures, and the display tree
// below root with every child naming its parent.
std::string brokenLevelRule(const level_maker& level, const platform::DisplayObject& root);

// No item in two places: on the map twice, on the map and carried, or carried twice.
std::string brokenItemRule();

// The screen stack against what is on the stage: known screen names; an open dialog with a
// button that can be reached; the inventory shown exactly while it is open; and once no game
// runs, none of a game's layers or screens left behind.
std::string brokenScreenRule(const platform::DisplayObject& stage);

// All of the above that apply to what runs now.
std::string brokenRule(const platform::DisplayObject& stage);

// A fingerprint of what a player can see change: the screens, the depth, the hero's cell,
// health, food and experience, the living monsters' cells and health, the bag and purse.
uint64_t stateFingerprint();

// A stall: one input given again and again while the state does not change. Fed every
// input with the fingerprint after it; reports once the same input has left the same state
// `limit` times in a row.
class StallWatch {
public:
    static constexpr uint32_t default_limit = 1000;
    explicit StallWatch(uint32_t limit = default_limit) : limit_(limit) {}
    std::string observe(const std::string& input, uint64_t state);

private:
    uint32_t limit_;
    std::string input_;
    uint64_t state_ = 0;
    uint32_t repeats_ = 0;
};

}  // namespace bot

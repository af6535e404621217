#pragma once
// The automatic player: plays one whole game through the program's input, as a person
// would, from the screens and the map it sees. It walks and explores, fights what it
// meets, picks up and wears better things, eats when hungry, drinks healing when hurt,
// learns and fires skills, reads the portal scroll when low, takes the stairs once a level
// is explored, closes dialogs, and goes on until the hero dies, wins or the turns run out.
// It never calls a rule of the game: every act is a tap or a key given to the host.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/bot/bot_program.h"
#include "app/bot/game_invariants.h"

class ItemBase;

namespace bot {

struct GameRecord {
    uint64_t seed = 0;
    uint32_t cls = 0, difficulty = 0;
    uint64_t turns = 0;
    int32_t deepest = 0;
    uint32_t hero_level = 1;
    uint32_t kills = 0;
    int32_t gold = 0;
    std::string end;      // "killed by TYPE", "hunger", "fire", "poison", "victory", "turn limit", ...
    std::string broken;   // the first broken invariant, when one broke
    int32_t from_depth = 0;
    double turn_ms_median = 0, turn_ms_worst = 0;
    std::string json() const;  // one line
};

struct PlayOptions {
    uint64_t seed = 1;
    uint32_t cls = 2, difficulty = 0;
    uint64_t turns = 20000;
    bool check = true;  // the invariants after every act
    std::string assetDir;
    int32_t fromDepth = 0;  // 1 to 25: the game starts from the saved game of deep-save
};

// The program a game of these options runs on: a new game, or the deep save continued.
ProgramOptions programFor(const PlayOptions& options);

class AutoPlayer {
public:
    explicit AutoPlayer(const PlayOptions& options);
    GameRecord play();
    // The game's input so far, as a script (for a broken invariant or a stuck game).
    std::string transcript() const { return program_.transcript(); }

private:
    PlayOptions options_;
    Program program_;
    GameRecord record_;
    std::vector<double> turn_ms_;
    uint32_t rng_;
    int32_t depth_ = -1;
    uint64_t turns_here_ = 0;
    uint32_t still_turns_ = 0;  // turns the hero stood on one cell in a row
    uint32_t last_x_ = 0, last_y_ = 0;
    uint32_t idle_acts_ = 0;  // acts in a row without a turn of the game
    std::map<std::string, uint32_t> tried_;  // items acted on (by thingKey), and how often
    static std::string thingKey(const ItemBase& item);
    // Cells whose tap passed no turn (a foe beyond a corner, a blocked step), by the act
    // until which they are left alone.
    std::map<std::pair<int32_t, int32_t>, uint64_t> futile_;
    std::pair<int32_t, int32_t> tapped_{-1, -1};
    uint64_t acts_ = 0;
    StallWatch stall_;
    uint64_t inputs_checked_ = 0;
    bool futile(int32_t x, int32_t y) const;
    static const std::pair<int32_t, int32_t> lucius_visit;  // the key under which his last heal is kept

    uint32_t pick(uint32_t n);
    bool act();  // false once the game is over
    bool check();
    void finish(const std::string& end);

    bool onDialog();
    void onLevelUp();
    void onInventory();
    void onShop();
    static const std::pair<int32_t, int32_t> shop_visit;
    bool playTurn();
    bool useFromBag();
    bool pickUp();
    bool fight();
    void move();
    std::vector<uint8_t> goals(std::vector<uint8_t>& occupied) const;
    int32_t firstStep(const std::vector<uint8_t>& goal, const std::vector<uint8_t>& occupied) const;
    void tapCell(int32_t x, int32_t y);
    bool fireSkill();
    void waitForTheTurn();
    std::string causeOfDeath() const;
    int32_t bagIndexToUse() const;
};

}  // namespace bot

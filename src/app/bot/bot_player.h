#pragma once
// The automatic player: plays one whole game through the program's input, as a person
// would, from the screens and the map it sees. It walks and explores, fights what it
// meets, picks up and wears better things, eats when hungry, drinks healing when hurt,
// learns and fires skills, reads the portal scroll when low, takes the stairs once a level
// is explored, closes dialogs, and goes on until the hero dies, wins or the turns run out.
// It never calls a rule of the game: every act is a tap or a key given to the host.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/bot/bot_program.h"
#include "app/bot/game_invariants.h"

class ItemBase;

namespace bot {

// What a game saw of one boss (a summoning monster).
struct BossRecord {
    bool seen = false, wounded = false, killed = false;
    bool dropped = false;  // things lay on the floor after its death that did not before
    uint32_t packs = 0;  // turns in which new monsters came while it lived
};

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
    uint32_t lucius_visits = 0;  // dialogs of his after the first descent
    std::map<std::string, BossRecord> bosses;  // by the boss's name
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
    bool fullGame = false;  // the deep save switches the full game on
    // With a deep save and the full game: "en" or "ru" starts at the language screen, taps
    // that flag and then Continue on the main menu; empty continues at once.
    std::string titleLanguage;
    bool untilBoss = false;  // the game ends a little after the first boss's death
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
    size_t preferredOffer(size_t shown);
    void onInventory();
    void onShop();
    static const std::pair<int32_t, int32_t> shop_visit, armory_visit;
    bool armory_ = false;          // the shop headed for is Gildrim's
    bool retreating_ = false;      // hurt with nothing to heal: up the stairs toward Lucius
    int32_t farm_depth_ = -1;      // up from this depth and straight down again, for a fresh level
    bool explored_ = false;        // nothing left to explore on this level
    uint64_t explored_at_ = 0;     // turns_here_ when it was
    int32_t wander_ = -1;          // on an explored level: the cell walked to, to meet monsters
    bool fitForDeeper() const;
    void judgeRetreat();
    void buyAtHelen();
    void buyAtGildrim();
    uint32_t unitsCarried(bool (*kind)(const ItemBase&)) const;
    bool fireEverySkill();
    bool healBySkill();
    bool throughTheTitle();
    int32_t provisionToBuy() const;
    int32_t gearToBuy() const;
    bool in_shop_ = false;
    uint32_t shop_buys_ = 0;
    void wanderGoal(std::vector<uint8_t>& goal);
    void itemGoals(std::vector<uint8_t>& goal);
    bool playTurn();
    bool useFromBag();
    bool pickUp();
    bool fight();
    void move();
    std::vector<uint8_t> goals(std::vector<uint8_t>& occupied);
    int32_t firstStep(const std::vector<uint8_t>& goal, const std::vector<uint8_t>& occupied) const;
    int32_t firstStepOver(const std::vector<uint8_t>& goal, const std::vector<uint8_t>& occupied, bool over_traps) const;
    void tapCell(int32_t x, int32_t y);
    bool fireSkill();
    void waitForTheTurn();
    void watchBosses();
    void killedBoss(const std::string& type);
    size_t items_seen_ = 0;  // things on the level's floor at the last look
    bool bossSpeaks(const std::string& title) const;
    // The monsters of this level known so far, and which of them are bosses alive.
    std::vector<std::weak_ptr<const void>> known_monsters_;  // weak: a freed one's address is not it
    bool knownMonster(const std::shared_ptr<const void>& m);
    std::map<const void*, std::string> bosses_alive_;
    std::string causeOfDeath() const;
    int32_t bagIndexToUse() const;
};

}  // namespace bot

/*
 * Builds a level's monsters from depth tables, places them away from the hero and runs their
 * turns. init rebuilds the stat catalogue, clears the old layer, fills MonsterList by depth and
 * then puts each monster on a free tile through findPlace. After that, Update walks MonsterList
 * once per turn: living monsters act and are shown by the hero's view, while dead ones drop their
 * loot and leave the list. MonsterList is also the occupancy record, so placement, summoning and
 * attacks all look tiles up in it. The map, the view and the hero are read through their
 * instances, so the world must exist before a level above 0 is filled.
 */
#include "system/monster_generator.h"

#include <algorithm>

#include "objects/creatures/MonsterFeedback.h"
#include "objects/creatures/MonsterSlower.h"
#include "objects/creatures/MonsterStunner.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/MonsterVampire.h"
#include "objects/creatures/Player.h"
#include "objects/effects/PopUp.h"
#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "session/game_session.h"

namespace fb = monster_feedback;

namespace {

// Candidate draws before the placement falls back to a scan of the whole map, so that a
// map without room for the population can never hang the game.
constexpr uint32_t placement_draws = 100000;

// Selects the class makeMonster builds, independently of the stat record. The same record can
// appear with different kinds: m_bat is a vampire at depth 6 but base at depth 16.
enum class Kind { base, slower, stunner, vampire, summoner };

using Record = MonsterType MonsterTypes::*;

// One counted group of a depth's population.
struct Group {
    // A pointer to a member rather than a copy of the stats, so the constant tables stay valid
    // while the catalogue is rebuilt for each depth and difficulty.
    Record record;
    Kind kind;
    uint32_t count;  // on normal difficulty; a count of 1 is never multiplied
};

// The summoning bosses: packs and tricks.
struct BossPlan {
    // Either pack may be absent on its own: m_gloom has only a second one, m_void only a first.
    // packOf turns the null pointer into an empty optional.
    Record boss, first, second;  // nullptr: no pack
    bool stuns, slows, heals;
};

using M = MonsterTypes;
constexpr Record no_pack = nullptr;

// clang-format off
const BossPlan boss_plans[] = {
//   boss                  first pack         second pack           stuns  slows  heals
    {&M::m_butcher,         &M::m_zombie,      &M::m_hobgoblin,      true,  false, false},
    {&M::m_gloom,           no_pack,           &M::m_vampire,        false, false, true},
    {&M::m_leoric,          &M::m_skeleton,    &M::m_lich,           true,  false, true},
    {&M::m_slime_lord,      &M::m_slime,       &M::m_slime,          true,  true,  false},
    {&M::m_elder_beholder,  &M::m_beholder,    &M::m_beholder,       true,  false, true},
    {&M::m_void,            &M::m_elemental,   no_pack,              true,  false, false},
    {&M::m_bodhi,           &M::m_spider_big,  &M::m_spider_spinner, false, true,  false},
    {&M::m_lilith,          &M::m_succubus,    no_pack,              false, true,  false},
    {&M::m_hellhound_great, &M::m_hellhound,   no_pack,              false, false, false},
    {&M::m_samoel,          &M::m_elder_demon, &M::m_gehenna_demon,  true,  false, true},
};

constexpr Kind B = Kind::base, SL = Kind::slower, ST = Kind::stunner, V = Kind::vampire,
               SU = Kind::summoner;

// The population of each depth, in list order; index 0 is every depth beyond 25.
const std::vector<Group> populations[26] = {
    /* 26+ */ {{&M::m_succubus, ST, 4}, {&M::m_hellhound, B, 4}, {&M::m_elder_demon, B, 4}},
    /*  1 */ {{&M::m_zombie, B, 1}, {&M::m_rat, B, 13}},
    /*  2 */ {{&M::m_zombie, B, 6}, {&M::m_rat, B, 10}},
    /*  3 */ {{&M::m_goblin, B, 9}, {&M::m_zombie, B, 10}},
    /*  4 */ {{&M::m_hobgoblin, ST, 9}, {&M::m_goblin, B, 10}},
    /*  5 */ {{&M::m_rat, B, 2}, {&M::m_zombie, B, 9}, {&M::m_hobgoblin, ST, 9}, {&M::m_butcher, SU, 1}},
    /*  6 */ {{&M::m_ghost, V, 8}, {&M::m_bat, V, 12}},
    /*  7 */ {{&M::m_vampire, V, 8}, {&M::m_gloom, SU, 1}, {&M::m_bat, V, 12}},
    /*  8 */ {{&M::m_skeleton, B, 11}, {&M::m_skeleton_arch, B, 4}},
    /*  9 */ {{&M::m_skeleton, B, 6}, {&M::m_lich, SL, 7}, {&M::m_bat, V, 4}},
    /* 10 */ {{&M::m_skeleton, B, 11}, {&M::m_skeleton_arch, B, 4}, {&M::m_lich, SL, 2}, {&M::m_leoric, SU, 1}},
    /* 11 */ {{&M::m_slime, B, 10}, {&M::m_plant_blue, B, 6}},
    /* 12 */ {{&M::m_slime, SL, 3}, {&M::m_hornet, B, 3}, {&M::m_salamander, ST, 6}, {&M::m_plant_blue, B, 5}},
    /* 13 */ {{&M::m_slime, SL, 5}, {&M::m_salamander, ST, 6}, {&M::m_slime_lord, SU, 1}},
    /* 14 */ {{&M::m_beholder, ST, 10}, {&M::m_hornet, SL, 6}},
    /* 15 */ {{&M::m_beholder, ST, 10}, {&M::m_plant_blue, SL, 6}, {&M::m_elder_beholder, SU, 1}},
    /* 16 */ {{&M::m_bat, B, 8}, {&M::m_slime, B, 9}},
    /* 17 */ {{&M::m_bat, B, 8}, {&M::m_ghost, B, 9}, {&M::m_soil, ST, 1}},
    /* 18 */ {{&M::m_spider, B, 7}, {&M::m_elemental, B, 9}, {&M::m_void, SU, 1}},
    /* 19 */ {{&M::m_spider, B, 5}, {&M::m_spider_big, B, 5}, {&M::m_spider_spinner, SL, 5}},
    /* 20 */ {{&M::m_bodhi, SU, 1}, {&M::m_spider_big, B, 7}, {&M::m_spider_spinner, SL, 7}},
    /* 21 */ {{&M::m_demon, B, 12}, {&M::m_hellhound, B, 4}},
    /* 22 */ {{&M::m_demon, B, 8}, {&M::m_elder_demon, B, 7}},
    /* 23 */ {{&M::m_lilith, SU, 1}, {&M::m_hellhound, B, 6}, {&M::m_succubus, ST, 7}},
    /* 24 */ {{&M::m_hellhound_great, SU, 1}, {&M::m_succubus, ST, 4}, {&M::m_hellhound, B, 4}, {&M::m_elder_demon, B, 4}},
    /* 25 */ {{&M::m_samoel, SU, 1}, {&M::m_hellhound, B, 6}, {&M::m_gehenna_demon, B, 6}},
};
// clang-format on

std::optional<MonsterType> packOf(const MonsterTypes& types, Record pack) {
    // A null member pointer must not be applied to the catalogue, so this test has to come first.
    if (!pack) return std::nullopt;
    return types.*pack;
}

// Resolves the record in the current catalogue, then wraps it in the class for its kind. A new
// Kind needs a case here, otherwise it ends up as a plain MonsterBase.
MonsterPtr makeMonster(const MonsterTypes& types, Record record, Kind kind) {
    const MonsterType& data = types.*record;
    switch (kind) {
        case Kind::slower: return std::make_shared<MonsterSlower>(data);
        case Kind::stunner: return std::make_shared<MonsterStunner>(data);
        case Kind::vampire: return std::make_shared<MonsterVampire>(data);
        case Kind::summoner:
            // The boss's row is found by comparing member pointers, so the record in the
            // population table must be the same member as in boss_plans. All summoners in the
            // depth tables have such a row.
            for (const BossPlan& plan : boss_plans) {
                if (plan.boss != record) continue;
                return std::make_shared<MonsterSummoner>(data, packOf(types, plan.first),
                                                         packOf(types, plan.second), plan.stuns,
                                                         plan.slows, plan.heals);
            }
            // A summoner without a row is still built, but with no pack.
            return std::make_shared<MonsterSummoner>(data, std::nullopt);
        case Kind::base: break;
    }
    return std::make_shared<MonsterBase>(data);
}

// Subtracts the smaller from the larger because the coordinates are unsigned: 3 - 7 would wrap to
// a huge number, while 7 - 3 gives 4.
bool within(uint32_t a, uint32_t b, uint32_t reach) { return (a > b ? a - b : b - a) <= reach; }

}  // namespace


monster_generator::monster_generator(uint32_t tile_size_) : tile_size(tile_size_) {
    touchable = false;
    // The session holds a plain pointer and does not own the population, which is why the
    // destructor has to take it back.
    GameSession::current().monsters = this;
}

monster_generator::~monster_generator() {
    // Unregisters only if the session still points here; a newer population may have registered
    // itself meanwhile, and its entry must survive. The session itself may already be gone.
    if (GameSession* session = GameSession::find(); session && session->monsters == this) session->monsters = nullptr;
    // A monster kept by someone else must not ask a population that is gone.
    for (const MonsterPtr& m : MonsterList) m->leavePopulation();
}

monster_generator* monster_generator::getInstance() { return GameSession::current().monsters; }

// On hard, returns the smallest whole number not below 1.2 times n: 13 gives 15.6 and so 16, 4
// gives 4.8 and so 5. Single monsters, bosses among them, stay single.
uint32_t monster_generator::groupCount(uint32_t n, uint32_t difficult_) {
    if (n <= 1 || difficult_ == 0) return n;
    uint32_t count = 0;
    while (double(count) < n * 1.2) ++count;
    return count;
}

void monster_generator::init(uint32_t lvl_, uint32_t difficult_) {
    lvl = lvl_;
    difficult = difficult_;
    // Must come before populate, which dereferences the catalogue. The village gets one too,
    // although it has no monsters.
    types.emplace(lvl_, difficult_);
    // Runs while MonsterList still holds the old monsters, since clear goes through that list to
    // detach their pictures and does not empty it.
    clear();
    MonsterList.clear();
    // The village must stop here: populations[0] is not its entry but the one for depths beyond
    // 25.
    if (lvl_ == 0) return;
    populate(lvl_);
    placeAll();
}

void monster_generator::populate(uint32_t depth) {
    // Depth 25 reads its own entry; depth 26 and deeper read index 0, which keeps the index inside
    // the 26 entries.
    const auto& groups = populations[depth <= 25 ? depth : 0];
    for (const Group& g : groups) {
        const uint32_t n = groupCount(g.count, difficult);
        for (uint32_t i = 0; i < n; ++i) {
            MonsterList.push_back(makeMonster(*types, g.record, g.kind));
            MonsterList.back()->joinPopulation(*this);
        }
    }
}

// On success x and y hold the tile. On failure they may hold the last rejected draw, so callers
// must check the result first.
bool monster_generator::findPlace(uint32_t& x, uint32_t& y) const {
    const auto& map = world_generator::getInstance().TileMap;
    const Player* hero = Player::getInstance();
    const uint32_t w = uint32_t(map.width()), h = uint32_t(map.height());
    auto qualifies = [&](uint32_t cx, uint32_t cy) {
        if (!map[cx][cy]._passable || !CheckTileNoMonster(cx, cy)) return false;
        // A tile is refused only when it is close on both axes. With the hero on (10, 10), (14, 6)
        // is refused, but (15, 10) is accepted because 5 exceeds the reach of 4.
        return !hero || !(within(cx, hero->X, 4) && within(cy, hero->Y, 4));
    };
    // The size tests keep w - 2 and h - 2 at 1 or more; on a smaller map the unsigned subtraction
    // could wrap or reverse the range.
    for (uint32_t draw = 0; w > 2 && h > 2 && draw < placement_draws; ++draw) {
        x = MathExtra::getRandom(1, w - 2);
        y = MathExtra::getRandom(1, h - 2);
        if (qualifies(x, y)) return true;
    }
    // Takes the first fitting tile column by column, leaving out the map's outer ring as the draws
    // do. Writing cx + 1 < w avoids w - 1, which would wrap for an empty map.
    for (uint32_t cx = 1; cx + 1 < w; ++cx)
        for (uint32_t cy = 1; cy + 1 < h; ++cy)
            if (qualifies(cx, cy)) {
                x = cx, y = cy;
                return true;
            }
    return false;
}

void monster_generator::placeAll() {
    // Survivors are collected apart because findPlace reads MonsterList during the loop. Each
    // monster moved so far already blocks its tile for the next ones.
    std::vector<MonsterPtr> placed;
    for (const MonsterPtr& m : MonsterList) {
        uint32_t x = 0, y = 0;
        if (!findPlace(x, y)) {
            platform::DebugLog::write("monster_generator: no free floor left for " + m->type);
            // Parks the monster on the corner, which findPlace never offers, so it cannot take a
            // tile from those still to be placed. It is then left out of the final list.
            m->Move(0, 0);
            m->alive = false;
            continue;
        }
        m->Move(x, y);
        // A draw of 0 or 1 makes the monster start asleep; showByView can wake it during an alarm.
        if (MathExtra::getRandom(0, 10) < 2) m->sleelping = true;
        addChild(m);
        placed.push_back(m);
    }
    MonsterList = std::move(placed);
}

// Depends on the hero's position, so call it after the hero has been moved. If the map has no
// suitable tile, the monster stays where it is.
void monster_generator::clearHeroTile() {
    const Player* hero = Player::getInstance();
    if (!hero) return;
    for (const MonsterPtr& m : MonsterList) {
        if (!m->alive || m->X != hero->X || m->Y != hero->Y) continue;
        // Its own tile is next to the hero, so the search never counts it against itself.
        uint32_t x = 0, y = 0;
        if (findPlace(x, y)) m->Move(x, y);
    }
}

void monster_generator::clear() {
    for (const MonsterPtr& m : MonsterList) {
        m->onEnterFrame = nullptr;
        if (m->sprite) {
            m->sprite->removeFromParent();
            m->sprite.reset();
        }
    }
    // Monsters still fading, and their missiles, leave the layer too.
    for (const auto& child : children()) child->onEnterFrame = nullptr;
    removeChildren();
}

void monster_generator::Update() {
    // Starts false and is raised by the first monster in view. The hero's automatic walk reads it
    // after each turn to decide whether to go on.
    is_any_monster_visible = false;
    // Tiles may have changed since the last turn; nothing changes them during this one.
    chase_.reset();
    // While this is set, chaseStep answers from the shared chase field, which is valid only
    // because it was reset just above.
    in_turn_ = true;
    // By index, so that monsters appended during the turn get their turn as well; the
    // dead leave the list as they are met, and the next one keeps its turn.
    size_t i = 0;
    // The index advances only past monsters that were alive when met. With A alive, B dead and C
    // alive, B is erased at index 1, C slides into index 1 and is visited next.
    while (i < MonsterList.size()) {
        // Copies the shared pointer instead of taking a reference: a summon during the turn
        // appends to MonsterList and may reallocate it, which would leave a reference dangling.
        const MonsterPtr m = MonsterList[i];
        // Taken before the monster acts. One that dies in its own Update therefore stays in the
        // list, blocking its tile, and drops its loot on the next turn.
        const bool was_alive = m->alive;
        if (was_alive) {
            m->Update();
            showByView(*m);
        } else {
            dropLoot(*m);
        }
        // Nothing in a turn takes monsters out of the list, but stay on the visited one
        // should that ever change.
        if (i >= MonsterList.size() || MonsterList[i] != m) {
            const auto it = std::find(MonsterList.begin(), MonsterList.end(), m);
            if (it == MonsterList.end()) continue;
            i = size_t(it - MonsterList.begin());
        }
        if (was_alive)
            ++i;
        else
            MonsterList.erase(MonsterList.begin() + std::ptrdiff_t(i));
    }
    // Cleared only after the loop, so an alarm raised between turns covers the whole next turn,
    // while one raised by a monster reaches only those visited after it.
    monster_alarm = false;
    in_turn_ = false;
}

std::optional<std::pair<int32_t, int32_t>> monster_generator::chaseStep(uint32_t x, uint32_t y,
                                                                        uint32_t tx, uint32_t ty) {
    const auto& map = world_generator::getInstance().TileMap;
    if (in_turn_) return chase_.firstStep(int32_t(x), int32_t(y), int32_t(tx), int32_t(ty), map);
    // Outside a turn tiles may change between calls, so the path is searched afresh instead of
    // using the shared field.
    const auto path = PathFinder::getBestPath(int32_t(x), int32_t(y), int32_t(tx), int32_t(ty), map);
    // Element 0 is the starting tile and element 1 the first step, so a shorter path offers no
    // move.
    if (path.size() < 2) return std::nullopt;
    return std::make_pair(path[1].x, path[1].y);
}

void monster_generator::showByView(MonsterBase& m) {
    const auto& fov = world_generator::getInstance().FOVMap;
    // A monster outside the view map counts as unseen, which also avoids an out-of-range read.
    const uint32_t v = fov.inside(m.X, m.Y) ? fov[m.X][m.Y] : 0;
    if (v == 1) {
        m.alpha = 0.3;
        // The faint view value 1 counts as visible too, so it also halts the hero's walk, but it
        // does not let an alarm wake the monster.
        is_any_monster_visible = true;
    } else if (v == 2) {
        m.alpha = 1;
        is_any_monster_visible = true;
        if (monster_alarm) m.sleelping = false;
    } else {
        m.alpha = 0;
    }
}

// Runs once per monster, because Update erases it from the list straight afterwards.
void monster_generator::dropLoot(const MonsterBase& m) {
    for (uint32_t i = 0; i < m.drop_items; ++i) fb::dropNewItem(m.X, m.Y);
}

bool monster_generator::CheckTileNoMonster(uint32_t x, uint32_t y) const {
    for (const MonsterPtr& m : MonsterList)
        if (m->X == x && m->Y == y) return false;
    return true;
}

MonsterPtr monster_generator::GetMonsterInTile(uint32_t x, uint32_t y) const {
    for (const MonsterPtr& m : MonsterList)
        if (m->X == x && m->Y == y) return m;
    // Callers have to handle the null result, as level_maker::strike does before dealing damage.
    return nullptr;
}

void monster_generator::SummonMonsters(uint32_t xx, uint32_t yy,
                                       const std::optional<MonsterType>& summon) {
    if (!summon) return;
    SummonPack(xx, yy, *summon, 4);
}

uint32_t monster_generator::SummonPack(uint32_t xx, uint32_t yy, const MonsterType& summon,
                                       uint32_t limit) {
    fb::sound("snd_effects_spell");
    const auto& map = world_generator::getInstance().TileMap;
    const Player* hero = Player::getInstance();
    // Signed 64-bit sizes and coordinates let a summon near the edge go below zero and be
    // rejected: xx = 1 with dx = -2 gives -1 instead of wrapping.
    const int64_t w = int64_t(map.width()), h = int64_t(map.height());
    uint32_t made = 0;
    // The random start trims the square's low side, so packs vary in shape: a draw of 1 scans dx
    // from -1 to 2. The inner start is drawn again for each column.
    for (int64_t dx = -2 + int64_t(MathExtra::getRandom(0, 2)); dx <= 2; ++dx) {
        for (int64_t dy = -2 + int64_t(MathExtra::getRandom(0, 2)); dy <= 2; ++dy) {
            const int64_t x = int64_t(xx) + dx, y = int64_t(yy) + dy;
            if (x < 1 || y < 1 || x > w - 2 || y > h - 2) continue;
            const uint32_t ux = uint32_t(x), uy = uint32_t(y);
            // Each monster made joins MonsterList at once, so this test also keeps the pack's own
            // members off each other's tiles.
            if (!CheckTileNoMonster(ux, uy) || !map[ux][uy]._passable) continue;
            if (hero && (hero->X == ux || hero->Y == uy)) continue;
            // Always the plain class, even for records that the depth tables pair with a special
            // kind, such as m_lich.
            auto m = std::make_shared<MonsterBase>(summon);
            addMonster(m, ux, uy);
            fb::popUp(*m, PopUp::state_sad);
            if (++made == limit) return made;
        }
    }
    return made;
}

const TileGrid& monster_generator::tiles() const { return world_generator::getInstance().TileMap; }

uint32_t monster_generator::sight(uint32_t x, uint32_t y) const {
    const auto& view = world_generator::getInstance().FOVMap;
    return view.inside(x, y) ? view[x][y] : 0;
}

SkillFlags& monster_generator::skillFlags() { return skillholder::getInstance(); }

void monster_generator::addMonster(const MonsterPtr& monster, uint32_t x, uint32_t y) {
    // Joined before being moved or shown, so the monster already has its surroundings when those
    // steps run.
    monster->joinPopulation(*this);
    monster->Move(x, y);
    addChild(monster);
    // Appending at the end is what gives a monster summoned during Update its own turn in that
    // same pass.
    MonsterList.push_back(monster);
}

// The stored fields of the saved game's hero, stairs and tile kinds: one row per key with
// its bounds. A bound is never tighter than what play can reach, so that every game the
// program saves continues; it refuses what would let one stored number freeze a turn,
// divide by zero or index past a table.
#include "objects/creatures/Player.h"
#include "system/save_game_form.h"
#include "session/game_session.h"

using platform::member;
using platform::Missing;
using platform::RecordField;
using platform::RecordTable;
using platform::Value;

namespace save_game {
namespace {

// Attributes are summed with the worn bonuses and added to the sides of every die.
constexpr double kAttributeMax = 100000;
constexpr const char* kAttributeWhy = "summed with worn bonuses and added to every die's sides";
// Health is added to by items and skills and drawn on a bar divided by the maximum.
constexpr double kHealthMax = 1000000;
// Burning and poison count down once a turn, past zero: the floor leaves a billion turns
// before the count would run out of 32 bits.
constexpr double kCountdownLow = -1000000000, kCountdownHigh = 1000000;
constexpr const char* kCountdownWhy = "turns left, counted down every turn";
constexpr double kCell = 34;  // the last cell of the largest map
constexpr const char* kCellWhy = "a cell of the map of its depth";

RecordField<Player> classField() {
    // The class belongs to the game's session, not to the hero object.
    RecordField<Player> f;
    f.key = "player_class";
    f.lo = Player::class_rogue;
    f.hi = Player::class_cleric;
    f.why = "one of the three classes, which index the hero pictures";
    f.get = [](const Player&) { return Value(GameSession::current().hero_class); };
    f.set = [](Player&, const Value& v) { GameSession::current().hero_class = static_cast<uint32_t>(v.asNumber()); };
    return f;
}

}  // namespace

const RecordTable<Player>& heroFields() {
    static const RecordTable<Player> table = {
        classField(),
        member<&Player::X>("x", 0, kCell, kCellWhy),
        member<&Player::Y>("y", 0, kCell, kCellWhy),
        member<&Player::strength>("strength", 0, kAttributeMax, kAttributeWhy),
        member<&Player::food>("food", 0, 330, "the food gauge runs from 0 to its maximum of 330", Missing::fallback,
                              Value(100u)),
        member<&Player::onfire>("player_onfire", kCountdownLow, kCountdownHigh, kCountdownWhy, Missing::keep),
        member<&Player::onpoisened>("player_onpoisoned", kCountdownLow, kCountdownHigh, kCountdownWhy,
                                    Missing::keep),
        member<&Player::agility>("agility", 0, kAttributeMax, kAttributeWhy),
        member<&Player::intelligence>("intelligence", 0, kAttributeMax, kAttributeWhy),
        member<&Player::health_max>("health_max", 1, kHealthMax, "the health bar divides by it"),
        member<&Player::exp_next_lvl_last>("exp_next_lvl_last", 0, 4294967294.0,
                                           "below exp_next_lvl: the experience bar divides by their difference"),
        member<&Player::health_max_clean>("health_max_clean", 1, kHealthMax,
                                          "the maximum without items, which the equipment totals start from"),
        member<&Player::lvl>("lvl", 1, 10, "levels run from 1 to 10, where level-ups stop"),
        member<&Player::exp>("exp", 0, 4294967295.0, "only added to and compared"),
        member<&Player::exp_next_lvl>("exp_next_lvl", 1, 4294967295.0,
                                      "above exp_next_lvl_last: the experience bar divides by their difference"),
        member<&Player::health>("health", 0, kHealthMax, "within health_max, which the bar divides by"),
        member<&Player::dodge_const>("dodge_const", 0, 100, "percent points of the chance to dodge"),
    };
    return table;
}

const RecordTable<StoredGame>& gameFields() {
    static const RecordTable<StoredGame> table = {
        member<&StoredGame::level>("level", 0, deepest, "a depth of the dungeon, which indexes the level memory"),
        member<&StoredGame::level_max>("level_max", 0, deepest, "a depth of the dungeon"),
        member<&StoredGame::difficulty>("difficulty", 0, 1, "normal or hard"),
        member<&StoredGame::gold>("inv_gold", 0, 1000000000, "sales and heaps are added to it within 32 bits"),
        platform::constant<StoredGame>("version", [](const StoredGame&) { return Value("0.9"); }),
    };
    return table;
}

const RecordTable<StoredGame>& portalFields() {
    // Without a portal into the dungeon the cell is kept but never used.
    constexpr const char* cellWhy = "the portal's cell, within the map of its depth when that is not the village";
    static const RecordTable<StoredGame> table = {
        member<&StoredGame::portal_lvl>("lvl", 0, deepest, "the depth the portal leads back to"),
        member<&StoredGame::portal_x>("x", 0, 4294967295.0, cellWhy),
        member<&StoredGame::portal_y>("y", 0, 4294967295.0, cellWhy),
    };
    return table;
}

const RecordTable<level_maker::StartEnd>& startEndFields() {
    using SE = level_maker::StartEnd;
    static const RecordTable<SE> table = {
        member<&SE::startx>("startx", 0, kCell, kCellWhy),
        member<&SE::starty>("starty", 0, kCell, kCellWhy),
        member<&SE::endx>("endx", 0, kCell, kCellWhy),
        member<&SE::endy>("endy", 0, kCell, kCellWhy),
    };
    return table;
}

const RecordTable<Tile>& tileFields() {
    static const RecordTable<Tile> table = {
        member<&Tile::_passable>(key::passable),
        member<&Tile::_sprite_frame>(key::sprite_frame),
        member<&Tile::_openable>(key::openable),
        member<&Tile::_visible>(key::visible),
        member<&Tile::_can_see_thru>(key::can_see_thru),
    };
    return table;
}

}  // namespace save_game

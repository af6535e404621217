// Reading a saved game back: every key is checked for its type and range before the game
// uses it, since the record may come from an older program, a damaged disk or a hand that
// edited it. Only "level_fovs", "food", "player_onfire" and "player_onpoisoned" may be
// absent; anything else wrong refuses the whole record, with the first fault as reason.
#include <cmath>
#include <map>
#include <unordered_map>

#include "lang.h"
#include "objects/items/ItemRecord.h"
#include "system/save_game_form.h"

using platform::ListPtr;
using platform::RecordPtr;
using platform::Value;
using platform::ValueRecord;

namespace save_game {
namespace {

// Thrown by the checks below and caught in readGame, where its text becomes the problem of the
// result.
struct Refused {
    std::string why;
};

// Being noreturn, it lets callers use a value straight after its check without an else branch.
[[noreturn]] void refuse(const std::string& why) { throw Refused{why}; }

// A key stored as null counts as missing. The text in where is a prefix that brings its own
// trailing space, or is empty for a key at the top of the record, giving messages such as "player"
// "x" is missing.
Value need(const ValueRecord& r, const std::string& name, const std::string& where) {
    Value v = platform::field(r, name);
    if (v.isNull()) refuse(where + "\"" + name + "\" is missing");
    return v;
}

// Returns a double that is proven to fit the caller's integer type, because casting an
// out-of-range double to an integer is undefined. Both bounds are allowed. With 0 to 34, 34
// passes, 35 fails the range, and 3.5 fails because trunc gives 3; NaN and infinity fail isfinite.
double wholeNumber(const Value& v, const std::string& what, double lo, double hi) {
    if (!v.isNumber()) refuse(what + " is not a number");
    const double d = v.asNumber();
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) {
        refuse(what + " is " + std::to_string(d) + ", not a whole number from " + std::to_string(int64_t(lo)) +
               " to " + std::to_string(int64_t(hi)));
    }
    return d;
}

// The default upper bound is the largest uint32_t, which a double holds exactly, so the cast loses
// nothing.
uint32_t unsignedKey(const ValueRecord& r, const char* name, const std::string& where, double hi = 4294967295.0) {
    return static_cast<uint32_t>(wholeNumber(need(r, name, where), where + "\"" + name + "\"", 0, hi));
}
// Being optional excuses only absence: "food" left out gives 100, but "food" stored as text is
// still refused. When optional is false, otherwise is not used and need reports the missing key.
int32_t signedKey(const ValueRecord& r, const char* name, const std::string& where, int32_t otherwise, bool optional) {
    const Value v = platform::field(r, name);
    if (v.isNull() && optional) return otherwise;
    return static_cast<int32_t>(
        wholeNumber(need(r, name, where), where + "\"" + name + "\"", -2147483648.0, 2147483647.0));
}

ListPtr listKey(const ValueRecord& r, const char* name, const std::string& where) {
    const Value v = need(r, name, where);
    if (!v.isList()) refuse(where + "\"" + name + "\" is not a list");
    return v.asList();
}
RecordPtr recordKey(const ValueRecord& r, const char* name, const std::string& where) {
    const Value v = need(r, name, where);
    if (!v.isRecord()) refuse(where + "\"" + name + "\" is not a record");
    return v.asRecord();
}

// Gives 30 for the village and 35 for every other depth, so valid coordinates run to 29 or 34.
// Callers must have checked the depth first.
uint32_t sizeAt(int32_t depth) { return depth == 0 ? town_size : dungeon_size; }

// Grids by the list they were stored as, so that a list reached twice is one grid again.
class GridReader {
public:
    // The shared grid matters when "map" and an entry of "maps" are the same list: both then come
    // back as one grid, and not as two separate ones. The lookup uses the list's address, so the
    // record must outlive this reader.
    TileGrid tiles(const Value& v, uint32_t size, const std::string& what) {
        const ListPtr list = v.asList();
        if (!list) refuse(what + " is not a tile grid");
        if (auto it = tileGrids_.find(list.get()); it != tileGrids_.end()) {
            // The same list may be reached again for a depth of another size, for example a
            // 35-wide dungeon grid named as the village's, which needs 30. Grids are square, so
            // comparing the width is enough.
            if (it->second.width() != size) refuse(what + " is not " + std::to_string(size) + " cells wide");
            return it->second;
        }
        TileGrid grid = TileGrid::make(size, size, Tile());
        fillColumns(*list, size, what, [&](size_t x, size_t y, const Value& cell) { grid.at(x, y) = tile(cell, what); });
        tileGrids_.emplace(list.get(), grid);
        return grid;
    }

    // An empty list (or nothing, where allowed) is an empty grid.
    ValueGrid discovered(const Value& v, uint32_t size, const std::string& what) {
        // Null is accepted here for entries of "level_fovs"; readPortal rejects it beforehand
        // through need.
        if (v.isNull()) return ValueGrid();
        const ListPtr list = v.asList();
        if (!list) refuse(what + " is not a discovered grid");
        if (list->empty()) return ValueGrid();
        if (auto it = valueGrids_.find(list.get()); it != valueGrids_.end()) {
            if (it->second.width() != size) refuse(what + " is not " + std::to_string(size) + " cells wide");
            return it->second;
        }
        ValueGrid grid = ValueGrid::make(size, size, 0);
        fillColumns(*list, size, what, [&](size_t x, size_t y, const Value& cell) {
            // Cells are stored as numbers, and anything but 0 or 1 refuses the record.
            grid.at(x, y) = static_cast<uint32_t>(wholeNumber(cell, what + " cell", 0, 1));
        });
        valueGrids_.emplace(list.get(), grid);
        return grid;
    }

private:
    std::unordered_map<const void*, TileGrid> tileGrids_;
    std::unordered_map<const void*, ValueGrid> valueGrids_;
    // Tiles already read, by the address of their record. Cells that share one record are checked
    // once, which spares work in a dungeon grid of 35 x 35 = 1225 cells.
    std::unordered_map<const void*, Tile> kinds_;

    // The outer list is indexed by x and each inner list by y. The number of columns and the
    // length of each column are checked before any cell in it is read, so put receives x and y
    // below size.
    template <typename Put>
    static void fillColumns(const platform::ValueList& columns, uint32_t size, const std::string& what, Put put) {
        if (columns.size() != size) refuse(what + " has " + std::to_string(columns.size()) + " columns, not " + std::to_string(size));
        for (size_t x = 0; x < size; ++x) {
            const ListPtr column = columns[x].asList();
            if (!column || column->size() != size) refuse(what + " column " + std::to_string(x) + " is not " + std::to_string(size) + " cells");
            for (size_t y = 0; y < size; ++y) put(x, y, (*column)[y]);
        }
    }

    Tile tile(const Value& v, const std::string& what) {
        const RecordPtr r = v.asRecord();
        if (!r) refuse(what + " holds a cell that is not a tile record");
        // A hit skips the checks, which is sound because a tile enters kinds_ only after all five
        // of its fields have passed.
        if (auto it = kinds_.find(r.get()); it != kinds_.end()) return it->second;
        Tile t;
        t._passable = flag(*r, key::passable, what);
        t._openable = flag(*r, key::openable, what);
        t._visible = flag(*r, key::visible, what);
        t._can_see_thru = flag(*r, key::can_see_thru, what);
        const Value frame = platform::field(*r, key::sprite_frame);
        if (!frame.isText()) refuse(what + " holds a tile without a frame name");
        t._sprite_frame = frame.asText();
        kinds_.emplace(r.get(), t);
        return t;
    }
    // Strict about the type: a number 1 is refused, and so is an absent key, since null is not a
    // boolean.
    static bool flag(const ValueRecord& r, const char* name, const std::string& what) {
        const Value v = platform::field(r, name);
        if (!v.isBool()) refuse(what + " holds a tile whose \"" + name + "\" is not true or false");
        return v.asBool();
    }
};

// Must run before readPortal and readHero, which take their limits from g.level and g.level_max.
// The depths are read first here too, as they decide how long the lists must be and how large each
// grid is.
void readLevels(const ValueRecord& r, StoredGame& g, GridReader& grids) {
    g.level = static_cast<int32_t>(unsignedKey(r, "level", "", deepest));
    g.level_max = static_cast<int32_t>(unsignedKey(r, "level_max", "", deepest));
    if (g.level > g.level_max) refuse("\"level\" " + std::to_string(g.level) + " is deeper than \"level_max\"");
    const ListPtr maps = listKey(r, "maps", "");
    // Depths count from 0, so a level_max of 4 needs at least five entries, 0 to 4.
    if (maps->size() <= static_cast<size_t>(g.level_max)) refuse("\"maps\" holds no grid for every depth reached");
    if (maps->size() > static_cast<size_t>(deepest) + 1) refuse("\"maps\" holds more than 26 depths");
    for (size_t d = 0; d < maps->size(); ++d) {
        const std::string what = "\"maps\"[" + std::to_string(d) + "]";
        // A null entry becomes an empty grid that keeps its place, so that the index in g.maps
        // remains the depth.
        g.maps.push_back((*maps)[d].isNull() ? TileGrid() : grids.tiles((*maps)[d], sizeAt(int32_t(d)), what));
    }
    // The index is in range: level is at most level_max, which is below the size of the list.
    if (g.maps[size_t(g.level)].empty()) refuse("\"maps\" holds no grid for the current depth");
    // Goes through the same reader as "maps", which is what lets the current map and its entry
    // there be one grid.
    g.map = grids.tiles(need(r, "map", ""), sizeAt(g.level), "\"map\"");

    const ListPtr start_end = listKey(r, "maps_start_end", "");
    // Entries are required up to the current depth only, not up to level_max; restoreLevels
    // indexes this list with the current depth.
    if (start_end->size() <= static_cast<size_t>(g.level)) refuse("\"maps_start_end\" has no entry for the current depth");
    for (size_t d = 0; d < start_end->size(); ++d) {
        const std::string where = "\"maps_start_end\"[" + std::to_string(d) + "] ";
        const RecordPtr se = (*start_end)[d].asRecord();
        if (!se) refuse(where + "is not a record");
        // The last valid coordinate at this depth: 29 for entry 0, 34 for the others.
        const double hi = sizeAt(int32_t(d)) - 1;
        g.start_end.push_back({unsignedKey(*se, "startx", where, hi), unsignedKey(*se, "starty", where, hi),
                               unsignedKey(*se, "endx", where, hi), unsignedKey(*se, "endy", where, hi)});
    }

    // When the key is absent g.fovs stays empty, which restoreLevels allows for.
    const Value fovs = platform::field(r, "level_fovs");
    if (!fovs.isNull()) {
        if (!fovs.isList()) refuse("\"level_fovs\" is not a list");
        const auto& list = *fovs.asList();
        if (list.size() > static_cast<size_t>(deepest) + 1) refuse("\"level_fovs\" holds more than 26 depths");
        for (size_t d = 0; d < list.size(); ++d) {
            g.fovs.push_back(grids.discovered(list[d], sizeAt(int32_t(d)), "\"level_fovs\"[" + std::to_string(d) + "]"));
        }
    }
}

// The portal's depth is checked against level_max, so it cannot lead to a depth that "maps" is not
// required to cover.
void readPortal(const ValueRecord& r, StoredGame& g, GridReader& grids) {
    const RecordPtr portal = recordKey(r, "portal", "");
    const std::string where = "\"portal\" ";
    g.portal_lvl = static_cast<int32_t>(unsignedKey(*portal, "lvl", where, deepest));
    if (g.portal_lvl > g.level_max) refuse(where + "leads deeper than \"level_max\"");
    const uint32_t size = sizeAt(g.portal_lvl);
    // For a portal depth of 0 any uint32_t is accepted as a coordinate; from depth 1 on it must
    // lie on the grid, 0 to 34.
    g.portal_x = unsignedKey(*portal, "x", where, g.portal_lvl > 0 ? size - 1 : 4294967295.0);
    g.portal_y = unsignedKey(*portal, "y", where, g.portal_lvl > 0 ? size - 1 : 4294967295.0);
    // The key has to be present, but an empty list is allowed and gives an empty grid.
    g.portal_fovmap = grids.discovered(need(*portal, "fovmap", where), size, where + "\"fovmap\"");
}

// The position is limited by the size of the current depth, so readLevels must have set g.level.
// The other unsigned values are checked for type and uint32_t range, not against one another.
void readHero(const ValueRecord& r, StoredGame& g) {
    const RecordPtr p = recordKey(r, "player", "");
    const std::string where = "\"player\" ";
    StoredHero& h = g.hero;
    h.player_class = unsignedKey(*p, "player_class", where, 2);
    const double edge = sizeAt(g.level) - 1;
    h.x = unsignedKey(*p, "x", where, edge);
    h.y = unsignedKey(*p, "y", where, edge);
    h.strength = unsignedKey(*p, "strength", where);
    h.food = signedKey(*p, "food", where, 100, true);
    h.onfire = signedKey(*p, "player_onfire", where, 0, true);
    h.onpoisened = signedKey(*p, "player_onpoisoned", where, 0, true);
    h.agility = unsignedKey(*p, "agility", where);
    h.intelligence = unsignedKey(*p, "intelligence", where);
    h.health_max = unsignedKey(*p, "health_max", where);
    h.exp_next_lvl_last = unsignedKey(*p, "exp_next_lvl_last", where);
    h.health_max_clean = unsignedKey(*p, "health_max_clean", where);
    h.lvl = unsignedKey(*p, "lvl", where);
    h.exp = unsignedKey(*p, "exp", where);
    h.exp_next_lvl = unsignedKey(*p, "exp_next_lvl", where);
    h.health = unsignedKey(*p, "health", where);
    h.dodge_const = unsignedKey(*p, "dodge_const", where);
}

// An item's name and description in the language now in force, when the stored name is
// one of the string tables' item names in either language: a game saved in one language
// and continued in the other then shows, and recognises, its items by the names in force.
void nameInLanguageInForce(ItemBase& item) {
    // This pass goes over all items before any renaming, so a name already in force is not
    // mistaken for another item's name in the other language.
    for (uint32_t n = 1; n <= LangTables::item_count; ++n) {
        const LangList& now = lang::item(n);
        if (!now.empty() && now[0] == item.item_name) return;  // already in force
    }
    for (uint32_t n = 1; n <= LangTables::item_count; ++n) {
        if (!lang::isItemName(item.item_name, n)) continue;
        const LangList& now = lang::item(n);
        // Name and description are replaced together or not at all; an entry without both leaves
        // the item as it was stored.
        if (now.size() < 2) return;
        item.item_name = now[0];
        item.discription = now[1];
        return;
    }
}

// One unreadable item refuses the whole record, so an item is not silently lost from the
// inventory.
ItemPtr readItem(const Value& v, const std::string& what) {
    ItemPtr item = itemFromRecord(v);
    if (!item) refuse(what + " is not an item record");
    nameInLanguageInForce(*item);
    return item;
}

void readBelongings(const ValueRecord& r, StoredGame& g) {
    const ListPtr loot = listKey(r, "inv_loot", "");
    for (size_t i = 0; i < loot->size(); ++i) g.loot.push_back(readItem((*loot)[i], "\"inv_loot\"[" + std::to_string(i) + "]"));
    const ListPtr equip = listKey(r, "inv_equip", "");
    if (equip->size() > 3) refuse("\"inv_equip\" holds more than three slots");
    // Three slots exist before any is filled, so a stored list of one item leaves the other two as
    // nullptr and restoreBelongings can index all three.
    g.equip.assign(3, nullptr);
    for (size_t i = 0; i < equip->size(); ++i) {
        if (!(*equip)[i].isNull()) g.equip[i] = readItem((*equip)[i], "\"inv_equip\"[" + std::to_string(i) + "]");
    }
    // Read as signed to match the type of the inventory's gold, with negatives refused next, which
    // leaves 0 to 2147483647. The 0 passed here is not a default, as the key is required.
    g.gold = signedKey(r, "inv_gold", "", 0, false);
    if (g.gold < 0) refuse("\"inv_gold\" is below 0");
    // Checked here only for being a list; the entries are handed on as stored to LoadSkills.
    g.skills = need(r, "skills", "");
    if (!g.skills.isList()) refuse("\"skills\" is not a list");
}

}  // namespace

// The game is built in a local and moved into the result after the last check, so callers see
// either a complete game or a problem, not a half-read one. Exceptions other than Refused pass
// through to the caller.
ReadResult readGame(const ValueRecord& record) {
    ReadResult result;
    try {
        StoredGame g;
        // One reader serves both levels and portal, so a discovered grid that both refer to is
        // also one grid again. It lives no longer than this call, during which the record keeps
        // the addresses it uses valid.
        GridReader grids;
        readLevels(record, g, grids);
        readPortal(record, g, grids);
        g.difficulty = unsignedKey(record, "difficulty", "", 1);
        readHero(record, g);
        readBelongings(record, g);
        result.game = std::move(g);
    } catch (const Refused& r) {
        result.problem = r.why;
    }
    return result;
}

}  // namespace save_game

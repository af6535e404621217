// Reading a saved game back: every key is checked against its table of fields (type and
// bounds) and against the rest of the record (the hero on a passable cell of the current
// grid, a grid and stairs for every depth reached, no list or record holding itself)
// before the game uses it, since the record may come from an older program, a damaged
// disk or a hand that edited it. Of the game's own keys only "level_fovs", "food",
// "player_onfire" and "player_onpoisoned" may be absent (an item's keys all may); anything
// else wrong refuses the whole record, with the first fault as reason.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "lang.h"
#include "objects/items/ItemRecord.h"
#include "objects/items/ItemTemplates.h"
#include "objects/skills/SkillBase.h"
#include "system/save_game_form.h"

using platform::ListPtr;
using platform::RecordPtr;
using platform::Value;
using platform::ValueRecord;

namespace save_game {
namespace {

// Thrown by refuse from any depth of the checks and caught only in readGame, so the helpers need
// no error results of their own. What they return has already passed its check.
struct Refused {
    std::string why;
};

// Being noreturn, it lets callers use a value straight after the test that refuses a bad one.
[[noreturn]] void refuse(const std::string& why) { throw Refused{why}; }

// A key that is absent and a key stored as null are treated alike: both refuse the record.
// Optional keys are therefore read with platform::field directly. The where prefix names the
// enclosing record in the message and is empty for top-level keys.
Value need(const ValueRecord& r, const std::string& name, const std::string& where) {
    Value v = platform::field(r, name);
    if (v.isNull()) refuse(where + "\"" + name + "\" is missing");
    return v;
}

// Both bounds are included. With bounds 0 and 1, the value 0.5 is refused because truncation
// changes it, and 2 because it exceeds hi. The finite test comes first, as infinity equals its own
// truncation and NaN fails every comparison with the bounds. A caller may cast the result to an
// integer type that holds lo to hi.
double wholeNumber(const Value& v, const std::string& what, double lo, double hi) {
    if (!v.isNumber()) refuse(what + " is not a number");
    const double d = v.asNumber();
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) {
        refuse(what + " is " + std::to_string(d) + ", not a whole number from " + std::to_string(int64_t(lo)) +
               " to " + std::to_string(int64_t(hi)));
    }
    return d;
}

// The list returned is never null, so callers dereference it without a test; its elements are
// still unchecked.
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

// Whether a list or record reaches itself. The game never writes one; the walk keeps its
// own stack, so that a long chain cannot exhaust the program's.
bool holdsItself(const ValueRecord& root) {
    // One container on the current path: its address, pointers to its values, and the index of the
    // next value to visit. The pointers stay valid because the walk never changes the record.
    struct Frame {
        const void* id;
        std::vector<const Value*> inner;
        size_t next = 0;
    };
    // A container has three states: not in the map means unvisited, true means it is being walked,
    // false means it is finished. Meeting a true one again is a cycle; meeting a false one is mere
    // sharing, as when many cells point to one tile record.
    std::unordered_map<const void*, bool> open;  // true while on the walk's path
    std::vector<Frame> path;
    const auto enter = [&](const void* id, auto&& inner) {
        open[id] = true;
        path.push_back(Frame{id, std::forward<decltype(inner)>(inner)});
    };
    const auto innerOf = [](const ValueRecord& r) {
        std::vector<const Value*> out;
        for (const auto& [key, v] : r) out.push_back(&v);
        return out;
    };
    enter(&root, innerOf(root));
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.inner.size()) {
            // Cleared on leaving, so that a sibling holding the same container is not mistaken for
            // a cycle.
            open[top.id] = false;
            path.pop_back();
            continue;
        }
        // The index advances before anything is entered. Entering pushes onto path and may move
        // its frames, so top must not be used after that; v stays good because it refers to the
        // record and not to the frame.
        const Value& v = *top.inner[top.next++];
        const void* id = v.isList() ? static_cast<const void*>(v.asList().get())
                                    : v.isRecord() ? static_cast<const void*>(v.asRecord().get()) : nullptr;
        // Numbers, strings and other plain values hold nothing further and cannot close a cycle.
        if (!id) continue;
        const auto seen = open.find(id);
        if (seen != open.end()) {
            if (seen->second) return true;
            // Skipping finished containers also keeps the walk proportional to the record's size,
            // however often a part is shared.
            continue;  // shared, already walked
        }
        if (v.isList()) {
            std::vector<const Value*> inner;
            for (const Value& e : *v.asList()) inner.push_back(&e);
            enter(id, std::move(inner));
        } else {
            enter(id, innerOf(*v.asRecord()));
        }
    }
    return false;
}

// Depth 0 is the village with 30 cells a side; every other depth has 35. Grids are square, so this
// one number bounds both coordinates.
uint32_t sizeAt(int32_t depth) { return depth == 0 ? town_size : dungeon_size; }

// Grids by the list they were stored as, so that a list reached twice is one grid again.
class GridReader {
public:
    // Reads a square grid stored as a list of columns. A list met before returns the grid built
    // then, so "map" and its entry in "maps" come back as one when they were stored as one.
    TileGrid tiles(const Value& v, uint32_t size, const std::string& what) {
        const ListPtr list = v.asList();
        if (!list) refuse(what + " is not a tile grid");
        if (auto it = tileGrids_.find(list.get()); it != tileGrids_.end()) {
            // The list may be reached again for a depth of another size: a 30-cell village grid
            // reused at depth 3 is refused, since 35 cells are needed there.
            if (it->second.width() != size) refuse(what + " is not " + std::to_string(size) + " cells wide");
            return it->second;
        }
        TileGrid grid = TileGrid::make(size, size, Tile());
        fillColumns(*list, size, what, [&](size_t x, size_t y, const Value& cell) { grid.at(x, y) = tile(cell, what); });
        // Entered only once every cell has been read; a refusal inside fillColumns throws past
        // this line, so no half-filled grid is kept.
        tileGrids_.emplace(list.get(), grid);
        return grid;
    }

    // An empty list (or nothing, where allowed) is an empty grid.
    ValueGrid discovered(const Value& v, uint32_t size, const std::string& what) {
        if (v.isNull()) return ValueGrid();
        const ListPtr list = v.asList();
        if (!list) refuse(what + " is not a discovered grid");
        // Returned before the lookup, so empty lists are never cached and one may serve depths of
        // different sizes.
        if (list->empty()) return ValueGrid();
        if (auto it = valueGrids_.find(list.get()); it != valueGrids_.end()) {
            if (it->second.width() != size) refuse(what + " is not " + std::to_string(size) + " cells wide");
            return it->second;
        }
        ValueGrid grid = ValueGrid::make(size, size, 0);
        fillColumns(*list, size, what, [&](size_t x, size_t y, const Value& cell) {
            // Cells are flags, so only 0 and 1 pass and the cast loses nothing.
            grid.at(x, y) = static_cast<uint32_t>(wholeNumber(cell, what + " cell", 0, 1));
        });
        valueGrids_.emplace(list.get(), grid);
        return grid;
    }

private:
    // The keys are addresses of lists and records inside the record being read. They identify a
    // value only while that record is alive and unchanged, so a reader must not outlive one call
    // of readGame.
    std::unordered_map<const void*, TileGrid> tileGrids_;
    std::unordered_map<const void*, ValueGrid> valueGrids_;
    // Tile records by address: one record shared by hundreds of cells is checked and converted
    // once.
    std::unordered_map<const void*, Tile> kinds_;

    // Calls put for x first and y second, matching at(x, y): the outer list holds columns and each
    // inner one runs down its column. Every column's length is tested before its cells are read,
    // so a ragged grid is refused instead of being read past its end.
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
        if (auto it = kinds_.find(r.get()); it != kinds_.end()) return it->second;
        // The fields are checked before they are restored, and only a tile that passed is
        // remembered. A faulty kind ends the reading at its first cell.
        const std::string fault = platform::checkFields(tileFields(), *r, what + " holds a tile whose ");
        if (!fault.empty()) refuse(fault);
        Tile t;
        platform::restoreFields(tileFields(), *r, t);
        kinds_.emplace(r.get(), t);
        return t;
    }
};

void readLevels(const ValueRecord& r, StoredGame& g, GridReader& grids) {
    if (g.level > g.level_max) refuse("\"level\" " + std::to_string(g.level) + " is deeper than \"level_max\"");
    const ListPtr maps = listKey(r, "maps", "");
    // Depths count from 0, so a level_max of 3 needs at least four entries.
    if (maps->size() <= static_cast<size_t>(g.level_max)) refuse("\"maps\" holds no grid for every depth reached");
    if (maps->size() > static_cast<size_t>(deepest) + 1) refuse("\"maps\" holds more than 26 depths");
    for (size_t d = 0; d < maps->size(); ++d) {
        const std::string what = "\"maps\"[" + std::to_string(d) + "]";
        const bool reached = d <= size_t(g.level_max);
        if (reached && (*maps)[d].isNull()) refuse(what + " is missing, though the depth was reached");
        // A depth not yet reached may be null and still gets an empty grid, so that the position
        // in g.maps remains the depth. A grid stored for such a depth is checked like the others.
        g.maps.push_back((*maps)[d].isNull() ? TileGrid() : grids.tiles((*maps)[d], sizeAt(int32_t(d)), what));
    }
    // The current level's grid is required under its own key, even though "maps" has an entry for
    // the same depth.
    g.map = grids.tiles(need(r, "map", ""), sizeAt(g.level), "\"map\"");

    const ListPtr start_end = listKey(r, "maps_start_end", "");
    if (start_end->size() <= static_cast<size_t>(g.level_max)) refuse("\"maps_start_end\" has no entry for every depth reached");
    for (size_t d = 0; d < start_end->size(); ++d) {
        const std::string where = "\"maps_start_end\"[" + std::to_string(d) + "] ";
        const RecordPtr se = (*start_end)[d].asRecord();
        if (!se) refuse(where + "is not a record");
        const std::string fault = platform::checkFields(startEndFields(), *se, where);
        if (!fault.empty()) refuse(fault);
        level_maker::StartEnd stairs;
        platform::restoreFields(startEndFields(), *se, stairs);
        const uint32_t size = sizeAt(int32_t(d));
        // The table's bound is the last cell of the largest map, so the village needs this tighter
        // test: an endx of 31 passes the table but is refused at depth 0, where cells end at 29.
        if (std::max({stairs.startx, stairs.starty, stairs.endx, stairs.endy}) >= size) {
            refuse(where + "lies outside the " + std::to_string(size) + "-cell map of its depth");
        }
        g.start_end.push_back(stairs);
    }

    // Read without need because this key may be absent; g.fovs is then empty and restoreLevels
    // leaves the world's grid alone. A null entry becomes an empty grid, which keeps later depths
    // at their own positions.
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

void readPortal(const ValueRecord& r, StoredGame& g, GridReader& grids) {
    const RecordPtr portal = recordKey(r, "portal", "");
    const std::string where = "\"portal\" ";
    const std::string fault = platform::checkFields(portalFields(), *portal, where);
    if (!fault.empty()) refuse(fault);
    // Writes the portal's depth and cell into g; the comparisons below depend on it having run.
    platform::restoreFields(portalFields(), *portal, g);
    if (g.portal_lvl > g.level_max) refuse(where + "leads deeper than \"level_max\"");
    const uint32_t size = sizeAt(g.portal_lvl);
    // With a portal_lvl of 0 the cell is not compared with any map. At depth 4 both coordinates
    // must be below 35.
    if (g.portal_lvl > 0 && std::max(g.portal_x, g.portal_y) >= size) refuse(where + "lies outside the map of its depth");
    // The key itself must be present, but its list may be empty, which gives an empty grid.
    g.portal_fovmap = grids.discovered(need(*portal, "fovmap", where), size, where + "\"fovmap\"");
}

// Runs after readLevels, because the hero's cell is looked up in g.map and measured against the
// size of g.level. The fields stay in stored form here; restoreHero applies them to the live
// player once the whole record has passed.
void readHero(const ValueRecord& r, StoredGame& g) {
    const RecordPtr p = recordKey(r, "player", "");
    const std::string where = "\"player\" ";
    const std::string fault = platform::checkFields(heroFields(), *p, where);
    if (!fault.empty()) refuse(fault);
    g.hero.fields = *p;
    const StoredHero& h = g.hero;
    const double size = sizeAt(g.level);
    // Must come before the passable test, which indexes the grid with these coordinates. In the
    // village x = 32 is within the table's bound of 34 but outside the 30 cells.
    if (h.number("x") >= size || h.number("y") >= size) refuse(where + "stands outside the map of its depth");
    if (!g.map.at(size_t(h.number("x")), size_t(h.number("y")))._passable) refuse(where + "stands on a cell that is not passable");
    if (h.number("health") > h.number("health_max")) refuse(where + "\"health\" is above \"health_max\"");
    // Compared strictly, so that the difference the experience bar divides by is at least 1. Each
    // field's own bounds cannot ensure this, as it concerns the pair.
    if (h.number("exp_next_lvl") <= h.number("exp_next_lvl_last")) {
        refuse(where + "\"exp_next_lvl\" is not above \"exp_next_lvl_last\"");
    }
}

// The string-table entry an item's stored name comes from, or 0 for none. Two entries
// may share a name (two staves, two wands): the stored description, in either language,
// tells them apart, and failing that the templates' class, picture and kinds of stats.
uint32_t entryOf(const ItemBase& item) {
    std::vector<uint32_t> named;
    // Entries count from 1, which leaves 0 free to mean that no entry was found.
    for (uint32_t n = 1; n <= LangTables::item_count; ++n)
        if (lang::isItemName(item.item_name, n)) named.push_back(n);
    if (named.size() <= 1) return named.empty() ? 0 : named[0];
    // Returns an entry only when exactly one candidate passes; none or several give 0. It takes
    // the list by value, so the second attempt starts again from all the entries sharing the name.
    const auto only = [](std::vector<uint32_t> from, auto keep) -> uint32_t {
        from.erase(std::remove_if(from.begin(), from.end(), [&](uint32_t n) { return !keep(n); }), from.end());
        return from.size() == 1 ? from[0] : 0;
    };
    const auto describes = [&](uint32_t n) {
        return item.discription == lang::english().items[n][1] || item.discription == lang::russian().items[n][1];
    };
    // The description decides if it fits one entry alone. If it fits neither or both, the template
    // comparison is tried on the full set of names, and an item still ambiguous keeps its stored
    // text.
    if (const uint32_t n = only(named, describes)) return n;
    return only(named, [&](uint32_t n) { return item_tables::fitsTemplate(item, n); });
}

// An item's name and description in the language now in force, when they come from the
// string tables: a game saved in one language and continued in the other then shows, and
// recognises, its items by the names in force.
void nameInLanguageInForce(ItemBase& item) {
    // Looks through the whole table first, so an item already named in the current language keeps
    // its name and description as stored.
    for (uint32_t m = 1; m <= LangTables::item_count; ++m) {
        const LangList& now = lang::item(m);
        if (!now.empty() && now[0] == item.item_name) return;  // already in force
    }
    const uint32_t n = entryOf(item);
    if (n == 0) return;
    const LangList& now = lang::item(n);
    // Both a name and a description are needed, so the item is never left with a new name and an
    // old description.
    if (now.size() < 2) return;
    item.item_name = now[0];
    item.discription = now[1];
}

// Never returns null: a record that yields no item refuses the saved game, with the item's
// position and the problem reported for it.
ItemPtr readItem(const Value& v, const std::string& what) {
    std::string problem;
    ItemPtr item = itemFromRecord(v, &problem);
    if (!item) refuse(what + " " + problem);
    nameInLanguageInForce(*item);
    return item;
}

void readBelongings(const ValueRecord& r, StoredGame& g) {
    const ListPtr loot = listKey(r, "inv_loot", "");
    // Tested before any item is built, so an overlong list costs nothing.
    if (loot->size() > loot_entries_max) refuse("\"inv_loot\" holds more than " + std::to_string(loot_entries_max) + " entries");
    for (size_t i = 0; i < loot->size(); ++i) g.loot.push_back(readItem((*loot)[i], "\"inv_loot\"[" + std::to_string(i) + "]"));
    const ListPtr equip = listKey(r, "inv_equip", "");
    if (equip->size() > 3) refuse("\"inv_equip\" holds more than three slots");
    // Always three slots, whatever the list's length: a stored list of one item gives that item
    // and two nulls. restoreBelongings indexes the slots on this promise.
    g.equip.assign(3, nullptr);
    for (size_t i = 0; i < equip->size(); ++i) {
        if (!(*equip)[i].isNull()) g.equip[i] = readItem((*equip)[i], "\"inv_equip\"[" + std::to_string(i) + "]");
    }
    // Skills are checked but stay in stored form, since LoadSkills takes the value itself. An
    // empty list passes.
    g.skills = need(r, "skills", "");
    if (!g.skills.isList()) refuse("\"skills\" is not a list");
    const auto& skills = *g.skills.asList();
    for (size_t i = 0; i < skills.size(); ++i) {
        const std::string where = "\"skills\"[" + std::to_string(i) + "] ";
        if (!skills[i].isRecord()) refuse(where + "is not a skill record");
        const std::string fault = platform::checkFields(SkillBase::storedFields(), *skills[i].asRecord(), where);
        if (!fault.empty()) refuse(fault);
    }
}

}  // namespace

// Reports each refusal through problem, with game left empty. The work is done on a local
// StoredGame that is moved into the result after the last check, so a caller never sees a partly
// filled one.
ReadResult readGame(const ValueRecord& record) {
    ReadResult result;
    try {
        StoredGame g;
        GridReader grids;
        // Comes first, so that the readers after it meet only lists and records that come to an
        // end.
        if (holdsItself(record)) refuse("a list or record holds itself");
        const std::string fault = platform::checkFields(gameFields(), record);
        if (!fault.empty()) refuse(fault);
        // Sets level, level_max, difficulty and gold. The depths choose the grid sizes in the
        // readers below, so this must stay ahead of them; readHero in turn needs the map from
        // readLevels.
        platform::restoreFields(gameFields(), record, g);
        readLevels(record, g, grids);
        readPortal(record, g, grids);
        readHero(record, g);
        readBelongings(record, g);
        result.game = std::move(g);
    } catch (const Refused& r) {
        result.problem = r.why;
    }
    return result;
}

}  // namespace save_game

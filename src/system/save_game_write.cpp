// The saved game's record from the running game. Grids are written as lists of columns;
// one grid held in two places (the current map and its entry in the level memory, a
// discovered grid kept both for the portal and for its level) becomes one list, and all
// cells of one tile kind share one tile record, so the store writes each of them once.
#include <map>
#include <tuple>
#include <vector>

#include "objects/creatures/Player.h"
#include "objects/items/Belongings.h"
#include "objects/items/ItemRecord.h"
#include "system/level_maker.h"
#include "system/save_game_form.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "session/game_session.h"

using platform::ListPtr;
using platform::RecordPtr;
using platform::Value;
using platform::ValueList;
using platform::ValueRecord;

namespace save_game {
namespace {

class GridWriter {
public:
    Value tiles(const TileGrid& grid) {
        if (grid.empty()) return Value();
        return columns(grid, tileGrids_, [this](const Tile& t) { return Value(kind(t)); });
    }

    // An empty discovered grid is written as an empty list.
    Value discovered(const ValueGrid& grid) {
        return columns(grid, valueGrids_, [](uint32_t seen) { return Value(seen); });
    }

private:
    using KindKey = std::tuple<std::string, bool, bool, bool, bool>;
    // The key holds the same five fields that lookUp() writes. A field added to the record has to
    // join the key too, or tiles that differ only in it would share the first one's record.
    std::map<KindKey, RecordPtr> kinds_;
    std::vector<std::pair<TileGrid, ListPtr>> tileGrids_;
    std::vector<std::pair<ValueGrid, ListPtr>> valueGrids_;

    // A grid as a list of columns; a grid written before is the same list again.
    template <class Grid, class CellValue>
    static Value columns(const Grid& grid, std::vector<std::pair<Grid, ListPtr>>& written, CellValue cellValue) {
        for (const auto& [known, list] : written) {
            if (known.sameGridAs(grid)) return Value(list);
        }
        auto list = std::make_shared<ValueList>();
        list->reserve(grid.width());
        for (size_t x = 0; x < grid.width(); ++x) {
            auto column = std::make_shared<ValueList>();
            column->reserve(grid.height());
            for (const auto& cell : grid[x]) column->push_back(cellValue(cell));
            list->push_back(Value(column));
        }
        written.emplace_back(grid, list);
        return Value(list);
    }

    // Neighbouring cells are mostly of one kind: the last one is tried first.
    const Tile* last_ = nullptr;
    RecordPtr last_record_;

    RecordPtr kind(const Tile& t) {
        if (last_ && *last_ == t) return last_record_;
        last_ = &t;
        last_record_ = lookUp(t);
        return last_record_;
    }
    RecordPtr lookUp(const Tile& t) {
        KindKey key{t._sprite_frame, t._passable, t._openable, t._visible, t._can_see_thru};
        auto it = kinds_.find(key);
        if (it != kinds_.end()) return it->second;
        auto record = std::make_shared<ValueRecord>();
        platform::writeFields(tileFields(), t, *record);
        kinds_.emplace(std::move(key), record);
        return record;
    }
};

Value listOf(ValueList values) { return Value(std::make_shared<ValueList>(std::move(values))); }

Value playerRecord(const Player& p) {
    Value out = Value::newRecord();
    platform::writeFields(heroFields(), p, *out.asRecord());
    return out;
}

Value portalRecord(const level_maker& level, GridWriter& grids, StoredGame& own) {
    own.portal_lvl = level.level_counter_portal;
    own.portal_x = level.saved_posx;
    own.portal_y = level.saved_posy;
    Value out = Value::newRecord();
    ValueRecord& r = *out.asRecord();
    platform::writeFields(portalFields(), own, r);
    r["fovmap"] = grids.discovered(level.saved_FOVMAP);
    return out;
}

Value startEndList(const level_maker& level) {
    ValueList list;
    for (const auto& se : level.saved_start_end) {
        Value entry = Value::newRecord();
        platform::writeFields(startEndFields(), se, *entry.asRecord());
        list.push_back(entry);
    }
    return listOf(std::move(list));
}

void writeInventory(ValueRecord& game, StoredGame& own) {
    ValueList loot, equip;
    if (const Belongings* belongings = Belongings::current()) {
        const Belongings& inv = *belongings;
        for (const auto& item : inv.LootList) {
            if (item) loot.push_back(itemToRecord(*item));
        }
        for (const auto& item : inv.EquipedList) equip.push_back(item ? itemToRecord(*item) : Value());
        own.gold = inv.gold;
    } else {
        equip.assign(3, Value());
        own.gold = Belongings::gold_start;
    }
    game["inv_loot"] = listOf(std::move(loot));
    game["inv_equip"] = listOf(std::move(equip));
}

}  // namespace

ValueRecord gameRecord(level_maker& level) {
    ValueRecord game;
    GridWriter grids;
    StoredGame own;
    own.level = level.level_counter;
    own.level_max = level.level_counter_max;
    own.difficulty = GameSession::current().difficulty;
    // The current map first, so that its entry in the level memory is the same list.
    game["map"] = grids.tiles(level.world->TileMap);
    ValueList maps;
    for (const auto& grid : level.saved_levels) maps.push_back(grids.tiles(grid));
    game["maps"] = listOf(std::move(maps));
    game["maps_start_end"] = startEndList(level);
    ValueList fovs;
    for (const auto& grid : level.saved_mini_map) fovs.push_back(grid.empty() ? Value() : grids.discovered(grid));
    game["level_fovs"] = listOf(std::move(fovs));
    game["portal"] = portalRecord(level, grids, own);
    game["player"] = playerRecord(*level.player);
    writeInventory(game, own);
    game["skills"] = skillholder::getInstance().SaveSkills();
    platform::writeFields(gameFields(), own, game);
    return game;
}

}  // namespace save_game

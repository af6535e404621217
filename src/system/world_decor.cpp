/*
 * Carves rooms and corridors into a grid of pointers to the shared tile kinds, then decorates it
 * in six passes that edit the same grid in place. A pass recognises what it may change by pointer,
 * mostly through isFloor or a comparison with tile_wall, so a cell that has become a door, trap,
 * statue, chest or grass is no longer floor and later passes leave it alone. Within a pass, cells
 * visited later already see the changes made earlier. The passes therefore depend on the order in
 * makeDecor.
 */
#include "system/world_decor.h"

#include <algorithm>

#include "objects/items/ItemRandomer.h"
#include "system/MathExtra.h"
#include "system/world_generator.h"

namespace world_decor {
namespace {

using W = world_generator;

constexpr uint32_t MAX_HIDDEN_TRAPS = 3;

// There is no bounds check here: callers that look at neighbours must pass an inner cell, as
// scanInner does, because a negative index turns into a huge size_t.
const Tile* at(const KindGrid& cells, int32_t x, int32_t y) { return cells[size_t(x)][size_t(y)]; }
void put(KindGrid& cells, int32_t x, int32_t y, const Tile* kind) { cells[size_t(x)][size_t(y)] = kind; }

// Visits the inner cells, x from 1 to W - 2 (outer), y from 1 to H - 2 (inner).
template <typename F>
void scanInner(KindGrid& cells, F&& visit) {
    // Signed sizes keep the bounds right for tiny grids: a width of 0 gives an upper bound of -2
    // and no visit, where an unsigned one would wrap around.
    const int32_t w = int32_t(cells.width()), h = int32_t(cells.height());
    for (int32_t x = 1; x <= w - 2; ++x) {
        for (int32_t y = 1; y <= h - 2; ++y) visit(x, y);
    }
}

ItemRandomer<const Tile*> wallVariants() {
    ItemRandomer<const Tile*> r;
    // The plain kind is in its own list, so a wall can come out unchanged and be drawn for again
    // in variantsAgain.
    r.addType(&W::tile_wall, 80);
    r.addType(&W::tile_wall_fire, 5);
    r.addType(&W::tile_wall_alt4, 5);
    r.addType(&W::tile_wall_alt2, 5);
    r.addType(&W::tile_wall_alt3, 5);
    return r;
}

ItemRandomer<const Tile*> floorVariants() {
    ItemRandomer<const Tile*> r;
    r.addType(&W::tile_floor, 90);
    r.addType(&W::tile_floor_alt, 4);
    r.addType(&W::tile_floor_alt2, 4);
    r.addType(&W::tile_floor_alt3, 4);
    return r;
}

// A wall or floor cell takes one of its variants; other cells keep their kind.
void variant(KindGrid& cells, int32_t x, int32_t y) {
    // Both lists are built once, on the first call, and shared by both variant passes. Only plain
    // tile_floor is replaced below, so tile_floor_light keeps its kind.
    static ItemRandomer<const Tile*> walls = wallVariants();
    static ItemRandomer<const Tile*> floors = floorVariants();
    if (at(cells, x, y) == &W::tile_wall) {
        put(cells, x, y, walls.getRandom());
    } else if (at(cells, x, y) == &W::tile_floor) {
        put(cells, x, y, floors.getRandom());
    }
}

bool isWall(const Tile* kind) { return kind == &W::tile_wall; }
bool isStairs(const Tile* kind) { return kind == &W::tile_up || kind == &W::tile_down; }

// A door where a corridor meets a room: walls on both sides of the corridor, floor
// along it and on both corners of the room's side.
bool fitsDoor(const KindGrid& c, int32_t x, int32_t y) {
    auto wall = [&](int32_t dx, int32_t dy) { return isWall(at(c, x + dx, y + dy)); };
    auto floor = [&](int32_t dx, int32_t dy) { return isFloor(at(c, x + dx, y + dy)); };
    // With walls at (5,4) and (5,6) and floor at (4,5) and (6,5), cell (5,5) becomes a door if
    // (6,4) and (6,6) are floor too, or (4,4) and (4,6). Only plain tile_wall counts as wall, so
    // this must run before any wall gets a variant.
    if (wall(0, -1) && wall(0, 1) && floor(-1, 0) && floor(1, 0)) {
        if (floor(1, -1) && floor(1, 1)) return true;
        if (floor(-1, -1) && floor(-1, 1)) return true;
    }
    if (wall(-1, 0) && wall(1, 0) && floor(0, -1) && floor(0, 1)) {
        if (floor(-1, 1) && floor(1, 1)) return true;
        if (floor(-1, -1) && floor(1, -1)) return true;
    }
    return false;
}

}  // namespace

bool isFloor(const Tile* kind) {
    // Traps, even hidden ones, and grass are passable but deliberately absent from this list,
    // which keeps the passes from overwriting them.
    return kind == &W::tile_floor || kind == &W::tile_floor_light || kind == &W::tile_floor_alt ||
           kind == &W::tile_floor_alt2 || kind == &W::tile_floor_alt3;
}

void carveFloor(KindGrid& cells, int32_t x, int32_t y) {
    // Cells off the grid are skipped, so rooms and corridors reaching over the border are simply
    // clipped.
    if (!cells.inside(x, y)) return;
    const bool sameParity = (x % 2 == 0) == (y % 2 == 0);
    put(cells, x, y, sameParity ? &W::tile_floor : &W::tile_floor_light);
}

void carveRoom(KindGrid& cells, const Room& room) {
    for (int32_t x = room.x; x < room.x2; ++x) {
        for (int32_t y = room.y; y < room.y2; ++y) carveFloor(cells, x, y);
    }
}

void carveCorridor(KindGrid& cells, Room::Point from, Room::Point to) {
    const int32_t px = int32_t(from.x), py = int32_t(from.y);
    const int32_t nx = int32_t(to.x), ny = int32_t(to.y);
    // From (3,4) to (7,9) this carves columns 3 to 7 of row 4, then rows 4 to 9 of column 7. Both
    // legs include the elbow (7,4), and min and max let either leg run backwards.
    for (int32_t x = std::min(px, nx); x <= std::max(px, nx); ++x) carveFloor(cells, x, py);
    for (int32_t y = std::min(py, ny); y <= std::max(py, ny); ++y) carveFloor(cells, nx, y);
}

bool fitsRelic(const KindGrid& c, int32_t x, int32_t y) {
    const Tile* above = at(c, x, y - 1);
    const Tile* below = at(c, x, y + 1);
    const Tile* left = at(c, x - 1, y);
    const Tile* right = at(c, x + 1, y);
    // The wall above is tested by sight, not by pointer, so wall variants and torches count as
    // well. Closed doors also block sight and need their own exclusion.
    return isFloor(at(c, x, y)) && isFloor(at(c, x - 1, y + 1)) && isFloor(at(c, x + 1, y + 1)) &&
           !above->_can_see_thru && above != &W::tile_door && below->_can_see_thru &&
           left->_can_see_thru && right->_can_see_thru && below != &W::tile_door &&
           !isStairs(above) && !isStairs(below) && !isStairs(left) && !isStairs(right);
}

void placeDoors(KindGrid& cells) {
    scanInner(cells, [&](int32_t x, int32_t y) {
        if (isFloor(at(cells, x, y)) && fitsDoor(cells, x, y)) put(cells, x, y, &W::tile_door);
    });
}

void placeRelicsAndTraps(KindGrid& cells) {
    uint32_t traps = 0;
    scanInner(cells, [&](int32_t x, int32_t y) {
        if (fitsRelic(cells, x, y) && MathExtra::getRandom(0, 48) == 0) {
            put(cells, x, y, &W::tile_statue);
        }
        // A statue placed just above is no longer floor, so the same cell cannot become a trap
        // too. It also counts as non-floor for the neighbours visited after it.
        if (!isFloor(at(cells, x, y))) return;
        const bool byNonFloor = !isFloor(at(cells, x - 1, y)) || !isFloor(at(cells, x + 1, y)) ||
                                !isFloor(at(cells, x, y - 1)) || !isFloor(at(cells, x, y + 1));
        if (byNonFloor && traps < MAX_HIDDEN_TRAPS && MathExtra::getRandom(0, 40) == 0) {
            put(cells, x, y, &W::tile_floor_trap_notsee);
            ++traps;
        }
    });
}

void placeChestsTorchesVariants(KindGrid& cells) {
    scanInner(cells, [&](int32_t x, int32_t y) {
        if (fitsRelic(cells, x, y) && MathExtra::getRandom(0, 10) == 0) {
            put(cells, x, y, &W::tile_chest);
        }
        // The wall at y - 1 was normally visited one step earlier and may already be a variant;
        // only one still plain can become a torch. A new chest fails the floor test, so it adds no
        // torch.
        if (isFloor(at(cells, x, y)) && at(cells, x, y - 1) == &W::tile_wall &&
            MathExtra::getRandom(0, 10) == 0) {
            put(cells, x, y - 1, &W::tile_wall_fire);
        }
        variant(cells, x, y);
    });
}

void seedGrass(KindGrid& cells) {
    scanInner(cells, [&](int32_t x, int32_t y) {
        if (isFloor(at(cells, x, y)) && MathExtra::getRandom(0, 35) < 1) {
            put(cells, x, y, &W::tile_grass);
        }
    });
}

void spreadGrass(KindGrid& cells) {
    scanInner(cells, [&](int32_t x, int32_t y) {
        if (at(cells, x, y)->_sprite_frame != W::tile_grass._sprite_frame) return;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                if (dx == dy) continue;
                // Planting happens during the scan, so new grass in an inner cell below or in the
                // next column spreads in its turn within this same pass.
                if (isFloor(at(cells, x + dx, y + dy)) && MathExtra::getRandom(0, 10) < 4) {
                    put(cells, x + dx, y + dy, &W::tile_grass);
                }
            }
        }
    });
}

void variantsAgain(KindGrid& cells) {
    scanInner(cells, [&](int32_t x, int32_t y) { variant(cells, x, y); });
}

void makeDecor(KindGrid& cells) {
    // Doors need untouched walls, and relics and chests must then keep away from the doors. Grass
    // comes after both because it blocks sight, and fitsRelic would take it for a wall above.
    placeDoors(cells);
    placeRelicsAndTraps(cells);
    placeChestsTorchesVariants(cells);
    seedGrass(cells);
    spreadGrass(cells);
    variantsAgain(cells);
}

}  // namespace world_decor

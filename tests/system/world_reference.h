/*
 * Builds a level or a sight map from scratch and returns it by value, for comparison with the
 * singleton's fields. generate carves rooms and corridors, sets the stairs, then runs the
 * decoration passes over a grid of pointers to world_generator's tile kinds. It draws from the
 * shared MathExtra source, so the caller must seed it and must call again without seeding when
 * threeRooms is false. trueSight draws nothing: it casts lines to the edge of a box around the
 * viewer, then lights walls beside clearly seen cells.
 */
#pragma once
// The dungeon generator and the field of view written the plain way, straight from the
// rules of the map: every draw of the random source in its place, the variant weights as
// ranges of the draw, sight lines cast one by one over nested vectors. The tests hold
// world_generator to these on many seeds and viewer cells, so that any change in the
// order of draws or in the sight rules shows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "objects/Tile.h"
#include "objects/TileGrid.h"
#include "system/MathExtra.h"
#include "system/world_generator.h"

namespace world_reference {

using W = world_generator;
using Kind = const Tile*;
using Kinds = std::vector<std::vector<Kind>>;  // [x][y]

// When threeRooms is false the cells hold only rooms and corridors, and the start and end stay 0.
struct Level {
    Kinds cells;
    uint32_t startX = 0, startY = 0, endX = 0, endY = 0;
    bool threeRooms = false;  // false: the game makes such a level again
};

// Grass, traps, doors and stairs are not floor, so a cell that has received one of them is passed
// over by later steps that ask for floor.
inline bool isFloor(Kind k) {
    return k == &W::tile_floor || k == &W::tile_floor_light || k == &W::tile_floor_alt ||
           k == &W::tile_floor_alt2 || k == &W::tile_floor_alt3;
}

// Draw 0..100: 81 for the plain wall, then 5 each for torch, alt4, alt2, alt3.
inline Kind wallVariant() {
    const uint32_t r = MathExtra::getRandom(0, 100);
    if (r <= 80) return &W::tile_wall;
    if (r <= 85) return &W::tile_wall_fire;
    if (r <= 90) return &W::tile_wall_alt4;
    if (r <= 95) return &W::tile_wall_alt2;
    return &W::tile_wall_alt3;
}

// Draw 0..102: 91 for the plain floor, then 4 each for alt, alt2, alt3.
inline Kind floorVariant() {
    const uint32_t r = MathExtra::getRandom(0, 102);
    if (r <= 90) return &W::tile_floor;
    if (r <= 94) return &W::tile_floor_alt;
    if (r <= 98) return &W::tile_floor_alt2;
    return &W::tile_floor_alt3;
}

struct Box {
    // x2 and y2 are one past the last cell. A 3-wide box at x = 5 has x2 = 8 and cx = 6, one
    // column inside the room.
    int x, y, x2, y2;
    int cx() const { return (x + x2) / 2; }
    int cy() const { return (y + y2) / 2; }
};

inline void carve(Kinds& g, int x, int y) {
    // Equal parity means an even sum, so (2,4) and (3,5) are plain and (2,3) is light.
    g[size_t(x)][size_t(y)] = (x % 2 == 0) == (y % 2 == 0) ? &W::tile_floor : &W::tile_floor_light;
}

inline std::vector<Box> roomsAndCorridors(Kinds& g, int w, int h) {
    std::vector<Box> rooms;
    // Rejected rooms use up an attempt and their four draws too, so no check may come before the
    // draws.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int rw = int(MathExtra::getRandom(3, 4)), rh = int(MathExtra::getRandom(3, 4));
        // The upper bound must not fall below 2, so a 4-wide room needs a grid at least 8 wide.
        const int rx = int(MathExtra::getRandom(2, uint32_t(w - rw - 2)));
        const int ry = int(MathExtra::getRandom(2, uint32_t(h - rh - 2)));
        const Box n{rx, ry, rx + rw, ry + rh};
        if (!rooms.empty()) {
            const Box& p = rooms.back();
            // Nearness is measured only to the room accepted last, while the collision test below
            // covers all of them.
            if (std::abs(n.cx() - p.cx()) > 9 || std::abs(n.cy() - p.cy()) > 9) continue;
            bool collides = false;
            for (const Box& b : rooms) {
                // The margin and the inclusive comparison keep two wall columns between
                // neighbours: if b.x2 is 6, a room at x = 7 collides (7 - 1 <= 6) and one at x = 8
                // does not.
                collides = collides || (n.x - 1 <= b.x2 && n.x2 + 1 >= b.x && n.y - 1 <= b.y2 && n.y2 + 1 >= b.y);
            }
            if (collides) continue;
        }
        for (int x = n.x; x < n.x2; ++x) {
            for (int y = n.y; y < n.y2; ++y) carve(g, x, y);
        }
        // Must run before push_back, while rooms.back() is still the previous room.
        if (!rooms.empty()) {
            const int px = rooms.back().cx(), py = rooms.back().cy(), nx = n.cx(), ny = n.cy();
            for (int x = std::min(px, nx); x <= std::max(px, nx); ++x) carve(g, x, py);
            for (int y = std::min(py, ny); y <= std::max(py, ny); ++y) carve(g, nx, y);
        }
        rooms.push_back(n);
    }
    return rooms;
}

inline bool relicFits(const Kinds& g, int x, int y) {
    auto at = [&](int dx, int dy) { return g[size_t(x + dx)][size_t(y + dy)]; };
    auto stairs = [](Kind k) { return k == &W::tile_up || k == &W::tile_down; };
    // Reads all four sides and both lower corners, so the cell must not lie on the grid's border.
    return isFloor(at(0, 0)) && isFloor(at(-1, 1)) && isFloor(at(1, 1)) && !at(0, -1)->_can_see_thru &&
           at(0, -1) != &W::tile_door && at(0, 1)->_can_see_thru && at(-1, 0)->_can_see_thru &&
           at(1, 0)->_can_see_thru && at(0, 1) != &W::tile_door && !stairs(at(0, -1)) && !stairs(at(0, 1)) &&
           !stairs(at(-1, 0)) && !stairs(at(1, 0));
}

inline bool doorFits(const Kinds& g, int x, int y) {
    // Only the plain wall counts, so doors have to be placed before any wall is given a variant. A
    // door is neither wall nor floor, which also rules out a second one right beside it.
    auto wall = [&](int dx, int dy) { return g[size_t(x + dx)][size_t(y + dy)] == &W::tile_wall; };
    auto floor = [&](int dx, int dy) { return isFloor(g[size_t(x + dx)][size_t(y + dy)]); };
    const bool across = wall(0, -1) && wall(0, 1) && floor(-1, 0) && floor(1, 0);
    const bool along = wall(-1, 0) && wall(1, 0) && floor(0, -1) && floor(0, 1);
    return (across && floor(1, -1) && floor(1, 1)) || (across && floor(-1, -1) && floor(-1, 1)) ||
           (along && floor(-1, 1) && floor(1, 1)) || (along && floor(-1, -1) && floor(1, -1));
}

// One pass over the inner cells, x outer and y inner.
template <typename F>
void pass(Kinds& g, F&& visit) {
    const int w = int(g.size()), h = int(g[0].size());
    for (int x = 1; x <= w - 2; ++x) {
        // The visitor gets the live cell by reference, so changes made at one cell are seen by
        // those visited after it.
        for (int y = 1; y <= h - 2; ++y) visit(x, y, g[size_t(x)][size_t(y)]);
    }
}

// Passes 1 to 3: doors; relics and hidden traps; chests, torches and variants.
inline void placeFeatures(Kinds& g) {
    pass(g, [&](int x, int y, Kind& c) {
        if (isFloor(c) && doorFits(g, x, y)) c = &W::tile_door;
    });
    int traps = 0;
    pass(g, [&](int x, int y, Kind& c) {
        // The draw happens only where a relic fits; testing in the other order would use extra
        // draws and shift the rest of the level.
        if (relicFits(g, x, y) && MathExtra::getRandom(0, 48) == 0) c = &W::tile_statue;
        const bool edge = !isFloor(g[size_t(x - 1)][size_t(y)]) || !isFloor(g[size_t(x + 1)][size_t(y)]) ||
                          !isFloor(g[size_t(x)][size_t(y - 1)]) || !isFloor(g[size_t(x)][size_t(y + 1)]);
        // A relic just placed is no longer floor, so it takes no trap draw. After the third trap
        // the drawing stops as well.
        if (isFloor(c) && edge && traps < 3 && MathExtra::getRandom(0, 40) == 0) {
            c = &W::tile_floor_trap_notsee;
            ++traps;
        }
    });
    pass(g, [&](int x, int y, Kind& c) {
        if (relicFits(g, x, y) && MathExtra::getRandom(0, 10) == 0) c = &W::tile_chest;
        // For y = 1 this is the top border row, which pass itself does not visit. Further down,
        // the cell above has already had its variant draw, so only walls still plain can become
        // torches here.
        Kind& above = g[size_t(x)][size_t(y - 1)];
        if (isFloor(c) && above == &W::tile_wall && MathExtra::getRandom(0, 10) == 0) above = &W::tile_wall_fire;
        if (c == &W::tile_wall) c = wallVariant();
        if (c == &W::tile_floor) c = floorVariant();
    });
}

// Passes 4 to 6: grass seeds, grass spread, variants again.
inline void growGrass(Kinds& g) {
    pass(g, [&](int, int, Kind& c) {
        if (isFloor(c) && MathExtra::getRandom(0, 35) < 1) c = &W::tile_grass;
    });
    pass(g, [&](int x, int y, Kind& c) {
        // The scan also visits grass laid earlier in this same pass, so a patch can grow on from
        // its new cells.
        if (c->_sprite_frame != "grass_") return;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                Kind& n = g[size_t(x + dx)][size_t(y + dy)];
                // dx != dy leaves out the cell itself and two diagonals, (-1,-1) and (1,1), so six
                // neighbours remain. Four of the eleven draws grow grass.
                if (dx != dy && isFloor(n) && MathExtra::getRandom(0, 10) < 4) n = &W::tile_grass;
            }
        }
    });
    pass(g, [&](int, int, Kind& c) {
        // Walls and floors left plain by pass 3 get a second draw here; those already changed are
        // left alone.
        if (c == &W::tile_wall) {
            c = wallVariant();
        } else if (c == &W::tile_floor) {
            c = floorVariant();
        }
    });
}

// One making of a level; when fewer than three rooms fit, the draws stop there.
inline Level generate(int w, int h, bool last) {
    Level level;
    level.cells.assign(size_t(w), std::vector<Kind>(size_t(h), &W::tile_wall));
    const std::vector<Box> rooms = roomsAndCorridors(level.cells, w, h);
    if (rooms.size() < 3) return level;
    level.threeRooms = true;
    const Box& first = rooms.front();
    const Box& down = rooms[rooms.size() - 2];
    // Stairs go in before the features, so that doors, relics and chests are placed with the
    // stairs already in view.
    level.cells[size_t(first.cx())][size_t(first.cy())] = &W::tile_up;
    level.startX = uint32_t(first.cx() - 1);
    level.startY = uint32_t(first.cy());
    if (!last) level.cells[size_t(down.cx())][size_t(down.cy())] = &W::tile_down;
    level.endX = uint32_t(down.cx());
    level.endY = uint32_t(down.cy());
    placeFeatures(level.cells);
    growGrass(level.cells);
    return level;
}

// --- field of view ---

using Sight = std::vector<std::vector<uint32_t>>;  // [x][y]

// Keeps a reference to the map, which must outlive it.
struct Viewer {
    const TileGrid& map;
    Sight fov;
    bool byPassable = false;

    bool blocks(int x, int y) const {
        const Tile& t = map[size_t(x)][size_t(y)];
        return byPassable ? !t._passable : !t._can_see_thru;
    }
    uint32_t& at(int x, int y) { return fov[size_t(x)][size_t(y)]; }

    void line(int x0, int y0, int x1, int y1, int reach) {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx - dy, step = 1, d = 0, x = x0, y = y0;
        while (step < 100) {
            // d counts single-axis moves, so a diagonal step costs two. With radius 5 the reach is
            // 3: cells 0 to 3 moves away get 2, the cell 4 away gets 1 and the line ends.
            if (d > reach) {
                at(x, y) = 1;
                return;
            }
            at(x, y) = 2;
            // The cell is marked before the test, so a blocking cell is itself seen. At step 1 the
            // line is still on the viewer's own cell, which must not block.
            if ((blocks(x, y) && step > 1) || (x == x1 && y == y1)) return;
            // Taken once, before err changes, because both axis tests below must use the same
            // value.
            const int e2 = 2 * err;
            if (e2 > -dy) {
                err -= dy;
                x += sx;
                ++d;
            }
            // A target reached here is marked 2 whatever d is. For a viewer at (4,17) with radius
            // 5 the box is cut at column 0, so (0,17) gets 2 although it is 4 moves away.
            if (x == x1 && y == y1) {
                at(x, y) = 2;
                return;
            }
            if (e2 < dx) {
                err += dx;
                y += sy;
                ++d;
            }
            ++step;
        }
    }

    bool clear(int x, int y) { return map[size_t(x)][size_t(y)]._can_see_thru && at(x, y) == 2; }
};

// The viewer must be on the grid, as its cell is read at once.
inline Sight trueSight(const TileGrid& map, int vx, int vy, int r) {
    Viewer v{map, Sight(map.width(), std::vector<uint32_t>(map.height(), 0))};
    if (!map[size_t(vx)][size_t(vy)]._can_see_thru) {
        // A viewer inside a cell that blocks sight, such as grass, gets a reach of 1, and only
        // impassable cells stop its lines.
        r = 3;
        v.byPassable = true;
    }
    const int x0 = std::max(0, vx - r), xmax = std::min(int(map.width()) - 1, vx + r);
    const int y0 = std::max(0, vy - r), ymax = std::min(int(map.height()) - 1, vy + r);
    for (int x = x0; x <= xmax; ++x) {
        for (int y = y0; y <= ymax; ++y) {
            if (x == x0 || x == xmax || y == y0 || y == ymax) v.line(vx, vy, x, y, r - 2);
        }
    }
    for (int x = x0; x <= xmax; ++x) {
        for (int y = y0; y <= ymax; ++y) {
            // The right and lower limits leave out the last two columns and rows of the box. For a
            // viewer at (5,5) with radius 5, a wall at x = 7 can be lit on a grid 11 wide (7 < 9)
            // but not on one 9 wide (7 < 7).
            if (!(x > 0 && y > 0 && x < xmax - 1 && y < ymax - 1)) continue;
            if (map[size_t(x)][size_t(y)]._passable || v.at(x, y) != 0) continue;
            if (v.clear(x - 1, y) || v.clear(x + 1, y) || v.clear(x, y - 1) || v.clear(x, y + 1)) v.at(x, y) = 2;
        }
    }
    // Needed for small radii: with radius 1 the reach is -1, so the lines mark the viewer's own
    // cell as 1.
    v.at(vx, vy) = 2;
    return v.fov;
}

}  // namespace world_reference

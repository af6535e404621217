// Dungeon levels: a chain of small rooms joined by L-shaped corridors, stairs in the
// first and second-to-last rooms, then the decoration passes.
#include <cstdlib>

#include "platform/debug_log.h"
#include "system/MathExtra.h"
#include "system/world_decor.h"
#include "system/world_generator.h"

namespace {

constexpr uint32_t ROOM_ATTEMPTS = 200;
constexpr uint32_t room_min_size = 3;
constexpr uint32_t room_max_size = 4;
constexpr uint32_t EDGE_GAP = 2;          // rooms keep off the two outer rows and columns
constexpr int32_t MAX_CENTRE_STEP = 9;    // successive centres at most this far apart per axis
constexpr uint32_t MIN_ROOMS = 3;
constexpr uint32_t MAX_GENERATIONS = 100;  // only a grid far too small for rooms runs out

bool tooFarFrom(const Room& last, const Room& room) {
    const Room::Point a = last.center(), b = room.center();
    return std::abs(int32_t(a.x) - int32_t(b.x)) > MAX_CENTRE_STEP ||
           std::abs(int32_t(a.y) - int32_t(b.y)) > MAX_CENTRE_STEP;
}

}  // namespace

bool world_generator::makeRooms(Grid<const Tile*>& cells, bool last_level) {
    const uint32_t w = map_width, h = map_height;
    rooms.clear();
    for (uint32_t attempt = 0; attempt < ROOM_ATTEMPTS; ++attempt) {
        const uint32_t rw = MathExtra::getRandom(room_min_size, room_max_size);
        const uint32_t rh = MathExtra::getRandom(room_min_size, room_max_size);
        const uint32_t rx = MathExtra::getRandom(EDGE_GAP, w - rw - EDGE_GAP);
        const uint32_t ry = MathExtra::getRandom(EDGE_GAP, h - rh - EDGE_GAP);
        const Room room(int32_t(rx), int32_t(ry), rw, rh);
        if (!rooms.empty()) {
            if (tooFarFrom(rooms.back(), room)) continue;
            bool collides = false;
            for (const Room& other : rooms) collides = collides || room.intersects(other);
            if (collides) continue;
        }
        world_decor::carveRoom(cells, room);
        if (!rooms.empty()) world_decor::carveCorridor(cells, rooms.back().center(), room.center());
        rooms.push_back(room);
    }
    // Fewer than three rooms leave no proper second-to-last room for the down stairs
    // (or only the first room itself): such a level is thrown away and made again
    // (by generate), drawing on from the same random source.
    if (rooms.size() < MIN_ROOMS) return false;
    placeStairs(cells, last_level);
    return true;
}

void world_generator::placeStairs(Grid<const Tile*>& cells, bool last_level) {
    if (rooms.empty()) return;
    const Room::Point up = rooms.front().center();
    cells[up.x][up.y] = &tile_up;
    START_X = up.x - 1;
    START_Y = up.y;
    // The way down lies in the second-to-last room. Only a level that gave up on three
    // rooms has fewer: with two, that room would be the first one and the down stairs
    // would cover the up stairs, so they go to the last room; a single room gets none.
    const size_t downRoom = rooms.size() >= 3 ? rooms.size() - 2 : rooms.size() - 1;
    const bool hasDown = downRoom > 0;
    const Room::Point down = rooms[downRoom].center();
    if (!last_level && hasDown) cells[down.x][down.y] = &tile_down;
    END_X = down.x;
    END_Y = down.y;
}

void world_generator::generate(bool last_level) {
    const uint32_t smallest = 2 * 2 + room_max_size;  // a 4-cell room between the edge gaps
    if (map_width < smallest || map_height < smallest) {
        rooms.clear();
        generation_tries = 0;
        platform::DebugLog::write("world_generator: grid " + std::to_string(map_width) + "x" +
                                  std::to_string(map_height) + " is too small for rooms");
        return;
    }
    auto cells = Grid<const Tile*>::make(map_width, map_height, &tile_wall);
    generation_tries = 1;
    for (; !makeRooms(cells, last_level); ++generation_tries) {
        if (generation_tries == MAX_GENERATIONS) {
            platform::DebugLog::write("world_generator: could not place three rooms");
            placeStairs(cells, last_level);
            break;
        }
        cells.fill(&tile_wall);
    }
    world_decor::makeDecor(cells);
    if (TileMap.width() != map_width || TileMap.height() != map_height) {
        TileMap = TileGrid::make(map_width, map_height, tile_wall);
    }
    for (uint32_t x = 0; x < map_width; ++x) {
        for (uint32_t y = 0; y < map_height; ++y) TileMap[x][y] = *cells[x][y];
    }
}

#pragma once
// The steps of dungeon generation on a grid of tile kinds (compared by identity),
// exposed so that they can be run on small hand-made grids.
#include <cstdint>
#include <vector>

#include "objects/Room.h"
#include "objects/Tile.h"
#include "objects/TileGrid.h"

namespace world_decor {

using KindGrid = Grid<const Tile*>;

bool isFloor(const Tile* kind);
// tile_floor where column and row are both even or both odd, tile_floor_light otherwise.
void carveFloor(KindGrid& cells, int32_t x, int32_t y);
void carveRoom(KindGrid& cells, const Room& room);
// Horizontal leg on row `from.y`, then vertical leg on column `to.x`.
void carveCorridor(KindGrid& cells, Room::Point from, Room::Point to);

// Decoration passes, each scanning x from 1 to W - 2 (outer) and y from 1 to H - 2.
void placeDoors(KindGrid& cells);
void placeRelicsAndTraps(KindGrid& cells);  // at most 3 hidden traps
void placeChestsTorchesVariants(KindGrid& cells);
void seedGrass(KindGrid& cells);
void spreadGrass(KindGrid& cells);
void variantsAgain(KindGrid& cells);
// All six passes in order.
void makeDecor(KindGrid& cells);

// The position test of relics and chests: floor against a wall, away from doors and stairs.
bool fitsRelic(const KindGrid& cells, int32_t x, int32_t y);

}  // namespace world_decor

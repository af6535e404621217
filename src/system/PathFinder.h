#pragma once
// Ways between two cells of a tile grid, for the hero's walks and the monsters' chases.
// A wave of distance numbers spreads from the target over passable cells (up, right,
// down, left) until it touches the start, for at most 100 waves; the way then leads
// back from the start, always to the neighbouring cell (diagonals included) that the
// wave reached first among those with a lower number.
// All state is static; one search runs at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/TileGrid.h"

class PathFinder {
public:
    struct Node {
        int32_t x = 0;
        int32_t y = 0;
        uint32_t counter = 0;  // wave number; 1000 marks the start
        bool operator==(const Node&) const = default;
    };

    static constexpr uint32_t START_COUNTER = 1000;
    static constexpr int32_t MAX_WAVES = 100;

    // [start, ..., target] when a way exists, [start] alone otherwise. Element 0 has
    // counter 1000, the target counter 0. The target need not be passable; the start must be.
    static std::vector<Node> getBestPath(int32_t startX, int32_t startY, int32_t endX,
                                         int32_t endY, const TileGrid& map);

    static TileGrid _map;
    static std::vector<Node> _queue;  // the wave's records in the order added; empty after a failure
    static Node startCell;
    static Node endCell;
    static int32_t iterations;  // waves completed

private:
    static bool findPath();
    static uint32_t stepBack(const Node& current, size_t framedCurrent);
};

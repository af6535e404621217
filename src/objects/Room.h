#pragma once
// A rectangular room of the dungeon generator; rooms live only while a level is made.
#include <cstdint>

struct Room {
    struct Point {
        uint32_t x = 0;
        uint32_t y = 0;
    };

    int32_t x = 0, y = 0;    // top-left cell
    int32_t x2 = 0, y2 = 0;  // first column and row after the room
    uint32_t width = 0, height = 0;

    Room() = default;
    Room(int32_t left, int32_t top, uint32_t w, uint32_t h)
        : x(left), y(top), x2(left + int32_t(w)), y2(top + int32_t(h)), width(w), height(h) {}

    Point center() const {
        return {static_cast<uint32_t>((x + x2) / 2), static_cast<uint32_t>((y + y2) / 2)};
    }

    // Whether this room comes closer than two cells to `other` along both axes.
    bool intersects(const Room& other) const {
        return x - 1 <= other.x2 && x2 + 1 >= other.x && y - 1 <= other.y2 && y2 + 1 >= other.y;
    }
};

#pragma once
// One kind of map cell. Kinds are shared constant records (the tile_ and town_tile_
// tables of world_generator); changing a cell means putting another kind into it.
// Grids read back from a saved game hold plain records with the same five fields, so
// code outside level generation tests a cell's kind by its frame name (isKind), never
// by identity.
#include <string>

struct Tile {
    bool _passable = false;
    std::string _sprite_frame;  // frame name prefix in the current tile atlas; ends in "_"
    bool _openable = false;
    bool _visible = false;  // always false; kept because saved games carry it
    bool _can_see_thru = true;

    Tile() = default;
    Tile(bool passable, std::string sprite_frame, bool openable, bool can_see_thru = true)
        : _passable(passable),
          _sprite_frame(std::move(sprite_frame)),
          _openable(openable),
          _can_see_thru(can_see_thru) {}

    // The way to ask "is this cell a closed door" and the like.
    bool isKind(const Tile& kind) const { return _sprite_frame == kind._sprite_frame; }

    bool operator==(const Tile& other) const = default;
};

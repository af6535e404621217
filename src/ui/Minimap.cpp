/*
 * Shows the level caption and a map icon, and opens or closes an overview of the discovered tiles
 * when the icon is tapped. A touch on the icon or on the overview's background goes through
 * iconTapped to DrawMap, which chooses by the opened flag. Opening reads the current level, lets
 * cellFrame pick a picture for each tile and records the drawn ones in cells_; closing empties
 * that record again. init() must have run before there is an icon to tap, and it can be called
 * again on every level change.
 */
#include "ui/Minimap.h"

#include "Game.h"
#include "lang.h"
#include "objects/creatures/Player.h"
#include "system/SoundManager.h"
#include "system/level_maker.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "session/game_session.h"


Minimap& Minimap::getInstance() {
    // Made bare: its picture is taken by init() when a game puts the layer on the stage,
    // which is after loading (a state dump may ask for the layer while loading runs).
    std::shared_ptr<Minimap>& minimap = GameSession::current().minimap;
    if (!minimap) minimap = std::make_shared<Minimap>();
    return *minimap;
}

// Can be repeated: the caption and the icon are made only when absent and attached only when they
// have no parent. After clear() the icon is made anew while the caption is reused.
void Minimap::init() {
    if (!label) {
        label = std::make_shared<platform::TextField>(100, 20, "", text::Console_name, 13, 0xFFA200);
        label->hAlign = platform::HAlign::Left;
        label->touchable = false;
        label->x = 12;
        label->y = 10;
    }
    if (!label->parent()) addChild(label);
    if (!icon) {
        icon = std::make_shared<platform::Image>();
        // The handler reads the icon member when the touch arrives, so it does not hold an owning
        // pointer to the image that stores it.
        icon->onTouch = [this](platform::TouchEvent& e) { onIconOrBackground(e, icon.get()); };
    }
    // Taken afresh each time: the pictures may have been loaded again since the last game.
    icon->setTexture(Game::assets.getTexture("map_icon"));
    icon->x = 25;
    // Leaves 10 pixels below the icon; without a picture its height counts as 0.
    icon->y = screen::height - 10 - (icon->texture() ? icon->texture()->height() : 0);
    if (!icon->parent()) addChild(icon);
    DrawLVLLabel();
}

void Minimap::DrawLVLLabel() {
    const level_maker* level = level_maker::getInstance();
    if (!label) return;
    // With no level the caption is emptied, so that an earlier level's name does not stay on show.
    if (!level) {
        label->text.clear();
        return;
    }
    label->text = level->level_counter == 0 ? lang::minimap[0] : lang::minimap[1] + std::to_string(level->level_counter);
}

void Minimap::onIconOrBackground(platform::TouchEvent& e, const platform::DisplayObject* over) {
    // Only the start of a touch counts; reacting to its later phases too would toggle the overview
    // more than once per tap.
    if (!e.getTouch(over, platform::TouchPhase::Began)) return;
    iconTapped();
}

void Minimap::iconTapped() {
    SoundManager::getInstance().playSFX("inventory");
    DrawMap();
    if (parent()) bringToFront();
}

void Minimap::DrawMap() {
    if (opened) closeOverview();
    else openOverview();
}

void Minimap::clear() {
    closeOverview();
    if (icon) removeChild(icon.get());
    icon.reset();
}

// Decides in two stages: first whether the tile is drawn at all, then which frame it gets, where
// the first matching test wins.
uint32_t Minimap::cellFrame(const TileGrid& map, const ValueGrid& discovered, uint32_t x, uint32_t y,
                            int32_t level) {
    using W = world_generator;
    // Leaves out the outermost ring, so the neighbour loop below cannot step off the grid: with a
    // width of 10, x runs from 1 to 8. Adding 1 to x instead of subtracting it from the width
    // avoids an unsigned wrap on an empty map.
    if (x < 1 || y < 1 || x + 1 >= map.width() || y + 1 >= map.height()) return frame_none;
    if (!discovered.inside(x, y)) return frame_none;
    const uint32_t seen = discovered[x][y];
    if (seen != 1 && seen != 2) return frame_none;
    const Tile& t = map[x][y];
    bool drawn = t._passable || t._openable || t.isKind(W::tile_chest) || t.isKind(W::tile_door) ||
                 t.isKind(W::tile_up) || t.isKind(W::tile_down);
    // Other tiles, such as walls and statues, are drawn only if one of the eight tiles around them
    // is passable. Walls thus appear as an outline of the open areas, and solid parts behind them
    // stay blank.
    for (int dx = -1; dx <= 1 && !drawn; ++dx)
        for (int dy = -1; dy <= 1 && !drawn; ++dy)
            drawn = (dx != 0 || dy != 0) && map[x + dx][y + dy]._passable;
    if (!drawn) return frame_none;
    // On level 0 everything drawn looks walkable, walls included, except the church door, which
    // gets the frame of a way down.
    if (level == 0) return t.isKind(W::town_tile_church_door) ? frame_down : frame_walkable;
    if (t.isKind(W::tile_up)) return frame_up;
    if (t.isKind(W::tile_chest) || t.isKind(W::tile_statue)) return frame_chest;
    if (t.isKind(W::tile_down)) return frame_down;
    if (t.isKind(W::tile_door) || t.isKind(W::tile_door_opened)) return frame_door;
    // Stands after the special kinds, as an impassable chest or door would otherwise come out as a
    // wall. An opened chest is drawn as a wall even where it is passable.
    if (!t._passable || t.isKind(W::tile_chest_open)) return frame_wall;
    return frame_walkable;
}

namespace {
std::shared_ptr<platform::Image> square(const platform::TextureAtlasPtr& atlas, uint32_t frame, double step,
                                        uint32_t x, uint32_t y) {
    auto img = std::make_shared<platform::Image>(atlas ? atlas->getTexture(std::to_string(frame)) : nullptr);
    img->scaleX = img->scaleY = Minimap::square_scale;
    img->x = x * step;
    img->y = y * step - Minimap::raise;
    img->touchable = false;
    return img;
}
}  // namespace

// The grids are those of the level on show when the overview opens; the level controller
// re-initialises the layer on every level change, so the caption always names this level.
void Minimap::openOverview() {
    const level_maker* level = level_maker::getInstance();
    // With no level or world nothing opens and opened stays false, so the next tap tries again.
    if (!level || !level->world) return;
    overview = std::make_shared<platform::Sprite>();
    overview->name = "minimap_overview";
    auto bg = Inventory::makeBlackBG();
    bg->alpha = 0.7;
    // The background is captured as a plain pointer: an owning one, stored in its own handler,
    // would keep it alive for good.
    bg->onTouch = [this, bgp = bg.get()](platform::TouchEvent& e) { onIconOrBackground(e, bgp); };
    overview->addChild(bg);
    auto panel = std::make_shared<platform::Image>(Game::assets.getTexture("pix_inventory_bg"));
    panel->alpha = 0.8;
    panel->touchable = false;  // a tap anywhere on the overview reaches the background and closes it
    if (panel->texture()) {
        panel->x = (screen::width - panel->texture()->width()) / 2.0;
        panel->y = (screen::height - panel->texture()->height()) / 2.0;
    }
    overview->addChild(panel);
    overview->addChild(buildSquares(*level->world, level->level_counter));
    addChild(overview);
    opened = true;
    // The values are read when the state is dumped, not now. The number of squares leaves out the
    // hero marker, which is not in cells_.
    shown_.show(this, "Minimap", [this](platform::ValueRecord& r) {
        r["caption"] = label ? label->text : std::string();
        r["squares"] = static_cast<uint32_t>(cells_.size());
    });
}

// One square per drawn tile, named "x;y", then the hero marker on top, in a container
// centred on the stage.
std::shared_ptr<platform::Sprite> Minimap::buildSquares(const world_generator& world, int32_t level) {
    const platform::TextureAtlasPtr atlas = Game::assets.getTextureAtlas("minimap");
    const platform::TexturePtr walk = atlas ? atlas->getTexture("1") : nullptr;
    // The spacing is half a pixel less than a square's size, so neighbours overlap slightly. With
    // a frame 1 pixel wide, s is 6 and step 5.5; a map 40 tiles wide then spans 220 pixels and
    // starts 110 left of the centre.
    const double s = (walk ? walk->width() : 1) * square_scale, step = s - 0.5;
    const TileGrid& map = world.TileMap;
    auto squares = std::make_shared<platform::Sprite>();
    squares->name = "minimap_squares";
    squares->touchable = false;
    squares->x = screen::width / 2.0 - map.width() * step / 2;
    squares->y = screen::height / 2.0 - map.height() * step / 2;
    cells_.clear();
    for (uint32_t x = 0; x < map.width(); ++x) {
        for (uint32_t y = 0; y < map.height(); ++y) {
            const uint32_t frame = cellFrame(map, world.MapDiscovered, x, y, level);
            if (frame == frame_none) continue;
            auto img = square(atlas, frame, step, x, y);
            img->name = std::to_string(x) + ";" + std::to_string(y);
            squares->addChild(img);
            cells_.push_back({x, y, frame});
        }
    }
    const Player* hero = Player::getInstance();
    // Without a hero the marker is placed at tile 0, 0. The position is stored for heroX() and
    // heroY() and does not follow later moves.
    hero_x_ = hero ? hero->X : 0;
    hero_y_ = hero ? hero->Y : 0;
    auto marker = square(atlas, frame_hero, step, hero_x_, hero_y_);
    marker->name = "hero";
    squares->addChild(marker);
    return squares;
}

// Also works when nothing is open, which clear() relies on, as it calls this without checking.
void Minimap::closeOverview() {
    if (overview) {
        overview->removeChildren();
        removeChild(overview.get());
        overview.reset();
    }
    cells_.clear();
    opened = false;
    shown_.hide();
}

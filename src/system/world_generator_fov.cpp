// Field of view and the map's drawing. Only cells in sight have a picture; cells that
// stay in sight keep theirs between draws.
#include <algorithm>
#include <cstdlib>

#include "objects/TileSets.h"
#include "objects/effects/Lights.h"
#include "system/world_generator.h"
#include "ui/screen.h"

namespace {
constexpr uint32_t OUT_OF_SIGHT = 0, EDGE_OF_SIGHT = 1, IN_SIGHT = 2;
constexpr int32_t GRASS_RADIUS = 3;
constexpr int32_t MAX_LINE_STEPS = 100;
constexpr double DIM_ALPHA = 0.3;

// The grids as flat columns, for the sight lines' inner loops.
struct SightGrid {
    const Tile* tiles;
    uint32_t* fov;
    int32_t height;
    bool byPassable;  // from inside tall grass only impassable cells block

    size_t at(int32_t x, int32_t y) const { return size_t(x) * size_t(height) + size_t(y); }
    bool blocks(size_t i) const { return byPassable ? !tiles[i]._passable : !tiles[i]._can_see_thru; }
};

// A stepwise line: a diagonal move is an x move and a y move in one step, and `d`
// counts the single-axis moves, so the reach is measured in left-right-up-down moves.
void SightLine(const SightGrid& g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reach) {
    const int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int32_t err = dx - dy;
    int32_t d = 0;
    int32_t x = x0, y = y0;
    for (int32_t step = 1; step < MAX_LINE_STEPS; ++step) {
        const size_t i = g.at(x, y);
        if (d > reach) {
            g.fov[i] = EDGE_OF_SIGHT;
            return;
        }
        g.fov[i] = IN_SIGHT;
        if ((step > 1 && g.blocks(i)) || (x == x1 && y == y1)) return;
        const int32_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
            ++d;
        }
        if (x == x1 && y == y1) {
            g.fov[g.at(x, y)] = IN_SIGHT;
            return;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
            ++d;
        }
    }
}

// Walls beside a clearly seen, see-through cell are lit, so that rooms show their
// outline; the last two columns and rows of the box are left out.
void lightWalls(const SightGrid& g, int32_t x0, int32_t y0, int32_t xmax, int32_t ymax) {
    const size_t h = size_t(g.height);
    auto clear = [&](size_t i) { return g.tiles[i]._can_see_thru && g.fov[i] == IN_SIGHT; };
    for (int32_t x = std::max(x0, 1); x < xmax - 1; ++x) {
        for (int32_t y = std::max(y0, 1); y < ymax - 1; ++y) {
            const size_t i = g.at(x, y);
            if (g.tiles[i]._passable || g.fov[i] != OUT_OF_SIGHT) continue;
            if (clear(i - h) || clear(i + h) || clear(i - 1) || clear(i + 1)) g.fov[i] = IN_SIGHT;
        }
    }
}

}  // namespace

// The other grids follow the tile grid's size (a grid put back by the level controller
// always matches; this keeps a mismatched one from being read out of bounds).
void world_generator::matchGridSizes() {
    const size_t w = TileMap.width(), h = TileMap.height();
    auto fits = [&](const auto& grid) { return grid.width() == w && grid.height() == h; };
    if (!fits(FOVMap)) FOVMap = ValueGrid::make(w, h, 0);
    if (!fits(MapDiscovered)) MapDiscovered = ValueGrid::make(w, h, 0);
    if (!fits(sprites_)) {
        for (auto& sprite : sprites_) {
            if (sprite && sprite->parent() == this) {
                sprite->destroy();
                sprite->removeFromParent();
            }
        }
        sprites_ = Grid<std::shared_ptr<TileSprite>>::make(w, h, nullptr);
        pictureBox_ = CellBox{};
    }
}

void world_generator::TrueSight(uint32_t viewer_x, uint32_t viewer_y, uint32_t radius) {
    if (!TileMap.inside(viewer_x, viewer_y)) {  // nobody on the map sees nothing
        FOVMap.fill(OUT_OF_SIGHT);
        sightBox_ = CellBox{};
        return;
    }
    const int32_t vx = int32_t(viewer_x), vy = int32_t(viewer_y);
    int32_t r = int32_t(std::min<uint32_t>(radius, 1000));
    const bool inGrass = !TileMap.at(viewer_x, viewer_y)._can_see_thru;
    if (inGrass) r = GRASS_RADIUS;
    matchGridSizes();
    const int32_t w = int32_t(TileMap.width()), h = int32_t(TileMap.height());
    const int32_t x0 = std::max(0, vx - r), xmax = std::min(w - 1, vx + r);
    const int32_t y0 = std::max(0, vy - r), ymax = std::min(h - 1, vy + r);
    FOVMap.fill(OUT_OF_SIGHT);
    const SightGrid g{TileMap.begin(), FOVMap.begin(), h, inGrass};
    const int32_t reach = r - 2;
    for (int32_t x = x0; x <= xmax; ++x) {
        if (x == x0 || x == xmax) {
            for (int32_t y = y0; y <= ymax; ++y) SightLine(g, vx, vy, x, y, reach);
        } else {
            SightLine(g, vx, vy, x, y0, reach);
            if (ymax != y0) SightLine(g, vx, vy, x, ymax, reach);
        }
    }
    lightWalls(g, x0, y0, xmax, ymax);
    FOVMap.at(viewer_x, viewer_y) = IN_SIGHT;
    sightBox_ = CellBox{x0, y0, xmax, ymax};
}

void world_generator::addHalo(uint32_t x, uint32_t y) {
    if (!lights_layer) return;
    const std::string cell = cellName(x, y);
    if (lights_layer->getChildByName(cell)) return;
    auto halo = std::make_shared<Lights>(light_frame);
    halo->name = cell;
    halo->x = double(TILE_SIZE * x);
    halo->y = double(TILE_SIZE * y);
    lights_layer->addChild(halo);
}

void world_generator::removeCellPicture(uint32_t x, uint32_t y) {
    auto& sprite = sprites_[x][y];
    if (!sprite) return;
    if (sprite->parent() == this) {
        if (hasHalo(sprite->currentFrame) && lights_layer) {
            if (auto halo = std::dynamic_pointer_cast<Lights>(lights_layer->getChildByName(cellName(x, y)))) {
                halo->Destroy();
            }
        }
        sprite->destroy();
        sprite->removeFromParent();
    }
    sprite.reset();
}

void world_generator::drawCell(uint32_t x, uint32_t y) {
    const uint32_t seen = FOVMap.at(x, y);
    if (seen == OUT_OF_SIGHT) {
        removeCellPicture(x, y);
        return;
    }
    const Tile& cell = TileMap.at(x, y);
    auto& sprite = sprites_[x][y];
    if (sprite && sprite->parent() != this) sprite.reset();  // taken away by someone else
    if (!sprite) {
        sprite = std::make_shared<TileSprite>(cell._sprite_frame,
                                              TileSets::framesOf(cell._sprite_frame), TileSprite::FPS);
        sprite->name = cellName(x, y);
        sprite->x = double(TILE_SIZE * x);
        sprite->y = double(TILE_SIZE * y);
        sprite->alpha = seen == IN_SIGHT ? 1.0 : DIM_ALPHA;
        if (seen == IN_SIGHT) MapDiscovered.at(x, y) = 1;
        if (screen::lights && hasHalo(cell._sprite_frame)) addHalo(x, y);
        addChild(sprite);
        return;
    }
    sprite->alpha = seen == IN_SIGHT ? 1.0 : DIM_ALPHA;
    MapDiscovered.at(x, y) = 1;
    if (sprite->currentFrame != cell._sprite_frame) {
        sprite->ChangeFrame(cell._sprite_frame, TileSets::framesOf(cell._sprite_frame), TileSprite::FPS);
    }
}

void world_generator::draw(uint32_t viewer_x, uint32_t viewer_y, uint32_t viewer_radius) {
    FOV_last = viewer_radius;
    if (TileMap.empty()) return;
    matchGridSizes();
    TrueSight(viewer_x, viewer_y, viewer_radius);
    // Every cell in sight lies in the sight box and every picture in the picture box;
    // all other cells are out of sight without a picture, and drawing leaves them be.
    // The boxes are visited in the order of the whole grid, columns then rows.
    const CellBox& a = sightBox_;
    const CellBox& b = pictureBox_;
    const bool aEmpty = a.x1 < a.x0, bEmpty = b.x1 < b.x0;
    const CellBox both = aEmpty ? b
                         : bEmpty ? a
                                  : CellBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                                            std::max(a.y1, b.y1)};
    for (int32_t x = both.x0; x <= both.x1; ++x) {
        for (int32_t y = both.y0; y <= both.y1; ++y) drawCell(uint32_t(x), uint32_t(y));
    }
    pictureBox_ = sightBox_;
    if (lights_layer) lights_layer->bringToFront();
}

#pragma once
// A rectangular grid indexed [x][y] (one column per x, one cell per y in the column).
// A Grid is a handle: copies share the same cells, the way the level controller keeps
// the very grids of visited levels and puts them back later. clone() makes an
// independent copy; make() a fresh grid.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/Tile.h"

template <typename T>
class Grid {
public:
    // One column: cells by y.
    class Column {
    public:
        Column(T* cells, size_t height) : cells_(cells), height_(height) {}
        T& operator[](size_t y) const { return cells_[y]; }
        size_t size() const { return height_; }
        T* begin() const { return cells_; }
        T* end() const { return cells_ + height_; }

    private:
        T* cells_;
        size_t height_;
    };

    Grid() = default;
    static Grid make(size_t width, size_t height, const T& fill) {
        Grid g;
        g.data_ = std::make_shared<Storage>();
        g.data_->width = width;
        g.data_->height = height;
        g.data_->cells.assign(width * height, fill);
        return g;
    }

    Grid clone() const {
        Grid g;
        if (data_) g.data_ = std::make_shared<Storage>(*data_);
        return g;
    }

    // Columns (x) then cells (y); no bounds check, use inside() first.
    Column operator[](size_t x) const {
        return Column(data_->cells.data() + x * data_->height, data_->height);
    }
    T& at(size_t x, size_t y) const { return data_->cells[x * data_->height + y]; }

    size_t width() const { return data_ ? data_->width : 0; }
    size_t height() const { return data_ ? data_->height : 0; }
    size_t size() const { return width(); }  // number of columns, as for a list of columns
    bool empty() const { return width() == 0 || height() == 0; }
    bool inside(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < int64_t(width()) && y < int64_t(height());
    }
    void fill(const T& value) const {
        if (data_) data_->cells.assign(data_->cells.size(), value);
    }
    // All cells, column after column.
    T* begin() const { return data_ ? data_->cells.data() : nullptr; }
    T* end() const { return data_ ? data_->cells.data() + data_->cells.size() : nullptr; }

    // Whether two handles are the same grid (not whether their cells are equal).
    bool sameGridAs(const Grid& other) const { return data_ == other.data_; }
    bool operator==(const Grid& other) const {
        if (width() != other.width() || height() != other.height()) return false;
        return empty() || data_->cells == other.data_->cells;
    }

private:
    struct Storage {
        size_t width = 0;
        size_t height = 0;
        std::vector<T> cells;  // column-major: x * height + y
    };
    std::shared_ptr<Storage> data_;
};

using TileGrid = Grid<Tile>;        // TileMap
using ValueGrid = Grid<uint32_t>;   // FOVMap, MapDiscovered

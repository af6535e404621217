// A called pack with its scan's starting draws fixed: exactly which tiles it takes, in
// which order, and how many.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "objects/creatures/monster_fixture.h"

namespace {

class Packs : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        makeMap(35, 35);
        hero->X = 20;
        hero->Y = 20;
        monsters->init(0, 0);
    }
    std::vector<std::pair<uint32_t, uint32_t>> tiles() const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const auto& m : monsters->MonsterList) out.emplace_back(m->X, m->Y);
        return out;
    }
};

using Tiles = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(Packs, TheScanStartsAtTheDrawnCornerAndStopsAtTheFourth) {
    struct Case {
        uint32_t column_start;          // getRandom(0, 2) for the first column
        std::vector<uint32_t> row_starts;  // getRandom(0, 2) for each column reached
        uint32_t hero_x, hero_y;
        Tiles want;
    };
    // The pack is called around (10, 10).
    const Case cases[] = {
        {0, {0}, 20, 20, {{8, 8}, {8, 9}, {8, 10}, {8, 11}}},
        {0, {2, 1}, 20, 20, {{8, 10}, {8, 11}, {8, 12}, {9, 9}}},
        {2, {1}, 20, 20, {{10, 9}, {10, 10}, {10, 11}, {10, 12}}},
        // The hero's column and row are left out: column 8 and row 10 give nothing.
        {0, {0, 0}, 8, 10, {{9, 8}, {9, 9}, {9, 11}, {9, 12}}},
        // The last rows of the middle column, then the next column from its drawn row.
        {2, {2, 2}, 20, 20, {{10, 10}, {10, 11}, {10, 12}, {11, 10}}},
    };
    const MonsterTypes types(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("columns from " + std::to_string(c.column_start));
        monsters->init(0, 0);
        hero->X = c.hero_x;
        hero->Y = c.hero_y;
        seedWhere([&] {
            if (MathExtra::getRandom(0, 2) != c.column_start) return false;
            for (uint32_t r : c.row_starts)
                if (MathExtra::getRandom(0, 2) != r) return false;
            return true;
        });
        monsters->SummonMonsters(10, 10, types.m_goblin);
        EXPECT_EQ(tiles(), c.want);
        for (const auto& m : monsters->MonsterList) EXPECT_EQ(m->type, "Kobold");
    }
}

TEST_F(Packs, WhenTooFewTilesQualifyThePackIsSmaller) {
    // Walls fill the two columns right of (10, 10): only the middle column's last three rows remain.
    for (uint32_t x : {11u, 12u})
        for (uint32_t y = 8; y <= 12; ++y) wall(x, y);
    const MonsterTypes types(3, 0);
    seedWhere([] {
        return MathExtra::getRandom(0, 2) == 2 && MathExtra::getRandom(0, 2) == 2 &&
               MathExtra::getRandom(0, 2) == 2 && MathExtra::getRandom(0, 2) == 2;
    });
    monsters->SummonMonsters(10, 10, types.m_rat);
    EXPECT_EQ(tiles(), (Tiles{{10, 10}, {10, 11}, {10, 12}}));
    // A tile that holds a monster is passed over too.
    monsters->init(0, 0);
    place(types.m_rat, 10, 11);
    seedWhere([] {
        return MathExtra::getRandom(0, 2) == 2 && MathExtra::getRandom(0, 2) == 2 &&
               MathExtra::getRandom(0, 2) == 2 && MathExtra::getRandom(0, 2) == 2;
    });
    monsters->SummonMonsters(10, 10, types.m_rat);
    EXPECT_EQ(tiles(), (Tiles{{10, 11}, {10, 10}, {10, 12}}));
}

}  // namespace

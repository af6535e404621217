// Tall grass hides an item when the step's draw is below 10 on a tap (10 in 101) and below
// 6 on an automatic walk (6 in 101). The draws on either side of each bound are put in
// place by counting the draws the same step over plain floor makes before the grass's own.
#include <gtest/gtest.h>

#include <functional>

#include "platform/debug_log.h"
#include "system/level/level_fixture.h"
#include "session/game_session.h"

namespace {

class Grass : public LevelFixture {
protected:
    // How many numbers `action` takes from the random source when started from `seed`.
    static size_t drawsMadeBy(uint64_t seed, const std::function<void()>& action) {
        MathExtra::seed(seed);
        action();
        const double next = MathExtra::random01();
        MathExtra::seed(seed);
        for (size_t k = 0; k < 10000; ++k)
            if (MathExtra::random01() == next) return k;
        ADD_FAILURE() << "the draws could not be counted";
        return 0;
    }
    // A seed whose draw number `index` (from 0) is `draw` and whose next draw, the kind of
    // a hidden item, is past "nothing" (85 of 170), so that a hidden item shows.
    static uint64_t seedWithDrawAt(size_t index, uint32_t draw) {
        for (uint64_t seed = 0;; ++seed) {
            MathExtra::seed(seed);
            for (size_t i = 0; i < index; ++i) MathExtra::random01();
            if (MathExtra::getRandom(0, 100) == draw && MathExtra::getRandom(0, 169) > 84) return seed;
        }
    }
    // The hero on (5, 5) of a fresh room, cell (8, 5) as given, and `go` taken from there.
    void checkBound(const std::function<void()>& go, uint32_t bound) {
        stageAt8(world_generator::tile_floor);
        const size_t before = drawsMadeBy(7, go);
        ASSERT_EQ(hero().X, 8u);
        for (uint32_t draw : {0u, bound - 1, bound, 100u}) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            stageAt8(world_generator::tile_grass);
            const uint64_t seed = seedWithDrawAt(before, draw);
            if (draw >= bound) {  // no item: the grass adds its draw and its sound's, nothing else
                EXPECT_EQ(drawsMadeBy(seed, go), before + 2);
                stageAt8(world_generator::tile_grass);
            }
            MathExtra::seed(seed);
            go();
            ASSERT_EQ(hero().X, 8u);
            EXPECT_EQ(frame(8, 5), "grassstepped_");
            EXPECT_EQ(level->items->GetItem(8, 5, false) != nullptr, draw < bound);
        }
    }
    void stageAt8(const Tile& kind) {
        room(12, 12, 7, 5);
        hero().food = 330;
        put(8, 5, kind);
    }
    platform::DebugLogCapture quiet;  // no pictures are loaded here
};

}  // namespace

TEST_F(Grass, AStepOfATapHidesAnItemOnDrawsBelowTen) {
    checkBound([&] { tap(8, 5); }, 10);
}

TEST_F(Grass, AStepOfAWalkHidesAnItemOnDrawsBelowSix) {
    checkBound(
        [&] {
            hero().X = 5;
            hero().x = 5 * 48.0;
            map().draw(5, 5, GameSession::current().fov);
            tap(8, 5);  // a walk of three steps, the last onto (8, 5)
            frames(40);
        },
        6);
}

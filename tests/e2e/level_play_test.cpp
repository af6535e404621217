// The game played through its scripted mode as a player would: taps on the map, walks, stairs
// and zoom, checked on the state dump after each step.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "e2e/game_session.h"

using e2e::GameSession;

namespace {

struct Cell {
    int x = 0, y = 0;
};

// The first closed door discovered on entering depth 1 whose distance from the hero satisfies
// `fits`, with no monster in sight; the session is left at that moment. Seeds are tried in turn,
// so the test does not hang on one generated layout.
std::optional<Cell> dungeonWithDoor(GameSession& g, const std::function<bool(int)>& fits, uint32_t& seed) {
    for (seed = 1; seed <= 40; ++seed) {
        g = GameSession(seed, 0, 0);
        if (!e2e::enterTheDungeon(g) || g.dump["is_any_monster_visible"].get<bool>()) continue;
        for (const auto& f : g.dump["level"]["features"]) {
            const int x = f["x"], y = f["y"];
            if (f["frame"] == "door_" && fits(e2e::chebyshev(x, y, g.heroX(), g.heroY()))) return Cell{x, y};
        }
    }
    return std::nullopt;
}

// Positions of the living monsters; they change when the monsters have had their turn.
std::vector<std::pair<int, int>> monsterCells(const GameSession& g) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& m : g.dump["monsters"])
        if (m["alive"].get<bool>()) cells.emplace_back(m["x"].get<int>(), m["y"].get<int>());
    return cells;
}

std::optional<Cell> adjacentWall(const GameSession& g) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (g.mark(g.heroX() + dx, g.heroY() + dy) == '#') return Cell{g.heroX() + dx, g.heroY() + dy};
    return std::nullopt;
}

}  // namespace

// One tap next to the hero is one turn or none: the door opens and the monsters act, without the
// hero eating; a wait eats and the monsters act; a wall does nothing at all.
TEST(PlayedLevel, TapsNextToTheHeroPassATurnOrNone) {
    GameSession g(1, 0, 0);
    uint32_t seed = 0;
    const auto door = dungeonWithDoor(g, [](int d) { return d == 1; }, seed);
    ASSERT_TRUE(door) << "no seed gave a door beside the entry of depth 1";
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto wall = adjacentWall(g);
    ASSERT_TRUE(wall);

    struct Case {
        const char* what;
        Cell target;
        int food_eaten;
        bool turn_passes;
        std::vector<std::string> sounds;
    };
    const Cell own{g.heroX(), g.heroY()};
    for (const Case& c : {Case{"wall", *wall, 0, false, {}}, Case{"door", *door, 0, true, {"snd_chest"}},
                          Case{"own cell", own, 1, true, {"snd_step"}}}) {
        SCOPED_TRACE(c.what);
        const int food = g.food();
        const auto monsters = monsterCells(g);
        const nlohmann::json before = g.dump;
        ASSERT_TRUE(g.tapCell(c.target.x, c.target.y)) << g.stderrText();
        EXPECT_EQ(g.food(), food - c.food_eaten);
        EXPECT_EQ(g.heroX(), own.x);
        EXPECT_EQ(g.heroY(), own.y);
        EXPECT_EQ(monsterCells(g) != monsters, c.turn_passes);
        EXPECT_EQ(g.effectsSince(before), c.sounds);
    }
    EXPECT_EQ(g.mark(door->x, door->y), '/');
}

// A tap on a door further away walks the hero beside it, one food per step, and opens it on
// arrival; a tap during the walk stops it and the door stays shut.
TEST(PlayedLevel, WalkToADoorOpensItOnArrivalUnlessStopped) {
    GameSession g(1, 0, 0);
    uint32_t seed = 0;
    const auto door = dungeonWithDoor(g, [](int d) { return d >= 3; }, seed);
    ASSERT_TRUE(door) << "no seed gave a door three cells from the entry of depth 1";
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int food = g.food();
    GameSession stopped = g;  // the same game, to be stopped on its way

    ASSERT_TRUE(g.tapCell(door->x, door->y, 1));
    ASSERT_TRUE(g.dump["level"]["player_running"].get<bool>());
    const int steps = static_cast<int>(g.dump["level"]["player_path"].size()) - 1;
    ASSERT_GE(steps, 2);
    g.add("wait " + std::to_string(8 * steps + 16));
    ASSERT_TRUE(g.run());
    EXPECT_EQ(e2e::chebyshev(g.heroX(), g.heroY(), door->x, door->y), 1);
    EXPECT_EQ(g.mark(door->x, door->y), '/');
    EXPECT_EQ(g.food(), food - steps);

    ASSERT_TRUE(stopped.tapCell(door->x, door->y, 1));  // the first step is taken at once
    ASSERT_TRUE(stopped.tapCell(stopped.heroX(), stopped.heroY(), 8 * steps + 16));
    EXPECT_EQ(stopped.mark(door->x, door->y), '+');
    EXPECT_EQ(stopped.food(), food - 1);
    EXPECT_GT(e2e::chebyshev(stopped.heroX(), stopped.heroY(), door->x, door->y), 1);
}

// A door opened beside the entry; up the stairs to the village, in front of the church; down
// again through the church door: the same level as it was left, the door still open, the hero
// beside its up stairs, fresh monsters and nothing on the floor.
TEST(PlayedLevel, StairsUpAndTheChurchDoorBringBackTheRememberedLevel) {
    GameSession g(1, 0, 0);
    uint32_t seed = 0;
    const auto door = dungeonWithDoor(g, [](int d) { return d == 1; }, seed);
    ASSERT_TRUE(door) << "no seed gave a door beside the entry of depth 1";
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int sx = g.heroX(), sy = g.heroY();
    ASSERT_EQ(g.mark(sx + 1, sy), '<');
    ASSERT_TRUE(g.tapCell(door->x, door->y));
    ASSERT_EQ(g.mark(door->x, door->y), '/');
    const auto map = g.dump["level"]["map"];

    ASSERT_TRUE(g.tapCell(sx + 1, sy, 30));
    EXPECT_EQ(g.depth(), 0);
    EXPECT_EQ(g.heroX(), 16);
    EXPECT_EQ(g.heroY(), 9);
    EXPECT_EQ(g.lastLog(), "Welcome to the Village");
    EXPECT_EQ(g.music(), "snd_music_town");

    ASSERT_TRUE(g.tapCell(16, 8, 30));
    ASSERT_EQ(g.depth(), 1);
    EXPECT_EQ(g.lastLog(), "You went to level 1");
    EXPECT_EQ(g.music(), "snd_music_game");
    EXPECT_EQ(g.heroX(), sx);
    EXPECT_EQ(g.heroY(), sy);
    EXPECT_EQ(g.dump["level"]["map"], map);
    EXPECT_EQ(g.dump["level"]["level_counter_max"], 1);
    EXPECT_TRUE(g.dump["map_items"]["items"].empty());
    EXPECT_FALSE(g.dump["monsters"].empty());
}

// The zoom of a two-finger gesture stays within 0.4 and 2 and is the zoom of the next game.
TEST(PlayedLevel, ZoomIsClampedAndKeptForTheNextGame) {
    testing_support::TempFolder data("morvath-e2e-data");
    struct Case {
        double from, to, scale;
    };
    for (const Case& c : {Case{50, 600, 2.0}, Case{600, 20, 0.4}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        GameSession g(5, 2, 0, data.str());
        g.add("pinch 324 204 " + std::to_string(c.from) + " " + std::to_string(c.to) + " 12");
        g.add("wait 4");
        ASSERT_TRUE(g.run()) << g.stderrText();
        EXPECT_DOUBLE_EQ(g.dump["level"]["scale"].get<double>(), c.scale);

        GameSession next(6, 1, 0, data.str());
        ASSERT_TRUE(next.run()) << next.stderrText();
        EXPECT_DOUBLE_EQ(next.dump["level"]["scale"].get<double>(), c.scale);
        // The camera keeps the hero's picture in the middle of the stage at that zoom.
        const double hx = next.dump["hero"]["x"];
        EXPECT_NEAR(next.dump["level"]["camera"][0].get<double>(), -hx * c.scale + 324 - 24 * c.scale, 1e-6);
    }
}

// Losing focus in the dungeon stops the music and slows the frames; regaining it plays the
// dungeon piece again at the full rate.
TEST(PlayedLevel, FocusStopsAndResumesTheDungeonMusic) {
    GameSession g(3, 1, 0);
    ASSERT_TRUE(e2e::enterTheDungeon(g)) << g.stderrText();
    ASSERT_TRUE(g.dump["music"]["playing"].get<bool>());
    g.add("focus lost");
    g.add("wait 2");
    ASSERT_TRUE(g.run());
    EXPECT_FALSE(g.dump["music"]["playing"].get<bool>());
    EXPECT_EQ(g.dump["frame_rate"], 2.0);
    g.add("focus gained");
    g.add("wait 2");
    ASSERT_TRUE(g.run());
    EXPECT_TRUE(g.dump["music"]["playing"].get<bool>());
    EXPECT_EQ(g.music(), "snd_music_game");
    EXPECT_EQ(g.dump["frame_rate"], 32.0);
}

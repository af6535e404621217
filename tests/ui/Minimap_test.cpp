// The minimap: which discovered cells the overview draws and with which frame, the level
// caption, and opening and closing the overview with taps.
#include "ui/Minimap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/creatures/Player.h"
#include "screen_fixture.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/text.h"
#include "ui/menu/game_assembly.h"

namespace {

using W = world_generator;

// A grid drawn in characters, one text per row: '#' wall, '.' floor, 'C' chest, 'c' opened
// chest, 'S' statue, 'D' door, 'd' open door, '<' up, '>' down, '^' hidden trap, 'w' village
// wall, '=' village road, 'T' church door, 'o' well. Every cell has the discovery value given.
struct Drawing {
    // The map and its discovery values have the same size and are both indexed column first,
    // [x][y].
    TileGrid map;
    ValueGrid seen;
};
Drawing draw(const std::vector<std::string>& rows, uint32_t seen_value = 1) {
    // Looked up with at(), so a character that is not listed here throws instead of quietly
    // becoming some tile.
    static const std::map<char, const Tile*> kinds = {
        {'#', &W::tile_wall},          {'.', &W::tile_floor},        {'C', &W::tile_chest},
        {'c', &W::tile_chest_open},    {'S', &W::tile_statue},       {'D', &W::tile_door},
        {'d', &W::tile_door_opened},   {'<', &W::tile_up},           {'>', &W::tile_down},
        {'^', &W::tile_floor_trap_notsee}, {'w', &W::town_tile_wall_wood}, {'=', &W::town_tile_road},
        {'T', &W::town_tile_church_door},  {'o', &W::town_tile_well}};
    // The width comes from the first row, so no row may be shorter than that one.
    const size_t h = rows.size(), w = rows[0].size();
    // The text is read as rows[y][x] but stored as map[x][y]. Swapping the two would turn each
    // drawing on its side.
    Drawing d{TileGrid::make(w, h, W::tile_wall), ValueGrid::make(w, h, seen_value)};
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) d.map[x][y] = *kinds.at(rows[y][x]);
    return d;
}

TEST(MinimapCells, WhatIsDrawnAndWithWhichFrame) {
    // One cell of a small map, picked by x and y, with the depth it is looked at and the frame it
    // should get. Depth 0 stands for the village.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        uint32_t x, y;
        int32_t level;
        uint32_t frame;
    };
    const uint32_t none = Minimap::frame_none, walk = Minimap::frame_walkable, wall = Minimap::frame_wall;
    // The rules the rows pin down: cells on the outer frame are not drawn, even when they are
    // floor. A wall is drawn only if floor touches it, and a diagonal touch is enough. Doors and
    // closed chests show even among walls, while an opened chest beside floor looks like a wall.
    // At depth 0 a wall beside the road gets the walkable frame, and so do stairs up.
    const Case cases[] = {
        {"floor", {"#####", "#...#", "#...#", "#...#", "#####"}, 2, 2, 1, walk},
        {"hidden trap is floor", {"#####", "#...#", "#.^.#", "#...#", "#####"}, 2, 2, 3, walk},
        {"wall beside floor", {"#####", "#####", "##...", "#####", "#####"}, 1, 2, 1, wall},
        {"wall touching floor only diagonally", {"#####", "#####", "#####", "###.#", "#####"}, 2, 2, 1, wall},
        {"wall among walls", {"#####", "#####", "#####", "#####", "....."}, 2, 2, 1, none},
        {"outer frame beside floor", {"#####", "#...#", "#...#", "#...#", "#####"}, 0, 2, 1, none},
        {"outer corner", {"#####", "#...#", "#...#", "#...#", "#####"}, 4, 4, 1, none},
        {"floor on the outer frame", {"#####", "#...#", "....#", "#...#", "#####"}, 0, 2, 1, none},
        {"stairs up", {"#####", "#...#", "#.<.#", "#...#", "#####"}, 2, 2, 2, Minimap::frame_up},
        {"stairs down", {"#####", "#...#", "#.>.#", "#...#", "#####"}, 2, 2, 2, Minimap::frame_down},
        {"closed door", {"#####", "#####", "#.D.#", "#####", "#####"}, 2, 2, 1, Minimap::frame_door},
        {"open door", {"#####", "#####", "#.d.#", "#####", "#####"}, 2, 2, 1, Minimap::frame_door},
        {"chest", {"#####", "#...#", "#.C.#", "#...#", "#####"}, 2, 2, 1, Minimap::frame_chest},
        {"chest among walls", {"#####", "#####", "##C##", "#####", "#####"}, 2, 2, 1, Minimap::frame_chest},
        {"opened chest", {"#####", "#...#", "#.c.#", "#...#", "#####"}, 2, 2, 1, wall},
        {"statue beside floor", {"#####", "#...#", "#.S##", "#####", "#####"}, 2, 2, 1, Minimap::frame_chest},
        {"door closed among walls", {"#####", "#####", "##D##", "#####", "#####"}, 2, 2, 1, Minimap::frame_door},
        {"village wall beside a street", {"wwwww", "wwwww", "ww===", "wwwww", "wwwww"}, 1, 2, 0, walk},
        {"village wall diagonal to a street", {"wwwww", "wwwww", "wwwww", "www=w", "wwwww"}, 2, 2, 0, walk},
        {"village wall among walls", {"wwwww", "wwwww", "wwwww", "wwwww", "====="}, 2, 2, 0, none},
        {"village street", {"wwwww", "w===w", "w===w", "w===w", "wwwww"}, 2, 2, 0, walk},
        {"church door", {"wwwww", "wwwww", "wwTww", "w===w", "wwwww"}, 2, 2, 0, Minimap::frame_down},
        {"village well beside the road", {"wwwww", "w===w", "w=o=w", "w===w", "wwwww"}, 2, 2, 0, walk},
        {"stairs up in the village are only walkable", {"wwwww", "w===w", "w=<=w", "w===w", "wwwww"}, 2, 2, 0, walk},
    };
    // Each drawing is checked three times, with discovery values 1, 2 and 0. The first two must
    // agree, and 0 must hide the cell whatever tile it holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawing d = draw(c.rows);
        EXPECT_EQ(Minimap::cellFrame(d.map, d.seen, c.x, c.y, c.level), c.frame);
        // Clear sight (2) counts as discovered too; undiscovered cells are never drawn.
        const Drawing clear = draw(c.rows, 2);
        EXPECT_EQ(Minimap::cellFrame(clear.map, clear.seen, c.x, c.y, c.level), c.frame);
        const Drawing unseen = draw(c.rows, 0);
        EXPECT_EQ(Minimap::cellFrame(unseen.map, unseen.seen, c.x, c.y, c.level), none);
    }
}

class MinimapLayer : public ScreenTest {
protected:
    std::shared_ptr<level_maker> level;
    Minimap& minimap = Minimap::getInstance();

    // The level is made and put on the stage first, and the minimap is added after it, so its
    // layer lies above the level. init comes last, when both are in place.
    void SetUp() override {
        ScreenTest::SetUp();
        // A constant seed makes the random numbers drawn while building the level the same on each
        // run.
        MathExtra::seed(1);
        level = game_assembly::makeLevel(false, Player::class_cleric, 0);
        stage->addChild(level);
        stage->addChild(minimap.self<Minimap>());
        minimap.init();
    }
    // The reverse of SetUp: the fixture lets go of its own reference to the level before the game
    // is taken down, and the base class comes last.
    void TearDown() override {
        level.reset();
        game_assembly::tearDown();
        ScreenTest::TearDown();
    }
    // A 9 x 7 dungeon room at depth 3 seen whole: floor inside the frame, the hero on (2, 2).
    void room() {
        world_generator& w = *level->world;
        w.init(9, 7, 1, "1");
        // Both loops stop one short of the edge, so floor covers x 1 to 7 and y 1 to 5 and a frame
        // of one cell stays around it.
        for (uint32_t x = 1; x + 1 < 9; ++x)
            for (uint32_t y = 1; y + 1 < 7; ++y) w.TileMap[x][y] = W::tile_floor;
        w.TileMap[6][3] = W::tile_chest;
        w.MapDiscovered.fill(1);
        // One floor cell in the corner is hidden again, so that the tests can tell undiscovered
        // floor from discovered floor.
        w.MapDiscovered[7][5] = 0;
        level->level_counter = 3;
        level->player->X = 2;
        level->player->Y = 2;
        // Called after the tiles, the depth and the hero's place are set, so that the minimap
        // starts from the finished room.
        minimap.reInit();
    }
};

TEST_F(MinimapLayer, CaptionNamesTheLevel) {
    struct Case {
        int32_t level;
        int lang;
        std::string caption;
    };
    // The Russian captions are taken from the language table: entry 0 is the whole village
    // caption, and entry 1 is a prefix to which the number is joined.
    const Case cases[] = {{0, lang::_LANG_ENGLISH, "Village"},
                          {7, lang::_LANG_ENGLISH, "Level 7"},
                          {25, lang::_LANG_ENGLISH, "Level 25"},
                          {0, lang::_LANG_RUSSIAN, lang::russian().minimap[0]},
                          {7, lang::_LANG_RUSSIAN, lang::russian().minimap[1] + "7"}};
    for (const Case& c : cases) {
        lang::SetLang(c.lang);
        level->level_counter = c.level;
        // The caption is read only after reInit, since both the language and the depth have
        // changed since the last time.
        minimap.reInit();
        EXPECT_EQ(minimap.label->text, c.caption);
    }
    const platform::TextField& label = *minimap.label;
    EXPECT_EQ(label.x, 12);
    EXPECT_EQ(label.y, 10);
    EXPECT_EQ(label.boxWidth, 100);
    EXPECT_EQ(label.boxHeight, 20);
    EXPECT_EQ(label.color, 0xFFA200u);
    EXPECT_EQ(label.fontSize, 13);
    EXPECT_EQ(label.font, text::Console_name);
    EXPECT_EQ(label.hAlign, platform::HAlign::Left);
    // The label takes no touches, so it cannot swallow a tap meant for what lies beneath it.
    EXPECT_FALSE(label.touchable);
}

TEST_F(MinimapLayer, IconOpensTheOverviewAndAnyTapClosesIt) {
    room();
    ASSERT_TRUE(minimap.icon && minimap.icon->texture());
    EXPECT_EQ(minimap.icon->x, 25);
    // The bottom of the stage is at 408, so a margin of 10 and an icon height of 48 put the top
    // edge at 350.
    EXPECT_EQ(minimap.icon->y, 408 - 10 - 48);

    // The tap lands 24 pixels in from the icon's left and top edges: 25 + 24 = 49 and 350 + 24 =
    // 374.
    tap(49, 374);
    ASSERT_TRUE(minimap.opened);
    EXPECT_EQ(ScreenStack::topName(), "Minimap");
    EXPECT_EQ(played("snd_inventory"), 1);
    // The dark background at 0.7 under the centred panel at 0.8.
    ASSERT_GE(minimap.overview->numChildren(), 3u);
    EXPECT_DOUBLE_EQ(minimap.overview->childAt(0)->alpha, 0.7);
    EXPECT_DOUBLE_EQ(minimap.overview->childAt(1)->alpha, 0.8);
    // A centred panel starting at 104;14 leaves the same margin on the other sides, which makes it
    // 440 wide and 380 high on the 648 by 408 stage.
    EXPECT_EQ(minimap.overview->childAt(1)->getBounds().x, 104);
    EXPECT_EQ(minimap.overview->childAt(1)->getBounds().y, 14);
    // The frame and the one undiscovered cell are left out; the chest has its frame.
    auto squares = minimap.overview->getChildByName("minimap_squares");
    ASSERT_TRUE(squares);
    // The floor and chest inside the frame make 7 * 5 = 35 cells, less the hidden one at 7;5, so
    // 34 are drawn.
    const size_t drawn = 7 * 5 - 1;
    ASSERT_EQ(minimap.drawnCells().size(), drawn);
    ASSERT_EQ(squares->numChildren(), drawn + 1);  // and the hero marker on top
    for (const Minimap::Cell& c : minimap.drawnCells()) {
        EXPECT_TRUE(c.x >= 1 && c.x <= 7 && c.y >= 1 && c.y <= 5) << c.x << ";" << c.y;
        EXPECT_FALSE(c.x == 7 && c.y == 5);
        EXPECT_EQ(c.frame, c.x == 6 && c.y == 3 ? Minimap::frame_chest : Minimap::frame_walkable);
    }
    // Squares six pixels wide overlapping by half a pixel, raised by 20, the grid centred.
    const double step = 5.5;
    // Nine columns of 5.5 are 49.5 wide, so the grid starts at 324 - 24.75 = 299.25. Seven rows
    // are 38.5 high, which gives 204 - 19.25 = 184.75.
    EXPECT_DOUBLE_EQ(squares->x, 324 - 9 * step / 2);
    EXPECT_DOUBLE_EQ(squares->y, 204 - 7 * step / 2);
    // Squares are named by their cell as "x;y". The chest at 6;3 stands at 33 across and at 16.5 -
    // 20 = -3.5 down, measured inside the squares' container.
    auto chest = squares->getChildByName("6;3");
    ASSERT_TRUE(chest);
    EXPECT_DOUBLE_EQ(chest->x, 6 * step);
    EXPECT_DOUBLE_EQ(chest->y, 3 * step - 20);
    EXPECT_DOUBLE_EQ(chest->scaleX, 6);
    // The hero marker has to be the last child, or squares added after it would cover it.
    auto marker = squares->childAt(squares->numChildren() - 1);
    EXPECT_EQ(marker->name, "hero");
    EXPECT_DOUBLE_EQ(marker->x, 2 * step);
    EXPECT_DOUBLE_EQ(marker->y, 2 * step - 20);
    EXPECT_EQ(minimap.heroX(), 2u);

    // A tap anywhere on it, even on the panel or the squares, closes it.
    tap(324, 200);
    EXPECT_FALSE(minimap.opened);
    // Closing drops the overview itself along with the list of drawn cells, so the next opening
    // builds both anew.
    EXPECT_FALSE(minimap.overview);
    EXPECT_TRUE(minimap.drawnCells().empty());
    EXPECT_EQ(played("snd_inventory"), 2);
    EXPECT_EQ(ScreenStack::topName(), "");
    tap(49, 374);
    // This tap is in the corner of the stage, well away from the panel, and must close the
    // overview just the same.
    tap(5, 5);
    EXPECT_FALSE(minimap.opened);
    // Each opening and each closing by tap plays the sound once, and two rounds make four.
    EXPECT_EQ(played("snd_inventory"), 4);
}

TEST_F(MinimapLayer, TheOverviewIsASnapshot) {
    room();
    minimap.DrawMap();
    ASSERT_TRUE(minimap.opened);
    // The tile changes behind an overview that is already drawn. The list of drawn cells must go
    // on showing the closed chest.
    level->world->TileMap[6][3] = W::tile_chest_open;
    bool chest_still = false;
    for (const auto& c : minimap.drawnCells()) chest_still |= c.x == 6 && c.y == 3 && c.frame == Minimap::frame_chest;
    EXPECT_TRUE(chest_still);
    // DrawMap toggles: the first call closes the old overview and the second opens a new one from
    // the current tiles, where the opened chest is drawn with the wall frame.
    minimap.DrawMap();
    minimap.DrawMap();
    for (const auto& c : minimap.drawnCells()) {
        if (c.x == 6 && c.y == 3) {
            EXPECT_EQ(c.frame, Minimap::frame_wall);
        }
    }
}

TEST_F(MinimapLayer, ClearClosesAndRemovesTheIcon) {
    room();
    minimap.DrawMap();
    // clear is called with the overview open, so it has to take the overview off the screen stack
    // as well as remove the icon.
    minimap.clear();
    EXPECT_FALSE(minimap.opened);
    EXPECT_FALSE(minimap.icon);
    EXPECT_EQ(ScreenStack::topName(), "");
    tap(49, 374);
    EXPECT_FALSE(minimap.opened);
    // Neither DrawMap nor clear played the sound, and the tap on the place of the removed icon
    // reached nothing.
    EXPECT_EQ(played("snd_inventory"), 0);
    // init must work again after clear and bring back an icon that answers taps.
    minimap.init();  // the next game
    tap(49, 374);
    EXPECT_TRUE(minimap.opened);
}

}  // namespace

#pragma once
// Putting a game together on the display root and taking it apart again, and the "Game"
// entry of the screen stack that stands while one runs. The hero creation screen's Play button and the command
// line's --new-game both assemble a new game here, so they start the very same game.
#include <cstdint>
#include <memory>

class Dialog;
class Game;
class Belongings;
class Log;
class level_maker;

namespace game_assembly {

// Assembles a new game with the hero class (0 Berserker, 1 Huntress, 2 Cleric) and the
// difficulty (0 normal, 1 hard): the backdrop goes, the level controller enters the
// village, the inventory takes the class's starting kit, the game's layers are stacked
// on the root bottom to top, and the opening story is shown.
void newGame(Game& root, uint32_t selected_class, uint32_t selected_difficulty);
// The class's starting kit, taken in its order: weapon and armour worn, then the portal
// scroll and the chicken carried.
void giveStartingKit(Belongings& belongings, uint32_t selected_class);

// Stacks a game's layers on the root, bottom to top (level display, log, minimap, skill bar,
// inventory, shop, stats screen, the dialog layer: an earlier game's or a new one), sets up the inventory, the minimap and
// the stats screen and shows the "Game" entry; both a new and a continued game come this way,
// so they look the same. Returns the new dialog layer.
Dialog& stackLayers(Game& root, const std::shared_ptr<level_maker>& level, Log& log);

// Makes the level controller of a new game (load false) or of the saved one (load true,
// after the inventory, which the loader fills) and gives it to the game's session.
std::shared_ptr<level_maker> makeLevel(bool load, uint32_t selected_class, uint32_t selected_difficulty);

// Tears the running game down (game_teardown.cpp): the inventory, the level controller, the
// skill layer, the stats screen and the minimap are cleared and taken off the stage in that
// order, the "Game" entry goes, and the game's session ends, releasing its parts; the next
// game's assembly makes them anew. The log (with its lines), the shop layer and the dialog
// layer stay on the stage, emptied but for the log, and the next game's assembly adds the
// same ones again.
void tearDown();
// The teardown, and the run's lasting layers (log, shop, dialogs) taken off the stage and
// released too: what a program that has just started finds. For the tests and tools that
// play many games in a process.
void endRun();

// The screen stack's "Game" entry: shown while a game runs (from its assembly until it is
// torn down), telling the depth, the hero's class and the difficulty.
void showGameScreen();
void hideGameScreen();
bool gameRunning();

}  // namespace game_assembly

#pragma once
// Continuing the saved game: the path a Continue button takes, and `morvath --continue`.
class Game;

namespace game_continue {

// Puts the saved game on the display root: the backdrop goes, the log and a fresh
// inventory are taken first (the loader fills the inventory), the level controller is
// made with load, and the game's layers are stacked as for a new game, without the opening
// story. The caller makes sure there is a game to continue (save_game::whyNotContinue).
void continueGame(Game& root);

}  // namespace game_continue

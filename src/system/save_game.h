#pragma once
// The saved game: SAVE writes the record "morvath" after every change of level, LOAD
// restores a game from it, and the flag "canload" of "morvath_save_2" says whether the
// saved game may be continued.
//
// A saved game that cannot be read, or that fails the loader's checks (keys missing or of
// the wrong type, values out of their bounds, grids of the wrong size, a hero on a cell
// that is not passable, a list that holds itself; the bounds are in save_game_form.h's
// tables), is refused with a diagnostic line and kept aside; the loader then goes on from
// the saved game before it (the record store's backup), and without one the game goes on
// as if nothing was saved.
#include <optional>
#include <string>

#include "system/save_game_form.h"

class level_maker;

namespace save_game {

// Ends the active skills, writes and flushes "morvath", then "canload" = true.
void SAVE(level_maker& level);
// Restores the saved game into a controller made with load; with no usable saved game
// the controller enters the village as for a new game.
void LOAD(level_maker& level);
// Writes "canload" into "morvath_save_2" and flushes it at once. True is written only
// while the running game (if any) has a saved game of its own, so that leaving a game
// that was never saved does not open the game saved before it.
void setCanLoad(bool canload);

// The saved game LOAD would continue: the current record, or the backup when the current
// one is refused (which sets the refused one aside).
struct Chosen {
    std::optional<StoredGame> game;
    bool fromBackup = false;
    std::string problem;  // without a game: why
};
Chosen chooseSavedGame();
// Why the stored game may not be continued now ("canload" not true, nothing saved, the
// saved game damaged), or nullopt when it may.
std::optional<std::string> whyNotContinue();

}  // namespace save_game

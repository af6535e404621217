#pragma once
// The saved game: SAVE writes the record "morvath" after every change of level, LOAD
// restores a game from it, and the flag "canload" of "morvath_save_2" says whether the
// saved game may be continued.
//
// Writing and reading the game itself come with the saved game; until then SAVE only
// ends the active skills (as every save does) and LOAD starts a new game in the village.
class level_maker;

namespace save_game {

void SAVE(level_maker& level);
void LOAD(level_maker& level);
// Writes "canload" into "morvath_save_2" and flushes it at once.
void setCanLoad(bool canload);

}  // namespace save_game

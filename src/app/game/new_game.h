#pragma once
// `morvath --new-game CLASS DIFFICULTY`: once loading is over, skips the title screens
// and starts a game with that hero class (0 Berserker, 1 Huntress, 2 Cleric) and
// difficulty (0 normal, 1 hard).
#include <cstdint>

void startNewGameFromCommandLine(uint32_t cls, uint32_t difficulty);

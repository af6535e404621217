#include "app/game/new_game.h"

#include <string>

#include "platform/debug_log.h"

// Game assembly is not built yet: the request is only reported.
void startNewGameFromCommandLine(uint32_t cls, uint32_t difficulty) {
    platform::DebugLog::write("New game from the command line (class " + std::to_string(cls) + ", difficulty " +
                              std::to_string(difficulty) + ") cannot start yet: game assembly is missing");
}

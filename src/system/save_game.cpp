#include "system/save_game.h"

#include "system/skillholder.h"

namespace save_game {

void SAVE(level_maker&) { skillholder::getInstance().DeactivateAll(); }

void LOAD(level_maker&) {}

void setCanLoad(bool) {}

}  // namespace save_game

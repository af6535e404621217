#include "system/save_game.h"

#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/level_maker.h"
#include "system/skillholder.h"

namespace save_game {

// Writing the game itself comes with the saved game; a save already ends the active skills.
void SAVE(level_maker&) { skillholder::getInstance().DeactivateAll(); }

// Until saved games can be read, a load starts the game afresh in the village rather than
// leaving the controller without a level.
void LOAD(level_maker& level) {
    platform::DebugLog::write("The saved game cannot be read yet; a new game starts in the village");
    level.MakeLevel(true);
}

void setCanLoad(bool canload) {
    platform::RecordPtr record = platform::recordStore().get("morvath_save_2");
    (*record)["canload"] = canload;
    platform::recordStore().flush("morvath_save_2");
}

}  // namespace save_game

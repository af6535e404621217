#include "system/save_game.h"

#include "platform/record_store.h"
#include "system/skillholder.h"

namespace save_game {

// Writing the game itself comes with the saved game; a save already ends the active skills.
void SAVE(level_maker&) { skillholder::getInstance().DeactivateAll(); }

void LOAD(level_maker&) {}

void setCanLoad(bool canload) {
    platform::RecordPtr record = platform::recordStore().get("morvath_save_2");
    (*record)["canload"] = canload;
    platform::recordStore().flush("morvath_save_2");
}

}  // namespace save_game

// The end of a game: its layers are cleared and taken off the stage in a fixed order, and
// the game's session ends, releasing everything it owned, so that the next game starts
// from nothing of this one but the log's lines.
#include <memory>

#include "session/game_session.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/Shop.h"
#include "ui/StatsScreen.h"
#include "ui/menu/game_assembly.h"

namespace game_assembly {

namespace {

// Only the parts the game made: none is made here just to be cleared.
template <class Layer>
void clearAndRemove(const std::shared_ptr<Layer>& layer) {
    if (!layer) return;
    layer->clear();
    layer->removeFromParent();
}

}  // namespace

std::shared_ptr<level_maker> makeLevel(bool load, uint32_t selected_class, uint32_t selected_difficulty) {
    if (load) Inventory::getInstance();  // the loader fills the belongings
    auto level = std::make_shared<level_maker>(load, selected_class, selected_difficulty);
    GameSession::current().controller = level;
    return level;
}

// The log, the shop layer and the dialog layer stay where they are, for the next game to
// add again: the log keeps its lines, which scroll away as the next game's come. The shop's
// stock is put back to a first visit's (every door makes it anew before it can be seen), and
// dialogs still stacked are closed, so that none waits over the main menu.
void tearDown() {
    GameSession& session = GameSession::current();
    clearAndRemove(session.inventory);
    if (session.shop) session.shop->clear();
    if (session.level) session.level->clear();  // and the music stops
    clearAndRemove(session.skills);
    clearAndRemove(session.stats);
    clearAndRemove(session.minimap);
    hideGameScreen();
    if (session.dialog) session.dialog->clear();
    GameSession::next();
}

void endRun() {
    tearDown();
    GameSession& session = GameSession::current();
    for (const platform::DisplayObjectPtr& layer :
         {platform::DisplayObjectPtr(session.log), platform::DisplayObjectPtr(session.shop), platform::DisplayObjectPtr(session.dialogs)})
        if (layer) layer->removeFromParent();
    GameSession::nextRun();
}

}  // namespace game_assembly

#pragma once
// What the systems of play show on the screens above them: log lines, the keepers' and the
// healer's dialogs, the minimap, the bag's layer and the dark backdrop of the modal screens.
// The turn controller, the map's items, the saved game, the achievements and the level-up
// screen reach the screens only through these calls.
#include <cstdint>
#include <memory>
#include <string>

#include "objects/items/ItemBase.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

class Log;

namespace system_feedback {

// The message log, moved to where the level wants it; the level keeps it as its `log`.
Log* placeLog();
void log(const std::string& line);
void log(const std::string& line, uint32_t color);
// The weapon seller's (true) or the alchemist's (false) dialog, for the deepest depth reached.
void openShop(bool weapons, int32_t depth);
void dialog(int32_t face, const std::string& title, const std::string& text);
// The minimap brought up to date with the discovered cells.
void minimapUpdate();
// The minimap made again for a new map, then brought up to date.
void minimapRebuild();

// The inventory's layer, which shows the previews of the items on the hero's tile; nullptr
// while the game has none.
platform::DisplayObject* previewLayer();
// The item put into the hero's bag from the map; false when the bag is full.
bool takeIntoBag(const ItemPtr& item);
// The black backdrop the modal screens lay under their panels.
std::shared_ptr<platform::Image> blackBackdrop();

}  // namespace system_feedback

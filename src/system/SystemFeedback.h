#pragma once
// What the systems of play show on the screens above them: log lines, the keepers' and the
// healer's dialogs, and the minimap. The turn controller, the map's items, the saved game and
// the achievements reach the screens only through these calls.
#include <cstdint>
#include <string>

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

}  // namespace system_feedback

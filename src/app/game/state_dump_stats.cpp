// The character sheet, the minimap and the achievements in the script's dump.
#include "app/game/state_dump.h"
#include "system/Achivments.h"
#include "ui/Minimap.h"
#include "ui/StatsScreen.h"
#include "ui/menu/AchMenu.h"

namespace {

// "stats": null while the sheet is closed, else its lines as [[LABEL, VALUE], ...].
void stats(nlohmann::json& out) {
    const StatsScreen& screen = StatsScreen::getInstance();
    if (!screen.opened) {
        out["stats"] = nullptr;
        return;
    }
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& [label, value] : screen.shownLines()) lines.push_back({label, value});
    out["stats"] = std::move(lines);
}

// "minimap": whether the overview is open, the caption, and the squares drawn as [x, y, frame]
// with the hero marker's cell (empty and null while closed).
void minimap(nlohmann::json& out) {
    const Minimap& map = Minimap::getInstance();
    nlohmann::json cells = nlohmann::json::array();
    for (const Minimap::Cell& c : map.drawnCells()) cells.push_back({c.x, c.y, c.frame});
    out["minimap"] = {{"opened", map.opened},
                      {"caption", map.label ? map.label->text : std::string()},
                      {"cells", std::move(cells)},
                      {"hero", map.opened ? nlohmann::json{map.heroX(), map.heroY()} : nlohmann::json()}};
}

// "achievements": the values as read, the reports since the game began and, while the
// screen is open, which pictures are lit (null otherwise).
void achievements(nlohmann::json& out) {
    const Achivments& keeper = Achivments::getInstance();
    nlohmann::json lit = nullptr;
    if (const AchMenu* menu = AchMenu::current()) lit = menu->lit();
    out["achievements"] = {{"values", keeper.ach_values}, {"reports", keeper.reports()}, {"lit", std::move(lit)}};
}

}  // namespace

MORVATH_DUMP_SECTION(stats);
MORVATH_DUMP_SECTION(minimap);
MORVATH_DUMP_SECTION(achievements);

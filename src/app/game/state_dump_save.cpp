// The dump's "memory": which depths the running game remembers (their grids, their
// discovered grids) and where the portal leads, which is what a saved game carries over.
#include "app/game/state_dump.h"
#include "system/level_maker.h"

namespace {

template <typename GridList>
nlohmann::json depthsHeld(const GridList& grids) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t d = 0; d < grids.size(); ++d) {
        if (!grids[d].empty()) out.push_back(d);
    }
    return out;
}

void dumpMemory(nlohmann::json& out) {
    const level_maker* level = level_maker::getInstance();
    if (!level) return;
    out["memory"] = {{"remembered_depths", depthsHeld(level->saved_levels)},
                     {"discovered_depths", depthsHeld(level->saved_mini_map)},
                     {"portal", {{"lvl", level->level_counter_portal},
                                 {"x", level->saved_posx},
                                 {"y", level->saved_posy},
                                 {"fovmap", !level->saved_FOVMAP.empty()}}}};
}

}  // namespace

MORVATH_DUMP_SECTION(dumpMemory);

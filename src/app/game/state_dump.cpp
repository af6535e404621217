// The state a tester needs, written by the script's `dump`. Each part of the game adds
// its own section in a function of its own below and one call in stateDump(), so that
// additions never touch each other's lines.
#include "app/game/state_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "Game.h"
#include "platform/host.h"
#include "objects/items/ItemJson.h"
#include "system/items_generator.h"
#include "ui/Inventory.h"

namespace {

std::string typeName(const platform::DisplayObject& o) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? d.get() : typeid(o).name();
}

// The screen stack: the root's children, bottom to top, with their kind and name.
void dumpScreens(nlohmann::json& out, platform::Host& host) {
    nlohmann::json screens = nlohmann::json::array();
    Game* game = Game::current();
    if (game) {
        for (const auto& child : game->children()) {
            screens.push_back({{"type", typeName(*child)}, {"name", child->name}, {"visible", child->visible}});
        }
    }
    out["screens"] = std::move(screens);
    out["loading"] = game ? game->loading() : false;
    if (game && game->percentage) out["loading_text"] = game->percentage->text;
    out["frame"] = host.stage().frameCount();
    out["focused"] = host.focused();
    out["frame_rate"] = host.frameRate();
}

// Sections of the other parts of the game go here, one function each:
//   void dumpHero(nlohmann::json& out);      "hero"
//   void dumpLevel(nlohmann::json& out);     "depth", "monsters", "items"
//   void dumpInventory(nlohmann::json& out); "inventory"
//   void dumpSkills(nlohmann::json& out);    "skills"
//   void dumpLog(nlohmann::json& out);       "log"

// The items lying on the level, in list order, with the preview buttons now shown.
void dumpMapItems(nlohmann::json& out) {
    const items_generator* items = items_generator::getInstance();
    if (!items) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items->ItemsList) list.push_back(itemJson<nlohmann::json>(*item));
    out["map_items"] = {{"lvl", items->lvl}, {"items", std::move(list)},
                        {"previews", items->PreviewsListIndex}};
}

// The hero's belongings: loot entries, the three slots (null when empty) and the purse.
void dumpInventory(nlohmann::json& out) {
    if (!Inventory::exists()) return;
    const Inventory& inv = Inventory::getInstance();
    nlohmann::json loot = nlohmann::json::array();
    for (const auto& item : inv.LootList) loot.push_back(itemJson<nlohmann::json>(*item));
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& item : inv.EquipedList) slots.push_back(item ? itemJson<nlohmann::json>(*item) : nullptr);
    out["inventory"] = {{"loot", std::move(loot)}, {"equip", std::move(slots)}, {"gold", inv.gold},
                        {"opened", Inventory::opened}};
}

}  // namespace

nlohmann::json stateDump(platform::Host& host) {
    nlohmann::json out = nlohmann::json::object();
    dumpScreens(out, host);
    dumpMapItems(out);
    dumpInventory(out);
    return out;
}

bool writeStateDump(platform::Host& host, const std::string& path) {
    std::ofstream f(path);
    if (!f) return false;
    f << stateDump(host).dump(2) << "\n";
    return static_cast<bool>(f);
}
